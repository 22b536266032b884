/*
 * Holds the Calculator mode's logic. recompute_calculator builds a key of every input and, when it
 * differs from the stored one, clears the subnet list and runs compute, which parses the address
 * and derives the prefix by input mode into a CalcResult or an error text. rebuild_subnet_list
 * then splits the result's network at the split prefix, guarded by its own key so that map edits
 * survive until the split text or the network changes. apply_map_action joins or halves blocks of
 * that list after pushing an undo snapshot.
 */
#include "model/calculator.hpp"

#include "model/recompute.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

std::string calc_key_of(const App& app) {
    std::string key;
    // The 32 covers the version and mode names plus the five separators.
    key.reserve(32 + app.address_text.size() + app.prefix_text.size() + app.hosts_text.size() +
                app.subnets_text.size());
    // Every field goes in, even those the current mode ignores, so an edit in any field changes
    // the key.
    key += ip_version_name(app.selected_ip_version);
    key += '|';
    key += input_mode_name(app.input_mode);
    key += '|';
    key += app.address_text;
    key += '|';
    key += app.prefix_text;
    key += '|';
    key += app.hosts_text;
    key += '|';
    key += app.subnets_text;
    return key;
}

std::string blocks_key_of(std::string_view split_prefix_text, const Network& network) {
    // The text is taken as typed, so "026" and "26" give different keys.
    std::string key(split_prefix_text);
    key += '|';
    format_network(key, network);
    return key;
}

CalcResult make_calc_result(IpVersion family, u128 address, std::uint8_t prefix) {
    CalcResult result;
    if (family == IpVersion::V4) {
        // An IPv4 address is carried in the low bits of the u128.
        const auto a = static_cast<std::uint32_t>(address.lo);
        result.network = Network::v4(a, prefix);
        result.address_class = std::string(format_ipv4_class(ipv4_class(a)));
        result.default_mask = format_ipv4(ipv4_default_mask(a));
        result.scope = std::string(ipv4_address_type_name(a));
    } else {
        result.network = Network::v6(address, prefix);
        result.scope = std::string(ipv6_address_type_name(address));
    }
    return result;
}

namespace {

using CalcOutcome = std::expected<std::optional<CalcResult>, std::string>;

// The result of the inputs, or the error text; nothing while the address is blank (the status bar
// then asks for an address).
CalcOutcome compute(App& app, const TextTable& texts) {
    // A blank address gives neither a result nor an error.
    const std::string_view address = trim_whitespace(app.address_text);
    if (address.empty()) return std::nullopt;

    if (app.selected_ip_version == IpVersion::V6) {
        const auto parsed = parse_ipv6(address);
        if (!parsed) {
            return std::unexpected(fill_placeholders(texts[err_invalid_ipv6_address],
                                                     ipv6_parse_error_text(parsed.error(), texts)));
        }
        // IPv6 ignores the input mode: a blank prefix field means a single address, /128;
        // otherwise the prefix must lie in 0..128.
        std::uint8_t prefix = 128;
        if (!trim_whitespace(app.prefix_text).empty()) {
            const auto value = parse_decimal_u8(app.prefix_text);
            if (!value || *value > 128) {
                return std::unexpected(std::string(texts[err_prefix_range_v6]));
            }
            prefix = *value;
        }
        return make_calc_result(IpVersion::V6, *parsed, prefix);
    }

    const auto parsed = parse_ipv4(address);
    if (!parsed) {
        return std::unexpected(fill_placeholders(texts[err_invalid_ipv4_address],
                                                 ipv4_parse_error_text(parsed.error(), texts)));
    }
    std::uint8_t prefix = 0;
    switch (app.input_mode) {
        case InputMode::Prefix: {
            if (trim_whitespace(app.prefix_text).empty()) {
                return std::unexpected(std::string(texts[err_enter_prefix]));
            }
            const auto value = parse_decimal_u8(app.prefix_text);
            if (!value || *value > 32) {
                return std::unexpected(std::string(texts[err_prefix_range_v4]));
            }
            prefix = *value;
            break;
        }
        case InputMode::HostsNeeded: {
            const auto hosts = parse_decimal_u32(app.hosts_text);
            if (!hosts) {
                return std::unexpected(std::string(texts[err_invalid_host_count]));
            }
            const auto p = prefix_for_hosts(*hosts);
            if (!p) {
                return std::unexpected(
                    fill_placeholders(texts[err_hosts_do_not_fit], std::to_string(*hosts)));
            }
            prefix = *p;
            // The prefix field shows the prefix found; the key changes once more and the next
            // frame computes the same result again.
            app.prefix_text = std::to_string(prefix);
            break;
        }
        case InputMode::SubnetsNeeded: {
            // In this mode the prefix field holds the parent prefix. Unlike the hosts mode, the
            // derived prefix is not written back into it.
            const auto parent = parse_decimal_u8(app.prefix_text);
            if (!parent || *parent > 32) {
                return std::unexpected(std::string(texts[err_invalid_parent_prefix]));
            }
            const auto count = parse_decimal_u32(app.subnets_text);
            if (!count) {
                return std::unexpected(std::string(texts[err_invalid_subnet_count]));
            }
            const auto p = prefix_for_subnets(*parent, *count);
            if (!p) {
                return std::unexpected(fill_placeholders(texts[err_cannot_create_subnets],
                                                         std::to_string(*count), std::to_string(*parent)));
            }
            prefix = *p;
            break;
        }
    }
    return make_calc_result(IpVersion::V4, u128{*parsed}, prefix);
}

}  // namespace

