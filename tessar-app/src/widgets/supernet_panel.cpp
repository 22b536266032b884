/*
 * Defines show_supernet_panel with an empty body: a call changes none of its arguments.
 */
#include "widgets/supernet_panel.hpp"

namespace tessar::app {

void show_supernet_panel(const Palette&, std::string&, std::optional<SummaryResult>&, std::optional<std::string>&,
                         std::string&, bool, const TextTable&) {}

}  // namespace tessar::app
