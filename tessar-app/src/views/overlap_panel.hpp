// The Overlap mode: every pair of a list of networks classified, and the containment drawn.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_table.hpp"
#include "views/theme.hpp"
#include "tessar/core.hpp"
#include "views/overlap_diagram.hpp"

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

void overlap_input_card(const Palette& palette, std::string& text, bool ipv6, const TextTable& texts);
// One line per record: its mark, a blank and its sentence.
void relationships_card(const Palette& palette, std::span<const OverlapRecord> records,
                        const TextTable& texts);
// One diagram per family present, IPv4 first.
void visualisation_card(const Palette& palette, std::span<const Network> valid,
                        std::span<const OverlapRecord> records, const TextTable& texts);

// A relationship line: "✅ " and the sentence for NoOverlap, "⚠ " and the sentence otherwise.
std::string relationship_line(const TextTable& texts, const OverlapRecord& record);

}  // namespace tessar::app
