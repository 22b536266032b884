// What the Load File button reads: a network list from a text file (views/load_file_button.hpp
// draws the button).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessar::app {

// The whole file as text when it is a regular file that can be read and is valid UTF-8, each
// NUL replaced by U+FFFD.
std::optional<std::string> read_utf8_file(const std::filesystem::path& path);

}  // namespace tessar::app
