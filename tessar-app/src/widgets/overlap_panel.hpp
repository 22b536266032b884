// The Overlap mode: every pair of a list of networks classified, and the containment drawn.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_table.hpp"
#include "app/theme.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// The sentence of a record; the containing network always comes first.
std::string relation_text(const TextTable& texts, const OverlapRecord& record);
// The networks of every line that parses, in line order.
std::vector<Network> valid_networks(std::string_view text);

bool recompute_overlap(const std::string& text, std::vector<OverlapRecord>& results,
                       std::optional<std::string>& error, std::string& key, const TextTable& texts);

void show_overlap_panel(const Palette& palette, std::string& text, std::vector<OverlapRecord>& results,
                        std::optional<std::string>& error, std::string& key, bool ipv6,
                        const TextTable& texts);

// The nested bars of the networks of one family.
struct DiagramBar {
    std::size_t index;  // position in the family's list
    std::size_t row;
    float x;
    float width;
    bool overlapping;
};
std::vector<DiagramBar> overlap_diagram_layout(std::span<const Network* const> networks,
                                               std::span<const OverlapRecord> records, float width);
void overlap_diagram(const Palette& palette, std::span<const Network* const> networks,
                     std::span<const OverlapRecord> records);

}  // namespace tessar::app
