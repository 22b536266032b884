/*
 * The VLSM recompute: vlsm_key_of joins every field into a key, recompute_vlsm hands it to
 * recompute_on_change, and compute turns the fields into a parent network and a requirement list
 * for allocate_vlsm, each failure becoming an error text in the current language. The map's parent
 * and blocks are rebuilt inside that same call, so they change only with the result.
 * parse_vlsm_parent serves both compute and the map, so the two read the fields alike.
 */
#include "model/vlsm.hpp"

#include "model/languages.hpp"
#include "model/recompute.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

namespace {

// Nothing (and no error) while a field is blank or no row is complete.
std::expected<std::optional<VlsmResult>, std::string> compute(const VlsmState& vlsm,
                                                              const TextTable& texts) {
    // A blank parent field gives neither a result nor an error, so a half-typed form shows
    // nothing.
    if (trim_whitespace(vlsm.address_text).empty() || trim_whitespace(vlsm.prefix_text).empty()) {
        return std::nullopt;
    }
    const std::expected<Network, ParseError> parent =
        parse_vlsm_parent(vlsm.address_text, vlsm.prefix_text);
    if (!parent) {
        // The parse error's own sentence is placed inside the parent-network sentence.
        return std::unexpected(fill_placeholders(texts[err_invalid_parent_network],
                                                 parse_error_text(parent.error(), texts)));
    }

    std::vector<VlsmRequirement> requirements;
    requirements.reserve(vlsm.requirements.size());
    for (const RequirementRow& row : vlsm.requirements) {
        const std::string_view name = trim_whitespace(row.name_text);
        const std::string_view hosts = trim_whitespace(row.hosts_text);
        // A row with only one of its two texts is skipped, as is a row with neither.
        if (name.empty() || hosts.empty()) continue;  // an unfinished row is not an error
        const std::optional<std::uint32_t> count = parse_decimal_u32(hosts);
        // The first row whose count does not parse ends the compute with its name and text quoted;
        // later rows are not checked.
        if (!count) {
            return std::unexpected(fill_placeholders(texts[err_invalid_requirement_hosts], quoted_input(name),
                                                     quoted_input(hosts)));
        }
        requirements.push_back(VlsmRequirement{std::string(name), *count});
    }
    // Only unfinished rows: nothing to allocate, and no error.
    if (requirements.empty()) return std::nullopt;

    auto allocated = allocate_vlsm(*parent, requirements);
    if (!allocated) {
        return std::unexpected(fill_placeholders(texts[err_vlsm], vlsm_error_text(texts, allocated.error())));
    }
    return std::move(*allocated);
}

}  // namespace

std::string vlsm_error_text(const TextTable& texts, const VlsmError& error) {
    switch (error.kind) {
        case VlsmError::ExceedsCapacity: return std::string(texts[verr_exceeds_capacity]);
        case VlsmError::CannotFit: return fill_placeholders(texts[verr_cannot_fit], quoted_input(error.name));
        case VlsmError::Ipv6NotSupported: return std::string(texts[verr_ipv4_only]);
        case VlsmError::Parse: return parse_error_text(error.parse, texts);
    }
    // Reached only for a kind outside the four cases.
    return std::string(texts[verr_exceeds_capacity]);
}

std::string vlsm_key_of(const std::string& address_text, const std::string& prefix_text,
                        const std::vector<RequirementRow>& rows) {
    // Each row adds its '|' and ':' besides its two texts, so the key is built without growing.
    std::size_t length = address_text.size() + 1 + prefix_text.size();
    for (const RequirementRow& row : rows) length += 2 + row.name_text.size() + row.hosts_text.size();
    std::string key;
    key.reserve(length);
    key += address_text;
    key += '|';
    key += prefix_text;
    for (const RequirementRow& row : rows) {
        key += '|';
        key += row.name_text;
        key += ':';
        key += row.hosts_text;
    }
    return key;
}

std::expected<Network, ParseError> parse_vlsm_parent(std::string_view address_text,
                                                     std::string_view prefix_text) {
    const std::string_view address = trim_whitespace(address_text);
    const std::string_view prefix = trim_whitespace(prefix_text);
    std::string joined;
    joined.reserve(address.size() + 1 + prefix.size());
    joined += address;
    joined += '/';
    joined += prefix;
    return parse_network(joined);
}

bool recompute_vlsm(VlsmState& vlsm, const TextTable& texts) {
    std::string key = vlsm_key_of(vlsm.address_text, vlsm.prefix_text, vlsm.requirements);
    return recompute_on_change(vlsm.key, std::move(key), vlsm.result, vlsm.error, texts, [&] {
        // Cleared first, so a blank or failing input leaves no blocks from an earlier result.
        vlsm.map_blocks.clear();
        auto outcome = compute(vlsm, texts);
        if (outcome && *outcome) {
            // A result means the parent fields parsed.
            vlsm.map_parent = parse_vlsm_parent(vlsm.address_text, vlsm.prefix_text).value_or(Network{});
            vlsm.map_blocks = vlsm_map_blocks(**outcome);
        }
        return outcome;
    });
}

std::vector<Network> vlsm_map_blocks(const VlsmResult& result) {
    std::vector<Network> blocks;
    blocks.reserve(result.allocations.size() + result.free_blocks.size());
    for (const VlsmAllocation& allocation : result.allocations) blocks.push_back(allocation.network);
    // The free blocks come after all the allocations.
    blocks.insert(blocks.end(), result.free_blocks.begin(), result.free_blocks.end());
    return blocks;
}

}  // namespace tessar::app
