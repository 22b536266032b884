#include "model/overlap.hpp"

#include "model/languages.hpp"
#include "model/network_lines.hpp"
#include "model/recompute.hpp"

namespace tessar::app {

std::string relation_text(const TextTable& texts, const OverlapRecord& record) {
    const std::string first = network_to_string(record.first);
    const std::string second = network_to_string(record.second);
    switch (record.relation) {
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

std::vector<Network> valid_networks(std::string_view text) {
    std::vector<Network> networks;
    for (const std::string_view line : network_lines(text)) {
        if (const std::expected<Network, ParseError> parsed = parse_network(line)) {
            networks.push_back(*parsed);
        }
    }
    return networks;
}

bool recompute_overlap(OverlapState& overlap, const TextTable& texts) {
    // The key is kept even when there is nothing to analyse, so the text is not read again.
    return recompute_on_change(
        overlap.key, overlap.text, overlap.results, overlap.error,
        [&]() -> std::expected<std::vector<OverlapRecord>, std::string> {
            const std::vector<std::string_view> lines = network_lines(overlap.text);
            if (lines.size() < 2) return {};
            std::expected<std::vector<Network>, std::string> networks = parse_network_lines(lines, texts);
            if (!networks) return std::unexpected(std::move(networks.error()));
            return find_overlaps(*networks);
        });
}

}  // namespace tessar::app
