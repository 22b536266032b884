// Whole frames of the program (top bar, status bar, central panel), headless: the CPU one frame
// costs in the start state and with the largest subnet list.
#include <benchmark/benchmark.h>

#include "headless_ui.hpp"
#include "model/app.hpp"
#include "views/frame.hpp"

namespace tessar::app {
namespace {

struct NoRunner final : platform::RunnerContext {
    void request_inner_size(float, float) override {}
    void request_repaint() override {}
};

void app_frames(benchmark::State& state, App& app) {
    HeadlessUi ui;
    apply_theme(app.dark_theme);
    NoRunner runner;
    auto body = [&] { update_frame(app, runner); };
    ui.move_mouse(ImVec2(700.0f, 590.0f));
    for (int i = 0; i < 30; ++i) ui.frame(body);  // settle the layout and bake the glyphs
    for (auto _ : state) ui.frame(body);
}

void BM_AppFrame_StartState(benchmark::State& state) {
    App app;
    app_frames(state, app);
}
BENCHMARK(BM_AppFrame_StartState)->Unit(benchmark::kMicrosecond);

// 10.0.0.0/8 split at /24: details, the map's summary, a table of 65,536 rows.
void BM_AppFrame_Slash8SplitAt24(benchmark::State& state) {
    App app;
    app.address_text = "10.0.0.0";
    app.prefix_text = "8";
    app.split_prefix_text = "24";
    app_frames(state, app);
    state.counters["blocks"] = static_cast<double>(app.subnet_blocks.size());
}
BENCHMARK(BM_AppFrame_Slash8SplitAt24)->Unit(benchmark::kMicrosecond);

// A /15 split at /24: a strip of 512 blocks and its table.
void BM_AppFrame_Map512(benchmark::State& state) {
    App app;
    app.address_text = "10.0.0.0";
    app.prefix_text = "15";
    app.split_prefix_text = "24";
    app_frames(state, app);
    state.counters["blocks"] = static_cast<double>(app.subnet_blocks.size());
}
BENCHMARK(BM_AppFrame_Map512)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessar::app
