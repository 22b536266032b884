// The frame: the whole window drawn from the App once a frame, in this order:
//
//   1. the toolkit's look in the first frame, and this frame's palette;
//   2. the top bar (IP version, mode, theme, language); a theme chosen there gives the toolkit
//      its look at once, the palette follows in the next frame;
//   3. the status bar, from the calculator result as it stands before this frame's recompute;
//   4. the keyboard shortcuts, applied before any field of the central panel runs;
//   5. the central panel: the selected mode's cards, each mode recomputing right after its input
//      card so that this frame's edits show in this frame;
//   6. the window height fitted to the content laid out.
#pragma once

#include <limits>

#include <optional>

#include "model/app.hpp"
#include "platform/runner.hpp"
#include "views/theme.hpp"

namespace tessar::app {

// One frame: the steps above.
void update_frame(App& app, platform::RunnerContext& runner);

// The central panel's scroll area of the given height; returns the height of its whole content.
float show_central_panel(App& app, const Palette& palette, float height);
// The selected mode's cards.
void show_mode_view(App& app, const Palette& palette, const TextTable& texts);
// The status bar's one label: "Ready" while a calculator result exists.
void show_status_bar(UiLanguage language, const std::optional<CalcResult>& calc_result,
                     const Palette& palette);

// Reads the shortcut keys from Dear ImGui's input state (repeats count as presses).
ShortcutKeys read_shortcut_keys();

// The window height wanted for a content height; `bars` is the drawable height less the
// central panel's height.
float wanted_window_height(float content_height, float bars_height,
                           float max_height = std::numeric_limits<float>::infinity());
// Whether a resize to `wanted` is due, given the current height and the previous wish.
bool window_resize_due(float wanted, float screen_height, float last_wanted);

}  // namespace tessar::app
