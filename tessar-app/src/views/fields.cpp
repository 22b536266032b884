#include "views/fields.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/ui.hpp"

namespace tessar::app {

namespace {

// While a field is active, Dear ImGui edits a copy of the text of its own and writes it back after
// each change. When the two differ before the field runs, the program has rewritten the text since
// (the prefix the hosts need, an arrow step): the field takes that text instead of its copy.
void reload_when_rewritten(ImGuiID id, const std::string& text) {
    if (ImGui::GetActiveID() != id) return;
    ImGuiInputTextState* state = ImGui::GetInputTextState(id);
    if (state == nullptr) return;
    if (std::string_view(state->TextA.Data, static_cast<std::size_t>(state->TextLen)) != text) {
        state->ReloadUserBufAndMoveToEnd();
    }
}

// Dear ImGui skips the items of a card that lies wholly out of the page's view, and takes the
// keyboard from an active field that was not run. When the subnet map appears above
// "Split into /" while the user types, that card lies below the view for the frames the window
// needs to grow. The active field runs anyway (as Dear ImGui runs any active item scrolled out of
// view), so that it keeps the keyboard and what is typed meanwhile.
class RunWhileOutOfView {
public:
    explicit RunWhileOutOfView(ImGuiID id)
        : card_(ImGui::GetCurrentWindow()), skipped_(card_->SkipItems && ImGui::GetActiveID() == id) {
        if (skipped_) card_->SkipItems = false;
    }
    ~RunWhileOutOfView() {
        if (skipped_) card_->SkipItems = true;
    }
    RunWhileOutOfView(const RunWhileOutOfView&) = delete;
    RunWhileOutOfView& operator=(const RunWhileOutOfView&) = delete;

private:
    ImGuiWindow* card_;
    bool skipped_;
};

}  // namespace

void error_label(std::string_view text, const Palette& palette) {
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
    const ImGuiID item = ImGui::GetID(id);
    const RunWhileOutOfView run(item);
    reload_when_rewritten(item, text);
    bool changed = false;
    {
        const WidgetColours widget;
        // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z step the subnet list's history (read before any field
        // runs): the field keeps no history of its own for them to step as well.
        changed = ImGui::InputText(id, &text, ImGuiInputTextFlags_NoUndoRedo);
    }
    if (!hint.empty()) placeholder_hint(text.size(), hint, family, size);
    ImGui::PopFont();
    return changed;
}

}  // namespace tessar::app
