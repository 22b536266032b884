#include "views/fields.hpp"

#include <imgui.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/ui.hpp"

namespace tessar::app {

void calc_error_label(std::string_view text, const Palette& palette) {
    label(text, text_body, palette.error);
}

void placeholder_hint(std::size_t text_length, std::string_view hint, FontFamily family, float size) {
    if (text_length != 0 || ImGui::IsItemActive()) return;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImFont* f = font(family);
    const float height = f->CalcTextSizeA(size, FLT_MAX, 0.0f, hint.data(), hint.data() + hint.size()).y;
    ImGui::GetWindowDrawList()->AddText(f, size, ImVec2(min.x + 8.0f, (min.y + max.y - height) * 0.5f),
                                        ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(),
                                        hint.data() + hint.size());
}

bool text_field(const char* id, std::string& text, float width, std::string_view hint, FontFamily family,
                float size) {
    ImGui::PushFont(font(family), size);
    ImGui::SetNextItemWidth(width);
    bool changed = false;
    {
        const WidgetColours widget;
        changed = ImGui::InputText(id, &text);
    }
    if (!hint.empty()) placeholder_hint(text.size(), hint, family, size);
    ImGui::PopFont();
    return changed;
}

}  // namespace tessar::app
