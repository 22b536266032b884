// The Supernet mode with 100,000 networks, headless: frames of the panel as it stands after the
// recompute, the list not being edited.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "headless_ui.hpp"
#include "model/languages.hpp"
#include "model/supernet.hpp"
#include "views/supernet_panel.hpp"

namespace tessar::app {
namespace {

// Consecutive host routes from 10.0.0.0 on: a few summary routes.
std::string consecutive_lines(std::uint32_t count) {
    std::string text;
    for (std::uint32_t k = 0; k < count; ++k) {
        text += "10." + std::to_string(k >> 16) + "." + std::to_string((k >> 8) & 255) + "." +
                std::to_string(k & 255) + "/32\n";
    }
    return text;
}

void BM_SupernetPanelFrame_100000(benchmark::State& state) {
    HeadlessUi ui;
    const Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    SupernetState supernet;
    supernet.text = consecutive_lines(100000);
    auto body = [&] { show_supernet_panel(palette, supernet, false, texts); };
    for (int i = 0; i < 10; ++i) ui.frame(body);
    for (auto _ : state) ui.frame(body);
    state.counters["routes"] = static_cast<double>(supernet.result ? supernet.result->routes.size() : 0);
}
BENCHMARK(BM_SupernetPanelFrame_100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar::app
