// The Calculator mode's cards: the input card, then the binary view, the details, the subnet map,
// the subnet enumeration and the subnet table of the result.
#pragma once

#include "model/app.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// The input card, the recompute of this frame's edits, then the result's cards; a map edit is
// applied once the map is drawn.
void show_calculator(App& app, const Palette& palette, const TextTable& texts);
void input_card(const Palette& palette, App& app, const TextTable& texts);

}  // namespace tessar::app
