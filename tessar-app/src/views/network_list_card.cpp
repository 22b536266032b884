#include "views/network_list_card.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <imgui.h>
#include <imgui_internal.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/fields.hpp"
#include "views/header_row.hpp"
#include "views/load_file_button.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr std::size_t min_field_rows = 6;
constexpr float field_label_size = text_label;

// Dear ImGui's text editor keys for one row up and down, and the flag that extends the selection
// (its STB_TEXTEDIT_K_UP, _DOWN and _SHIFT).
constexpr int editor_key_up = 0x200002;
constexpr int editor_key_down = 0x200003;
constexpr int editor_key_shift = 0x400000;

// The line feeds of a text, eight bytes at a time.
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

// The region the list scrolls in: the central panel around the card.
ImGuiWindow* scrolling_view() {
    ImGuiWindow* card = ImGui::GetCurrentWindow();
    return card->ParentWindow != nullptr ? card->ParentWindow : card;
}

// Page Up and Page Down move the caret by the rows the view shows. Dear ImGui would move it by the
// field's own height, which is the whole list, so the field does not see those presses.
class PageKeys {
public:
    PageKeys(ImGuiID id, float line_height) {
        if (ImGui::GetActiveID() != id) return;
        ImGuiInputTextState* state = ImGui::GetInputTextState(id);
        if (state == nullptr) return;
        const bool up = ImGui::IsKeyPressed(ImGuiKey_PageUp, true);
        const bool down = !up && ImGui::IsKeyPressed(ImGuiKey_PageDown, true);
        if (!up && !down) return;
        const int rows = std::max(1, static_cast<int>(scrolling_view()->InnerRect.GetHeight() / line_height));
        const int key = (up ? editor_key_up : editor_key_down) | (ImGui::GetIO().KeyShift ? editor_key_shift : 0);
        // The editor reads the text through TextSrc, which Dear ImGui sets only while the field runs.
        state->TextSrc = state->TextA.Data;
        for (int i = 0; i < rows; ++i) state->OnKeyPressed(key);
        state->TextSrc = nullptr;
        // A press this frame is a key that has been down for no time: for the field's run the key
        // seems held a moment, then the time it has been down is given back.
        hidden_ = ImGui::GetKeyData(up ? ImGuiKey_PageUp : ImGuiKey_PageDown);
        held_for_ = hidden_->DownDuration;
        hidden_->DownDuration = held_for_ + 1.0e-6f;
        if (ImGui::IsKeyPressed(up ? ImGuiKey_PageUp : ImGuiKey_PageDown, true)) {
            hidden_->DownDuration = held_for_;  // a repeat: leave the key as it was
            hidden_ = nullptr;
        }
    }
    ~PageKeys() {
        if (hidden_ != nullptr) hidden_->DownDuration = held_for_;
    }
    PageKeys(const PageKeys&) = delete;
    PageKeys& operator=(const PageKeys&) = delete;

private:
    ImGuiKeyData* hidden_ = nullptr;
    float held_for_ = 0.0f;
};

// Whenever the caret moves or the text changes, the view scrolls so that the caret's line is in
// view, as in a text editor: the field grows with its text and never scrolls itself.
void follow_caret(ImGuiID id, ImVec2 text_origin, float line_height) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID caret_key = ImHashStr("caret", 0, id);
    const ImGuiID length_key = ImHashStr("length", 0, id);
    const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
    if (ImGui::GetActiveID() != id || state == nullptr) {
        storage->SetInt(caret_key, -1);
        return;
    }
    const int caret = state->GetCursorPos();
    const int length = state->TextLen;
    if (caret == storage->GetInt(caret_key, -1) && length == storage->GetInt(length_key, -1)) return;
    storage->SetInt(caret_key, caret);
    storage->SetInt(length_key, length);
    const std::size_t line = count_line_feeds(std::string_view(state->TextA.Data, static_cast<std::size_t>(caret)));
    const float top = text_origin.y + static_cast<float>(line) * line_height;
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    ImGui::ScrollToRect(ImGui::GetCurrentWindow(),
                        ImRect(text_origin.x, top - pad.y, text_origin.x + 1.0f, top + line_height + pad.y),
                        ImGuiScrollFlags_KeepVisibleEdgeY);
}

