// Random CIDR prefixes, one per line, as generate_prefixes writes them and the benchmarks read them.
// IPv4: random addresses with prefixes /20 to /32, so that some blocks nest and some merge.
// IPv6: random addresses inside 2001:db8::/32 with prefixes /48 to /64.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "tessar/subnet.hpp"

namespace tessar::bench {

inline Network random_prefix(std::mt19937_64& rng, bool v4) {
    const std::uint64_t bits = rng();
    if (v4) {
        return Network::v4(static_cast<std::uint32_t>(bits >> 32), 20 + static_cast<unsigned>(bits % 13));
    }
    const u128 addr{0x20010db800000000ull | (bits >> 32), rng()};
    return Network::v6(addr, 48 + static_cast<unsigned>(bits % 17));
}

// `count` lines; every `v6_every`-th line IPv6 (0: none), the others IPv4.
inline std::string random_prefix_lines(std::size_t count, std::uint64_t seed, std::size_t v6_every = 0) {
    std::mt19937_64 rng(seed);
    std::string out;
    out.reserve(count * 20);
    for (std::size_t i = 0; i < count; ++i) {
        format_network(out, random_prefix(rng, v6_every == 0 || (i + 1) % v6_every != 0));
        out.push_back('\n');
    }
    return out;
}

}  // namespace tessar::bench
