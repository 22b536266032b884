#include "tessar/overlap.hpp"

#include <algorithm>
#include <cmath>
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

std::uint64_t overlap_pair_count(std::size_t n) {
    const std::uint64_t count = n;
    return n < 2 ? 0 : count * (count - 1) / 2;
}

namespace {

// The number of records before row i (the records whose first position is below i).
std::uint64_t row_start(std::uint64_t n, std::uint64_t i) { return i * (2 * n - i - 1) / 2; }

}  // namespace

OverlapPair overlap_pair_at(std::size_t n, std::uint64_t k) {
    // Row i is the largest with row_start(i) <= k: the smaller root of the quadratic, then a
    // step or two to make up for the rounding of the square root.
    const std::uint64_t count = n;
    const double d = 2.0 * static_cast<double>(count) - 1.0;
    const double root = std::sqrt(std::max(0.0, d * d - 8.0 * static_cast<double>(k)));
    std::uint64_t i = static_cast<std::uint64_t>(std::max(0.0, std::floor((d - root) / 2.0)));
    i = std::min(i, count - 2);
    while (i > 0 && row_start(count, i) > k) --i;
    while (i + 2 < count && row_start(count, i + 1) <= k) ++i;
    return {static_cast<std::size_t>(i), static_cast<std::size_t>(k - row_start(count, i) + i + 1)};
}

OverlapRecord OverlapPairs::operator[](std::uint64_t k) const {
    const OverlapPair pair = overlap_pair_at(networks_.size(), k);
    const Network& a = networks_[pair.first];
    const Network& b = networks_[pair.second];
    return OverlapRecord{a, b, overlap_relation(a, b)};
}

std::vector<std::uint8_t> overlapping_networks(std::span<const Network> networks) {
    // Each network as the range of its addresses. Sorted by family, then by first address, the
    // larger range first, a range meets a later one only by holding it (two CIDR blocks nest or
    // share nothing), and the ranges a range holds follow it directly. So a sweep needs only the
    // latest range that lies in no earlier one: every range that starts inside it is held by it.
    struct Range {
        u128 first;
        u128 last;
        IpVersion family;
        std::size_t position;
    };
    std::vector<Range> ranges;
    ranges.reserve(networks.size());
    for (std::size_t i = 0; i < networks.size(); ++i) {
        const Network& net = networks[i];
        ranges.push_back({net.address_value(), last_address_value(net), net.family, i});
    }
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) {
        if (a.family != b.family) return a.family < b.family;
        if (a.first != b.first) return a.first < b.first;
        return b.last < a.last;
    });

    std::vector<std::uint8_t> overlapping(networks.size(), 0);
    const Range* outer = nullptr;
    for (const Range& range : ranges) {
        if (outer != nullptr && outer->family == range.family && !(outer->last < range.first)) {
            overlapping[outer->position] = 1;
            overlapping[range.position] = 1;
        } else {
            outer = &range;
        }
    }
    return overlapping;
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
