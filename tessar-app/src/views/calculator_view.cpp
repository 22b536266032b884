/*
 * Draws the Calculator mode each frame. show_calculator lays out the input card, then lets
 * recompute_calculator turn this frame's edits into app.calc_result or app.calc_error, and only
 * then draws the result's cards from the stored result. The input fields write straight into the
 * App's text members, so the input card must run before the recompute. The subnet list is rebuilt
 * only after the enumeration card has taken this frame's split prefix text.
 */
#include "views/calculator_view.hpp"

#include <imgui.h>

#include "model/calculator.hpp"
#include "views/details_panel.hpp"
#include "views/enumeration_card.hpp"
#include "views/export_buttons.hpp"
#include "views/fields.hpp"
#include "views/subnet_map.hpp"
#include "views/subnet_table.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

void address_prefix_row(const Palette& palette, App& app, const TextTable& texts) {
    const bool v4 = app.selected_ip_version == IpVersion::V4;
    ImGui::AlignTextToFramePadding();
    label(texts[label_address], text_label, palette.label_text);
    ImGui::SameLine();
    monospace_field("##address", app.address_text, 260.0f, v4 ? "192.168.1.0" : "2001:db8::1");
    ImGui::SameLine();
    label("/", text_body, palette.label_text);
    ImGui::SameLine();
    // The field reads as active only while it holds the keyboard, so the IsItemActive check below
    // applies to this prefix field just drawn.
    monospace_field("##prefix", app.prefix_text, 40.0f, v4 ? "24" : "64", UpDownKeys::StayInField);
    // Only while the field has the keyboard: with the focus outline on it, the arrows move on.
    if (ImGui::IsItemActive()) {
        // Passing true lets a held key repeat, so holding an arrow keeps stepping the prefix, one
        // step per repeat.
        const bool up = ImGui::IsKeyPressed(ImGuiKey_UpArrow, true);
        const bool down = ImGui::IsKeyPressed(ImGuiKey_DownArrow, true);
        // The field shows the stepped text from the next frame on, as any text the program writes.
        if (up || down) step_prefix_text(app.prefix_text, app.selected_ip_version, up, down);
    }
}

void input_mode_row(const Palette& palette, App& app, const TextTable& texts) {
    ImGui::AlignTextToFramePadding();
    label(texts[label_mode], text_label, palette.label_text);
    // Each radio label carries a hidden ##mode suffix with the mode's number, so the IDs stay
    // distinct even where two texts match; a click sets app.input_mode, which the checks below
    // read in this same frame.
    auto radio = [&](InputMode mode, TextSlot slot) {
        ImGui::SameLine();
        ImGui::PushFont(font(FontFamily::Proportional), text_body);
        const std::string text = std::string(texts[slot]) + "##mode" +
                                 std::to_string(static_cast<int>(mode));
        const WidgetColours widget;
        if (ImGui::RadioButton(text.c_str(), app.input_mode == mode)) app.input_mode = mode;
        ImGui::PopFont();
    };
    radio(InputMode::Prefix, input_mode_prefix);
    radio(InputMode::HostsNeeded, input_mode_hosts_needed);
    // The count field sits right after its own radio button and appears only while that mode is
    // chosen, so the row's layout changes with the mode.
    if (app.input_mode == InputMode::HostsNeeded) {
        ImGui::SameLine();
        monospace_field("##hosts", app.hosts_text, 60.0f, "254");
    }
    radio(InputMode::SubnetsNeeded, input_mode_subnets);
    if (app.input_mode == InputMode::SubnetsNeeded) {
        ImGui::SameLine();
        monospace_field("##subnets", app.subnets_text, 60.0f, "4");
    }
}

}  // namespace

void show_calculator(App& app, const Palette& palette, const TextTable& texts) {
    input_card(palette, app, texts);
    recompute_calculator(app, texts);
    vspace(8.0f);

    // The error line is drawn first; with no result the card list stops there.
    if (app.calc_error) {
        error_label(*app.calc_error, palette);
        vspace(4.0f);
    }
    if (!app.calc_result) return;
    const CalcResult& result = *app.calc_result;
    const bool v4 = result.network.family == IpVersion::V4;

    binary_card(palette, result, texts);
    vspace(8.0f);
    details_columns(texts, palette, result, v4);
    vspace(8.0f);

    // The map is drawn only when there are blocks, and its action is applied at once, before the
    // enumeration card and the table read app.subnet_blocks and app.selected_block.
    if (!app.subnet_blocks.empty()) {
        const std::optional<MapAction> action = subnet_map_card(
            palette, result.network, app.subnet_blocks, app.selected_block, texts);
        if (action) apply_map_action(app, *action);
        vspace(8.0f);
    }

    enumeration_card(palette, result.network, app.split_prefix_text, texts);
    // Rebuilt after the enumeration card has written split_prefix_text; the table below tests the
    // rebuilt list again, since it may now be empty.
    rebuild_subnet_list(app);

    if (!app.subnet_blocks.empty()) {
        vspace(4.0f);
        subnet_table_card(palette, app.subnet_blocks, app.selected_block, v4, texts);
        vspace(4.0f);
        export_subnet_table(texts, app.subnet_blocks, v4);
    }
}

void input_card(const Palette& palette, App& app, const TextTable& texts) {
    begin_card("input_card", palette);
    address_prefix_row(palette, app, texts);
    // The mode row is IPv4 only; with IPv6 the card holds just the address and prefix row.
    if (app.selected_ip_version == IpVersion::V4) {
        vspace(4.0f);
        input_mode_row(palette, app, texts);
    }
    end_card();
}

}  // namespace tessar::app
