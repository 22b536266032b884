// How the networks of one family nest, as the Network Visualisation draws them: one row per
// network, each under the deepest network that contains it. Without a window; the drawing (and
// the geometry, which depends on the width) is in views/overlap_diagram.hpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "tessar/core.hpp"

namespace tessar::app {

inline constexpr std::size_t diagram_root = std::numeric_limits<std::size_t>::max();

// The rows from the top: depth first, every parent directly above its first child, so a
// parent's row always comes before its children's.
struct DiagramTree {
    std::vector<std::size_t> index;   // per row: the network's position in the family's list
    std::vector<std::size_t> parent;  // per row: the row of its parent, or diagram_root

    friend bool operator==(const DiagramTree&, const DiagramTree&) = default;
};

// Sorted by block size (larger first), then address, equal networks in list order; the parent of
// each is the deepest earlier container, the nearest one between equally deep containers.
DiagramTree diagram_tree(std::span<const Network> networks);

// One family's diagram: its networks in list order, whether each takes part in an overlap (its
// bar is outlined), and their rows.
struct FamilyDiagram {
    std::vector<Network> networks;
    std::vector<std::uint8_t> outlined;
    DiagramTree tree;
};

// What one building of the diagrams keeps for the next: the nesting of the list and the row
// numbering's buffers.
struct DiagramBuffers {
    NetworkNesting nesting;
    std::vector<std::uint32_t> next_row;         // per entry: its subtree's size, then its next child's row
    std::vector<std::uint32_t> row;              // per entry: its row
};

// The diagrams of the IPv4 and of the IPv6 networks of `list`, from the nesting of each family;
// with `outlines`, every network that contains, lies in or equals another is outlined. The
// diagrams' and the buffers' memory is used again; should building fail, both diagrams are left
// empty.
void build_family_diagrams(std::span<const Network> list, bool outlines, DiagramBuffers& buffers,
                           FamilyDiagram& v4, FamilyDiagram& v6);

}  // namespace tessar::app
