// One whole Dear ImGui frame (NewFrame to Render) of the subnet map and table, headless: no
// window and no GPU. The font atlas is built by Dear ImGui as usual; the textures it asks for
// are simply marked as uploaded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include <imgui.h>

#include "model/languages.hpp"
#include "views/theme.hpp"
#include "headless_ui.hpp"
#include "views/subnet_map.hpp"
#include "views/subnet_table.hpp"

namespace tessar::app {
namespace {

// `count` consecutive /24 blocks from 10.0.0.0.
std::vector<Network> slash24_blocks(std::size_t count) {
    std::vector<Network> blocks;
    blocks.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        blocks.push_back(Network::v4(0x0A000000u + static_cast<std::uint32_t>(k << 8), 24));
    }
    return blocks;
}

void map_and_table_frames(benchmark::State& state, const Network& parent, std::size_t count,
                          ImVec2 mouse) {
    HeadlessUi ui;
    const Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    const std::vector<Network> blocks = slash24_blocks(count);
    std::optional<std::size_t> selection = 3;
    auto body = [&] {
        const std::optional<MapAction> action = subnet_map_card(palette, parent, blocks, selection, texts);
        benchmark::DoNotOptimize(action);
        subnet_table_card(palette, blocks, selection, true, texts);
    };
    ui.move_mouse(mouse);
    // Settle the layout, bake the glyphs and let the hover tooltip appear before timing.
    for (int i = 0; i < 60; ++i) ui.frame(body);
    for (auto _ : state) ui.frame(body);
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}

// 10.0.0.0/8 split at /24: the map shows only its count, the table 65,536 rows (13 laid out).
void BM_Frame_Table65536_MapSummary(benchmark::State& state) {
    map_and_table_frames(state, Network::v4(0x0A000000u, 8), 65536, ImVec2(300.0f, 200.0f));
}
BENCHMARK(BM_Frame_Table65536_MapSummary)->Unit(benchmark::kMicrosecond);

// 10.0.0.0/15 split at /24: a strip of 512 blocks (the mouse resting on one, its tooltip shown)
// and their table.
void BM_Frame_Map512_Table(benchmark::State& state) {
    map_and_table_frames(state, Network::v4(0x0A000000u, 15), 512, ImVec2(300.0f, 70.0f));
}
BENCHMARK(BM_Frame_Map512_Table)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessar::app
