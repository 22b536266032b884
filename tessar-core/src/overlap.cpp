#include "tessar/overlap.hpp"

#include <cstddef>
#include <ostream>

#include "memory.hpp"

namespace tessar {

OverlapRelation overlap_relation(const Network& a, const Network& b) {
    if (a.family != b.family) return OverlapRelation::NoOverlap;
    // Both addresses are masked to their prefixes, so equal prefixes either match exactly or
    // share nothing, and otherwise only the shorter prefix can hold the other network.
    const bool v4 = a.family == IpVersion::V4;
    const auto masked_equal = [v4](const Network& inner, const Network& outer) {
        return v4 ? (inner.v4_addr & ipv4_netmask(outer.prefix)) == outer.v4_addr
                  : (inner.v6_addr & ipv6_netmask(outer.prefix)) == outer.v6_addr;
    };
    if (a.prefix == b.prefix) {
        return masked_equal(a, b) ? OverlapRelation::Identical : OverlapRelation::NoOverlap;
    }
    if (a.prefix < b.prefix) return masked_equal(b, a) ? OverlapRelation::Contains : OverlapRelation::NoOverlap;
    return masked_equal(a, b) ? OverlapRelation::ContainedBy : OverlapRelation::NoOverlap;
}

std::vector<OverlapRecord> find_overlaps(std::span<const Network> networks) {
    std::vector<OverlapRecord> records;
    const std::size_t n = networks.size();
    if (n < 2) return records;
    const std::size_t count = n * (n - 1) / 2;
    records.reserve(count);
    // A few thousand networks make millions of records (2,000 give 112 MB).
    detail::prefer_huge_pages(records.data(), count * sizeof(OverlapRecord));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Network& a = networks[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const Network& b = networks[j];
            records.push_back(OverlapRecord{a, b, overlap_relation(a, b)});
        }
    }
    return records;
}

std::ostream& operator<<(std::ostream& os, OverlapRelation relation) {
    switch (relation) {
        case OverlapRelation::NoOverlap: return os << "NoOverlap";
        case OverlapRelation::Contains: return os << "Contains";
        case OverlapRelation::ContainedBy: return os << "ContainedBy";
        case OverlapRelation::Identical: return os << "Identical";
    }
    return os << "OverlapRelation(" << static_cast<unsigned>(relation) << ")";
}

std::ostream& operator<<(std::ostream& os, const OverlapRecord& record) {
    return os << '{' << record.first << ' ' << record.relation << ' ' << record.second << '}';
}

}  // namespace tessar
