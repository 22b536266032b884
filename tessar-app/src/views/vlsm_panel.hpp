// The VLSM mode's panel: the input card with its requirement rows, the allocations, the free
// space and a read-only subnet map of the outcome.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/vlsm.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// The cards of the panel.
void vlsm_input_card(const Palette& palette, VlsmState& vlsm, const TextTable& texts);
void parent_network_row(const Palette& palette, std::string& address_text, std::string& prefix_text,
                        const TextTable& texts);
// The width every row gives its number ("1.", "2.", ...): that of the widest of `rows` numbers,
// so that the fields after them stand in columns.
float requirement_number_width(std::size_t rows);
// One requirement row at `index`, its number in `number_width`; a click on its remove button
// sets `removal` to `index`.
void requirement_row(const Palette& palette, RequirementRow& row, std::size_t index, float number_width,
                     std::optional<std::size_t>& removal, const TextTable& texts);
void allocations_card(const Palette& palette, const VlsmResult& result, const TextTable& texts);
void free_space_card(const Palette& palette, const VlsmResult& result, const TextTable& texts);

// The input card, the recompute of this frame's edits, then the outcome.
void show_vlsm_panel(const Palette& palette, VlsmState& vlsm, const TextTable& texts);

}  // namespace tessar::app
