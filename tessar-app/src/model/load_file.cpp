#include "model/load_file.hpp"

#include "model/input_limits.hpp"
#include "model/text_file.hpp"

namespace tessar::app {

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
    std::optional<std::string> text = read_whole_file(path);
    // A byte-order mark is valid UTF-8 and stays part of the text.
    if (!text || !valid_utf8(*text)) return std::nullopt;
    replace_nul_characters(*text);
    return text;
}

std::expected<std::string, LoadRefusal> load_list_file(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Each NUL grows by two bytes in the text, so a file just under the limit is checked again.
    if (!error && size > max_field_bytes) return std::unexpected(LoadRefusal::TooLarge);
    std::optional<std::string> text = read_utf8_file(path);
    if (!text) return std::unexpected(LoadRefusal::Unreadable);
    if (!within_field_limits(*text)) return std::unexpected(LoadRefusal::TooLarge);
    return std::move(*text);
}

}  // namespace tessar::app
