// The application state: one value that holds everything the running program knows.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/languages.hpp"
#include "app/theme.hpp"
#include "platform/platform.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

enum class CalcMode : std::uint8_t { Calculator = 0, Vlsm = 1, Supernet = 2, Overlap = 3 };
enum class InputMode : std::uint8_t { Prefix = 0, HostsNeeded = 1, SubnetsNeeded = 2 };

std::string_view calc_mode_name(CalcMode mode);        // "Calculator", "Vlsm", ...
std::string_view input_mode_name(InputMode mode);      // "Prefix", "HostsNeeded", ...
std::string_view ip_version_name(IpVersion version);   // "V4", "V6"

// The calculator result: the network and what the typed address itself says.
struct CalcResult {
    Network network;
    std::optional<std::string> address_class;  // IPv4 only
    std::optional<std::string> default_mask;   // IPv4 only
    std::string scope;
};

// One editable VLSM requirement, both texts as typed.
struct RequirementRow {
    std::string name_text;
    std::string hosts_text;
};

inline constexpr std::size_t undo_limit = 50;

struct App final : platform::AppInterface {
    std::optional<std::size_t> selected_block;
    std::optional<VlsmResult> vlsm_result;
    std::optional<SummaryResult> supernet_result;
    std::optional<CalcResult> calc_result;
    std::string address_text;
    std::string prefix_text = "24";
    std::string hosts_text;
    std::string subnets_text;
    std::string split_prefix_text;
    std::vector<Network> subnet_blocks;
    std::string calc_key;
    std::string blocks_key;
    std::vector<std::vector<Network>> undo_stack;  // oldest first
    std::vector<std::vector<Network>> redo_stack;  // oldest first
    std::string vlsm_address_text;
    std::string vlsm_prefix_text;
    std::vector<RequirementRow> vlsm_requirements{RequirementRow{}};
    std::string vlsm_key;
    std::string supernet_text;
    std::string supernet_key;
    std::string overlap_text;
    std::vector<OverlapRecord> overlap_results;
    std::string overlap_key;
    std::optional<std::string> calc_error;
    std::optional<std::string> vlsm_error;
    std::optional<std::string> supernet_error;
    std::optional<std::string> overlap_error;
    float last_window_height = 0.0f;
    IpVersion selected_ip_version = IpVersion::V4;
    bool dark_theme = true;
    bool theme_dirty = true;
    InputMode input_mode = InputMode::Prefix;
    CalcMode selected_mode = CalcMode::Calculator;
    UiLanguage selected_language = UiLanguage::English;

    // The start sequence: fonts and text styles, defaults, the system language, the settings
    // file, the theme. Needs the Dear ImGui context.
    static std::unique_ptr<App> create(platform::CreationContext& context);

    // The application interface.
    void update(platform::RunnerContext& runner) override;
    void on_exit() override;
};

// One frame: theme, palette, top bar, status bar, shortcuts, central panel, window height.
void update_frame(App& app, platform::RunnerContext& runner);

// The central panel's scroll area of the given height; returns the height of its whole content.
float show_central_panel(App& app, const Palette& palette, float height);
// The status bar's one label: "Ready" while a calculator result exists.
void show_status_bar(UiLanguage language, const std::optional<CalcResult>& calc_result,
                     const Palette& palette);

// Saves a snapshot of the subnet list before an edit (at most `undo_limit` are kept).
void push_undo(App& app);
// Both do nothing on an empty stack; both clear the selection.
void undo(App& app);
void redo(App& app);

// Which of the shortcut keys (with Control held) were pressed in this frame.
struct ShortcutKeys {
    bool z = false;
    bool y = false;
    bool digit1 = false;
    bool digit2 = false;
    bool digit3 = false;
    bool digit4 = false;
    bool digit5 = false;
    bool digit6 = false;
};
// The eight shortcut rows, in order, each against the state the rows before it left.
void apply_shortcuts(App& app, const ShortcutKeys& keys);
// Reads the keys from Dear ImGui's input state (repeats count as presses).
ShortcutKeys read_shortcut_keys();

// The window height wanted for a content height; `bars` is the drawable height less the
// central panel's height. At most 900, and at most `max_height` (what the work area of the
// window's monitor leaves) unless that is below the minimum of 400.
float wanted_window_height(float content_height, float bars_height,
                           float max_height = std::numeric_limits<float>::infinity());
// Whether a resize to `wanted` is due, given the current height and the previous wish.
bool window_resize_due(float wanted, float screen_height, float last_wanted);

}  // namespace tessar::app
