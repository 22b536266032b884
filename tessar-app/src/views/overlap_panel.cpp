/*
 * Lays out the Overlap mode's panel each frame. The network list card takes the user's edits,
 * recompute_overlap rebuilds the OverlapState from the text, and then an error line, the
 * relationship of each pair and the containment diagrams are drawn from that state. The input card
 * has to run before the recompute, so that this frame's typing already shows in the outcome drawn
 * below it.
 */
#include "views/overlap_panel.hpp"

#include <imgui.h>

#include "views/clipped_rows.hpp"
#include "views/export_buttons.hpp"
#include "views/fields.hpp"
#include "views/header_row.hpp"
#include "views/network_list_card.hpp"
#include "views/overlap_diagram.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr float relationship_text_size = text_label;

constexpr std::string_view ipv4_hint = "10.0.0.0/8\n10.1.0.0/16\n192.168.1.0/24";
constexpr std::string_view ipv6_hint = "2001:db8::/32\n2001:db8:1::/48\nfd00::/8";

}  // namespace

void overlap_input_card(const Palette& palette, std::string& text, ListFieldState& list, bool ipv6,
                        const TextTable& texts) {
    network_list_card("overlap_input", palette, overlap_detection, text, list, ipv6 ? ipv6_hint : ipv4_hint, texts);
}

void relationships_card(const Palette& palette, const OverlapPairs& records, const TextTable& texts) {
    begin_card("relationships_card", palette);
    header_row("header", texts[relationships], text_body, palette.heading_text,
               [&] { export_overlap_results(texts, records); });
    vspace(4.0f);
    // Each record is made when its row comes into view.
    ImGui::PushFont(font(FontFamily::Monospace), relationship_text_size);
    // The row step is measured after the monospace font is pushed at label size, so it matches the
    // height of the lines the callback draws.
    clipped_rows(records.size(), ImGui::GetTextLineHeightWithSpacing(), [&](std::uint64_t k) {
        const OverlapRecord record = records[k];
        // Pairs with no overlap show in the success colour, and every other relation shows in the
        // error colour.
        const Rgba colour = record.relation == OverlapRelation::NoOverlap ? palette.success : palette.error;
        label(relationship_line(texts, record), relationship_text_size, colour, FontFamily::Monospace);
    });
    ImGui::PopFont();
    end_card();
}

void visualisation_card(const Palette& palette, const FamilyDiagram& v4, const FamilyDiagram& v6,
                        const TextTable& texts) {
    begin_card("visualisation_card", palette);
    card_heading(texts[network_visualisation], palette);
    if (!v4.networks.empty()) {
        overlap_diagram(palette, v4);
        // The gap is only added when both families have a diagram below this one.
        if (!v6.networks.empty()) vspace(8.0f);
    }
    if (!v6.networks.empty()) overlap_diagram(palette, v6);
    end_card();
}

void show_overlap_panel(const Palette& palette, OverlapState& overlap, bool ipv6, const TextTable& texts) {
    overlap_input_card(palette, overlap.text, overlap.list, ipv6, texts);
    recompute_overlap(overlap, texts);
    vspace(8.0f);
    if (overlap.error) {
        error_label(*overlap.error, palette);
        vspace(4.0f);
    }
    if (!overlap.pairs.empty()) relationships_card(palette, overlap.pairs, texts);
    // The lines that parse are drawn even while another one does not.
    if (overlap.v4_diagram.networks.size() + overlap.v6_diagram.networks.size() >= 2) {
        vspace(8.0f);
        visualisation_card(palette, overlap.v4_diagram, overlap.v6_diagram, texts);
    }
}

}  // namespace tessar::app
