// Route summarisation: the fewest routes that cover exactly the addresses of a list.
#pragma once

#include <span>
#include <vector>

#include "tessar/subnet.hpp"

namespace tessar {

struct SummaryResult {
    std::vector<Network> routes;  // IPv4 routes ascending, then IPv6 routes ascending

    friend bool operator==(const SummaryResult&, const SummaryResult&) = default;
};

SummaryResult summarise_networks(std::span<const Network> networks);
// The summarised routes of a list of one family (a mixed list gives IPv4 routes, then IPv6).
// The list is only read, although it is taken by reference: `networks` is left as it was.
std::vector<Network> summarise_family(std::vector<Network>& networks);
std::vector<Network> ipv4_networks(std::span<const Network> networks);
std::vector<Network> ipv6_networks(std::span<const Network> networks);
// Removes every network equal to the one just before it.
void dedup_networks(std::vector<Network>& networks);

}  // namespace tessar
