// Pairwise relations of a list of networks.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "tessar/subnet.hpp"

namespace tessar {

enum class OverlapRelation : std::uint8_t {
    NoOverlap = 0,
    Contains = 1,
    ContainedBy = 2,
    Identical = 3,
};

struct OverlapRecord {
    Network first;   // input position i
    Network second;  // input position j > i
    OverlapRelation relation = OverlapRelation::NoOverlap;

    friend bool operator==(const OverlapRecord&, const OverlapRecord&) = default;
};

// Write e.g. "Contains" and "{10.0.0.0/8 Contains 10.1.0.0/16}", so that a failing test shows them.
std::ostream& operator<<(std::ostream& os, OverlapRelation relation);
std::ostream& operator<<(std::ostream& os, const OverlapRecord& record);

OverlapRelation overlap_relation(const Network& a, const Network& b);
// One record per pair i < j, in the order (0,1), (0,2), ..., (n-2,n-1).
std::vector<OverlapRecord> find_overlaps(std::span<const Network> networks);

}  // namespace tessar
