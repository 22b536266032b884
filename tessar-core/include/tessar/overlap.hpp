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
    // Gives up the networks, leaving no records: their memory, for the next list to fill.
    std::vector<Network> take_networks() { return std::exchange(networks_, {}); }

private:
    std::vector<Network> networks_;
};

// How the networks of a list nest: each under the nearest network that contains it. Two CIDR
// blocks nest or share nothing, so a network overlaps another exactly when it has a parent or a
// child here; the Overlap mode takes both its outlines and its diagram's rows from this one
// ordering. The buffers are kept from one list to the next, so a list of the size of the last
// one allocates nothing.
class NetworkNesting {
public:
    static constexpr std::uint32_t root = 0xFFFFFFFFu;
    // From this many networks of a family on, their sort runs in parts side by side; below it
    // on the calling thread alone, as starting the threads would cost more than the parts save.
    static constexpr std::size_t parallel_sort_from = std::size_t{1} << 16;

    // Rebuilds the nesting of `networks` (fewer than 2^32 - 1 of them, else std::length_error):
    // one radix sort by address and a sweep that also places each network by its prefix.
    void assign(std::span<const Network> networks);

    // The entries: the list positions by family (IPv4 first), then the larger block first, then
    // the lower address, equal networks in list order. A network's containers come before it.
    std::span<const std::uint32_t> order() const { return order_; }
    // Per entry: the entry of the deepest earlier network that contains it (of equal networks,
    // the one just before it), or root.
    std::span<const std::uint32_t> parent() const { return parent_; }
    // The IPv4 entries come first: [0, v4_count()).
    std::size_t v4_count() const { return v4_count_; }

private:
    // An IPv6 network as its sort key: address, prefix, list position.
    struct Key {
        std::uint64_t hi;
        std::uint64_t lo;
        std::uint32_t position;
        std::uint8_t prefix;
    };
    // The same for an IPv4 network, half the size, so that sorting a list of them moves half the
    // bytes.
    struct V4Key {
        std::uint32_t addr;
        std::uint32_t position;
        std::uint8_t prefix;
    };

    // A network that holds the sweep's position: its last address and its entry.
    struct Open {
        std::uint64_t last_hi;
        std::uint64_t last_lo;
        std::uint32_t entry;
    };
    struct V4Open {
        std::uint32_t last;
        std::uint32_t entry;
    };

    // The sweep of the sorted keys of one family, from the first entry of the family.
    void sweep_v4(std::span<std::uint32_t> bucket_start);
    void sweep_v6(std::span<std::uint32_t> bucket_start);

    std::vector<V4Key> v4_keys_;
    std::vector<V4Key> v4_spare_;
    std::vector<Key> keys_;  // IPv6
    std::vector<Key> spare_;
    std::vector<V4Open> v4_open_;
    std::vector<Open> open_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> parent_;
    std::size_t v4_count_ = 0;
};

// For each position of the list, whether the network there contains, lies in or equals the
// network at some other position: the networks that take part in a record other than NoOverlap
// (those with a parent or a child in their NetworkNesting).
std::vector<std::uint8_t> overlapping_networks(std::span<const Network> networks);

}  // namespace tessar
