// The input card of a network list, shared by the Supernet and Overlap panels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/network_lines.hpp"
#include "model/text_table.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// The rows of the network list field: six, or more when the text has more lines.
std::size_t network_field_rows(std::string_view text);
std::size_t network_field_rows(const LineIndex& lines);

// The card: title with the Load File button at the right end, the "one network per line" label
// and the list field with `hint` while it is empty and unfocused; under the field, the note that
// an edit or a file was refused for the field limits, while `list` says so.
void network_list_card(const char* id, const Palette& palette, TextSlot title, std::string& text,
                       ListFieldState& list, std::string_view hint, const TextTable& texts);

}  // namespace tessar::app
