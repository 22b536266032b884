// The Subnets card: one row per block of the subnet list, selection shared with the map.
#pragma once

#include <optional>
#include <span>

#include "app/text_table.hpp"
#include "app/theme.hpp"
#include "tessar/subnet.hpp"

namespace tessar::app {

inline constexpr float table_row_height = 28.0f;
inline constexpr float table_cell_height = 24.0f;
inline constexpr float table_body_max_height = 400.0f;

// The visible rows [first, last) of a clipped body, given the visible span [top, bottom) in
// content coordinates, the row pitch and the row count.
struct RowWindow {
    std::size_t first = 0;
    std::size_t last = 0;
};
RowWindow visible_rows(float top, float bottom, float pitch, std::size_t rows);

void subnet_table_card(const Palette& palette, std::span<const Network> blocks,
                       std::optional<std::size_t>& selection, bool ipv4, const TextTable& texts);

}  // namespace tessar::app
