/*
 * Holds the dark and light palettes and turns them into Dear ImGui's style and colours. Colours
 * are kept as Rgba: composite_over adds the top colour's channels unscaled, treating it as
 * premultiplied, and to_imgui divides alpha back out because the toolkit takes straight alpha.
 * apply_theme builds the toolkit's colours from a stock style plus a palette and its ThemeLook,
 * sets sizes on the live style, and records the look in `applied`. WidgetColours,
 * widget_outline_colour and popup_shadow read `applied` when they run, so they follow the theme
 * applied last, the dark one before any call.
 */
#include "views/theme.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <imgui_internal.h>

namespace tessar::app {

// Opaque colours print as a hex code, others as all four channels; 24 bytes hold the longest form,
// "(255, 255, 255, 255)", which is 20 characters plus its terminator.
std::ostream& operator<<(std::ostream& os, Rgba c) {
    char text[24];
    if (c.a == 255) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    } else {
        std::snprintf(text, sizeof text, "(%u, %u, %u, %u)", c.r, c.g, c.b, c.a);
    }
    return os << text;
}

// The list holds 27 colours in member order, so the deduced array converts to the return type only
// while palette_size is 27.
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

// Opaque colours come from rgb; the two selection fills give their four channels directly, with
// alpha 38 and 96 of 255.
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

// Opaque colours come from rgb; only the two selection fills are built with premultiply.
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

// Returns a copy of the chosen palette; it leaves `applied` alone, which only apply_theme sets.
Palette theme_palette(bool dark) { return dark ? dark_palette : light_palette; }

const std::array<Rgba, 10> block_fill_colours{
    rgb(0x4e79a7), rgb(0xf28e2b), rgb(0xe15759), rgb(0x76b7b2), rgb(0x59a14f),
    rgb(0xedc948), rgb(0xb07aa1), rgb(0xff9da7), rgb(0x9c755f), rgb(0xbab0ac),
};

// Each channel is top + bottom × (255 − a) / 255, rounded to nearest and clamped at 255, and the
// result is always opaque. Example: a = 64, top 40, bottom 255 gives 40 + (255 × 191 + 127) / 255
// = 40 + 191 = 231.
Rgba composite_over(Rgba colour, Rgba background) {
    auto channel = [&](std::uint8_t top, std::uint8_t bottom) {
        const unsigned value = top + (bottom * (255u - colour.a) + 127u) / 255u;
        return static_cast<std::uint8_t>(std::min(value, 255u));
    };
    return {channel(colour.r, background.r), channel(colour.g, background.g),
            channel(colour.b, background.b), 255};
}

// Fully opaque and fully transparent colours pass unchanged, which also keeps alpha 0 out of the
// division. Otherwise each channel is v × 255 / a, rounded and clamped at 255. Example: channel 32
// at alpha 64 gives (8160 + 32) / 64 = 128.
ImU32 to_imgui(Rgba c) {
    if (c.a == 255 || c.a == 0) return IM_COL32(c.r, c.g, c.b, c.a);
    auto unmultiply = [&](std::uint8_t v) {
        return static_cast<unsigned>(std::min(255u, (v * 255u + c.a / 2u) / c.a));
    };
    return IM_COL32(unmultiply(c.r), unmultiply(c.g), unmultiply(c.b), c.a);
}

ImVec4 to_imgui_vec4(Rgba c) { return ImGui::ColorConvertU32ToFloat4(to_imgui(c)); }

