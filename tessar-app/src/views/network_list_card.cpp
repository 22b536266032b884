#include "views/network_list_card.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <imgui.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/fields.hpp"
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
        const TabStop tab_stop;
        // As in the single-line fields: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z belong to the subnet
        // list's history, so the field keeps none of its own for them to step as well.
        ImGui::InputTextMultiline(id, &text, ImVec2(-FLT_MIN, height), ImGuiInputTextFlags_NoUndoRedo);
    }
    if (text.empty() && !ImGui::IsItemActive() && !hint.empty()) {
        const ImVec2 min = ImGui::GetItemRectMin();
        ImGui::GetWindowDrawList()->AddText(
            mono, text_monospace, ImVec2(min.x + style.FramePadding.x, min.y + style.FramePadding.y),
            ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(), hint.data() + hint.size());
    }
    ImGui::PopFont();
}

// The line feeds of a text, eight bytes at a time: the field is sized every frame, and a list of
// 100,000 networks is more than a megabyte.
std::size_t count_line_feeds(std::string_view text) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t feeds = 0x0A0A0A0A0A0A0A0Aull;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        const std::uint64_t x = word ^ feeds;  // a zero byte where a line feed stood
        // The high bit of each byte that is zero, exactly (no borrow between the bytes), then
        // those bits summed in the top byte.
        const std::uint64_t zero = ~(((x & low7) + low7) | x | low7);
        count += static_cast<std::size_t>(((zero >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; i < text.size(); ++i) count += text[i] == '\n' ? 1u : 0u;
    return count;
}

}  // namespace

std::size_t network_field_rows(std::string_view text) {
    return std::max(min_field_rows, count_line_feeds(text) + 1);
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
