// The input fields and the error line every mode's cards share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "views/theme.hpp"

namespace tessar::app {

// A mode's error text under its input card, in the body size and the error colour.
void error_label(std::string_view text, const Palette& palette);
// Paints `hint` over the last item (a single-line field) while it is empty and unfocused, in the
// monospace font at 13 px unless another font is given.
void placeholder_hint(std::size_t text_length, std::string_view hint,
                      FontFamily family = FontFamily::Monospace, float size = text_monospace);

// A single-line field with a desired width and a hint, in the monospace font at 13 px unless
// another font is given. It has no undo of its own (the program's undo keys step the subnet list),
// shows a text the program wrote into it also while it is being edited, and keeps the keyboard
// while its card is out of view.
bool text_field(const char* id, std::string& text, float width, std::string_view hint,
                FontFamily family = FontFamily::Monospace, float size = text_monospace);
inline bool monospace_field(const char* id, std::string& text, float width, std::string_view hint) {
    return text_field(id, text, width, hint);
}

}  // namespace tessar::app
