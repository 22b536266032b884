// The read-only result tables of the VLSM and Supernet modes: one family, two column sets.
#pragma once

#include "app/text_table.hpp"
#include "app/theme.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// The address count of a route as plain decimal (IPv6 /0 gives 2^128 - 1).
std::string route_total_addresses(const Network& route);

void allocations_table(const TextTable& texts, const Palette& palette, const VlsmResult& result);
void summary_routes_table(const TextTable& texts, const Palette& palette, const SummaryResult& result);

}  // namespace tessar::app
