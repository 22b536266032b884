// The Subnet Map card: a list of networks as one strip of blocks, each as wide as its share of
// a parent network; click selects, double click splits, right click offers copy, split, join.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "app/text_table.hpp"
#include "app/theme.hpp"
#include "tessar/subnet.hpp"
#include "widgets/map_action.hpp"

namespace tessar::app {

inline constexpr std::size_t map_strip_limit = 512;

// The ten block fills, by strip position modulo 10 (the overlap diagram uses them too).
extern const std::array<Rgba, 10> block_fill_colours;

// One-line width of a label in the monospace family at size 10.
float layout_small_text(std::string_view text);

// Strip entries: (list index, block) sorted by address, stable.
struct MapEntry {
    std::size_t index;
    const Network* block;
};
std::vector<MapEntry> map_entries(std::span<const Network> blocks);

// Block widths in strip order for a canvas of `canvas_width`: proportional to the parent's
// size, raised to at least 6 px, then rescaled so that they add up to the canvas width.
std::vector<float> map_block_widths(const Network& parent, std::span<const MapEntry> entries,
                                    float canvas_width);

std::optional<MapAction> subnet_map_card(const Palette& palette, const Network& parent,
                                         std::span<const Network> blocks,
                                         std::optional<std::size_t>& selection,
                                         const TextTable& texts);

}  // namespace tessar::app
