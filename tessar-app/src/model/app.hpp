// The application state: one value that holds everything the running program knows, and the
// rules that change it outside any single mode (undo and redo of the subnet list, shortcuts).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/languages.hpp"
#include "model/overlap.hpp"
#include "model/supernet.hpp"
#include "model/vlsm.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// The program's name: the window title, the named mutex and the caption of its message boxes.
inline constexpr std::string_view app_name = "Tessarine";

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

inline constexpr std::size_t undo_limit = 50;

// The model: the Calculator's fields (flat: its input, its result and the subnet list with its
// undo history), one state value for each other mode, and the choices of the top bar.
// views/frame.hpp draws it once a frame.
struct App {
    std::optional<std::size_t> selected_block;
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
    std::optional<std::string> calc_error;
    VlsmState vlsm;
    SupernetState supernet;
    OverlapState overlap;
    float last_window_height = 0.0f;  // the height the last frame asked for
    IpVersion selected_ip_version = IpVersion::V4;
    bool dark_theme = true;
    // The theme the toolkit's look was last given (update_frame gives it the chosen one); none
    // before the first frame.
    std::optional<bool> applied_theme;
    InputMode input_mode = InputMode::Prefix;
    CalcMode selected_mode = CalcMode::Calculator;
    UiLanguage selected_language = UiLanguage::English;
};

// Saves a snapshot of the subnet list before an edit (at most `undo_limit` are kept).
void push_undo(App& app);
// Both do nothing on an empty stack; both clear the selection.
void undo(App& app);
void redo(App& app);

// What a language change means for what the modes keep: each error text is built again in the
// new language (its mode's recompute key is emptied, so that the next frame computes the same
// outcome again). The results, the subnet list with its map edits and the undo history hold no
// text of the language and stay as they are.
void language_changed(App& app);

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
// Applies the keys in this order, each against the state the ones before it left: Ctrl+Z undoes
// and Ctrl+Y redoes a subnet-list edit; Ctrl+4 picks IPv4; Ctrl+6 picks IPv6 unless the mode is
// VLSM; Ctrl+1 picks the Calculator; Ctrl+2 picks VLSM while IPv4 is picked (so Ctrl+6 with Ctrl+2
// ends in IPv6 and no VLSM); Ctrl+3 picks Supernet; Ctrl+5 picks Overlap.
void apply_shortcuts(App& app, const ShortcutKeys& keys);

}  // namespace tessar::app
