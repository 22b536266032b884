// The binary visualisation card and the two detail cards of the Calculator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/app.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// One row of a details card: the label, the value, and whether the value is monospace.
struct DetailRow {
    std::string_view label;
    std::string value;
    bool monospace = false;
};
// The rows the two columns show, in order (computed from the stored result).
std::vector<DetailRow> network_detail_rows(const CalcResult& result, bool ipv4, const TextTable& texts);
std::vector<DetailRow> mask_detail_rows(const CalcResult& result, bool ipv4, const TextTable& texts);

// The IPv4 cell width for an available width W, and the left edge offset of bit i.
float ipv4_cell_width(float available);
float ipv6_cell_width(float available);
float ipv4_bit_offset(float cell, int bit);

void binary_card(const Palette& palette, const CalcResult& result, const TextTable& texts);
void details_columns(const TextTable& texts, const Palette& palette, const CalcResult& result,
                     bool ipv4);
void detail_row(std::string_view label_text, const Palette& palette, bool monospace,
                std::string_view value, const TextTable& texts);

}  // namespace tessar::app
