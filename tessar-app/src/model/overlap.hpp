// The Overlap mode's state and rules: every pair of a list of networks classified. No drawing here
// (views/overlap_panel.hpp draws the relationships and the containment).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram_tree.hpp"
#include "model/network_lines.hpp"
#include "model/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// Everything the Overlap mode keeps: the list as typed and the outcome of the last recompute.
struct OverlapState {
    std::string text;
    // The records of the last analysis, made one at a time when a row is drawn or exported:
    // n networks give n(n - 1)/2 of them.
    OverlapPairs pairs;
    std::optional<std::string> error;
    std::string key;  // the text the outcome was computed from
    ListFieldState list;  // the line index and limit notice of the text's field
    // What the Network Visualisation draws: the lines of the text that parse (all of them, also
    // while another line does not), by family, outlined from the records. Built with the
    // outcome, since the lines change only with the text.
    FamilyDiagram v4_diagram;
    FamilyDiagram v6_diagram;
    // Kept from one recompute to the next, so that a list of about the same size finds its memory.
    DiagramBuffers diagram_buffers;
    NetworkScanBuffers scan_buffers;
};

// The sentence of a record; the containing network always comes first.
std::string relation_text(const TextTable& texts, const OverlapRecord& record);
// The same for the relation of two networks given as their CIDR texts, the earlier first (for a
// caller that writes those texts too).
std::string relation_text(const TextTable& texts, OverlapRelation relation, std::string_view first,
                          std::string_view second);
// A relationship line: "✅ " and the sentence for NoOverlap, "⚠ " and the sentence otherwise.
std::string relationship_line(const TextTable& texts, const OverlapRecord& record);

// The networks of every line that parses, in line order.
std::vector<Network> valid_networks(std::string_view text);

// Recomputes when the text differs from the key; true when it did. Fewer than two lines give
// neither records nor an error.
bool recompute_overlap(OverlapState& overlap, const TextTable& texts);

}  // namespace tessar::app
