// VLSM, overlaps, splitting and summarisation at the sizes the planner must handle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "random_prefixes.hpp"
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

// Every record of 2,000 networks made at once (the program makes them one at a time, as
// BM_overlap_records does), prefixes /8 to /32.
void BM_find_overlaps_2000(benchmark::State& state) {
    std::mt19937_64 rng(5);
    std::vector<tessar::Network> nets;
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = rng();
        nets.push_back(tessar::Network::v4(static_cast<std::uint32_t>(bits), 8 + static_cast<unsigned>(bits >> 59) % 25));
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

std::vector<tessar::Network> random_networks(bool v4, std::size_t count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<tessar::Network> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(tessar::bench::random_prefix(rng, v4));
    return out;
}

std::vector<tessar::Network> random_networks(bool v4, std::size_t count) { return random_networks(v4, count, v4 ? 6 : 7); }

// The lists the overlap benchmarks rotate through, so that no run sees the order of the last one.
constexpr std::size_t rotated_lists = 4;

std::vector<std::vector<tessar::Network>> rotating_random_networks(std::size_t count) {
    std::vector<std::vector<tessar::Network>> lists;
    for (std::size_t k = 0; k < rotated_lists; ++k) lists.push_back(random_networks(true, count, 100 + k));
    return lists;
}

// The outlines of the Overlap mode: which networks of a random IPv4 list take part in an overlap.
void BM_overlap_outlines(benchmark::State& state) {
    const auto lists = rotating_random_networks(static_cast<std::size_t>(state.range(0)));
    std::size_t k = 0;
    std::size_t outlined = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> flags = tessar::overlapping_networks(lists[k++ % rotated_lists]);
        outlined = static_cast<std::size_t>(std::count(flags.begin(), flags.end(), 1));
        benchmark::DoNotOptimize(flags.data());
    }
    state.counters["outlined"] = static_cast<double>(outlined);
}

// The records of a screenful of rows (as the relationships list draws them) at places spread over
// the n(n - 1)/2 records of a million networks.
void BM_overlap_records(benchmark::State& state) {
    const tessar::OverlapPairs pairs(random_networks(true, 1000000, 100));
    std::uint64_t first = 0;
    for (auto _ : state) {
        first = (first + 0x9E3779B97F4A7C15ull) % (pairs.size() - 40);
        for (std::uint64_t k = first; k < first + 40; ++k) benchmark::DoNotOptimize(pairs[k]);
    }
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
BENCHMARK(BM_overlap_outlines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_overlap_records)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_split_slash8_at_24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_summarise, ipv4_1M, true, 1000000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_summarise, ipv4_1M_neighbour_passes, true, 1000000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_summarise, ipv6_100k, false, 100000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_summarise, ipv6_100k_neighbour_passes, false, 100000, true)->Unit(benchmark::kMillisecond);
