// The top bar: IP version, mode, theme and language, and the segmented control they use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/app.hpp"
#include "views/theme.hpp"

namespace tessar::app {

inline constexpr float segment_height = 28.0f;
inline constexpr float segment_text_size = text_label;
// The inner margin of the top and status bars.
inline constexpr ImVec2 bar_margin{8.0f, 2.0f};

// Segment widths: each label's one-line width at 12 px plus 24.
std::vector<float> segment_widths(std::span<const std::string_view> labels);
// The track's width: the segments and the 1 px gaps between them.
float segment_track_width(std::span<const float> widths);

// Draws a segmented control at the cursor over the labels; `selected` is the index of the
// current value (if any). Returns the index of an enabled segment clicked in this frame.
std::optional<std::size_t> segmented_control(const Palette& palette,
                                             std::optional<std::size_t> selected,
                                             std::span<const std::string_view> labels,
                                             std::span<const bool> disabled);

template <typename T>
struct SegmentOption {
    T value;
    std::string_view label;
};

// The control over a value: sets it in place when an enabled segment is clicked.
template <typename T, std::size_t N>
void segmented_control(const Palette& palette, T& value,
                       const std::array<SegmentOption<T>, N>& options,
                       std::span<const T> disabled_values) {
    std::array<std::string_view, N> labels{};
    std::array<bool, N> disabled{};
    std::optional<std::size_t> selected;
    for (std::size_t i = 0; i < N; ++i) {
        labels[i] = options[i].label;
        for (const T& d : disabled_values) disabled[i] = disabled[i] || d == options[i].value;
        if (options[i].value == value) selected = i;
    }
    if (const auto clicked = segmented_control(palette, selected, labels, disabled)) {
        value = options[*clicked].value;
    }
}

// Where the bar's controls stand: their left edges, from the edges of the bar's content. The
// theme control ends 154 px and the language box's area 4 px before the right edge; where the
// bar is too narrow for that, both follow the mode control at the gap that parts the IP-version
// and mode controls instead, so that no control ever covers another.
struct ToolbarLayout {
    float ip_version = 0;
    float mode = 0;
    float theme = 0;
    float language = 0;  // the 142 px area; the box itself is 132 px wide
};
ToolbarLayout toolbar_layout(const TextTable& texts, float left, float right);
// The narrowest window whose top bar holds every control of `texts` at its own place.
float toolbar_window_width(const TextTable& texts);

// The body of the language combo box: one selectable entry per language.
void language_menu(UiLanguage& selected);

// The bar's body.
void show_toolbar(IpVersion& ip_version, CalcMode& mode, bool& dark_theme, UiLanguage& language,
                  const Palette& palette);
// The same over the App, which is told of a language change (language_changed).
void show_toolbar(App& app, const Palette& palette);

}  // namespace tessar::app
