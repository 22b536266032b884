#include "tessar/overlap.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "memory.hpp"
#include "tessar/parallel.hpp"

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

namespace {

// Bits [shift, shift + 8) of a key's address.
template <typename Key>
std::size_t address_byte(const Key& key, int shift) {
    if constexpr (requires { key.addr; }) {
        return static_cast<std::size_t>(key.addr >> shift) & 0xFF;
    } else {
        if (shift >= 64) return static_cast<std::size_t>(key.hi >> (shift - 64)) & 0xFF;
        if (shift == 0) return static_cast<std::size_t>(key.lo) & 0xFF;
        return static_cast<std::size_t>((key.lo >> shift) | (key.hi << (64 - shift))) & 0xFF;
    }
}

template <typename Key>
bool key_before(const Key& a, const Key& b) {
    if constexpr (requires { a.addr; }) {
        if (a.addr != b.addr) return a.addr < b.addr;
    } else {
        if (a.hi != b.hi) return a.hi < b.hi;
        if (a.lo != b.lo) return a.lo < b.lo;
    }
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return a.position < b.position;
}

// The keys' bucket bounds of one radix level: bucket b is [start[b], start[b + 1]).
using Buckets = std::array<std::size_t, 257>;

// Moves keys[0, m) into `spare` by bits [shift, shift + 8) of their addresses, each bucket in
// list order, and gives the buckets' bounds; false, with nothing moved, when all fall in one.
template <typename Key>
bool scatter(const Key* keys, Key* spare, std::size_t m, int shift, Buckets& start) {
    start.fill(0);
    for (std::size_t i = 0; i < m; ++i) ++start[address_byte(keys[i], shift) + 1];
    if (std::find(start.begin() + 1, start.end(), m) != start.end()) return false;
    for (std::size_t b = 0; b < 256; ++b) start[b + 1] += start[b];
    std::array<std::size_t, 256> at{};
    std::copy(start.begin(), start.end() - 1, at.begin());
    for (std::size_t i = 0; i < m; ++i) spare[at[address_byte(keys[i], shift)]++] = keys[i];
    return true;
}

template <typename Key>
void sort_buckets(Key* keys, Key* spare, const Buckets& start, std::size_t first, std::size_t last, int shift,
                  bool into_spare);

// Sorts keys[0, m) whose addresses agree above bit `top`, into `spare` when `into_spare` (keys
// is left as scratch then) and in place otherwise: by the next eight bits into 256 buckets, then
// each bucket by the bits below, until a bucket is small enough to sort by insertion. Each level
// moves the keys from one buffer to the other, and the next level moves them back, so no level
// copies its keys a second time. A level moves the keys of one bucket of the level above, which for
// all but the first level fits in the cache.
template <typename Key>
void radix_sort(Key* keys, Key* spare, std::size_t m, int top, bool into_spare) {
    constexpr std::size_t small = 24;
    if (m <= small || top <= 0) {
        if (m > small) {
            std::sort(keys, keys + m, key_before<Key>);
        } else {
            for (std::size_t k = 1; k < m; ++k) {
                const Key key = keys[k];
                std::size_t at = k;
                for (; at > 0 && key_before(key, keys[at - 1]); --at) keys[at] = keys[at - 1];
                keys[at] = key;
            }
        }
        if (into_spare) std::copy(keys, keys + m, spare);
        return;
    }
    const int shift = std::max(top - 8, 0);
    Buckets start;
    if (!scatter(keys, spare, m, shift, start)) {
        // All in one bucket: nothing moves at this level.
        radix_sort(keys, spare, m, shift, into_spare);
        return;
    }
    sort_buckets(keys, spare, start, 0, 256, shift, into_spare);
}

// After a scatter (the keys in `spare`), sorts buckets [first, last) by the bits below `shift`;
// a bucket sorted into the other buffer lands in `keys`.
template <typename Key>
void sort_buckets(Key* keys, Key* spare, const Buckets& start, std::size_t first, std::size_t last, int shift,
                  bool into_spare) {
    for (std::size_t b = first; b < last; ++b) {
        const std::size_t from = start[b];
        const std::size_t size = start[b + 1] - from;
        if (size > 1) {
            radix_sort(spare + from, keys + from, size, shift, !into_spare);
        } else if (size == 1 && !into_spare) {
            keys[from] = spare[from];
        }
    }
}

// scatter in `parts` runs side by side, each over its share of the keys: each counts its share's
// keys per bucket, and moves them to the place that the counts of the shares before it leave in
// each bucket, so every bucket holds its keys in list order as from one run.
template <typename Key>
bool scatter_in_parts(const Key* keys, Key* spare, std::size_t m, int shift, Buckets& start, std::size_t parts) {
    std::array<std::array<std::size_t, 256>, most_parallel_parts> at{};
    const auto share = [m, parts](std::size_t k) { return m / parts * k; };
    const auto share_end = [&](std::size_t k) { return k + 1 == parts ? m : share(k + 1); };
    run_parts(parts, [&](std::size_t k) {
        for (std::size_t i = share(k); i < share_end(k); ++i) ++at[k][address_byte(keys[i], shift)];
    });
    start.fill(0);
    for (std::size_t b = 0; b < 256; ++b) {
        std::size_t count = 0;
        for (std::size_t k = 0; k < parts; ++k) count += at[k][b];
        if (count == m) return false;
        start[b + 1] = start[b] + count;
        // Share k's first place in bucket b: after the keys of the shares before it.
        std::size_t place = start[b];
        for (std::size_t k = 0; k < parts; ++k) place += std::exchange(at[k][b], place);
    }
    run_parts(parts, [&](std::size_t k) {
        std::array<std::size_t, 256>& next = at[k];
        for (std::size_t i = share(k); i < share_end(k); ++i) spare[next[address_byte(keys[i], shift)]++] = keys[i];
    });
    return true;
}

// radix_sort(keys, spare, m, top, false) in a few parts side by side: the first level that
// splits the keys by shares of the list, then the buckets below it in groups of about as many
// keys each. The groups' keys lie apart, so each part writes only its own.
template <typename Key>
void sort_keys(Key* keys, Key* spare, std::size_t m, int top) {
    const std::size_t parts = parallel_part_count(m, NetworkNesting::parallel_sort_from);
    Buckets start;
    int shift = top;
    while (true) {
        if (parts == 1 || shift <= 0) {
            radix_sort(keys, spare, m, shift, false);
            return;
        }
        shift = std::max(shift - 8, 0);
        if (scatter_in_parts(keys, spare, m, shift, start, parts)) break;
    }
    // Group k: the buckets from the first that starts at or past k/parts of the keys.
    std::array<std::size_t, most_parallel_parts + 1> group{};
    for (std::size_t k = 1; k < parts; ++k) {
        group[k] = static_cast<std::size_t>(std::lower_bound(start.begin(), start.end() - 1, m / parts * k) - start.begin());
    }
    group[parts] = 256;
    run_parts(parts, [&](std::size_t k) { sort_buckets(keys, spare, start, group[k], group[k + 1], shift, false); });
}

// Grows a scratch buffer to at least n elements; a smaller list leaves it as it is, so that a
// list of the other family in between costs no clearing.
template <typename T>
void grow(std::vector<T>& buffer, std::size_t n) {
    if (buffer.size() < n) buffer.resize(n);
}

}  // namespace

