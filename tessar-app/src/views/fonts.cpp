#include "views/fonts.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/text_file.hpp"
#include "platform/system_fonts.hpp"
#include "views/embedded.hpp"

namespace tessar::app {

namespace {

struct LoadedFonts {
    ImFont* proportional = nullptr;
    ImFont* monospace = nullptr;
    // System font files, read whole at start (each once) and shared by every face and family
    // that uses them; they live as long as the atlas.
    std::vector<std::unique_ptr<std::string>> system_data;
};

LoadedFonts& loaded_fonts() {
    static LoadedFonts fonts;
    return fonts;
}

std::span<const unsigned char> bytes_of(const std::string& data) {
    return {reinterpret_cast<const unsigned char*>(data.data()), data.size()};
}

// The line height of a font face in ems: (ascender - descender) / units per em, from its
// 'hhea' and 'head' tables. Dear ImGui sizes a face by that line height, so faces with taller
// lines look smaller at the same size; merged faces are scaled by the ratio to match the main
// face's em. Nothing (0) when the data cannot be read.
float line_height_in_ems(std::span<const unsigned char> data, int face) {
    auto u16 = [&](std::size_t at) -> std::uint32_t {
        return at + 2 <= data.size() ? (std::uint32_t{data[at]} << 8) | data[at + 1] : 0;
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t { return (u16(at) << 16) | u16(at + 2); };
    std::size_t font = 0;
    if (data.size() >= 12 && u32(0) == 0x74746366u) {  // 'ttcf': a collection
        if (face < 0 || static_cast<std::uint32_t>(face) >= u32(8)) return 0.0f;
        font = u32(12 + 4 * static_cast<std::size_t>(face));
    }
    const std::uint32_t tables = u16(font + 4);
    std::size_t head = 0;
    std::size_t hhea = 0;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = font + 12 + 16 * std::size_t{i};
        const std::uint32_t tag = u32(record);
        if (tag == 0x68656164u) head = u32(record + 8);  // 'head'
        if (tag == 0x68686561u) hhea = u32(record + 8);  // 'hhea'
    }
    const std::uint32_t units = head ? u16(head + 18) : 0;
    if (units == 0 || hhea == 0) return 0.0f;
    const auto ascender = static_cast<std::int16_t>(u16(hhea + 4));
    const auto descender = static_cast<std::int16_t>(u16(hhea + 6));
    return static_cast<float>(ascender - descender) / static_cast<float>(units);
}

// Adds a face; a merged face gets the size that gives it the same em as `main_ems`.
ImFont* add_face(std::span<const unsigned char> data, int face, const char* name, float main_ems) {
    ImFontConfig config;
    config.MergeMode = main_ems > 0.0f;
    config.FontNo = static_cast<ImU32>(face);
    float size = text_body;
    if (config.MergeMode) {
        const float ems = line_height_in_ems(data, face);
        if (ems > 0.0f) size = text_body * ems / main_ems;
    }
    std::snprintf(config.Name, sizeof(config.Name), "%s", name);
    // The atlas copies data it does not own. Our data outlives the atlas and is shared by
    // several faces (a 20 MB collection would be copied once per face and family), so the
    // atlas is told it owns the data while adding - no copy - and then that it does not - no free.
    config.FontDataOwnedByAtlas = true;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFont* added = atlas->AddFontFromMemoryTTF(const_cast<unsigned char*>(data.data()),
                                                static_cast<int>(data.size()), size, &config);
    if (!atlas->Sources.empty()) atlas->Sources.back().FontDataOwnedByAtlas = false;
    return added;
}

}  // namespace

void setup_fonts() {
    LoadedFonts& fonts = loaded_fonts();
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();

    // Read every fallback file once, whole; a file that cannot be read is skipped.
    struct Fallback {
        std::span<const unsigned char> data;
        int face;
        std::string name;
    };
    std::vector<Fallback> fallbacks;
    std::vector<std::filesystem::path> read_paths;
    for (const platform::FallbackFont& f : platform::cjk_fallback_fonts()) {
        // One collection file may serve several fallbacks (one face each): read it once.
        const auto seen = std::find(read_paths.begin(), read_paths.end(), f.path);
        std::span<const unsigned char> data;
        if (seen != read_paths.end()) {
            data = bytes_of(*fonts.system_data[static_cast<std::size_t>(seen - read_paths.begin())]);
        } else {
            std::optional<std::string> loaded = read_whole_file(f.path);
            if (!loaded || loaded->empty()) continue;
            fonts.system_data.push_back(std::make_unique<std::string>(std::move(*loaded)));
            read_paths.push_back(f.path);
            data = bytes_of(*fonts.system_data.back());
        }
        fallbacks.push_back({data, f.face_index, f.name});
    }

    auto family = [&](std::span<const unsigned char> main, const char* name) {
        const float main_ems = line_height_in_ems(main, 0);
        ImFont* base = add_face(main, 0, name, 0.0f);
        const float merge_ems = main_ems > 0.0f ? main_ems : 1.0f;
        add_face(embedded::symbola_font(), 0, "symbols", merge_ems);
        for (const Fallback& f : fallbacks) add_face(f.data, f.face, f.name.c_str(), merge_ems);
        return base;
    };
    fonts.proportional = family(embedded::inter_font(), "Inter");
    fonts.monospace = family(embedded::jetbrains_mono_font(), "JetBrains Mono");
}

void setup_text_styles() {
    ImGuiStyle& style = ImGui::GetStyle();
    style.FontSizeBase = text_body;
    ImGui::GetIO().FontDefault = loaded_fonts().proportional;
}

ImFont* font(FontFamily family) {
    const LoadedFonts& fonts = loaded_fonts();
    return family == FontFamily::Monospace ? fonts.monospace : fonts.proportional;
}

}  // namespace tessar::app
