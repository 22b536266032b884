// The Overlap mode's panel: the network list, the relationship of every pair, and the containment
// drawn.
#pragma once

#include <string>

#include "model/overlap.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// The input card, the recompute of this frame's edits, then the outcome.
void show_overlap_panel(const Palette& palette, OverlapState& overlap, bool ipv6, const TextTable& texts);

void overlap_input_card(const Palette& palette, std::string& text, ListFieldState& list, bool ipv6,
                        const TextTable& texts);
// One line per record: its mark, a blank and its sentence; only the lines in view are made.
void relationships_card(const Palette& palette, const OverlapPairs& records, const TextTable& texts);
// One diagram per family present, IPv4 first.
void visualisation_card(const Palette& palette, const FamilyDiagram& v4, const FamilyDiagram& v6,
                        const TextTable& texts);

}  // namespace tessar::app
