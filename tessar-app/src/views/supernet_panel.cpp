/*
 * Draws the Supernet mode: the list of networks to summarise, then either the last recompute's
 * error or a card with the summary routes, their export action and a coloured verdict.
 * show_supernet_panel calls the input card before recompute_supernet, so an edit made in this
 * frame already shows in the outcome drawn below it.
 */
#include "views/supernet_panel.hpp"

#include "views/export_buttons.hpp"
#include "views/fields.hpp"
#include "views/header_row.hpp"
#include "views/network_list_card.hpp"
#include "views/result_tables.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr float verdict_size = text_label;

// Examples shown in the empty list field, one network per line.
constexpr std::string_view ipv4_hint = "192.168.0.0/24\n192.168.1.0/24";
constexpr std::string_view ipv6_hint = "2001:db8::/32\n2001:db8:1::/48";

}  // namespace

void supernet_input_card(const Palette& palette, std::string& text, ListFieldState& list, bool ipv6,
                         const TextTable& texts) {
    network_list_card("supernet_input", palette, route_summarisation, text, list, ipv6 ? ipv6_hint : ipv4_hint,
                      texts);
}

void summary_card(const Palette& palette, const SummaryResult& result, const TextTable& texts) {
    begin_card("summary_card", palette);
    header_row("header", texts[summary_routes], text_body, palette.heading_text,
               [&] { export_summary_routes(texts, result); });
    vspace(4.0f);
    summary_routes_table(texts, palette, result);
    vspace(8.0f);
    const TextSlot verdict = summary_verdict(result);
    // Only summarised_ok is shown in the success colour; every other verdict takes the warning
    // colour.
    label(texts[verdict], verdict_size, verdict == summarised_ok ? palette.success : palette.warning);
    end_card();
}

void show_supernet_panel(const Palette& palette, SupernetState& supernet, bool ipv6, const TextTable& texts) {
    supernet_input_card(palette, supernet.text, supernet.list, ipv6, texts);
    recompute_supernet(supernet, texts);
    vspace(8.0f);
    if (supernet.error) {
        error_label(*supernet.error, palette);
        vspace(4.0f);
    }
    if (supernet.result) summary_card(palette, *supernet.result, texts);
}

}  // namespace tessar::app
