/*
 * Draws the VLSM mode each frame. The input card edits the address, prefix and requirement rows of
 * VlsmState in place. show_vlsm_panel then recomputes from those edits and draws the error, the
 * allocations, any free blocks and the subnet map from the stored result. A row's remove click
 * only records an index, and the input card erases that row after the loop, so indices stay valid
 * while the rows are drawn.
 */
#include "views/vlsm_panel.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "model/languages.hpp"
#include "views/export_buttons.hpp"
#include "views/fields.hpp"
#include "views/header_row.hpp"
#include "views/result_tables.hpp"
#include "views/subnet_map.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr float row_text_size = text_label;
// The remove button is smaller than the theme's buttons, to sit in a row of fields.
constexpr ImVec2 remove_button_padding{4.0f, 2.0f};

}  // namespace

void parent_network_row(const Palette& palette, std::string& address_text, std::string& prefix_text,
                        const TextTable& texts) {
    // This aligns the label's baseline with the frame padding of the fields that follow on the
    // same line.
    ImGui::AlignTextToFramePadding();
    label(texts[label_parent_network], row_text_size, palette.label_text);
    ImGui::SameLine();
    monospace_field("##vlsm_address", address_text, 180.0f, "192.168.1.0");
    ImGui::SameLine();
    label("/", text_body, palette.label_text);
    ImGui::SameLine();
    monospace_field("##vlsm_prefix", prefix_text, 40.0f, "24");
}

// This measures "1." up to "n." at the row text size and keeps the widest, so twelve rows measure
// "1." through "12.". Zero rows give 0.
float requirement_number_width(std::size_t rows) {
    float widest = 0.0f;
    for (std::size_t i = 1; i <= rows; ++i) {
        widest = std::max(widest, text_width(std::to_string(i) + ".", row_text_size));
    }
    return widest;
}

void requirement_row(const Palette& palette, RequirementRow& row, std::size_t index, float number_width,
                     std::optional<std::size_t>& removal, const TextTable& texts) {
    // The ids carry the position, so the rows after a removed one take over its ids.
    const std::string number = std::to_string(index + 1);
    ImGui::AlignTextToFramePadding();
    const float row_start = ImGui::GetCursorPosX();
    label(number + ".", row_text_size, palette.label_text);
    // An absolute offset from the row's start, not the width of this row's own number, so "9." and
    // "10." rows start their name fields at the same x.
    ImGui::SameLine(row_start + number_width + ImGui::GetStyle().ItemSpacing.x);
    text_field(("##name_" + number).c_str(), row.name_text, 140.0f, texts[subnet_name], FontFamily::Proportional,
               row_text_size);
    ImGui::SameLine();
    label(texts[label_hosts], row_text_size, palette.label_text);
    ImGui::SameLine();
    monospace_field(("##hosts_" + number).c_str(), row.hosts_text, 60.0f, "50");
    // Read before SameLine, while the hosts field is still the last item, because the button's
    // centring below needs its top and height.
    const float field_top = ImGui::GetItemRectMin().y;
    const float field_height = ImGui::GetItemRectSize().y;
    ImGui::SameLine();

    ImGui::PushFont(font(FontFamily::Proportional), row_text_size);
    // Pushed before the centring, so GetFrameHeight already reports the smaller button. A 24 px
    // field and an 18 px button put the button's top 3 px below the field's, rounded to a whole
    // pixel.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, remove_button_padding);
    // The smaller button stands in the middle of the row's fields.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x,
                                     std::round(field_top + (field_height - ImGui::GetFrameHeight()) * 0.5f)));
    bool clicked = false;
    {
        // "×" is the visible text and "##remove_n" keeps the id unique per row. The scope ends
        // WidgetColours before the padding and font are popped.
        const std::string remove_id = "×##remove_" + number;
        const WidgetColours widget(true, ImGui::GetID(remove_id.c_str()));
        clicked = ImGui::Button(remove_id.c_str());
    }
    ImGui::PopStyleVar();
    ImGui::PopFont();
    // This follows the button, so the tooltip belongs to the remove button and shows while it is
    // hovered.
    if (ImGui::BeginItemTooltip()) {
        popup_shadow();
        plain_label(texts[remove]);
        ImGui::EndTooltip();
    }
    if (clicked) removal = index;
}

void vlsm_input_card(const Palette& palette, VlsmState& vlsm, const TextTable& texts) {
    begin_card("vlsm_input", palette);
    card_title(texts[vlsm_calculator], palette);
    parent_network_row(palette, vlsm.address_text, vlsm.prefix_text, texts);
    vspace(8.0f);
    card_heading(texts[TextSlot::requirements], palette);

    // Removal waits until every row is drawn, so no row is skipped or drawn twice this frame.
    std::vector<RequirementRow>& requirements = vlsm.requirements;
    std::optional<std::size_t> removal;
    const float number_width = requirement_number_width(requirements.size());
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        requirement_row(palette, requirements[i], i, number_width, removal, texts);
    }
    // Only one index is kept per frame. After the erase, later rows move up one place and take the
    // next lower numbers and ids from the next frame on.
    if (removal && *removal < requirements.size()) {
        requirements.erase(requirements.begin() + static_cast<std::ptrdiff_t>(*removal));
    }

    vspace(4.0f);
    // The new row is default-constructed and first drawn in the next frame.
    if (button(texts[add_requirement])) requirements.emplace_back();
    end_card();
}

void allocations_card(const Palette& palette, const VlsmResult& result, const TextTable& texts) {
    begin_card("vlsm_allocations", palette);
    // The export callback works from the same texts and result that the table below is drawn from.
    header_row("header", texts[allocations], text_body, palette.heading_text,
               [&] { export_vlsm_allocations(texts, result); });
    vspace(4.0f);
    allocations_table(texts, palette, result);
    end_card();
}

void free_space_card(const Palette& palette, const VlsmResult& result, const TextTable& texts) {
    begin_card("vlsm_free_space", palette);
    card_heading(texts[free_space], palette);
    // One monospace line per free block: the text slot's placeholders are filled with the network
    // string and its address count.
    for (const Network& block : result.free_blocks) {
        label(fill_placeholders(texts[free_block_addresses], network_to_string(block),
                                total_addresses_digits(block)),
              row_text_size, palette.value_text, FontFamily::Monospace);
    }
    end_card();
}

void show_vlsm_panel(const Palette& palette, VlsmState& vlsm, const TextTable& texts) {
    // The input card first: this frame's edits reach the recompute below.
    vlsm_input_card(palette, vlsm, texts);
    recompute_vlsm(vlsm, texts);
    vspace(8.0f);

    // An error is drawn even when a result exists, since both are checked separately.
    if (vlsm.error) {
        error_label(*vlsm.error, palette);
        vspace(4.0f);
    }
    // Without a result, the error alone is shown and no outcome cards follow.
    if (!vlsm.result) return;
    const VlsmResult& result = *vlsm.result;

    allocations_card(palette, result, texts);
    if (!result.free_blocks.empty()) {
        vspace(8.0f);
        free_space_card(palette, result, texts);
    }
    vspace(8.0f);
    // With no blocks to show, the map card is skipped altogether.
    if (vlsm.map_blocks.empty()) return;
    // Read-only here: the selection lives for this frame only and the edit asked for is dropped.
    std::optional<std::size_t> selection;
    (void)subnet_map_card(palette, vlsm.map_parent, vlsm.map_blocks, selection, texts);
}

}  // namespace tessar::app
