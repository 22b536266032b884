#include "model/overlap.hpp"

#include "model/languages.hpp"
#include "model/network_lines.hpp"
#include "model/recompute.hpp"

namespace tessar::app {

std::string relation_text(const TextTable& texts, const OverlapRecord& record) {
    return relation_text(texts, record.relation, network_to_string(record.first),
                         network_to_string(record.second));
}

std::string relation_text(const TextTable& texts, OverlapRelation relation, std::string_view first,
                          std::string_view second) {
    switch (relation) {
        case OverlapRelation::NoOverlap: return fill_placeholders(texts[relation_no_overlap], first, second);
        case OverlapRelation::Contains: return fill_placeholders(texts[relation_contains], first, second);
        case OverlapRelation::ContainedBy: return fill_placeholders(texts[relation_contains], second, first);
        case OverlapRelation::Identical: return fill_placeholders(texts[relation_identical], first, second);
    }
    return fill_placeholders(texts[relation_no_overlap], first, second);
}

std::string relationship_line(const TextTable& texts, const OverlapRecord& record) {
    const std::string_view mark = record.relation == OverlapRelation::NoOverlap ? "✅ " : "⚠ ";
    return std::string(mark) + relation_text(texts, record);
}

namespace {

std::vector<Network> valid_networks_of_lines(std::span<const std::string_view> lines) {
    std::vector<Network> networks;
    for (const std::string_view line : lines) {
        if (const std::expected<Network, ParseError> parsed = parse_network(line)) {
            networks.push_back(*parsed);
        }
    }
    return networks;
}

}  // namespace

std::vector<Network> valid_networks(std::string_view text) { return valid_networks_of_lines(network_lines(text)); }

bool recompute_overlap(OverlapState& overlap, const TextTable& texts) {
    // The key is kept even when there is nothing to analyse, so the text is not read again.
    return recompute_on_change(
        overlap.key, overlap.text, overlap.pairs, overlap.error, texts,
        [&]() -> std::expected<OverlapPairs, std::string> {
            // Emptied, not freed: the next list of about this size builds into the same memory.
            for (FamilyDiagram* diagram : {&overlap.v4_diagram, &overlap.v6_diagram}) {
                diagram->networks.clear();
                diagram->outlined.clear();
                diagram->tree.index.clear();
                diagram->tree.parent.clear();
            }
            const std::vector<std::string_view> lines = network_lines(overlap.text);
            // One line makes no diagram either: it needs two networks.
            if (lines.size() < 2) return OverlapPairs{};
            std::expected<std::vector<Network>, std::string> parsed = parse_network_lines(lines, texts);
            if (!parsed) {
                // No records, so no outlines.
                build_family_diagrams(valid_networks_of_lines(lines), false, overlap.diagram_buffers, overlap.v4_diagram,
                                      overlap.v6_diagram);
                return std::unexpected(std::move(parsed.error()));
            }
            OverlapPairs pairs(std::move(*parsed));
            build_family_diagrams(pairs.networks(), true, overlap.diagram_buffers, overlap.v4_diagram,
                                  overlap.v6_diagram);
            return pairs;
        });
}

}  // namespace tessar::app
