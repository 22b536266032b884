// The read-only result tables of the VLSM and Supernet modes: one family, two column sets.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "model/text_table.hpp"
#include "views/theme.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

inline constexpr float result_row_height = 24.0f;
inline constexpr float result_min_scroll_height = 200.0f;

// The height of a body of `rows` rows when `space_left` pixels remain below its header: nothing
// when the rows fit in that space or in 200 px (the body is as tall as its rows), else the height
// of its scroll area, at least 200 px.
std::optional<float> result_body_scroll_height(std::size_t rows, float space_left);

void allocations_table(const TextTable& texts, const Palette& palette, const VlsmResult& result);
void summary_routes_table(const TextTable& texts, const Palette& palette, const SummaryResult& result);

}  // namespace tessar::app
