/*
 * Thin wrappers over Dear ImGui that push a font, colour or style value, submit one item and pop
 * in reverse order, so every stack is balanced on return. The one exception is begin_card, which
 * leaves its child window open until end_card closes it, so the two must always be called as a
 * pair. Text is drawn and measured through font(family) at an explicit pixel size, so measured
 * widths match drawn ones.
 */
#include "views/ui.hpp"

#include <string>

namespace tessar::app {

// The text goes to TextUnformatted as a begin/end pair, so a string_view that is not
// zero-terminated is drawn without copying.
void label(std::string_view text, float size, Rgba colour, FontFamily family) {
    ImGui::PushFont(font(family), size);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(colour));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void plain_label(std::string_view text) {
    ImGui::PushFont(font(FontFamily::Proportional), text_body);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopFont();
}

void vspace(float pixels) {
    // Extra space on top of the item spacing, as a layout's "add space" gives: move the cursor,
    // then submit an empty item so the space counts towards the content size.
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    // With item spacing 4 and pixels 8, the cursor moves 4 past where the next item would stand,
    // and the empty item then adds its own spacing of 4: the gap becomes 8 + 4 = 12. A `pixels`
    // below the spacing moves the cursor back up.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + pixels - spacing);
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
}

void begin_card(const char* id, const Palette& palette, float width) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, to_imgui(palette.card_fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui(palette.card_border));
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 6.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12.0f, 12.0f));
    ImGui::BeginChild(id, ImVec2(width, 0.0f),
                      // Flattened for keyboard navigation, so that Tab moves on from the
                      // fields of one card to those of the next.
                      ImGuiChildFlags_Borders | ImGuiChildFlags_AutoResizeY |
                          ImGuiChildFlags_AlwaysUseWindowPadding | ImGuiChildFlags_NavFlattened,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    // These are popped once the child has begun, so the card's contents draw with the surrounding
    // style while the card itself keeps the fill, border, rounding and padding it began with.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
}

void end_card() { ImGui::EndChild(); }

void card_title(std::string_view text, const Palette& palette) {
    label(text, text_heading, palette.heading_text);
    vspace(4.0f);
}

void card_heading(std::string_view text, const Palette& palette) {
    label(text, text_body, palette.heading_text);
    vspace(4.0f);
}

ImVec2 text_size(std::string_view text, float size, FontFamily family) {
    // With a maximum width of FLT_MAX and a wrap width of 0, nothing wraps, so the result is the
    // one-line extent.
    return font(family)->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

float text_width(std::string_view text, float size, FontFamily family) {
    return text_size(text, size, family).x;
}

float small_text_width(std::string_view text) {
    return text_width(text, text_block_label, FontFamily::Monospace);
}

void open_menu_by_key(const char* popup_id) {
    if (!ImGui::IsItemFocused()) return;
    // With repeat off, holding the key down opens the popup once, not on every repeat.
    const bool shift_f10 = ImGui::GetIO().KeyShift && ImGui::IsKeyPressed(ImGuiKey_F10, false);
    if (ImGui::IsKeyPressed(ImGuiKey_Menu, false) || shift_f10) ImGui::OpenPopup(popup_id);
}

void copy_menu(const char* popup_id, std::string_view button_text, std::string_view copy_text) {
    if (ImGui::BeginPopupContextItem(popup_id)) {
        popup_shadow();
        if (button(button_text)) {
            // The clipboard call needs a zero-terminated string, hence the copy into a
            // std::string.
            ImGui::SetClipboardText(std::string(copy_text).c_str());
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

bool button(std::string_view text) {
    ImGui::PushFont(font(FontFamily::Proportional), text_button);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, button_padding);
    const std::string label_text(text);
    // The id comes from the same label string that Button hashes, so WidgetColours recognises this
    // button when it is held down.
    const WidgetColours widget(true, ImGui::GetID(label_text.c_str()));
    const bool clicked = ImGui::Button(label_text.c_str());
    ImGui::PopStyleVar();
    ImGui::PopFont();
    return clicked;
}

}  // namespace tessar::app
