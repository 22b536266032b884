// The VLSM mode: a parent network and named host requirements, allocated as subnets.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/app.hpp"
#include "views/theme.hpp"

namespace tessar::app {

std::string vlsm_error_text(const TextTable& texts, const VlsmError& error);
// The recompute key, e.g. "10.0.0.0|24|Office:50|Lab:10".
std::string vlsm_key_of(const std::string& address_text, const std::string& prefix_text,
                        const std::vector<RequirementRow>& rows);
// The parent network of the two fields: both trimmed, joined with "/", parsed.
std::expected<Network, ParseError> parse_vlsm_parent(std::string_view address_text,
                                                     std::string_view prefix_text);
// Recomputes when the key changed; true when it did.
bool recompute_vlsm(const std::string& address_text, const std::string& prefix_text,
                    const std::vector<RequirementRow>& rows, std::optional<VlsmResult>& result,
                    std::optional<std::string>& error, std::string& key, const TextTable& texts);

// The subnet map's blocks: the allocations in row order, then the free blocks.
std::vector<Network> vlsm_map_blocks(const VlsmResult& result);

// The cards of the panel.
void vlsm_input_card(const Palette& palette, std::string& address_text, std::string& prefix_text,
                     std::vector<RequirementRow>& requirements, const TextTable& texts);
void parent_network_row(const Palette& palette, std::string& address_text, std::string& prefix_text,
                        const TextTable& texts);
// One requirement row at `index`; a click on its remove button sets `removal` to `index`.
void requirement_row(const Palette& palette, RequirementRow& row, std::size_t index,
                     std::optional<std::size_t>& removal, const TextTable& texts);
void allocations_card(const Palette& palette, const VlsmResult& result, const TextTable& texts);
void free_space_card(const Palette& palette, const VlsmResult& result, const TextTable& texts);

void show_vlsm_panel(const Palette& palette, std::string& address_text, std::string& prefix_text,
                     std::vector<RequirementRow>& requirements, std::optional<VlsmResult>& result,
                     std::optional<std::string>& error, std::string& key, const TextTable& texts);

}  // namespace tessar::app
