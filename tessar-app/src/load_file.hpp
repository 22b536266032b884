// The Load File button of the Supernet and Overlap input cards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/text_table.hpp"

namespace tessar::app {

// The whole file as text when it is a regular file that can be read and is valid UTF-8, each
// NUL replaced by U+FFFD.
std::optional<std::string> read_utf8_file(const std::filesystem::path& path);

// Draws "📂 Load File…" at the cursor; a chosen, readable UTF-8 file replaces `text`.
void load_file_button(const TextTable& texts, std::string& text);

}  // namespace tessar::app