namespace {

ImVec4 colour(Rgba c) { return to_imgui_vec4(c); }

// What the toolkit's look needs besides the palette, which holds the rest of it: the toolkit's
// own outline of windows and popups, the lighter fills buttons paint their background with, the
// radio button's dot and the popup shadow's strength.
struct ThemeLook {
    // Refers to one of the two namespace-scope palettes, so it stays valid for the whole run.
    const Palette& palette;
    Rgba window_border;
    Rgba button, button_hovered, button_pressed;
    Rgba check_mark;
    // The alpha, out of 255, that the stacked shadow layers add up to where they all overlap.
    std::uint8_t popup_shadow_alpha;
};

// Order: palette, window border, button, button hovered, button pressed, check mark, popup shadow
// alpha.
const ThemeLook dark_look{dark_palette,   rgb(0x3c3c3c), rgb(0x3c3c3c), rgb(0x464646),
                          rgb(0x373737), rgb(0xffffff), 96};
const ThemeLook light_look{light_palette,  rgb(0xbebebe), rgb(0xe6e6e6), rgb(0xdcdcdc),
                           rgb(0xa5a5a5), rgb(0x111111), 25};

// The theme last applied, for the colours Dear ImGui's style has no place for.
const ThemeLook* applied = &dark_look;

// The text of pressed widgets.
constexpr Rgba pressed_text = rgb(0xffffff);
// The selection outline of a text field that has the keyboard.
constexpr float selection_outline_width = 2.0f;

// The popup shadow: offset (6, 10), blur 8, spread 0.
constexpr ImVec2 popup_shadow_offset{6.0f, 10.0f};
// The number of stacked layers, which is also the width in pixels of the shadow's ramp.
constexpr int popup_shadow_blur = 8;

}  // namespace

// The pressed text colour is used only while `pressable` is the active item; 0 never counts as
// held. pushed_ counts the colours pushed so the destructor pops exactly those.
WidgetColours::WidgetColours(bool outline, ImGuiID pressable) {
    const Palette& p = applied->palette;
    const bool held = pressable != 0 && ImGui::GetActiveID() == pressable;
    ImGui::PushStyleColor(ImGuiCol_Text, colour(held ? pressed_text : p.widget_text));
    pushed_ = 1;
    if (outline) {
        ImGui::PushStyleColor(ImGuiCol_Border, colour(p.widget_border));
        pushed_ = 2;
    }
}

// On top of WidgetColours()'s pushes, while the field's item is active it adds the accent border
// colour and a 2 px frame border, counted in pushed_ and widths_ for the destructor.
WidgetColours::WidgetColours(Field field) : WidgetColours() {
    if (ImGui::GetActiveID() == field.item) {
        ImGui::PushStyleColor(ImGuiCol_Border, colour(applied->palette.accent));
        ++pushed_;
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, selection_outline_width);
        widths_ = 1;
    }
}

// Style variables and colours sit on separate stacks, so popping one before the other keeps both
// balanced.
WidgetColours::~WidgetColours() {
    ImGui::PopStyleVar(widths_);
    ImGui::PopStyleColor(pushed_);
}

// Reads the last applied palette, so the outline follows a later switch of theme.
ImU32 widget_outline_colour() { return to_imgui(applied->palette.widget_border); }

// Must run while the popup is the current window: the shadow goes on that window's draw list,
// behind nothing it has not drawn yet, offset down and right from its rectangle.
void popup_shadow() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImRect popup = window->Rect();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImRect screen(viewport->Pos, ImVec2(viewport->Pos.x + viewport->Size.x,
                                              viewport->Pos.y + viewport->Size.y));
    // The blur is a ramp across the shadow's edge, half outside and half inside, built from
    // stacked translucent rounded rectangles whose alphas add up to the shadow's at the inside.
    const float total = applied->popup_shadow_alpha / 255.0f;
    // Each layer gets the alpha that, composed popup_shadow_blur times, gives `total`: 1 − (1 −
    // layer)^8 = total. Example: dark alpha 96 gives total ≈ 0.376 and layer ≈ 0.057.
    const float layer = 1.0f - std::pow(1.0f - total, 1.0f / static_cast<float>(popup_shadow_blur));
    const ImU32 layer_colour = ImGui::ColorConvertFloat4ToU32(ImVec4(0.0f, 0.0f, 0.0f, layer));
    const ImVec2 min(popup.Min.x + popup_shadow_offset.x, popup.Min.y + popup_shadow_offset.y);
    const ImVec2 max(popup.Max.x + popup_shadow_offset.x, popup.Max.y + popup_shadow_offset.y);
    const float rounding = ImGui::GetStyle().PopupRounding;
    // Only what lies outside the popup shows: the part under it would paint over its fill.
    const ImRect beside[] = {
        ImRect(ImVec2(popup.Max.x, screen.Min.y), screen.Max),
        ImRect(ImVec2(screen.Min.x, popup.Max.y), ImVec2(popup.Max.x, screen.Max.y)),
    };
    ImDrawList* draw = window->DrawList;
    // The two clips cover everything right of the popup and everything below it without
    // overlapping, so no layer is painted twice; the shadow, offset by (6, 10) and grown by at
    // most 4, never reaches left of or above the popup.
    for (const ImRect& clip : beside) {
        // false: the clip is not intersected with the current one, so the shadow may reach past
        // the popup window's own clip rectangle.
        draw->PushClipRect(clip.Min, clip.Max, false);
        for (int i = 0; i < popup_shadow_blur; ++i) {
            // grow runs from 4 down to −3: the first rectangle reaches 4 px past the offset popup
            // and the last lies 3 px inside it, so more layers overlap further in and the shadow
            // darkens across an 8 px ramp.
            const float grow = static_cast<float>(popup_shadow_blur) * 0.5f - static_cast<float>(i);
            // The corner radius grows and shrinks with each rectangle so the layers' corners stay
            // concentric, and it never goes below zero.
            draw->AddRectFilled(ImVec2(min.x - grow, min.y - grow), ImVec2(max.x + grow, max.y + grow),
                                layer_colour, std::max(0.0f, rounding + grow));
        }
        draw->PopClipRect();
    }
}

