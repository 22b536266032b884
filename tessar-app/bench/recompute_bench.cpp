// The calculator's recompute: parse, compute the result and rebuild the subnet list from it.
#include <benchmark/benchmark.h>

#include "model/calculator.hpp"

namespace tessar::app {
namespace {

// Times one calculator edit per iteration on a single App: the texts are set once, and each pass
// runs recompute_calculator and then rebuild_subnet_list.
void recompute_and_rebuild(benchmark::State& state, const char* address, const char* prefix, const char* split,
                           IpVersion ip) {
    const TextTable& texts = text_table(UiLanguage::English);
    App app;
    app.selected_ip_version = ip;
    app.address_text = address;
    app.prefix_text = prefix;
    app.split_prefix_text = split;
    for (auto _ : state) {
        app.calc_key.clear();  // force the recompute, as an edit does
        recompute_calculator(app, texts);
        rebuild_subnet_list(app);
        // Passing the block data to DoNotOptimize keeps the rebuilt list from being optimised
        // away.
        benchmark::DoNotOptimize(app.subnet_blocks.data());
    }
    // The counter records the block count left by the last iteration, which is the list size each
    // pass rebuilt.
    state.counters["blocks"] = static_cast<double>(app.subnet_blocks.size());
}

void BM_Recompute_Slash8_At24(benchmark::State& state) {
    recompute_and_rebuild(state, "10.0.0.0", "8", "24", IpVersion::V4);
}
BENCHMARK(BM_Recompute_Slash8_At24)->Unit(benchmark::kMicrosecond);

void BM_Recompute_Slash32v6_At48(benchmark::State& state) {
    recompute_and_rebuild(state, "2001:db8::", "32", "48", IpVersion::V6);
}
BENCHMARK(BM_Recompute_Slash32v6_At48)->Unit(benchmark::kMicrosecond);

void BM_Recompute_Generated1000(benchmark::State& state) {
    recompute_and_rebuild(state, "10.0.0.0", "8", "25", IpVersion::V4);
}
BENCHMARK(BM_Recompute_Generated1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessar::app
