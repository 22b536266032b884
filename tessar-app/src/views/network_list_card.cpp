#include "views/network_list_card.hpp"

#include <algorithm>

#include <imgui.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/header_row.hpp"
#include "views/load_file_button.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr std::size_t min_field_rows = 6;
constexpr float field_label_size = 12.0f;

// The multi-line field; the hint stands where the first line of text would.
void network_list_field(const char* id, std::string& text, std::string_view hint) {
    ImFont* mono = font(FontFamily::Monospace);
    ImGui::PushFont(mono, text_monospace);
    const ImGuiStyle& style = ImGui::GetStyle();
    // The field pads its text on both sides and keeps one more padding under the last line, so
    // that many rows fit without a scroll bar.
    const float height = static_cast<float>(network_field_rows(text)) * ImGui::GetTextLineHeight() +
                         style.FramePadding.y * 3.0f;
    {
        const WidgetColours widget;
        ImGui::InputTextMultiline(id, &text, ImVec2(-FLT_MIN, height));
    }
    if (text.empty() && !ImGui::IsItemActive() && !hint.empty()) {
        const ImVec2 min = ImGui::GetItemRectMin();
        ImGui::GetWindowDrawList()->AddText(
            mono, text_monospace, ImVec2(min.x + style.FramePadding.x, min.y + style.FramePadding.y),
            ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(), hint.data() + hint.size());
    }
    ImGui::PopFont();
}

}  // namespace

std::size_t network_field_rows(std::string_view text) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    return std::max(min_field_rows, lines);
}

void network_list_card(const char* id, const Palette& palette, TextSlot title, std::string& text,
                       std::string_view hint, const TextTable& texts) {
    begin_card(id, palette);
    header_row("header", texts[title], text_heading, palette.heading_text,
               [&] { load_file_button(texts, text); });
    vspace(4.0f);
    label(texts[enter_networks_per_line], field_label_size, palette.label_text);
    vspace(4.0f);
    network_list_field("##networks", text, hint);
    end_card();
}

}  // namespace tessar::app
