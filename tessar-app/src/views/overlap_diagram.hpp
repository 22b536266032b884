// The Network Visualisation of the Overlap mode: the networks of one family as nested bars, each
// contained network drawn under its container, over the share of its range that it takes. The
// nesting comes from the model (model/diagram_tree.hpp); here only the geometry and the paint.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "model/diagram_tree.hpp"
#include "views/theme.hpp"

namespace tessar::app {

inline constexpr float diagram_row_height = 24.0f;
inline constexpr float diagram_bar_height = 20.0f;
inline constexpr float diagram_min_width = 200.0f;

// One bar of the diagram.
struct DiagramBar {
    std::size_t index;  // position in the family's list
    std::size_t row;
    float x;
    float width;
    bool overlapping;
};

// The bars of the rows [first, last) (all of them by default) in row order, for a canvas `width`
// wide. A bar is placed within its parent's, so only the rows' ancestors are worked out besides.
std::vector<DiagramBar> diagram_bars(const FamilyDiagram& diagram, float width, std::size_t first = 0,
                                     std::size_t last = std::numeric_limits<std::size_t>::max());

// Draws the diagram at the cursor: a canvas as wide as the region (at least 200 px) and a row of
// 24 px per network; only the rows in view are laid out and painted. Nothing for an empty list.
void overlap_diagram(const Palette& palette, const FamilyDiagram& diagram);

}  // namespace tessar::app
