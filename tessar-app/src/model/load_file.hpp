// What the Load File button reads: a network list from a text file (views/load_file_button.hpp
// draws the button).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace tessar::app {

// The whole file as text when it is a regular file that can be read and is valid UTF-8, each
// NUL replaced by U+FFFD.
std::optional<std::string> read_utf8_file(const std::filesystem::path& path);

enum class LoadRefusal : std::uint8_t {
    Unreadable,  // not a readable regular file, or not UTF-8: nothing is said
    TooLarge,    // past what a field takes (model/input_limits.hpp): the card says so
};
// What Load File puts into a network list: the file as read_utf8_file gives it, when it is
// within the field limits. A file larger than a field takes is not read at all.
std::expected<std::string, LoadRefusal> load_list_file(const std::filesystem::path& path);

}  // namespace tessar::app
