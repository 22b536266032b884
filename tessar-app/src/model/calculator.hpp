// The Calculator mode's logic, without a window: the recompute keys, the recompute itself, the
// subnet list rebuild and the application of subnet-map edits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/app.hpp"
#include "model/map_action.hpp"

namespace tessar::app {

// The recompute key of the calculator inputs, e.g. "V4|Prefix|192.168.1.0|24||".
std::string calc_key_of(const App& app);
// The key of the subnet list, e.g. "26|192.168.1.0/24".
std::string blocks_key_of(std::string_view split_prefix_text, const Network& network);

// Recomputes the result when the inputs' key changed; true when it did.
bool recompute_calculator(App& app, const TextTable& texts);
// The result of a parsed address and prefix (what the typed address says is kept).
CalcResult make_calc_result(IpVersion family, u128 address, std::uint8_t prefix);

// Applies an edit of the subnet map (checked again here); pushes an undo snapshot first.
void apply_map_action(App& app, const MapAction& action);

// The split prefix a "Split into /" text asks of a network: a number from the network's prefix to
// the family's maximum, for IPv6 at most 63 longer (so that 2^difference fits 64 bits).
std::optional<std::uint8_t> split_prefix_for(const Network& network, std::string_view split_text);

// 2^(split - prefix) for a valid split text of the network, nothing otherwise.
std::optional<std::uint64_t> enumeration_count(const Network& network, std::string_view split_text);

// Rebuilds the subnet list when the split text or the result's network changed.
void rebuild_subnet_list(App& app);
// The first min(2^(prefix - net.prefix), limit) subnets of `net` at `prefix`.
std::vector<Network> first_subnets(const Network& net, std::uint8_t prefix, std::size_t limit);
inline constexpr std::size_t generated_block_limit = 1000;

// Arrow Up / Arrow Down on the prefix field: one step within 0..max of the family.
void step_prefix_text(std::string& prefix_text, IpVersion family, bool up, bool down);

}  // namespace tessar::app
