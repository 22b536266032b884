/*
 * Defines show_vlsm_panel with an empty body, so a call changes none of its arguments.
 */
#include "widgets/vlsm_panel.hpp"

namespace tessar::app {

void show_vlsm_panel(const Palette&, std::string&, std::string&, std::vector<RequirementRow>&,
                     std::optional<VlsmResult>&, std::optional<std::string>&, std::string&, const TextTable&) {}

}  // namespace tessar::app
