/*
 * Defines show_overlap_panel with an empty body: a call changes none of its arguments.
 */
#include "widgets/overlap_panel.hpp"

namespace tessar::app {

void show_overlap_panel(const Palette&, std::string&, std::vector<OverlapRecord>&, std::optional<std::string>&,
                        std::string&, bool, const TextTable&) {}

}  // namespace tessar::app
