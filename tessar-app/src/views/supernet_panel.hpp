// The Supernet mode's panel: the network list and the summary routes with their verdict.
#pragma once

#include "model/supernet.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// The input card, the recompute of this frame's edits, then the outcome.
void show_supernet_panel(const Palette& palette, SupernetState& supernet, bool ipv6, const TextTable& texts);

void supernet_input_card(const Palette& palette, std::string& text, ListFieldState& list, bool ipv6,
                         const TextTable& texts);
void summary_card(const Palette& palette, const SummaryResult& result, const TextTable& texts);

}  // namespace tessar::app
