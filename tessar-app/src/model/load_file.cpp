#include "model/load_file.hpp"

#include "model/text_file.hpp"

namespace tessar::app {

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
    std::optional<std::string> text = read_whole_file(path);
    // A byte-order mark is valid UTF-8 and stays part of the text.
    if (!text || !valid_utf8(*text)) return std::nullopt;
    replace_nul_characters(*text);
    return text;
}

}  // namespace tessar::app
