// The input fields and the error line every mode's cards share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "views/theme.hpp"

namespace tessar::app {

// A mode's error text under its input card, in the body size and the error colour.
void calc_error_label(std::string_view text, const Palette& palette);
// Paints `hint` over the last item (a single-line field) while it is empty and unfocused, in the
// monospace font at 13 px unless another font is given.
void placeholder_hint(std::size_t text_length, std::string_view hint,
                      FontFamily family = FontFamily::Monospace, float size = text_monospace);

// What Up and Down do in a single-line field that has the keyboard: move the keyboard to the
// control above or below, or stay in the field for the caller to read (the prefix steps with them).
enum class UpDownKeys { Navigate, StayInField };

// A single-line field with a desired width and a hint, in the monospace font at 13 px unless
// another font is given. It has no undo of its own (the program's undo keys step the subnet list),
// shows a text the program wrote into it also while it is being edited, keeps the keyboard while
// its card is out of view, and is a stop of the Tab key.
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
