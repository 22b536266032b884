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

// The networks of the lines that parse, in line order, into `networks` (emptied first); the count
// of non-empty lines; and the text of the first line that does not parse, if one does not.
struct ParsedLines {
    std::size_t lines = 0;
    std::optional<std::string> error;
};

ParsedLines parse_lines(std::string_view text, const TextTable* texts, std::vector<Network>& networks,
                        NetworkScanBuffers& buffers) {
    const NetworkListScan scan = scan_network_list(text, networks, buffers);
    ParsedLines parsed;
    parsed.lines = networks.size() + scan.bad_lines;
    if (texts != nullptr && scan.first_bad) {
        parsed.error = invalid_line_text(scan.first_bad->line, scan.first_bad->error, *texts);
    }
    return parsed;
}

}  // namespace

std::vector<Network> valid_networks(std::string_view text) {
    std::vector<Network> networks;
    NetworkScanBuffers buffers;
    parse_lines(text, nullptr, networks, buffers);
    return networks;
}

bool recompute_overlap(OverlapState& overlap, const TextTable& texts) {
    if (overlap.key == overlap.text) return false;
    // The last list's memory, for this one.
    std::vector<Network> networks = overlap.pairs.take_networks();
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
            // One pass reads every line: the networks of those that parse, for the diagram even
            // while another line does not, and the first error.
            ParsedLines parsed = parse_lines(overlap.text, &texts, networks, overlap.scan_buffers);
            // One line makes no diagram either: it needs two networks.
            if (parsed.lines < 2) return OverlapPairs{};
            if (parsed.error) {
                // No records, so no outlines.
                build_family_diagrams(networks, false, overlap.diagram_buffers, overlap.v4_diagram,
                                      overlap.v6_diagram);
                return std::unexpected(std::move(*parsed.error));
            }
            OverlapPairs pairs(std::move(networks));
            build_family_diagrams(pairs.networks(), true, overlap.diagram_buffers, overlap.v4_diagram,
                                  overlap.v6_diagram);
            return pairs;
        });
}

}  // namespace tessar::app
