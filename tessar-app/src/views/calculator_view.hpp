// The central panel's body: the dispatch to the modes and the Calculator mode's frame.
#pragma once

#include <string>
#include <string_view>

#include "model/app.hpp"
#include "views/theme.hpp"

namespace tessar::app {

void show_mode_view(App& app, const Palette& palette, const TextTable& texts);
void input_card(const Palette& palette, App& app, const TextTable& texts);
void calc_error_label(std::string_view text, const Palette& palette);
// Paints `hint` over the last item (a single-line field) while it is empty and unfocused, in the
// monospace font at 13 px unless another font is given.
void placeholder_hint(std::size_t text_length, std::string_view hint,
                      FontFamily family = FontFamily::Monospace, float size = text_monospace);

// A single-line field with a desired width and a hint, in the monospace font at 13 px unless
// another font is given.
bool text_field(const char* id, std::string& text, float width, std::string_view hint,
                FontFamily family = FontFamily::Monospace, float size = text_monospace);
inline bool monospace_field(const char* id, std::string& text, float width, std::string_view hint) {
    return text_field(id, text, width, hint);
}

}  // namespace tessar::app
