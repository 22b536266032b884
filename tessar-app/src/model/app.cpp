/*
 * Turns the mode, input mode and IP version into the fixed names that the recompute keys are built
 * from. It also changes the App state outside any single mode: the undo and redo stacks of
 * subnet-list snapshots, the emptying of error modes' keys after a language change, and the
 * Control shortcuts.
 */
#include "model/app.hpp"

#include <utility>

namespace tessar::app {

std::string_view calc_mode_name(CalcMode mode) {
    switch (mode) {
        case CalcMode::Calculator: return "Calculator";
        case CalcMode::Vlsm: return "Vlsm";
        case CalcMode::Supernet: return "Supernet";
        case CalcMode::Overlap: return "Overlap";
    }
    // An enum value outside the listed ones falls back to the first mode's name.
    return "Calculator";
}

std::string_view input_mode_name(InputMode mode) {
    switch (mode) {
        case InputMode::Prefix: return "Prefix";
        case InputMode::HostsNeeded: return "HostsNeeded";
        case InputMode::SubnetsNeeded: return "SubnetsNeeded";
    }
    return "Prefix";
}

std::string_view ip_version_name(IpVersion version) {
    return version == IpVersion::V6 ? "V6" : "V4";
}

void push_undo(App& app) {
    app.undo_stack.push_back(app.subnet_blocks);
    // The 51st snapshot pushes out the oldest one at the front, so at most undo_limit stay. A new
    // edit drops the whole redo branch.
    if (app.undo_stack.size() > undo_limit) app.undo_stack.erase(app.undo_stack.begin());
    app.redo_stack.clear();
}

void undo(App& app) {
    if (app.undo_stack.empty()) return;
    // The current list moves onto the opposite stack so that the other call can bring it back. The
    // selection is reset because its index may not exist in the restored list.
    std::vector<Network> snapshot = std::move(app.undo_stack.back());
    app.undo_stack.pop_back();
    app.redo_stack.push_back(std::move(app.subnet_blocks));
    app.subnet_blocks = std::move(snapshot);
    app.selected_block.reset();
}

void redo(App& app) {
    if (app.redo_stack.empty()) return;
    std::vector<Network> snapshot = std::move(app.redo_stack.back());
    app.redo_stack.pop_back();
    app.undo_stack.push_back(std::move(app.subnet_blocks));
    app.subnet_blocks = std::move(snapshot);
    app.selected_block.reset();
}

void language_changed(App& app) {
    // Only a mode that holds an error recomputes; the Calculator's recompute would also start a
    // new subnet list, which an error leaves empty anyway.
    if (app.calc_error) app.calc_key.clear();
    if (app.vlsm.error) app.vlsm.key.clear();
    if (app.supernet.error) app.supernet.key.clear();
    if (app.overlap.error) app.overlap.key.clear();
}

void apply_shortcuts(App& app, const ShortcutKeys& keys) {
    // With Z and Y in one frame, redo sees the snapshot that undo just pushed, so the two cancel
    // out and only the selection is lost.
    if (keys.z && !app.undo_stack.empty()) undo(app);
    if (keys.y && !app.redo_stack.empty()) redo(app);
    if (keys.digit4) app.selected_ip_version = IpVersion::V4;
    // The version is set before the mode, so the VLSM check on digit 2 sees the version chosen in
    // this same frame.
    if (keys.digit6 && app.selected_mode != CalcMode::Vlsm) app.selected_ip_version = IpVersion::V6;
    if (keys.digit1) app.selected_mode = CalcMode::Calculator;
    if (keys.digit2 && app.selected_ip_version == IpVersion::V4) app.selected_mode = CalcMode::Vlsm;
    if (keys.digit3) app.selected_mode = CalcMode::Supernet;
    if (keys.digit5) app.selected_mode = CalcMode::Overlap;
}

}  // namespace tessar::app
