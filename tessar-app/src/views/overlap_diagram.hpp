// The Network Visualisation of the Overlap mode: the networks of one family as nested bars, each
// contained network drawn under its container, over the share of its range that it takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "views/theme.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

inline constexpr float diagram_row_height = 24.0f;
inline constexpr float diagram_bar_height = 20.0f;
inline constexpr float diagram_min_width = 200.0f;

// The nested bars of the networks of one family.
struct DiagramBar {
    std::size_t index;  // position in the family's list
    std::size_t row;
    float x;
    float width;
    bool overlapping;
};

// For each network of the list (by position), whether it takes part in an overlap: some record
// that is not NoOverlap pairs it with a network at another position of the list. Networks are
// compared by value. Built once for a list, whatever the number of records.
std::vector<std::uint8_t> overlap_outlines(std::span<const Network* const> networks,
                                           std::span<const OverlapRecord> records);

// The bars in row order (bars[r].row == r), with `overlapping` left false.
std::vector<DiagramBar> diagram_bars(std::span<const Network* const> networks, float width);

// The bars in row order, outlined by the records.
std::vector<DiagramBar> overlap_diagram_layout(std::span<const Network* const> networks,
                                               std::span<const OverlapRecord> records, float width);

// Draws the diagram at the cursor: a canvas as wide as the region (at least 200 px) and a row of
// 24 px per network. Nothing for an empty list.
void overlap_diagram(const Palette& palette, std::span<const Network* const> networks,
                     std::span<const OverlapRecord> records);
// The same with the outlines already known (`outlined` by list position).
void overlap_diagram(const Palette& palette, std::span<const Network* const> networks,
                     std::span<const std::uint8_t> outlined);

}  // namespace tessar::app
