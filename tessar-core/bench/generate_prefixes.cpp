// Writes random CIDR prefixes, one per line, for summarise_file and the benchmarks.
//   generate_prefixes v4|v6 COUNT [SEED]
// IPv4: random addresses with prefixes /20 to /32, so that some blocks nest and some merge.
// IPv6: random addresses inside 2001:db8::/32 with prefixes /48 to /64.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "tessar/subnet.hpp"

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "v4") != 0 && std::strcmp(argv[1], "v6") != 0)) {
        std::fprintf(stderr, "usage: %s v4|v6 COUNT [SEED]\n", argv[0]);
        return 2;
    }
    const bool v4 = std::strcmp(argv[1], "v4") == 0;
    const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
    const unsigned long long seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    std::mt19937_64 rng(seed);
    std::string out;
    for (unsigned long long i = 0; i < count; ++i) {
        const std::uint64_t bits = rng();
        if (v4) {
            const unsigned prefix = 20 + static_cast<unsigned>(bits % 13);
            tessar::format_network(out, tessar::Network::v4(static_cast<std::uint32_t>(bits >> 32), prefix));
        } else {
            const unsigned prefix = 48 + static_cast<unsigned>(bits % 17);
            const tessar::u128 addr{0x20010db800000000ull | (bits >> 32), rng()};
            tessar::format_network(out, tessar::Network::v6(addr, prefix));
        }
        out.push_back('\n');
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
