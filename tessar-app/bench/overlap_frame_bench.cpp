// The Overlap mode with 2,000 to 1,000,000 networks, headless: the recompute of a changed list (a
// keystroke), a keystroke with the frames that show it, and frames of the panel as it stands after
// it, with the relationships in view and with the diagram in view (its top rows, then its last
// rows, which need every row above). The random lists are those of generate_prefixes; each run
// takes the next of a few of them, so that no recompute finds the order of the one before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "headless_ui.hpp"
#include "model/languages.hpp"
#include "model/overlap.hpp"
#include "platform/process.hpp"
#include "random_prefixes.hpp"
#include "views/overlap_panel.hpp"

namespace tessar::app {
namespace {

// 200 /16 networks, /24 networks inside them (repeated from 51,210 lines on), and 10 networks
// outside all of them.
std::string nested_lines(std::size_t count) {
    std::string text;
    for (std::uint32_t k = 0; k < 200; ++k) text += "10." + std::to_string(k) + ".0.0/16\n";
    for (std::uint32_t k = 0; k + 210 < count; ++k) {
        text += "10." + std::to_string(k % 200) + "." + std::to_string(k / 200 % 256) + ".0/24\n";
    }
    for (std::uint32_t k = 0; k < 10; ++k) text += "192.168." + std::to_string(k) + ".0/24\n";
    return text;
}

// 1,000 copies of one network (a chain 1,000 rows deep, 499,500 Identical records) and the rest
// apart from it.
std::string repeated_lines(std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < 1000; ++k) text += "172.16.0.0/12\n";
    for (std::uint32_t k = 0; k + 1000 < count; ++k) {
        text += "10." + std::to_string(k / 65536) + "." + std::to_string(k / 256 % 256) + "." +
                std::to_string(k % 256) + "/32\n";
    }
    return text;
}

// Under the memory policy of the program (main sets it before anything else).
[[maybe_unused]] const bool memory_policy = (platform::keep_freed_memory(), true);

void recompute(benchmark::State& state, std::string lines) {
    const TextTable& texts = text_table(UiLanguage::English);
    OverlapState overlap;
    overlap.text = std::move(lines);
    for (auto _ : state) {
        overlap.key.clear();  // as an edit does
        recompute_overlap(overlap, texts);
        benchmark::DoNotOptimize(overlap.pairs.networks().data());
    }
    state.counters["records"] = static_cast<double>(overlap.pairs.size());
}

constexpr std::size_t rotated_lists = 4;

// Random lists of `count` lines; every `v6_every`-th line IPv6 (0: none).
std::array<std::string, rotated_lists> rotating_lists(std::size_t count, std::size_t v6_every) {
    std::array<std::string, rotated_lists> lists;
    for (std::size_t k = 0; k < rotated_lists; ++k) lists[k] = bench::random_prefix_lines(count, 200 + k, v6_every);
    return lists;
}

void recompute_rotating(benchmark::State& state, std::size_t count, std::size_t v6_every) {
    const TextTable& texts = text_table(UiLanguage::English);
    std::array<std::string, rotated_lists> lists = rotating_lists(count, v6_every);
    OverlapState overlap;
    std::size_t k = 0;
    for (auto _ : state) {
        std::string& next = lists[k++ % rotated_lists];
        overlap.text.swap(next);  // another list, as a load or a paste gives
        recompute_overlap(overlap, texts);
        overlap.text.swap(next);
        benchmark::DoNotOptimize(overlap.pairs.networks().data());
    }
    state.counters["outlined"] = static_cast<double>(
        std::count(overlap.v4_diagram.outlined.begin(), overlap.v4_diagram.outlined.end(), 1) +
        std::count(overlap.v6_diagram.outlined.begin(), overlap.v6_diagram.outlined.end(), 1));
}

// A keystroke in a long random list: the frame that takes the new text and recomputes, and the
// frame after it, as the runner draws it.
void keystroke_frames(benchmark::State& state, std::size_t count) {
    HeadlessUi ui;
    const Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    std::array<std::string, rotated_lists> lists = rotating_lists(count, 0);
    OverlapState overlap;
    auto body = [&] { show_overlap_panel(palette, overlap, false, texts); };
    overlap.text = lists[0];
    for (int i = 0; i < 3; ++i) ui.frame(body);
    std::size_t k = 1;
    for (auto _ : state) {
        // Another list, with the last digit of its last line not typed yet (/2 or /3 for now).
        overlap.text = lists[k++ % rotated_lists];
        overlap.text.erase(overlap.text.size() - 2, 1);
        ui.frame(body);
        ui.frame(body);
    }
    state.counters["records"] = static_cast<double>(overlap.pairs.size());
}

enum class View : std::uint8_t { Relationships, DiagramTop, DiagramEnd };

void panel_frames(benchmark::State& state, std::string lines, View view) {
    HeadlessUi ui;
    const Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    OverlapState overlap;
    overlap.text = std::move(lines);
    recompute_overlap(overlap, texts);
    auto body = [&] {
        if (view == View::Relationships) {
            show_overlap_panel(palette, overlap, false, texts);
        } else {
            if (view == View::DiagramEnd) ImGui::SetScrollY(ImGui::GetScrollMaxY());
            visualisation_card(palette, overlap.v4_diagram, overlap.v6_diagram, texts);
        }
    };
    for (int i = 0; i < 10; ++i) ui.frame(body);
    for (auto _ : state) ui.frame(body);
    state.counters["records"] = static_cast<double>(overlap.pairs.size());
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}

void BM_OverlapRecompute_2000(benchmark::State& state) { recompute(state, nested_lines(2000)); }
BENCHMARK(BM_OverlapRecompute_2000)->Unit(benchmark::kMillisecond);

void BM_OverlapRecompute_100000(benchmark::State& state) { recompute(state, nested_lines(100000)); }
BENCHMARK(BM_OverlapRecompute_100000)->Unit(benchmark::kMillisecond);

void BM_OverlapRecompute_100000Repeated(benchmark::State& state) { recompute(state, repeated_lines(100000)); }
BENCHMARK(BM_OverlapRecompute_100000Repeated)->Unit(benchmark::kMillisecond);

void BM_OverlapRecompute_Random100000(benchmark::State& state) { recompute_rotating(state, 100000, 0); }
BENCHMARK(BM_OverlapRecompute_Random100000)->Unit(benchmark::kMillisecond);

void BM_OverlapRecompute_Random1000000(benchmark::State& state) { recompute_rotating(state, 1000000, 0); }
BENCHMARK(BM_OverlapRecompute_Random1000000)->Unit(benchmark::kMillisecond);

// Every fourth line IPv6.
void BM_OverlapRecompute_RandomMixed100000(benchmark::State& state) { recompute_rotating(state, 100000, 4); }
BENCHMARK(BM_OverlapRecompute_RandomMixed100000)->Unit(benchmark::kMillisecond);

void BM_OverlapKeystrokeFrames_Random1000000(benchmark::State& state) { keystroke_frames(state, 1000000); }
BENCHMARK(BM_OverlapKeystrokeFrames_Random1000000)->Unit(benchmark::kMillisecond);

void BM_OverlapPanelFrame_2000(benchmark::State& state) {
    panel_frames(state, nested_lines(2000), View::Relationships);
}
BENCHMARK(BM_OverlapPanelFrame_2000)->Unit(benchmark::kMillisecond);

void BM_OverlapPanelFrame_100000(benchmark::State& state) {
    panel_frames(state, nested_lines(100000), View::Relationships);
}
BENCHMARK(BM_OverlapPanelFrame_100000)->Unit(benchmark::kMillisecond);

void BM_OverlapDiagramTopFrame_2000(benchmark::State& state) {
    panel_frames(state, nested_lines(2000), View::DiagramTop);
}
BENCHMARK(BM_OverlapDiagramTopFrame_2000)->Unit(benchmark::kMillisecond);

void BM_OverlapDiagramEndFrame_2000Repeated(benchmark::State& state) {
    panel_frames(state, repeated_lines(2000), View::DiagramEnd);
}
BENCHMARK(BM_OverlapDiagramEndFrame_2000Repeated)->Unit(benchmark::kMillisecond);

void BM_OverlapDiagramTopFrame_100000(benchmark::State& state) {
    panel_frames(state, nested_lines(100000), View::DiagramTop);
}
BENCHMARK(BM_OverlapDiagramTopFrame_100000)->Unit(benchmark::kMillisecond);

void BM_OverlapDiagramEndFrame_100000(benchmark::State& state) {
    panel_frames(state, nested_lines(100000), View::DiagramEnd);
}
BENCHMARK(BM_OverlapDiagramEndFrame_100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar::app
