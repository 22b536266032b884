// The summarisation written out step by step: sort by address (stable), drop adjacent
// duplicates, then pass over neighbours until a pass changes nothing. The library computes the
// same list a faster way; tests and benchmarks compare the two.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "tessar/subnet.hpp"
#include "tessar/supernet.hpp"

namespace tessar::reference {

inline bool summarise_pass(std::vector<Network>& list) {
    std::vector<Network> next;
    next.reserve(list.size());
    bool changed = false;
    std::size_t i = 0;
    while (i < list.size()) {
        if (i + 1 == list.size()) {
            next.push_back(list[i]);
            break;
        }
        const Network& a = list[i];
        const Network& b = list[i + 1];
        if (const auto parent = join_networks(a, b)) {
            next.push_back(*parent);
        } else if (network_contains(a, b)) {
            next.push_back(a);
        } else if (network_contains(b, a)) {
            next.push_back(b);
        } else {
            next.push_back(a);
            ++i;
            continue;
        }
        changed = true;
        i += 2;
    }
    list.swap(next);
    return changed;
}

inline std::vector<Network> summarise_family(std::vector<Network> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Network& a, const Network& b) { return a.address_value() < b.address_value(); });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    while (summarise_pass(list)) {
    }
    return list;
}

inline SummaryResult summarise_networks(std::span<const Network> networks) {
    std::vector<Network> v4;
    std::vector<Network> v6;
    for (const Network& n : networks) (n.family == IpVersion::V4 ? v4 : v6).push_back(n);
    SummaryResult result;
    result.routes = summarise_family(std::move(v4));
    const std::vector<Network> v6_routes = summarise_family(std::move(v6));
    result.routes.insert(result.routes.end(), v6_routes.begin(), v6_routes.end());
    return result;
}

}  // namespace tessar::reference