// The field while nobody works in it: its frame and the lines in view, each cut at the field's
// width, found through the line index. A frame then costs the same for six lines as for a
// million, and a line of any length draws a field's width of glyphs. It is laid out as Dear
// ImGui lays out its multi-line field, down to the child window of the same name, so that the
// pointer arriving over it finds that window and a click in the same frame reaches the editor.
void draw_at_rest(ImGuiID id, const char* label, const ImRect& frame, std::string_view text, const LineIndex& lines,
                  std::string_view hint) {
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::BeginGroup();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::ItemSize(frame, style.FramePadding.y);
    if (!ImGui::ItemAdd(frame, id, nullptr, ImGuiItemFlags_Inputable)) {
        ImGui::EndGroup();
        return;
    }
    [[maybe_unused]] ImGuiContext& g = *ImGui::GetCurrentContext();  // for the test engine's hook
    IMGUI_TEST_ENGINE_ITEM_INFO(id, label, ImGui::GetItemStatusFlags() | ImGuiItemStatusFlags_Inputable);
    ImGui::SetCursorScreenPos(start);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, style.Colors[ImGuiCol_FrameBg]);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, style.FrameRounding);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, style.FrameBorderSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    const bool visible = ImGui::BeginChildEx(label, id, frame.GetSize(), ImGuiChildFlags_Borders,
                                             ImGuiWindowFlags_NoMove);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
    if (visible) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        ImFont* mono = ImGui::GetFont();
        const float size = ImGui::GetFontSize();
        const ImVec2 origin(frame.Min.x + style.FramePadding.x, frame.Min.y + style.FramePadding.y);
        const ImRect clip(ImMax(frame.Min, draw->GetClipRectMin()), ImMin(frame.Max, draw->GetClipRectMax()));
        if (text.empty()) {
            draw->AddText(mono, size, origin, ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(),
                          hint.data() + hint.size());
        } else if (clip.Min.y < clip.Max.y) {
            const auto first = static_cast<std::size_t>(std::max(0.0f, std::floor((clip.Min.y - origin.y) / size)));
            const auto last = static_cast<std::size_t>(std::max(0.0f, std::ceil((clip.Max.y - origin.y) / size)));
            // Glyphs past the field's right edge are clipped away: a line draws at most this many.
            const float advance = std::max(1.0f, mono->GetFontBaked(size)->GetCharAdvance('0'));
            const auto shown = static_cast<std::size_t>((frame.GetWidth() - style.FramePadding.x) / advance) + 2;
            const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
            std::size_t at = line_start(lines, text, first);
            for (std::size_t line = first; line <= last && line < lines.line_count && at <= text.size(); ++line) {
                std::size_t end = at;
                for (std::size_t characters = 0; end < text.size() && text[end] != '\n'; ++end) {
                    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && ++characters > shown) break;
                }
                draw->AddText(mono, size, ImVec2(origin.x, origin.y + static_cast<float>(line) * size), colour,
                              text.data() + at, text.data() + end);
                const std::size_t feed = text.find('\n', end);
                if (feed == std::string_view::npos) break;
                at = feed + 1;
            }
        }
    }
    ImGui::EndChild();
    ImGui::EndGroup();
}

// Whether the field runs as Dear ImGui's editor this frame: while it has the keyboard, while the
// pointer is over it (so that a click places the caret) and while keyboard navigation is on it.
bool editing(ImGuiID id, const ImRect& frame) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.ActiveId == id || g.NavId == id || g.NavActivateId == id || g.NavNextActivateId == id ||
           ImGui::IsMouseHoveringRect(frame.Min, frame.Max);
}

struct FieldOutcome {
    bool changed = false;
    bool refused = false;
};

// The multi-line field; the hint stands where the first line of text would.
FieldOutcome network_list_field(const char* label, std::string& text, const LineIndex& lines, std::string_view hint) {
    ImFont* mono = font(FontFamily::Monospace);
    ImGui::PushFont(mono, text_monospace);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float line_height = ImGui::GetTextLineHeight();
    // The field pads its text on both sides and keeps one more padding under the last line, so
    // that many rows fit without a scroll bar.
    const float height = static_cast<float>(network_field_rows(lines)) * line_height + style.FramePadding.y * 3.0f;
    const ImGuiID id = ImGui::GetID(label);
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const ImRect frame(pos, ImVec2(pos.x + ImGui::GetContentRegionAvail().x, pos.y + height));
    FieldOutcome outcome;
    const WidgetColours widget(WidgetColours::Field{id});
    // The list is a stop of the Tab key whether it is drawn at rest or as the editor.
    const TabStop tab_stop;
    if (!editing(id, frame)) {
        draw_at_rest(id, label, frame, text, lines, hint);
    } else {
        FieldLimitGuard guard(id, text);
        {
            const PageKeys pages(id, line_height);
            // As in the single-line fields: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z belong to the subnet
            // list's history, so the field keeps none of its own for them to step as well.
            outcome.changed = ImGui::InputTextMultiline(label, &text, ImVec2(-FLT_MIN, height),
                                                        ImGuiInputTextFlags_NoUndoRedo | ImGuiInputTextFlags_CallbackEdit,
                                                        &FieldLimitGuard::callback, &guard);
        }
        outcome.refused = guard.refused();
        const ImVec2 origin(frame.Min.x + style.FramePadding.x, frame.Min.y + style.FramePadding.y);
        follow_caret(id, origin, line_height);
        if (text.empty() && !ImGui::IsItemActive() && !hint.empty()) {
            ImGui::GetWindowDrawList()->AddText(mono, text_monospace, origin,
                                                ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(),
                                                hint.data() + hint.size());
        }
    }
    ImGui::PopFont();
    return outcome;
}

}  // namespace

std::size_t network_field_rows(std::string_view text) {
    return std::max(min_field_rows, count_line_feeds(text) + 1);
}

std::size_t network_field_rows(const LineIndex& lines) { return std::max(min_field_rows, lines.line_count); }

void network_list_card(const char* id, const Palette& palette, TextSlot title, std::string& text,
                       ListFieldState& list, std::string_view hint, const TextTable& texts) {
    begin_card(id, palette);
    LoadOutcome load = LoadOutcome::Nothing;
    header_row("header", texts[title], text_heading, palette.heading_text,
               [&] { load = load_file_button(texts, text); });
    vspace(4.0f);
    label(texts[enter_networks_per_line], field_label_size, palette.label_text);
    vspace(4.0f);
    // The index follows the text: a file loaded or a text set elsewhere is counted before it is
    // drawn, an edit right after the field that made it.
    if (load == LoadOutcome::Loaded || list.lines.text_size != text.size()) list.lines = index_lines(text);
    const FieldOutcome edit = network_list_field("##networks", text, list.lines, hint);
    if (edit.changed) list.lines = index_lines(text);
    if (load == LoadOutcome::Refused || edit.refused) {
        list.refused = true;
    } else if (load == LoadOutcome::Loaded || edit.changed) {
        list.refused = false;
    }
    if (list.refused) {
        vspace(4.0f);
        error_label(texts[err_field_limit], palette);
    }
    end_card();
}

}  // namespace tessar::app
