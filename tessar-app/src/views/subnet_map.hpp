// The Subnet Map card: a list of networks as one strip of blocks, each as wide as its share of
// a parent network; click selects, double click splits, right click offers copy, split, join.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "model/text_table.hpp"
#include "views/theme.hpp"
#include "tessar/subnet.hpp"
#include "model/map_action.hpp"

namespace tessar::app {

inline constexpr std::size_t map_strip_limit = 512;

// The ten block fills, by strip position modulo 10 (the overlap diagram uses them too).
extern const std::array<Rgba, 10> block_fill_colours;

// One-line width of a label in the monospace family at size 10.
float small_text_width(std::string_view text);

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

// The fill of the block at a strip position.
inline Rgba block_fill(std::size_t position) {
    return block_fill_colours[position % block_fill_colours.size()];
}

// The hatch line colour: the divider's bytes with alpha 40, taken as premultiplied, over the
// canvas.
Rgba map_hatch_colour(const Palette& palette);

// A label is drawn only in a block wider than the label plus an 8 px margin.
constexpr bool block_label_fits(float block_width, float label_width) {
    return block_width > label_width + 8.0f;
}

// The horizontal extent of each block on a canvas [left, right), in strip order; nothing for a
// block narrower than 1 px, which is neither drawn nor clickable.
struct BlockSpan {
    float left = 0.0f;
    float right = 0.0f;
};
std::vector<std::optional<BlockSpan>> map_block_spans(float canvas_left, float canvas_right,
                                                      std::span<const float> widths);

// The card's body for 1 to 512 blocks: heading, strip, interaction.
std::optional<MapAction> subnet_map_strip(const Palette& palette, const Network& parent,
                                          std::span<const Network> blocks,
                                          std::optional<std::size_t>& selection,
                                          const TextTable& texts);
// The card's body for more blocks: heading and count.
void subnet_map_summary(const Palette& palette, std::size_t block_count, const TextTable& texts);

// The context menu of the block at strip `position`; writes `action` when an edit is chosen.
void block_menu(const TextTable& texts, std::string_view cidr, const Network& block,
                const MapEntry& entry, std::size_t position, std::span<const MapEntry> entries,
                std::optional<MapAction>& action);
// The three tooltip lines: CIDR, first host to last address, usable hosts.
void block_tooltip(std::string_view cidr, const Network& block, std::string_view usable_hosts_slot,
                   std::string_view usable_hosts);

std::optional<MapAction> subnet_map_card(const Palette& palette, const Network& parent,
                                         std::span<const Network> blocks,
                                         std::optional<std::size_t>& selection,
                                         const TextTable& texts);

}  // namespace tessar::app
