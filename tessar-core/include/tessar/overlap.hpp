// Pairwise relations of a list of networks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <utility>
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

// The positions of one pair of a list, first < second.
struct OverlapPair {
    std::size_t first = 0;
    std::size_t second = 0;

    friend bool operator==(const OverlapPair&, const OverlapPair&) = default;
};

// n(n - 1)/2: the number of records of n networks (64-bit, since 100,000 networks already give
// more than 2^32).
std::uint64_t overlap_pair_count(std::size_t n);
// The pair of record k (k < overlap_pair_count(n)) in the order of find_overlaps.
OverlapPair overlap_pair_at(std::size_t n, std::uint64_t k);

// The records of find_overlaps, each made when asked for: record k is worked out from the pair
// of positions it stands for, so n networks cost n values, not n(n - 1)/2 records.
class OverlapPairs {
public:
    OverlapPairs() = default;
    explicit OverlapPairs(std::vector<Network> networks) : networks_(std::move(networks)) {}

    std::uint64_t size() const { return overlap_pair_count(networks_.size()); }
    bool empty() const { return networks_.size() < 2; }
    // Record k (k < size()), as find_overlaps(networks())[k].
    OverlapRecord operator[](std::uint64_t k) const;
    std::span<const Network> networks() const { return networks_; }

private:
    std::vector<Network> networks_;
};

// For each position of the list, whether the network there contains, lies in or equals the
// network at some other position: the networks that take part in a record other than NoOverlap.
// One sort and one sweep over the list.
std::vector<std::uint8_t> overlapping_networks(std::span<const Network> networks);

}  // namespace tessar
