/*
 * Runs the Supernet recompute: when the text changed, its network lines are parsed and summarised
 * into covering routes. A list with no network lines gives no result and no error; the first line
 * that does not parse gives its error text instead.
 */
#include "model/supernet.hpp"

#include "model/network_lines.hpp"
#include "model/recompute.hpp"

namespace tessar::app {

bool recompute_supernet(SupernetState& supernet, const TextTable& texts) {
    return recompute_on_change(
        supernet.key, supernet.text, supernet.result, supernet.error, texts,
        [&]() -> std::expected<std::optional<SummaryResult>, std::string> {
            const std::vector<std::string_view> lines = network_lines(supernet.text);
            if (lines.empty()) return std::nullopt;
            std::expected<std::vector<Network>, std::string> networks = parse_network_lines(lines, texts);
            if (!networks) return std::unexpected(std::move(networks.error()));
            return summarise_networks(*networks);
        });
}

TextSlot summary_verdict(const SummaryResult& result) {
    // Any count but one, zero included, takes not_single_route.
    return result.routes.size() == 1 ? summarised_ok : not_single_route;
}

}  // namespace tessar::app
