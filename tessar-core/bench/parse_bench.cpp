// Parsing against glibc's inet_pton on the same address texts.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tessar/subnet.hpp"

namespace {

// Cycling through 4096 texts also means each benchmark measures a mix of lengths rather than one
// string's cost.
constexpr std::size_t text_count = 4096;  // cycled through, so branch history cannot learn one text

// Built once, on the first call, from a fixed seed, so every run and every benchmark sees the same
// 4096 dotted texts of random 32-bit values.
const std::vector<std::string>& ipv4_texts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(1);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text_count; ++i) out.push_back(tessar::format_ipv4(static_cast<std::uint32_t>(rng())));
        return out;
    }();
    return texts;
}

// A mix of shapes: full eight groups, compressed with a zero run, and short ones.
const std::vector<std::string>& ipv6_texts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(2);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text_count; ++i) {
            tessar::u128 v{rng(), rng()};
            // The shape cycles with i % 3, so a third of the texts take each branch.
            switch (i % 3) {
                case 0: break;
                case 1: v = v & tessar::u128{~0ull, 0xFFFFull}; break;  // 2001:db8:...::x shape
                // Only the last group is random, giving short texts such as 2001:db8::1a2b.
                default: v = tessar::u128{0x20010db800000000ull, rng() & 0xFFFF}; break;
            }
            out.push_back(tessar::ipv6_compressed(v));
        }
        return out;
    }();
    return texts;
}

const std::vector<std::string>& cidr_texts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 rng(3);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text_count; ++i) {
            const std::uint64_t bits = rng();
            // The top five bits of the same draw choose the prefix, 0 to 31; for example, bits >>
            // 59 equal to 24 gives a /24.
            out.push_back(tessar::network_to_string(
                tessar::Network::v4(static_cast<std::uint32_t>(bits), static_cast<unsigned>(bits >> 59))));
        }
        return out;
    }();
    return texts;
}

template <typename F>
void run(benchmark::State& state, const std::vector<std::string>& texts, F&& parse) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps at the list size, so the texts are visited in turn however many
        // iterations the library runs.
        benchmark::DoNotOptimize(parse(texts[i]));
        i = (i + 1) % texts.size();
    }
    // One text per iteration, so the report shows texts parsed per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_parse_ipv4(benchmark::State& state) {
    run(state, ipv4_texts(), [](const std::string& s) { return tessar::parse_ipv4(s); });
}
void BM_inet_pton_ipv4(benchmark::State& state) {
    run(state, ipv4_texts(), [](const std::string& s) {
        in_addr a{};
        // Adding a bit of the parsed address makes the result depend on what inet_pton wrote, not
        // just its status, so that write cannot be dropped.
        return inet_pton(AF_INET, s.c_str(), &a) + static_cast<int>(a.s_addr & 1);
    });
}
void BM_parse_network_ipv4(benchmark::State& state) {
    // The same bare address texts as BM_parse_ipv4, to show what parse_network costs beyond
    // parse_ipv4 when no prefix is given.
    run(state, ipv4_texts(), [](const std::string& s) { return tessar::parse_network(s); });
}
void BM_parse_ipv6(benchmark::State& state) {
    run(state, ipv6_texts(), [](const std::string& s) { return tessar::parse_ipv6(s); });
}
void BM_inet_pton_ipv6(benchmark::State& state) {
    run(state, ipv6_texts(), [](const std::string& s) {
        in6_addr a{};
        return inet_pton(AF_INET6, s.c_str(), &a) + a.s6_addr[15];
    });
}
void BM_parse_network_ipv6(benchmark::State& state) {
    run(state, ipv6_texts(), [](const std::string& s) { return tessar::parse_network(s); });
}
// With a prefix: inet_pton has no CIDR form, so this one stands alone.
void BM_parse_network_cidr(benchmark::State& state) {
    run(state, cidr_texts(), [](const std::string& s) { return tessar::parse_network(s); });
}

}  // namespace

// No unit is set here, so these report in the library's default of nanoseconds.
BENCHMARK(BM_parse_ipv4);
BENCHMARK(BM_inet_pton_ipv4);
BENCHMARK(BM_parse_network_ipv4);
BENCHMARK(BM_parse_ipv6);
BENCHMARK(BM_inet_pton_ipv6);
BENCHMARK(BM_parse_network_ipv6);
BENCHMARK(BM_parse_network_cidr);
