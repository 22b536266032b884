// How much one text field of the program takes: a network list of a million lines (about 20 MB)
// fits with room to spare, while a file or a paste far past anything a user plans with is refused
// whole, so that no frame has to lay out or draw an unbounded text. The limits are named in the
// err_field_limit text of every language table and in the README.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessar::app {

// The bytes one field holds at most (32 MiB).
inline constexpr std::size_t max_field_bytes = std::size_t{32} * 1024 * 1024;
// The characters (code points) one line of a field holds at most; a single-line field is one line.
inline constexpr std::size_t max_line_characters = 1000;

// Whether a field may hold `text`: at most max_field_bytes, and no line longer than
// max_line_characters (the carriage return of a CR LF line end not counted).
bool within_field_limits(std::string_view text);

}  // namespace tessar::app
