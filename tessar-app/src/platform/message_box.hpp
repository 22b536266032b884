// The error message box.
#pragma once

#include <string_view>

namespace tessar::platform {

// A modal error message: the start failure (before any window exists), and an export that could
// not be written (owned by the program's window, which gets the keyboard back once it closes).
void show_error_message(std::string_view caption, std::string_view text);

}  // namespace tessar::platform
