// One whole Dear ImGui frame (NewFrame to Render) of the subnet map and table, headless: no
// window and no GPU. The font atlas is built by Dear ImGui as usual; the textures it asks for
// are simply marked as uploaded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include <imgui.h>

#include "app/languages.hpp"
#include "app/theme.hpp"
#include "widgets/subnet_map.hpp"
#include "widgets/subnet_table.hpp"

namespace tessar::app {
namespace {

class HeadlessUi {
public:
    HeadlessUi() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1000.0f, 900.0f);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        setup_fonts();
        setup_text_styles();
        apply_theme(true);
    }
    ~HeadlessUi() { ImGui::DestroyContext(context_); }
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    void move_mouse(ImVec2 pos) { ImGui::GetIO().AddMousePosEvent(pos.x, pos.y); }

    template <typename Body>
    void frame(Body&& body) {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImGui::End();
        ImGui::Render();
        accept_textures();
    }

private:
    // What a renderer does with the atlas requests, minus the upload.
    static void accept_textures() {
        for (ImTextureData* tex : ImGui::GetPlatformIO().Textures) {
            if (tex->Status == ImTextureStatus_WantCreate || tex->Status == ImTextureStatus_WantUpdates) {
                tex->SetTexID(static_cast<ImTextureID>(1));
                tex->SetStatus(ImTextureStatus_OK);
            } else if (tex->Status == ImTextureStatus_WantDestroy && tex->UnusedFrames > 0) {
                tex->SetTexID(ImTextureID_Invalid);
                tex->SetStatus(ImTextureStatus_Destroyed);
            }
        }
    }

    ImGuiContext* context_;
};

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
