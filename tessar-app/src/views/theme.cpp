#include "views/theme.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "views/embedded.hpp"
#include "model/text_file.hpp"
#include "platform/platform.hpp"

namespace tessar::app {

std::array<Rgba, palette_size> palette_entries(const Palette& p) {
    // The list sets the array's size, so a colour left out does not compile.
    return std::array{p.background,  p.card_fill,      p.card_border,       p.heading_text,
                      p.label_text,  p.value_text,     p.accent,            p.hover_fill,
                      p.widget_fill, p.widget_text,    p.widget_border,     p.widget_hover_fill,
                      p.input_fill,  p.weak_text,      p.row_stripe,        p.row_selected,
                      p.selection_fill, p.prefix_part, p.host_part,         p.on_accent_text,
                      p.alt_text,    p.divider,        p.map_background,    p.disabled_text,
                      p.error,       p.success,        p.warning};
}

namespace {

constexpr Palette dark_palette{
    .background = rgb(0x1e1e1e),
    .card_fill = rgb(0x2a2a2a),
    .card_border = rgb(0x3a3a3a),
    .heading_text = rgb(0xe0e0e0),
    .label_text = rgb(0x999999),
    .value_text = rgb(0xf0f0f0),
    .accent = rgb(0x3b8af0),
    .hover_fill = rgb(0x484848),
    .widget_fill = rgb(0x333333),
    .widget_text = rgb(0xe0e0e0),
    .widget_border = rgb(0x4a4a4a),
    .widget_hover_fill = rgb(0x3d3d3d),
    .input_fill = rgb(0x333333),
    .weak_text = rgb(0x555555),
    .row_stripe = rgb(0x262626),
    .row_selected = {59, 138, 240, 38},
    .selection_fill = {59, 138, 240, 96},
    .prefix_part = rgb(0x3b8af0),
    .host_part = rgb(0x3a3a3a),
    .on_accent_text = rgb(0xffffff),
    .alt_text = rgb(0xcccccc),
    .divider = rgb(0x505050),
    .map_background = rgb(0x3a3a3a),
    .disabled_text = rgb(0x555555),
    .error = rgb(0xe15759),
    .success = rgb(0x59a14f),
    .warning = rgb(0xf28e2b),
};

constexpr Palette light_palette{
    .background = rgb(0xf5f5f5),
    .card_fill = rgb(0xffffff),
    .card_border = rgb(0xe0e0e0),
    .heading_text = rgb(0x333333),
    .label_text = rgb(0x666666),
    .value_text = rgb(0x111111),
    .accent = rgb(0x2b7ae0),
    .hover_fill = rgb(0xd8d8d8),
    .widget_fill = rgb(0xffffff),
    .widget_text = rgb(0x333333),
    .widget_border = rgb(0xd0d0d0),
    .widget_hover_fill = rgb(0xf0f0f0),
    .input_fill = rgb(0xffffff),
    .weak_text = rgb(0xdddddd),
    .row_stripe = rgb(0xf8f8f8),
    .row_selected = premultiply(0, 64, 160, 64),
    .selection_fill = premultiply(0, 64, 160, 96),
    .prefix_part = rgb(0x2b7ae0),
    .host_part = rgb(0xe8e8e8),
    .on_accent_text = rgb(0xffffff),
    .alt_text = rgb(0x333333),
    .divider = rgb(0xc0c0c0),
    .map_background = rgb(0xe8e8e8),
    .disabled_text = rgb(0xbbbbbb),
    .error = rgb(0xe15759),
    .success = rgb(0x59a14f),
    .warning = rgb(0xf28e2b),
};

}  // namespace

Palette theme_palette(bool dark) { return dark ? dark_palette : light_palette; }

Rgba composite_over(Rgba colour, Rgba background) {
    auto channel = [&](std::uint8_t top, std::uint8_t bottom) {
        const unsigned value = top + (bottom * (255u - colour.a) + 127u) / 255u;
        return static_cast<std::uint8_t>(std::min(value, 255u));
    };
    return {channel(colour.r, background.r), channel(colour.g, background.g),
            channel(colour.b, background.b), 255};
}

ImU32 to_imgui(Rgba c) {
    if (c.a == 255 || c.a == 0) return IM_COL32(c.r, c.g, c.b, c.a);
    auto unmultiply = [&](std::uint8_t v) {
        return static_cast<unsigned>(std::min(255u, (v * 255u + c.a / 2u) / c.a));
    };
    return IM_COL32(unmultiply(c.r), unmultiply(c.g), unmultiply(c.b), c.a);
}

ImVec4 to_imgui_vec4(Rgba c) { return ImGui::ColorConvertU32ToFloat4(to_imgui(c)); }

namespace {

ImVec4 colour(std::uint32_t hex) { return to_imgui_vec4(rgb(hex)); }
ImVec4 colour(Rgba c) { return to_imgui_vec4(c); }

struct ThemeColours {
    std::uint32_t weak_text, text, widget_border, widget_fill, widget_hover_fill, pressed_fill,
        separator, window_fill, window_border, faint_background;
    std::uint32_t button, button_hovered, button_pressed;
    Rgba selection;
};

constexpr ThemeColours dark_colours{
    .weak_text = 0x555555, .text = 0xf0f0f0, .widget_border = 0x4a4a4a, .widget_fill = 0x333333,
    .widget_hover_fill = 0x3d3d3d, .pressed_fill = 0x3b8af0, .separator = 0x3a3a3a,
    .window_fill = 0x2a2a2a, .window_border = 0x3c3c3c, .faint_background = 0x262626,
    .button = 0x3c3c3c, .button_hovered = 0x464646, .button_pressed = 0x373737,
    .selection = dark_palette.selection_fill,
};

constexpr ThemeColours light_colours{
    .weak_text = 0xdddddd, .text = 0x111111, .widget_border = 0xd0d0d0, .widget_fill = 0xffffff,
    .widget_hover_fill = 0xf0f0f0, .pressed_fill = 0x2b7ae0, .separator = 0xe0e0e0,
    .window_fill = 0xffffff, .window_border = 0xbebebe, .faint_background = 0xf8f8f8,
    .button = 0xe6e6e6, .button_hovered = 0xdcdcdc, .button_pressed = 0xa5a5a5,
    .selection = light_palette.selection_fill,
};

}  // namespace

void apply_theme(bool dark) {
    ImGuiStyle& style = ImGui::GetStyle();
    const float font_size = style.FontSizeBase;  // keep the text styles
    ImGuiStyle look;
    if (dark) {
        ImGui::StyleColorsDark(&look);
    } else {
        ImGui::StyleColorsLight(&look);
    }
    const ThemeColours& t = dark ? dark_colours : light_colours;
    ImVec4* c = look.Colors;
    c[ImGuiCol_TextDisabled] = colour(t.weak_text);
    c[ImGuiCol_Text] = colour(t.text);
    c[ImGuiCol_Border] = colour(t.widget_border);
    c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_FrameBg] = colour(t.widget_fill);
    c[ImGuiCol_FrameBgHovered] = colour(t.widget_hover_fill);
    c[ImGuiCol_FrameBgActive] = colour(t.widget_fill);
    c[ImGuiCol_Button] = colour(t.button);
    c[ImGuiCol_ButtonHovered] = colour(t.button_hovered);
    c[ImGuiCol_ButtonActive] = colour(t.button_pressed);
    c[ImGuiCol_CheckMark] = colour(dark ? 0xffffff : 0x111111);
    c[ImGuiCol_SliderGrab] = colour(t.pressed_fill);
    c[ImGuiCol_SliderGrabActive] = colour(t.pressed_fill);
    // Selected text and selected list entries.
    c[ImGuiCol_TextSelectedBg] = colour(composite_over(t.selection, rgb(t.widget_fill)));
    c[ImGuiCol_Header] = colour(composite_over(t.selection, rgb(t.window_fill)));
    c[ImGuiCol_HeaderHovered] = colour(t.button_hovered);
    c[ImGuiCol_HeaderActive] = colour(t.pressed_fill);
    c[ImGuiCol_NavCursor] = colour(t.pressed_fill);
    c[ImGuiCol_Separator] = colour(t.separator);
    c[ImGuiCol_TableRowBgAlt] = colour(t.faint_background);
    c[ImGuiCol_WindowBg] = colour(t.window_fill);
    c[ImGuiCol_PopupBg] = colour(t.window_fill);
    c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_MenuBarBg] = colour(t.window_fill);
    std::copy(std::begin(look.Colors), std::end(look.Colors), std::begin(style.Colors));

    style.FrameRounding = 6.0f;
    style.GrabRounding = 6.0f;
    style.WindowRounding = 6.0f;
    style.PopupRounding = 6.0f;
    style.ChildRounding = 6.0f;
    style.FrameBorderSize = 1.0f;
    style.PopupBorderSize = 1.0f;
    style.WindowBorderSize = 1.0f;
    style.ItemSpacing = ImVec2(8.0f, 6.0f);
    style.FramePadding = field_padding;
    style.WindowPadding = ImVec2(16.0f, 16.0f);
    style.IndentSpacing = 16.0f;
    style.FontSizeBase = font_size;
}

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
