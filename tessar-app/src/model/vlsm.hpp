// The VLSM mode's state and rules: a parent network and named host requirements, allocated as
// subnets. No drawing here (views/vlsm_panel.hpp draws it).
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// One editable VLSM requirement, both texts as typed.
struct RequirementRow {
    std::string name_text;
    std::string hosts_text;
};

// Everything the VLSM mode keeps: the inputs as typed and the outcome of the last recompute.
struct VlsmState {
    std::string address_text;
    std::string prefix_text;
    std::vector<RequirementRow> requirements{RequirementRow{}};
    std::optional<VlsmResult> result;
    std::optional<std::string> error;
    std::string key;  // of the inputs the outcome was computed from
    // The read-only subnet map of the result, made with it: the parent network and its blocks
    // (vlsm_map_blocks); no blocks without a result.
    Network map_parent;
    std::vector<Network> map_blocks;
};

std::string vlsm_error_text(const TextTable& texts, const VlsmError& error);
// The recompute key, e.g. "10.0.0.0|24|Office:50|Lab:10".
std::string vlsm_key_of(const std::string& address_text, const std::string& prefix_text,
                        const std::vector<RequirementRow>& rows);
// The parent network of the two fields: both trimmed, joined with "/", parsed.
std::expected<Network, ParseError> parse_vlsm_parent(std::string_view address_text,
                                                     std::string_view prefix_text);
// Recomputes when the key changed, the map's parent and blocks with the result; true when it did.
bool recompute_vlsm(VlsmState& vlsm, const TextTable& texts);

// The subnet map's blocks: the allocations in row order, then the free blocks.
std::vector<Network> vlsm_map_blocks(const VlsmResult& result);

}  // namespace tessar::app
