#include "tessar/overlap.hpp"

#include <cstddef>

namespace tessar {

OverlapRelation overlap_relation(const Network& a, const Network& b) {
    if (a.family != b.family) return OverlapRelation::NoOverlap;
    if (a == b) return OverlapRelation::Identical;
    if (network_contains(a, b)) return OverlapRelation::Contains;
    if (network_contains(b, a)) return OverlapRelation::ContainedBy;
    return OverlapRelation::NoOverlap;
}

std::vector<OverlapRecord> find_overlaps(std::span<const Network> networks) {
    std::vector<OverlapRecord> records;
    const std::size_t n = networks.size();
    if (n < 2) return records;
    records.reserve(n * (n - 1) / 2);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            records.push_back(OverlapRecord{networks[i], networks[j], overlap_relation(networks[i], networks[j])});
        }
    }
    return records;
}

}  // namespace tessar