void NetworkNesting::assign(std::span<const Network> networks) {
    const std::size_t n = networks.size();
    if (n >= root) throw std::length_error("NetworkNesting: too many networks");
    // In one read of the list: the keys of each family (the list position in each key keeps
    // their order); the count of each family and prefix, for the pass from address order to
    // entry order (bucket 0 to 32 IPv4, 33 to 161 IPv6); and the bits in which the addresses of
    // each family differ.
    constexpr std::size_t v6_bucket = 33;
    std::array<std::uint32_t, v6_bucket + 129> bucket_start{};
    // Emptied, not freed: a list of about the same size fills the same memory.
    v4_keys_.clear();
    keys_.clear();
    std::uint32_t v4_and = ~std::uint32_t{0}, v4_or = 0;
    std::uint64_t v6_hi_and = ~std::uint64_t{0}, v6_hi_or = 0, v6_lo_and = ~std::uint64_t{0}, v6_lo_or = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Network& net = networks[i];
        const auto position = static_cast<std::uint32_t>(i);
        if (net.family == IpVersion::V4) {
            v4_keys_.push_back(V4Key{net.v4_addr, position, net.prefix});
            v4_and &= net.v4_addr;
            v4_or |= net.v4_addr;
            ++bucket_start[net.prefix];
        } else {
            keys_.push_back(Key{net.v6_addr.hi, net.v6_addr.lo, position, net.prefix});
            v6_hi_and &= net.v6_addr.hi;
            v6_hi_or |= net.v6_addr.hi;
            v6_lo_and &= net.v6_addr.lo;
            v6_lo_or |= net.v6_addr.lo;
            ++bucket_start[v6_bucket + net.prefix];
        }
    }
    v4_count_ = v4_keys_.size();
    std::uint32_t sum = 0;
    for (std::uint32_t& c : bucket_start) sum += std::exchange(c, sum);

    // By family, address and prefix: a network's containers come before it, the larger first,
    // and the networks it holds follow it directly. So the sweep keeps the chain of networks
    // around its position, and the innermost one still open where a network starts is its
    // parent. A stable pass by family and prefix then gives the entries their order, which puts
    // each network after its parent too, so both are numbered in the same sweep. The radix sort
    // starts at the highest bit in which the addresses differ, so that the common leading bits of
    // a list cost nothing (0: all addresses equal).
    grow(v4_spare_, v4_keys_.size());
    sort_keys(v4_keys_.data(), v4_spare_.data(), v4_keys_.size(), static_cast<int>(std::bit_width(v4_and ^ v4_or)));
    const std::uint64_t hi_differ = v6_hi_and ^ v6_hi_or;
    grow(spare_, keys_.size());
    sort_keys(keys_.data(), spare_.data(), keys_.size(),
              hi_differ != 0 ? 64 + static_cast<int>(std::bit_width(hi_differ))
                             : static_cast<int>(std::bit_width(v6_lo_and ^ v6_lo_or)));
    order_.resize(n);
    parent_.resize(n);
    sweep_v4(std::span(bucket_start).first(v6_bucket));
    sweep_v6(std::span(bucket_start).subspan(v6_bucket));
}

