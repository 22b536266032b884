// Writes random CIDR prefixes, one per line, for summarise_file and the benchmarks.
//   generate_prefixes v4|v6 COUNT [SEED]
// (see random_prefixes.hpp for what they hold).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "random_prefixes.hpp"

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
        tessar::format_network(out, tessar::bench::random_prefix(rng, v4));
        out.push_back('\n');
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
