// The input fields and the error line every mode's cards share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <imgui.h>

#include "model/text_table.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// A mode's error text under its input card, in the body size and the error colour, wrapped at the
// width of the region, so that the reason after a long quoted line stays in view.
void error_label(std::string_view text, const Palette& palette);
// Paints `hint` over the last item (a single-line field) while it is empty and unfocused, in the
// monospace font at 13 px unless another font is given.
void placeholder_hint(std::size_t text_length, std::string_view hint,
                      FontFamily family = FontFamily::Monospace, float size = text_monospace);

// Keeps the edits of a field within the field limits (model/input_limits.hpp): what a frame's
// typing, paste or cut would make of a text past them is undone there, whole, the caret put back,
// and refused() is true. Give `callback` and the guard to Dear ImGui as the input callback and its
// data, with ImGuiInputTextFlags_CallbackEdit; `text` is the field's text before the frame's edits.
class FieldLimitGuard {
public:
    FieldLimitGuard(ImGuiID id, const std::string& text);
    static int callback(ImGuiInputTextCallbackData* data);
    bool refused() const { return refused_; }

private:
    const std::string& before_;
    int caret_ = 0;
    bool refused_ = false;
};

// The text the single-line fields show when they refuse an edit for the field limits; set from
// the current language before the fields of a frame run.
void use_field_texts(const TextTable& texts);

// What Up and Down do in a single-line field that has the keyboard: move the keyboard to the
// control above or below, or stay in the field for the caller to read (the prefix steps with them).
enum class UpDownKeys { Navigate, StayInField };

// A single-line field with a desired width and a hint, in the monospace font at 13 px unless
// another font is given. It has no undo of its own (the program's undo keys step the subnet list),
// shows a text the program wrote into it also while it is being edited, keeps the keyboard while
// its card is out of view, is a stop of the Tab key, and refuses an edit past the field limits
// with a note under it.
bool text_field(const char* id, std::string& text, float width, std::string_view hint,
                FontFamily family = FontFamily::Monospace, float size = text_monospace,
                UpDownKeys up_down = UpDownKeys::Navigate);
inline bool monospace_field(const char* id, std::string& text, float width, std::string_view hint,
                            UpDownKeys up_down = UpDownKeys::Navigate) {
    return text_field(id, text, width, hint, FontFamily::Monospace, text_monospace, up_down);
}

// Makes the items submitted while it lives stops of the Tab key (the frame makes no other
// control one).
class TabStop {
public:
    TabStop();
    ~TabStop();
    TabStop(const TabStop&) = delete;
    TabStop& operator=(const TabStop&) = delete;
};

}  // namespace tessar::app