void NetworkNesting::sweep_v4(std::span<std::uint32_t> bucket_start) {
    v4_open_.clear();
    for (const V4Key& key : v4_keys_) {
        while (!v4_open_.empty() && v4_open_.back().last < key.addr) v4_open_.pop_back();
        const std::uint32_t entry = bucket_start[key.prefix]++;
        order_[entry] = key.position;
        parent_[entry] = v4_open_.empty() ? root : v4_open_.back().entry;
        // The last address: the 32 - prefix host bits set.
        const auto hosts = static_cast<std::uint32_t>((std::uint64_t{1} << (32u - key.prefix)) - 1);
        v4_open_.push_back({key.addr | hosts, entry});
    }
}

void NetworkNesting::sweep_v6(std::span<std::uint32_t> bucket_start) {
    open_.clear();
    for (const Key& key : keys_) {
        while (!open_.empty()) {
            const Open& top = open_.back();
            if (top.last_hi > key.hi || (top.last_hi == key.hi && top.last_lo >= key.lo)) break;
            open_.pop_back();
        }
        const std::uint32_t entry = bucket_start[key.prefix]++;
        order_[entry] = key.position;
        parent_[entry] = open_.empty() ? root : open_.back().entry;
        // The last address: the 128 - prefix host bits set.
        const unsigned host = 128u - key.prefix;
        const std::uint64_t low_hosts = host >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << host) - 1;
        const std::uint64_t high_hosts =
            host <= 64 ? 0 : host >= 128 ? ~std::uint64_t{0} : (std::uint64_t{1} << (host - 64)) - 1;
        open_.push_back({key.hi | high_hosts, key.lo | low_hosts, entry});
    }
}

std::vector<std::uint8_t> overlapping_networks(std::span<const Network> networks) {
    NetworkNesting nesting;
    nesting.assign(networks);
    std::vector<std::uint8_t> overlapping(networks.size(), 0);
    const std::span<const std::uint32_t> order = nesting.order();
    const std::span<const std::uint32_t> parent = nesting.parent();
    for (std::size_t e = 0; e < order.size(); ++e) {
        if (parent[e] == NetworkNesting::root) continue;
        overlapping[order[e]] = 1;
        overlapping[order[parent[e]]] = 1;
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
