#include "views/overlap_panel.hpp"

#include <imgui.h>

#include "views/export_buttons.hpp"
#include "views/fields.hpp"
#include "views/header_row.hpp"
#include "views/network_list_card.hpp"
#include "views/overlap_diagram.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr float relationship_text_size = 12.0f;

constexpr std::string_view ipv4_hint = "10.0.0.0/8\n10.1.0.0/16\n192.168.1.0/24";
constexpr std::string_view ipv6_hint = "2001:db8::/32\n2001:db8:1::/48\nfd00::/8";

}  // namespace

void overlap_input_card(const Palette& palette, std::string& text, bool ipv6, const TextTable& texts) {
    network_list_card("overlap_input", palette, overlap_detection, text, ipv6 ? ipv6_hint : ipv4_hint, texts);
}

void relationships_card(const Palette& palette, std::span<const OverlapRecord> records,
                        const TextTable& texts) {
    begin_card("relationships_card", palette);
    header_row("header", texts[relationships], text_body, palette.heading_text,
               [&] { export_overlap_results(texts, records); });
    vspace(4.0f);
    // n lines make n(n - 1)/2 records: only the lines in view are laid out and written.
    ImGui::PushFont(font(FontFamily::Monospace), relationship_text_size);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(records.size()), ImGui::GetTextLineHeightWithSpacing());
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const OverlapRecord& record = records[static_cast<std::size_t>(i)];
            const Rgba colour =
                record.relation == OverlapRelation::NoOverlap ? palette.success : palette.error;
            label(relationship_line(texts, record), relationship_text_size, colour, FontFamily::Monospace);
        }
    }
    ImGui::PopFont();
    end_card();
}

void visualisation_card(const Palette& palette, std::span<const Network> valid,
                        std::span<const OverlapRecord> records, const TextTable& texts) {
    begin_card("visualisation_card", palette);
    card_heading(texts[network_visualisation], palette);

    std::vector<const Network*> all;
    all.reserve(valid.size());
    for (const Network& net : valid) all.push_back(&net);
    // One pass over the records serves both families' diagrams.
    const std::vector<std::uint8_t> outlined = overlap_outlines(all, records);

    struct FamilyList {
        std::vector<const Network*> networks;
        std::vector<std::uint8_t> outlined;
    };
    FamilyList v4;
    FamilyList v6;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        FamilyList& list = valid[i].family == IpVersion::V4 ? v4 : v6;
        list.networks.push_back(&valid[i]);
        list.outlined.push_back(outlined[i]);
    }
    if (!v4.networks.empty()) {
        overlap_diagram(palette, v4.networks, v4.outlined);
        if (!v6.networks.empty()) vspace(8.0f);
    }
    if (!v6.networks.empty()) overlap_diagram(palette, v6.networks, v6.outlined);
    end_card();
}

void show_overlap_panel(const Palette& palette, OverlapState& overlap, bool ipv6, const TextTable& texts) {
    overlap_input_card(palette, overlap.text, ipv6, texts);
    recompute_overlap(overlap, texts);
    vspace(8.0f);
    if (overlap.error) {
        calc_error_label(*overlap.error, palette);
        vspace(4.0f);
    }
    // The diagram reads the lines as they stand, so the lines that parse are drawn even while
    // another one does not.
    const std::vector<Network> valid = valid_networks(overlap.text);
    if (!overlap.results.empty()) relationships_card(palette, overlap.results, texts);
    if (valid.size() >= 2) {
        vspace(8.0f);
        visualisation_card(palette, valid, overlap.results, texts);
    }
}

}  // namespace tessar::app
