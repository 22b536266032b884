// Whole-file text input and output shared by the settings file, Load File and the exports.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessar::app {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off sequence.
bool valid_utf8(std::string_view text);

// The file's bytes, or nothing when it cannot be opened or read to the end.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// Writes `text` to a new file beside `path`, then renames it over `path`, so a failed write
// never leaves a half-written file where the old one was. False when anything failed; the old
// file is then untouched and no temporary file is left.
bool write_file_replacing(const std::filesystem::path& path, std::string_view text);

}  // namespace tessar::app
