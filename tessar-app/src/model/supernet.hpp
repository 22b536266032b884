// The Supernet mode's state and rules: a list of networks summarised into the fewest covering
// routes. No drawing here (views/supernet_panel.hpp draws it).
#pragma once

#include <optional>
#include <string>

#include "model/network_lines.hpp"
#include "model/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// Everything the Supernet mode keeps: the list as typed and the outcome of the last recompute.
struct SupernetState {
    std::string text;
    std::optional<SummaryResult> result;
    std::optional<std::string> error;
    std::string key;  // the text the outcome was computed from
    ListFieldState list;  // the line index and limit notice of the text's field
};

// Recomputes when the text differs from the key; true when it did.
bool recompute_supernet(SupernetState& supernet, const TextTable& texts);

// The verdict under the summary routes: `summarised_ok` for a single route, else
// `not_single_route`.
TextSlot summary_verdict(const SummaryResult& result);

}  // namespace tessar::app
