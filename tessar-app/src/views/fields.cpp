#include "views/fields.hpp"

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>
#include <misc/cpp/imgui_stdlib.h>

#include "model/input_limits.hpp"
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

std::string_view field_limit_text;
// The single-line field that refused its last edit, while it keeps the keyboard.
ImGuiID refused_field = 0;

void refusal_note(ImGuiID id, bool refused, bool changed) {
    if (refused) {
        refused_field = id;
    } else if (changed || (refused_field == id && !ImGui::IsItemActive())) {
        if (refused_field == id) refused_field = 0;
    }
    if (refused_field != id || field_limit_text.empty()) return;
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y + 2.0f));
    if (ImGui::BeginTooltip()) {
        ImGui::TextUnformatted(field_limit_text.data(), field_limit_text.data() + field_limit_text.size());
        ImGui::EndTooltip();
    }
}

}  // namespace

FieldLimitGuard::FieldLimitGuard(ImGuiID id, const std::string& text) : before_(text) {
    if (const ImGuiInputTextState* state = ImGui::GetInputTextState(id); state != nullptr && ImGui::GetActiveID() == id) {
        caret_ = state->GetCursorPos();
    }
}

int FieldLimitGuard::callback(ImGuiInputTextCallbackData* data) {
    auto* guard = static_cast<FieldLimitGuard*>(data->UserData);
    if (data->EventFlag != ImGuiInputTextFlags_CallbackEdit) return 0;
    if (within_field_limits(std::string_view(data->Buf, static_cast<std::size_t>(data->BufTextLen)))) return 0;
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, guard->before_.data(), guard->before_.data() + guard->before_.size());
    const int caret = std::min(guard->caret_, data->BufTextLen);
    data->CursorPos = data->SelectionStart = data->SelectionEnd = caret;
    guard->refused_ = true;
    return 0;
}

void use_field_texts(const TextTable& texts) { field_limit_text = texts[err_field_limit]; }

void error_label(std::string_view text, const Palette& palette) {
    ImGui::PushFont(font(FontFamily::Proportional), text_body);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(palette.error));
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void placeholder_hint(std::size_t text_length, std::string_view hint, FontFamily family, float size) {
    if (text_length != 0 || ImGui::IsItemActive()) return;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float height = text_size(hint, size, family).y;
    ImGui::GetWindowDrawList()->AddText(font(family), size, ImVec2(min.x + 8.0f, (min.y + max.y - height) * 0.5f),
                                        ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(),
                                        hint.data() + hint.size());
}

TabStop::TabStop() { ImGui::PushItemFlag(ImGuiItemFlags_NoTabStop, false); }
TabStop::~TabStop() { ImGui::PopItemFlag(); }

bool text_field(const char* id, std::string& text, float width, std::string_view hint, FontFamily family,
                float size, UpDownKeys up_down) {
    ImGui::PushFont(font(family), size);
    ImGui::SetNextItemWidth(width);
    const ImGuiID item = ImGui::GetID(id);
    const RunWhileOutOfView run(item);
    reload_when_rewritten(item, text);
    bool changed = false;
    FieldLimitGuard guard(item, text);
    {
        const WidgetColours widget(WidgetColours::Field{item});
        const TabStop tab_stop;
        // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z step the subnet list's history (read before any field
        // runs): the field keeps no history of its own for them to step as well. With the history
        // callback the field keeps Up and Down to itself; nothing is recalled with them.
        ImGuiInputTextFlags flags = ImGuiInputTextFlags_NoUndoRedo | ImGuiInputTextFlags_CallbackEdit;
        if (up_down == UpDownKeys::StayInField) flags |= ImGuiInputTextFlags_CallbackHistory;
        changed = ImGui::InputText(id, &text, flags, &FieldLimitGuard::callback, &guard);
    }
    if (!hint.empty()) placeholder_hint(text.size(), hint, family, size);
    refusal_note(item, guard.refused(), changed);
    ImGui::PopFont();
    return changed;
}

}  // namespace tessar::app