bool recompute_calculator(App& app, const TextTable& texts) {
    return recompute_on_change(app.calc_key, calc_key_of(app), app.calc_result, app.calc_error, texts, [&] {
        // A new outcome starts a new subnet list (and drops the map's edits of the old one).
        app.subnet_blocks.clear();
        app.selected_block.reset();
        app.blocks_key.clear();
        return compute(app, texts);
    });
}

void apply_map_action(App& app, const MapAction& action) {
    std::vector<Network>& blocks = app.subnet_blocks;
    if (action.kind == MapAction::Join) {
        // The pair is sorted so that the higher index is erased and the parent takes the lower
        // slot, keeping the list order. For example, join(3, 2) erases block 3 and writes the
        // parent to block 2. Checking only `higher` covers both, since lower ≤ higher.
        const std::size_t lower = std::min(action.first, action.second);
        const std::size_t higher = std::max(action.first, action.second);
        if (higher >= blocks.size()) return;
        const std::optional<Network> parent = join_networks(blocks[lower], blocks[higher]);
        if (!parent) return;
        // The snapshot is taken only once every check has passed, so a refused edit leaves the
        // history untouched.
        push_undo(app);
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(higher));
        blocks[lower] = *parent;
        return;
    }

    const std::size_t index = action.first;
    if (index >= blocks.size()) return;
    const Network block = blocks[index];
    // A block already at the family's maximum prefix cannot be halved.
    if (block.prefix >= max_prefix(block.family)) return;
    const auto halves = split_network(block, static_cast<std::uint8_t>(block.prefix + 1));
    if (!halves) return;
    push_undo(app);
    blocks[index] = (*halves)[0];
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(index) + 1, (*halves)[1]);
    // The split text follows the first block when that is the one split (the list is then
    // rebuilt at its new prefix); any other split leaves the rest of the list alone, also where
    // a join left the first block at another prefix than the split text.
    if (index == 0) app.split_prefix_text = std::to_string(blocks.front().prefix);
}

std::vector<Network> first_subnets(const Network& net, std::uint8_t prefix, std::size_t limit) {
    // d counts the extra prefix bits; for example, /24 to /26 gives d = 2 and a count of
    // min(limit, 4). From d = 63 on, the shift is skipped and the limit alone decides.
    const unsigned d = prefix - net.prefix;
    const std::size_t count = d >= 63 ? limit : std::min<std::size_t>(limit, std::uint64_t{1} << d);
    return leading_subnets(net, prefix, count);
}

std::optional<std::uint8_t> split_prefix_for(const Network& network, std::string_view split_text) {
    const std::optional<std::uint8_t> split = parse_decimal_u8(split_text);
    if (!split || *split < network.prefix || *split > max_prefix(network.family)) return std::nullopt;
    // IPv4 needs no such check, since its difference is at most 32.
    if (network.family == IpVersion::V6 && *split - network.prefix > 63) return std::nullopt;
    return split;
}

std::optional<std::uint64_t> enumeration_count(const Network& network, std::string_view split_text) {
    const std::optional<std::uint8_t> split = split_prefix_for(network, split_text);
    if (!split) return std::nullopt;
    // For example, a /24 with the split text "26" gives 1 << 2 = 4.
    return std::uint64_t{1} << (*split - network.prefix);
}

void rebuild_subnet_list(App& app) {
    if (!app.calc_result) return;
    const Network& network = app.calc_result->network;
    std::string key = blocks_key_of(app.split_prefix_text, network);
    if (key == app.blocks_key) return;  // map edits survive
    // The key is stored before the split text is checked, so an invalid text is not examined again
    // each frame and leaves the previous list as it is.
    app.blocks_key = std::move(key);

    const std::optional<std::uint8_t> split = split_prefix_for(network, app.split_prefix_text);
    if (!split) return;
    // When split_network gives no list, at most generated_block_limit leading subnets are listed
    // instead.
    if (auto blocks = split_network(network, *split)) {
        app.subnet_blocks = std::move(*blocks);
    } else {
        app.subnet_blocks = first_subnets(network, *split, generated_block_limit);
    }
}

void step_prefix_text(std::string& prefix_text, IpVersion family, bool up, bool down) {
    // Up and down both apply in one call, each to the text the other left, so pressing both
    // usually cancels out; for IPv4 at 32 only the step down takes effect. A text that is not a
    // number is left alone.
    if (up) {
        const auto value = parse_decimal_u8(prefix_text);
        if (value && *value < max_prefix(family)) prefix_text = std::to_string(*value + 1);
    }
    if (down) {
        const auto value = parse_decimal_u8(prefix_text);
        if (value && *value > 0) prefix_text = std::to_string(*value - 1);
    }
}

}  // namespace tessar::app
