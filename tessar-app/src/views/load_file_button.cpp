/*
 * Draws the Load File button and, on a click, opens the platform's file dialog and reads the
 * chosen file through load_list_file. Only a successful read replaces the caller's text. A
 * too-large file is reported as Refused, and every other failure as Nothing.
 */
#include "views/load_file_button.hpp"

#include <array>
#include <filesystem>
#include <optional>

#include <imgui.h>

#include "model/load_file.hpp"
#include "platform/file_dialogs.hpp"
#include "views/ui.hpp"

namespace tessar::app {

LoadOutcome load_file_button(const TextTable& texts, std::string& text) {
    // The ID scope keeps this button apart from other widgets in the card that show the same
    // label.
    ImGui::PushID("load_file");
    const bool clicked = button(texts[load_file]);
    ImGui::PopID();
    if (!clicked) return LoadOutcome::Nothing;

    const std::array<platform::FileFilter, 2> filters = {{
        {std::string(texts[filter_text_files]), {"txt", "csv"}},
        {std::string(texts[filter_all_files]), {"*"}},
    }};
    const std::optional<std::filesystem::path> path = platform::open_file_dialog(filters);
    if (!path) return LoadOutcome::Nothing;
    std::expected<std::string, LoadRefusal> content = load_list_file(*path);
    if (content) {
        // Moving the content in replaces the whole text at once rather than appending to it.
        text = std::move(*content);
        return LoadOutcome::Loaded;
    }
    // Unreadable or not UTF-8: the text stays as it was, without a message.
    return content.error() == LoadRefusal::TooLarge ? LoadOutcome::Refused : LoadOutcome::Nothing;
}

}  // namespace tessar::app
