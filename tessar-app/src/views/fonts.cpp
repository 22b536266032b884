#include "views/fonts.hpp"

#include <algorithm>
#include <array>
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
#include "views/font_face.hpp"

#include <imgui_internal.h>

namespace tessar::app {

namespace {

struct LoadedFonts {
    ImFont* proportional = nullptr;
    ImFont* monospace = nullptr;
    // System font files, read whole at start (each once) and shared by every face and family
    // that uses them; they live as long as the atlas.
    std::vector<std::unique_ptr<std::string>> system_data;
    std::vector<std::string> names;
};

LoadedFonts& loaded_fonts() {
    static LoadedFonts fonts;
    return fonts;
}

std::span<const unsigned char> bytes_of(const std::string& data) {
    return {reinterpret_cast<const unsigned char*>(data.data()), data.size()};
}

// The characters taken from the symbol face: those of the texts that the proportional and
// monospace faces lack, and the sun and warning sign the monospace face lacks. Every other
// character is left to the main faces and the CJK faces (the symbol face has some CJK glyphs of
// its own, in another style).
constexpr ImWchar symbol_characters[] = {0x2600, 0x26A0, 0x2705, 0x1F319, 0x1F4C2};

// The same as ranges left out of the symbol face: everything between the symbols.
constexpr auto symbol_face_exclusions = [] {
    std::array<ImWchar, 2 * (std::size(symbol_characters) + 1) + 1> ranges{};
    ImWchar next = 1;
    std::size_t at = 0;
    for (const ImWchar c : symbol_characters) {
        ranges[at++] = next;
        ranges[at++] = static_cast<ImWchar>(c - 1);
        next = static_cast<ImWchar>(c + 1);
    }
    ranges[at++] = next;
    ranges[at++] = IM_UNICODE_CODEPOINT_MAX;
    return ranges;  // ends with 0
}();

// The symbol face's pictographs are drawn thin and small for their em (a folder at 12 px is a
// smudge of 8 px, the moon a hairline): they are drawn this much larger, lowered so that they
// stay centred on the line, and with their coverage strengthened.
constexpr float symbol_scale = 1.4f;
constexpr float symbol_weight = 1.8f;

// Dear ImGui's own font parser, with one difference: font data is never the atlas's to free.
// Our data lives as long as the atlas and one collection serves several faces and both families,
// so the atlas must not copy it either. It copies data it is not told it owns, so a face is added
// as owned, and becomes not owned as soon as the parser first looks at it, before the atlas could
// free it, also when the parser turns the face down.
const ImFontLoader* shared_data_loader() {
    static const ImFontLoader loader = [] {
        ImFontLoader parser = *ImFontAtlasGetFontLoaderForStbTruetype();
        parser.FontSrcInit = [](ImFontAtlas* atlas, ImFontConfig* source) {
            source->FontDataOwnedByAtlas = false;
            return ImFontAtlasGetFontLoaderForStbTruetype()->FontSrcInit(atlas, source);
        };
        return parser;
    }();
    return &loader;
}

struct FaceRequest {
    std::span<const unsigned char> data;
    int face = 0;
    const char* name = "";
    float scale = 1.0f;   // of a merged face's em against the main face's
    float weight = 1.0f;  // the rasterizer's coverage multiplier
    const ImWchar* exclusions = nullptr;
};

// Adds a face that check_font_face accepted; a merged face gets the size that gives it the same
// em as `main_ems` (times its scale). Nothing when the atlas turns it down.
ImFont* add_face(const FaceRequest& request, const FontFace& checked, float main_ems) {
    ImFontConfig config;
    config.MergeMode = main_ems > 0.0f;
    config.FontNo = static_cast<ImU32>(request.face);
    config.FontLoader = shared_data_loader();
    config.FontDataOwnedByAtlas = true;  // see shared_data_loader
    config.GlyphExcludeRanges = request.exclusions;
    config.RasterizerMultiply = request.weight;
    float size = text_body;
    if (config.MergeMode && checked.line_height_ems > 0.0f) {
        size = text_body * checked.line_height_ems / main_ems * request.scale;
    }
    if (request.scale != 1.0f) {
        // Half the growth below the line's middle: the larger glyph keeps its centre.
        config.GlyphOffset.y = (size / request.scale) * (request.scale - 1.0f) * 0.25f;
    }
    std::snprintf(config.Name, sizeof(config.Name), "%s", request.name);
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(request.data.data()),
                                                      static_cast<int>(request.data.size()), size,
                                                      &config);
}

}  // namespace

void setup_fonts() { setup_fonts(platform::cjk_fallback_fonts()); }

void setup_fonts(std::span<const platform::FallbackFont> cjk_fallbacks) {
    LoadedFonts& fonts = loaded_fonts();
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    fonts = LoadedFonts{};

    // Read every fallback file once, whole; a file that cannot be read, or a face of it that the
    // parser could not read safely, is skipped.
    std::vector<FaceRequest> fallbacks;
    std::vector<std::filesystem::path> read_paths;
    for (const platform::FallbackFont& f : cjk_fallbacks) {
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
        fallbacks.push_back({data, f.face_index, f.name.c_str()});
        fonts.names.push_back(f.name);
    }
    // The names live with the fonts, like the data.
    for (std::size_t i = 0; i < fallbacks.size(); ++i) fallbacks[i].name = fonts.names[i].c_str();

    auto family = [&](std::span<const unsigned char> main, const char* name) -> ImFont* {
        const std::optional<FontFace> main_face = check_font_face(main, 0);
        if (!main_face) return nullptr;
        ImFont* base = add_face({main, 0, name}, *main_face, 0.0f);
        if (base == nullptr) return nullptr;
        const float main_ems = main_face->line_height_ems > 0.0f ? main_face->line_height_ems : 1.0f;
        auto merge = [&](const FaceRequest& request) {
            if (const std::optional<FontFace> face = check_font_face(request.data, request.face)) {
                add_face(request, *face, main_ems);
            }
        };
        merge({embedded::symbola_font(), 0, symbol_face_name, symbol_scale, symbol_weight,
               symbol_face_exclusions.data()});
        for (const FaceRequest& f : fallbacks) merge(f);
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
    ImFont* f = family == FontFamily::Monospace ? fonts.monospace : fonts.proportional;
    return f != nullptr ? f : ImGui::GetFont();
}

}  // namespace tessar::app
