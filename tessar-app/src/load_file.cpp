#include "load_file.hpp"

#include <array>

#include <imgui.h>

#include "app/text_file.hpp"
#include "app/ui.hpp"
#include "platform/platform.hpp"

namespace tessar::app {

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
    std::optional<std::string> text = read_whole_file(path);
    // A byte-order mark is valid UTF-8 and stays part of the text.
    if (!text || !valid_utf8(*text)) return std::nullopt;
    replace_nul_characters(*text);
    return text;
}

void load_file_button(const TextTable& texts, std::string& text) {
    ImGui::PushID("load_file");
    const bool clicked = button(texts[load_file]);
    ImGui::PopID();
    if (!clicked) return;

    const std::array<platform::FileFilter, 2> filters = {{
        {std::string(texts[filter_text_files]), {"txt", "csv"}},
        {std::string(texts[filter_all_files]), {"*"}},
    }};
    const std::optional<std::filesystem::path> path = platform::open_file_dialog(filters);
    if (!path) return;
    // Unreadable or not UTF-8: the text stays as it was, without a message.
    if (std::optional<std::string> content = read_utf8_file(*path)) text = std::move(*content);
}

}  // namespace tessar::app
