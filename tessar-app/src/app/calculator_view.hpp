// The central panel's body: the dispatch to the modes and the Calculator mode's frame.
#pragma once

#include <string>
#include <string_view>

#include "app/app.hpp"
#include "app/theme.hpp"

namespace tessar::app {

void show_mode_view(App& app, const Palette& palette, const TextTable& texts);
void input_card(const Palette& palette, App& app, const TextTable& texts);
void calc_error_label(std::string_view text, const Palette& palette);
// Paints `hint` over the last item (a single-line field) while it is empty and unfocused.
void placeholder_hint(std::size_t text_length, std::string_view hint);

// A single-line field in the monospace font at 13 px with a desired width and a hint.
bool monospace_field(const char* id, std::string& text, float width, std::string_view hint);

}  // namespace tessar::app
