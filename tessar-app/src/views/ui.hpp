// Small drawing helpers shared by every card: labels of a given size and colour, the card frame,
// explicit vertical space, one-line text measuring.
#pragma once

#include <string_view>

#include <imgui.h>

#include "views/theme.hpp"

namespace tessar::app {

// A label in a family, size and colour (the text need not be zero-terminated).
void label(std::string_view text, float size, Rgba colour,
           FontFamily family = FontFamily::Proportional);
// A label in the body size and Dear ImGui's text colour.
void plain_label(std::string_view text);

// Extra vertical space of `pixels` between two items, on top of the item spacing.
void vspace(float pixels);

// The card look: fill, 1 px border, radius 6, inner margin 12. Grows to its content height;
// `width` 0 takes the available width.
void begin_card(const char* id, const Palette& palette, float width = 0.0f);
void end_card();

// A card title (15, heading colour) or heading (13), then 4 px.
void card_title(std::string_view text, const Palette& palette);
void card_heading(std::string_view text, const Palette& palette);

// The size of a text laid out on one line in a family and size, and its width.
ImVec2 text_size(std::string_view text, float size, FontFamily family = FontFamily::Proportional);
float text_width(std::string_view text, float size, FontFamily family = FontFamily::Proportional);
// The width of a block or bar label (monospace, text_block_label).
float small_text_width(std::string_view text);

// Opens the popup `popup_id` (in the current id scope) when the menu key or Shift+F10 is pressed
// while the last item has the keyboard focus: its context menu opens as on a right click.
void open_menu_by_key(const char* popup_id);

// A context menu on the last item with one button; the button copies `copy_text`.
void copy_menu(const char* popup_id, std::string_view button_text, std::string_view copy_text);

// A button with the theme's button padding and text size.
bool button(std::string_view text);

}  // namespace tessar::app
