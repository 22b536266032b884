#include "tessar/supernet.hpp"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "memory.hpp"

namespace tessar {
namespace {

// Summarising means finding the maximal CIDR blocks of the union of the input: repeated
// neighbour passes over the address-sorted list end in exactly that list, in ascending order.
// One sweep over a list sorted by (address, shorter prefix first) gets there directly: a
// network is dropped when the block on top of the stack holds it, and sibling halves on top of
// the stack merge at once, again and again. The networks are packed into small sort keys so
// that a million of them sort quickly and fit in little memory.

// IPv4: the address above the prefix in one 64-bit word, so plain integer order is
// (address, prefix) order.
struct V4 {
    using Key = std::uint64_t;
    using Addr = std::uint64_t;
    static constexpr unsigned width = 32;
    static Key key(const Network& n) { return (std::uint64_t{n.v4_addr} << 8) | n.prefix; }
    static Addr addr(Key k) { return k >> 8; }
    static unsigned prefix(Key k) { return static_cast<unsigned>(k & 0xFFu); }
    static Addr mask(unsigned p) { return ipv4_netmask(p); }
    static Key make(Addr a, unsigned p) { return (a << 8) | p; }
    static Network network(Key k) {
        return Network{IpVersion::V4, static_cast<std::uint8_t>(prefix(k)), static_cast<std::uint32_t>(addr(k)), {}};
    }
};

// IPv6: the networks themselves, ordered by (address, prefix). Summarising sorts them in the
// result list, so the common IPv6-only list needs no second buffer.
struct V6 {
    using Key = Network;
    using Addr = u128;
    static constexpr unsigned width = 128;
    static Key key(const Network& n) { return Network{IpVersion::V6, n.prefix, 0, n.v6_addr}; }
    static Addr addr(const Key& k) { return k.v6_addr; }
    static unsigned prefix(const Key& k) { return k.prefix; }
    static Addr mask(unsigned p) { return ipv6_netmask(p); }
    static Key make(Addr a, unsigned p) { return Network{IpVersion::V6, static_cast<std::uint8_t>(p), 0, a}; }
    static bool less(const Key& a, const Key& b) {
        return a.v6_addr != b.v6_addr ? a.v6_addr < b.v6_addr : a.prefix < b.prefix;
    }
};

template <typename F>
bool holds(const typename F::Key& outer, const typename F::Key& inner) {
    return F::prefix(inner) >= F::prefix(outer) && (F::addr(inner) & F::mask(F::prefix(outer))) == F::addr(outer);
}

template <typename F>
bool siblings(const typename F::Key& a, const typename F::Key& b) {
    const unsigned p = F::prefix(a);
    if (p != F::prefix(b) || p == 0 || F::addr(a) == F::addr(b)) return false;
    return ((F::addr(a) ^ F::addr(b)) >> (F::width - p + 1)) == typename F::Addr{};
}

// Least-significant-digit radix sort of IPv4 keys: 40 significant bits in four 10-bit digits.
// For a million keys it is several times faster than a comparison sort.
void radix_sort(std::vector<std::uint64_t>& keys) {
    constexpr unsigned digit_bits = 10;
    constexpr std::size_t buckets = std::size_t{1} << digit_bits;
    constexpr unsigned passes = 4;
    std::vector<std::size_t> counts(passes * buckets, 0);
    for (const std::uint64_t k : keys) {
        for (unsigned d = 0; d < passes; ++d) ++counts[d * buckets + ((k >> (d * digit_bits)) & (buckets - 1))];
    }
    std::vector<std::uint64_t> other(keys.size());
    detail::prefer_huge_pages(other.data(), other.size() * sizeof(std::uint64_t));
    for (unsigned d = 0; d < passes; ++d) {
        std::size_t* const count = counts.data() + d * buckets;
        std::size_t sum = 0;
        for (std::size_t b = 0; b < buckets; ++b) {
            const std::size_t c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (const std::uint64_t k : keys) other[count[(k >> (d * digit_bits)) & (buckets - 1)]++] = k;
        keys.swap(other);  // an even number of passes ends in `keys`
    }
}

template <typename F>
void sort_keys(std::vector<typename F::Key>& keys) {
    if constexpr (std::is_same_v<F, V4>) {
        if (keys.size() >= 4096) {
            radix_sort(keys);
        } else {
            std::sort(keys.begin(), keys.end());
        }
    } else {
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return F::less(a, b); });
    }
}

// Sorts `keys` and leaves in it the maximal blocks of their union, ascending.
template <typename F>
void sweep(std::vector<typename F::Key>& keys) {
    sort_keys<F>(keys);
    std::size_t top = 0;  // keys[0, top) is the stack; it never overtakes the read position
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const typename F::Key k = keys[i];
        if (top > 0 && holds<F>(keys[top - 1], k)) continue;
        keys[top++] = k;
        while (top >= 2 && siblings<F>(keys[top - 2], keys[top - 1])) {
            const unsigned parent = F::prefix(keys[top - 1]) - 1;
            keys[top - 2] = F::make(F::addr(keys[top - 2]) & F::mask(parent), parent);
            --top;
        }
    }
    keys.resize(top);
}

std::vector<Network> summarise(std::span<const Network> networks) {
    std::size_t v4_count = 0;
    for (const Network& n : networks) v4_count += n.family == IpVersion::V4 ? 1 : 0;
    const std::size_t v6_count = networks.size() - v4_count;

    std::vector<V4::Key> v4;
    v4.reserve(v4_count);
    detail::prefer_huge_pages(v4.data(), v4_count * sizeof(V4::Key));
    for (const Network& n : networks) {
        if (n.family == IpVersion::V4) v4.push_back(V4::key(n));
    }
    sweep<V4>(v4);

    // The IPv6 networks are summarised in the result list itself; the IPv4 routes then go
    // in front of them.
    std::vector<Network> routes;
    routes.reserve(v4.size() + v6_count);
    detail::prefer_huge_pages(routes.data(), routes.capacity() * sizeof(Network));
    for (const Network& n : networks) {
        if (n.family == IpVersion::V6) routes.push_back(V6::key(n));
    }
    sweep<V6>(routes);
    const std::size_t v6_routes = routes.size();
    routes.resize(v4.size() + v6_routes);  // within the reserved room
    std::move_backward(routes.begin(), routes.begin() + static_cast<std::ptrdiff_t>(v6_routes), routes.end());
    for (std::size_t i = 0; i < v4.size(); ++i) routes[i] = V4::network(v4[i]);
    return routes;
}

}  // namespace

std::vector<Network> ipv4_networks(std::span<const Network> networks) {
    std::vector<Network> out;
    for (const Network& n : networks) {
        if (n.family == IpVersion::V4) out.push_back(n);
    }
    return out;
}

std::vector<Network> ipv6_networks(std::span<const Network> networks) {
    std::vector<Network> out;
    for (const Network& n : networks) {
        if (n.family == IpVersion::V6) out.push_back(n);
    }
    return out;
}

void dedup_networks(std::vector<Network>& networks) {
    networks.erase(std::unique(networks.begin(), networks.end()), networks.end());
}

std::vector<Network> summarise_family(std::vector<Network>& networks) { return summarise(networks); }

SummaryResult summarise_networks(std::span<const Network> networks) { return SummaryResult{summarise(networks)}; }

}  // namespace tessar
