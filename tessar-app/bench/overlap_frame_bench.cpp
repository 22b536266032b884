// Frames of the Overlap mode with 2,000 networks (1,999,000 records), headless: the per-frame work
// is reading the lines again, the outline search over the records and laying out the diagram.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/languages.hpp"
#include "headless_ui.hpp"
#include "model/overlap.hpp"
#include "views/overlap_panel.hpp"

namespace tessar::app {
namespace {

constexpr std::size_t network_count = 2000;

// 20 /16 networks, /24 networks inside them, and 10 networks outside all of them: every record
// is searched, since those 10 are never outlined.
std::string nested_lines() {
    std::string text;
    for (std::uint32_t k = 0; k < 20; ++k) text += "10." + std::to_string(k) + ".0.0/16\n";
    for (std::uint32_t k = 0; k + 30 < network_count; ++k) {
        text += "10." + std::to_string(k % 20) + "." + std::to_string(k / 20) + ".0/24\n";
    }
    for (std::uint32_t k = 0; k < 10; ++k) text += "192.168." + std::to_string(k) + ".0/24\n";
    return text;
}

// 1,000 copies of one network (a chain 1,000 rows deep, 499,500 Identical records) and 1,000
// networks apart from it.
std::string repeated_lines() {
    std::string text;
    for (std::size_t k = 0; k < network_count / 2; ++k) text += "172.16.0.0/12\n";
    for (std::uint32_t k = 0; k < network_count / 2; ++k) {
        text += "10." + std::to_string(k / 256) + "." + std::to_string(k % 256) + ".0/24\n";
    }
    return text;
}

void panel_frames(benchmark::State& state, std::string lines) {
    HeadlessUi ui;
    const Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    OverlapState overlap;
    overlap.text = std::move(lines);
    auto body = [&] { show_overlap_panel(palette, overlap, false, texts); };
    // The first frame analyses the text; later frames draw from the records.
    for (int i = 0; i < 10; ++i) ui.frame(body);
    for (auto _ : state) ui.frame(body);
    state.counters["records"] = static_cast<double>(overlap.results.size());
}

// The Network Visualisation card in view, its rows at the top of the window.
void diagram_frames(benchmark::State& state, const std::string& lines) {
    HeadlessUi ui;
    const Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    const std::vector<Network> valid = valid_networks(lines);
    const std::vector<OverlapRecord> records = find_overlaps(valid);
    auto body = [&] { visualisation_card(palette, valid, records, texts); };
    for (int i = 0; i < 10; ++i) ui.frame(body);
    for (auto _ : state) ui.frame(body);
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}

void BM_OverlapPanelFrame_2000Nested(benchmark::State& state) { panel_frames(state, nested_lines()); }
BENCHMARK(BM_OverlapPanelFrame_2000Nested)->Unit(benchmark::kMillisecond);

void BM_OverlapPanelFrame_2000Repeated(benchmark::State& state) { panel_frames(state, repeated_lines()); }
BENCHMARK(BM_OverlapPanelFrame_2000Repeated)->Unit(benchmark::kMillisecond);

void BM_VisualisationCardFrame_2000Nested(benchmark::State& state) { diagram_frames(state, nested_lines()); }
BENCHMARK(BM_VisualisationCardFrame_2000Nested)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar::app
