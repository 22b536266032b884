// The two themes: the toolkit's look (apply_theme) and the palette our own drawing paints with.
// The fonts and text sizes they go with are in views/fonts.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

#include <imgui.h>

#include "views/fonts.hpp"

namespace tessar::app {

// 8-bit RGBA, premultiplied alpha.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(Rgba, Rgba) = default;
};
// "#rrggbb" when opaque, else "(r, g, b, a)" premultiplied.
std::ostream& operator<<(std::ostream& os, Rgba colour);

constexpr Rgba rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex), 255};
}

// Premultiplies an unmultiplied colour, rounding to nearest.
constexpr Rgba premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto scale = [a](std::uint8_t v) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(v) * a * 2 + 255) / 510);
    };
    return {scale(r), scale(g), scale(b), a};
}

// The colours of the system's own drawing, in this order.
struct Palette {
    Rgba background;
    Rgba card_fill;
    Rgba card_border;
    Rgba heading_text;
    Rgba label_text;
    Rgba value_text;
    Rgba accent;
    Rgba hover_fill;
    Rgba widget_fill;
    Rgba widget_text;
    Rgba widget_border;
    Rgba widget_hover_fill;
    Rgba input_fill;
    Rgba weak_text;
    Rgba row_stripe;
    Rgba row_selected;
    Rgba selection_fill;
    Rgba prefix_part;
    Rgba host_part;
    Rgba on_accent_text;
    Rgba alt_text;
    Rgba divider;
    Rgba map_background;
    Rgba disabled_text;
    Rgba error;
    Rgba success;
    Rgba warning;
};

inline constexpr std::size_t palette_size = 27;
static_assert(sizeof(Palette) == palette_size * sizeof(Rgba), "palette_size counts the colours above");
// The colours in the order above.
std::array<Rgba, palette_size> palette_entries(const Palette& palette);

Palette theme_palette(bool dark);

// The ten block fills of the subnet map (by strip position) and the overlap diagram (by input
// position), modulo 10.
extern const std::array<Rgba, 10> block_fill_colours;
inline Rgba block_fill(std::size_t position) {
    return block_fill_colours[position % block_fill_colours.size()];
}

// Dear ImGui blends straight alpha; a premultiplied colour is drawn as the opaque colour it
// gives over the known opaque background it lies on, which is what premultiplied blending shows.
Rgba composite_over(Rgba colour, Rgba background);
// An opaque or straight colour for Dear ImGui; translucent premultiplied colours are unmultiplied.
ImU32 to_imgui(Rgba colour);
ImVec4 to_imgui_vec4(Rgba colour);

void apply_theme(bool dark);

// Dear ImGui draws labels, widgets and popups with one text colour and one outline colour. The
// style holds those of labels (text) and of windows and popups (outline); while a WidgetColours
// lives, widgets get the text and outline of widgets at rest instead, and the widget `pressable`
// (a button's id) the pressed text while it is held down. With `outline` false only the text
// changes: a combo box begins its popup inside the scope, and the popup keeps its own outline
// (the box then draws its frame outline with widget_outline_colour).
//
// Dear ImGui has one text colour for a widget in every state, and paints buttons with their own
// lighter fills; so the pressed text is drawn on buttons, the pressed fill on radio buttons, and
// a radio button's label keeps the text at rest.
class WidgetColours {
public:
    explicit WidgetColours(bool outline = true, ImGuiID pressable = 0);
    // For the text field `item`: while it has the keyboard, the 2 px selection outline instead
    // of the outline at rest.
    struct Field {
        ImGuiID item;
    };
    explicit WidgetColours(Field field);
    ~WidgetColours();
    WidgetColours(const WidgetColours&) = delete;
    WidgetColours& operator=(const WidgetColours&) = delete;

private:
    int pushed_ = 0;
    int widths_ = 0;
};
ImU32 widget_outline_colour();

// The current popup's shadow, under and right of it; call just after the popup begins. Dear
// ImGui paints no window shadows of its own.
void popup_shadow();

// The space between a button's text and its edge; Dear ImGui's frame padding stays smaller so
// that narrow fields (a 40 px prefix field) keep room for their text.
inline constexpr ImVec2 button_padding{16.0f, 8.0f};
inline constexpr ImVec2 field_padding{6.0f, 4.0f};

}  // namespace tessar::app
