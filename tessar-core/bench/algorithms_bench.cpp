// VLSM, overlaps, splitting and summarisation at the sizes the planner must handle.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "reference_summarise.hpp"
#include "tessar/overlap.hpp"
#include "tessar/subnet.hpp"
#include "tessar/supernet.hpp"
#include "tessar/vlsm.hpp"

namespace {

void BM_allocate_vlsm_100k_in_slash8(benchmark::State& state) {
    std::mt19937_64 rng(4);
    std::vector<tessar::VlsmRequirement> reqs;
    for (int i = 0; i < 100000; ++i) {
        reqs.push_back({"subnet-" + std::to_string(i), static_cast<std::uint32_t>(rng() % 120)});
    }
    const tessar::Network parent = tessar::Network::v4(0x0A000000u, 8);
    for (auto _ : state) {
        auto r = tessar::allocate_vlsm(parent, reqs);
        if (!r) state.SkipWithError("allocation failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_find_overlaps_2000(benchmark::State& state) {
    std::mt19937_64 rng(5);
    std::vector<tessar::Network> nets;
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = rng();
        nets.push_back(tessar::Network::v4(static_cast<std::uint32_t>(bits), 8 + static_cast<unsigned>(bits >> 59)));
    }
    for (auto _ : state) {
        auto records = tessar::find_overlaps(nets);
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["records"] = 1999000;
}

void BM_split_slash8_at_24(benchmark::State& state) {
    const tessar::Network parent = tessar::Network::v4(0x0A000000u, 8);
    for (auto _ : state) {
        auto subnets = tessar::split_network(parent, 24);
        benchmark::DoNotOptimize(subnets->data());
    }
}

std::vector<tessar::Network> random_networks(bool v4, std::size_t count) {
    std::mt19937_64 rng(v4 ? 6 : 7);
    std::vector<tessar::Network> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t bits = rng();
        if (v4) {
            out.push_back(tessar::Network::v4(static_cast<std::uint32_t>(bits >> 32), 20 + static_cast<unsigned>(bits % 13)));
        } else {
            out.push_back(tessar::Network::v6(tessar::u128{0x20010db800000000ull | (bits >> 32), rng()},
                                              48 + static_cast<unsigned>(bits % 17)));
        }
    }
    return out;
}

// The library's one-sweep summarisation and the neighbour passes it replaces, on the same lists.
void BM_summarise(benchmark::State& state, bool v4, std::size_t count, bool reference) {
    const std::vector<tessar::Network> nets = random_networks(v4, count);
    std::size_t routes = 0;
    for (auto _ : state) {
        const tessar::SummaryResult r =
            reference ? tessar::reference::summarise_networks(nets) : tessar::summarise_networks(nets);
        routes = r.routes.size();
        benchmark::DoNotOptimize(r.routes.data());
    }
    state.counters["routes"] = static_cast<double>(routes);
}

}  // namespace

BENCHMARK(BM_allocate_vlsm_100k_in_slash8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_overlaps_2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_split_slash8_at_24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_summarise, ipv4_1M, true, 1000000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_summarise, ipv4_1M_neighbour_passes, true, 1000000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_summarise, ipv6_100k, false, 100000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_summarise, ipv6_100k_neighbour_passes, false, 100000, true)->Unit(benchmark::kMillisecond);