// Every toolkit colour the palette and look do not name keeps the stock dark or light value,
// because the colours start from a fresh stock style. Sizes and roundings are written straight
// onto the live style.
void apply_theme(bool dark) {
    ImGuiStyle& style = ImGui::GetStyle();
    const float font_size = style.FontSizeBase;  // keep the text styles
    ImGuiStyle look;
    if (dark) {
        ImGui::StyleColorsDark(&look);
    } else {
        ImGui::StyleColorsLight(&look);
    }
    const ThemeLook& t = dark ? dark_look : light_look;
    const Palette& p = t.palette;
    applied = &t;
    ImVec4* c = look.Colors;
    c[ImGuiCol_TextDisabled] = colour(p.weak_text);
    c[ImGuiCol_Text] = colour(p.value_text);  // non-interactive widgets' text
    // Windows and popups; widgets take theirs from WidgetColours.
    c[ImGuiCol_Border] = colour(t.window_border);
    c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_FrameBg] = colour(p.widget_fill);
    c[ImGuiCol_FrameBgHovered] = colour(p.widget_hover_fill);
    // Text fields keep their fill while edited; radio buttons take the pressed fill while held.
    c[ImGuiCol_FrameBgActive] = colour(p.accent);
    c[ImGuiCol_Button] = colour(t.button);
    c[ImGuiCol_ButtonHovered] = colour(t.button_hovered);
    c[ImGuiCol_ButtonActive] = colour(t.button_pressed);
    c[ImGuiCol_CheckMark] = colour(t.check_mark);
    c[ImGuiCol_SliderGrab] = colour(p.accent);
    c[ImGuiCol_SliderGrabActive] = colour(p.accent);
    // Selected text and selected list entries.
    c[ImGuiCol_TextSelectedBg] = colour(composite_over(p.selection_fill, p.input_fill));
    c[ImGuiCol_Header] = colour(composite_over(p.selection_fill, p.card_fill));
    c[ImGuiCol_HeaderHovered] = colour(t.button_hovered);
    c[ImGuiCol_HeaderActive] = colour(p.accent);
    // The keyboard's place: the selection outline.
    c[ImGuiCol_NavCursor] = colour(p.accent);
    c[ImGuiCol_Separator] = colour(p.card_border);
    c[ImGuiCol_TableRowBgAlt] = colour(p.row_stripe);
    c[ImGuiCol_WindowBg] = colour(p.card_fill);
    c[ImGuiCol_PopupBg] = colour(p.card_fill);
    // Transparent, so the parent's fill shows through child windows.
    c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_MenuBarBg] = colour(p.card_fill);
    // Only the colour table is taken from the stock style; the live style's other fields stay as
    // they were, apart from those set below.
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

}  // namespace tessar::app
