#include "views/load_file_button.hpp"

#include <array>
#include <filesystem>
#include <optional>

#include <imgui.h>

#include "model/load_file.hpp"
#include "platform/file_dialogs.hpp"
#include "views/ui.hpp"

namespace tessar::app {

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
