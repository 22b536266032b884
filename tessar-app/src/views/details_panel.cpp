/*
 * Builds and draws the Calculator's binary visualisation and its two detail cards.
 * network_detail_rows and mask_detail_rows turn the stored CalcResult into label and value rows,
 * which rows_card draws through detail_row, each value with its own copy menu. details_columns
 * sets the two cards side by side at equal widths. binary_card picks ipv4_binary or ipv6_binary;
 * both draw strips of 32 cells through bit_strip, with cell widths scaled to the available width.
 */
#include "views/details_panel.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "views/ui.hpp"

namespace tessar::app {

namespace {

// Appends a space and the unit to the value it was given, e.g. "254" and "hosts" give "254 hosts".
std::string with_unit(std::string value, std::string_view unit) {
    value += ' ';
    value += unit;
    return value;
}

// 2 to the given power as a decimal string, computed in 128 bits, e.g. 16 gives "65536".
std::string pow2_text(unsigned exponent) { return to_decimal_string(u128_pow2(exponent)); }

// A literal prefix before a number. (Built by appending: "x" + std::to_string(n) trips a false
// -Wrestrict warning of g++ 12.)
std::string prefixed(std::string_view prefix, unsigned number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

}  // namespace

std::vector<DetailRow> network_detail_rows(const CalcResult& result, bool ipv4, const TextTable& texts) {
    const Network& net = result.network;
    std::vector<DetailRow> rows;
    if (ipv4) {
        rows.push_back({texts[label_cidr], network_to_string(net), true});
        rows.push_back({texts[label_network], network_address_text(net), true});
        // /31 and /32 have no broadcast address: the row shows a fixed text in the proportional
        // font instead of a computed value.
        if (net.prefix == 31) {
            rows.push_back({texts[label_broadcast], std::string(texts[na_point_to_point]), false});
        } else if (net.prefix == 32) {
            rows.push_back({texts[label_broadcast], std::string(texts[na_host_route]), false});
        } else {
            // value_or("") leaves the row empty when broadcast_text gives no value.
            rows.push_back({texts[label_broadcast], broadcast_text(net).value_or(""), true});
        }
        rows.push_back({texts[label_first_host], first_host_text(net), true});
        rows.push_back({texts[label_last_host], last_host_text(net), true});
        rows.push_back({texts[label_usable_hosts], with_unit(usable_hosts_text(net), texts[unit_hosts]), false});
        rows.push_back({texts[label_total], with_unit(total_addresses_text(net), texts[unit_addresses]), false});
        rows.push_back({texts[label_decimal], std::to_string(net.v4_addr), true});
        return rows;
    }
    rows.push_back({texts[label_compressed], ipv6_compressed(net.v6_addr), true});
    rows.push_back({texts[label_expanded], ipv6_expanded(net.v6_addr), true});
    // The interface ID row appears only when the low 64 bits are non-zero; it is written as an
    // address built from zero and those low bits.
    if (net.v6_addr.lo != 0) {
        rows.push_back({texts[label_interface_id], ipv6_compressed(u128{0, net.v6_addr.lo}), true});
    }
    // From /89 on the total is written out as a number; below that it is shown as a power, e.g.
    // /64 gives "2^64".
    const std::string total =
        net.prefix >= 89 ? total_addresses_text(net) : prefixed("2^", 128u - net.prefix);
    rows.push_back({texts[label_total], with_unit(total, texts[unit_addresses]), false});
    return rows;
}

std::vector<DetailRow> mask_detail_rows(const CalcResult& result, bool ipv4, const TextTable& texts) {
    const Network& net = result.network;
    std::vector<DetailRow> rows;
    if (ipv4) {
        rows.push_back({texts[label_subnet_mask], netmask_text(net).value_or(""), true});
        rows.push_back({texts[label_wildcard], wildcard_mask_text(net).value_or(""), true});
        rows.push_back({texts[label_hex_mask], netmask_hex_text(net), true});
        rows.push_back({texts[label_mask_bits], std::to_string(net.prefix), false});
        // Host bits are what the prefix leaves of 32, e.g. /24 gives 8.
        rows.push_back({texts[label_host_bits], std::to_string(32 - net.prefix), false});
        rows.push_back({texts[label_scope], result.scope, false});
        // The class and default mask rows appear only when the result carries them.
        if (result.address_class) rows.push_back({texts[label_class], *result.address_class, false});
        if (result.default_mask) rows.push_back({texts[label_default_mask], *result.default_mask, true});
        return rows;
    }
    rows.push_back({texts[label_prefix], prefixed("/", net.prefix), false});
    rows.push_back({texts[label_host_bits], std::to_string(128 - net.prefix), false});
    rows.push_back({texts[label_scope], result.scope, false});
    // The /48 and /64 subnet counts appear only for prefixes no longer than those, e.g. /40 gives
    // 2^8 = 256 and 2^24 = 16777216.
    if (net.prefix <= 48) {
        rows.push_back({texts[label_subnets_48], net.prefix == 48 ? "1" : pow2_text(48u - net.prefix), false});
    }
    if (net.prefix <= 64) {
        rows.push_back({texts[label_subnets_64], net.prefix == 64 ? "1" : pow2_text(64u - net.prefix), false});
    }
    return rows;
}

// Fits 32 cells into the width less 28 px, clamped to 14 to 28 px, e.g. 700 px gives (700 - 28) /
// 32 = 21 px.
float ipv4_cell_width(float available) { return std::clamp((available - 28.0f) / 32.0f, 14.0f, 28.0f); }
// The same for IPv6, with 20 px kept aside and cells of 10 to 20 px, e.g. 500 px gives (500 - 20)
// / 32 = 15 px.
float ipv6_cell_width(float available) { return std::clamp((available - 20.0f) / 32.0f, 10.0f, 20.0f); }
// Bit i's left edge is i cells plus 4 px for each whole octet before it, e.g. 21 px cells and bit
// 24 give 504 + 12 = 516.
float ipv4_bit_offset(float cell, int bit) {
    return cell * static_cast<float>(bit) + 4.0f * static_cast<float>(bit / 8);
}

void detail_row(std::string_view label_text, const Palette& palette, bool monospace,
                std::string_view value, const TextTable& texts) {
    // The label's text scopes the IDs, so each row's copy menu gets its own ID; two rows with the
    // same label would share one.
    ImGui::PushID(label_text.data(), label_text.data() + label_text.size());
    label(label_text, text_label, palette.label_text);
    ImGui::SameLine();
    label(value, text_body, palette.value_text, monospace ? FontFamily::Monospace : FontFamily::Proportional);
    copy_menu("row_copy_menu", texts[copy], value);
    ImGui::PopID();
}

namespace {

// The 0 and 1 in the IPv6 cells, 10 to 20 px wide: below the smallest text style.
constexpr float ipv6_digit_size = 9.0f;

// The look of a strip of bit cells.
struct StripStyle {
    float cell;        // a cell's width
    float height;      // the strip's height
    int group;         // cells between two separators (8 for IPv4, 16 for IPv6)
    float digit_size;  // the text size of the 0 and 1 in the cells
    bool digits;       // whether the cells show their 0 or 1
};

// One strip of 32 bit cells at the cursor: `bits` (most significant first) are the address bits
// from bit number `first_bit` on; the cells of bits below `prefix` take the prefix colour.
void bit_strip(const Palette& palette, const StripStyle& s, const std::array<bool, 32>& bits,
               int first_bit, int prefix) {
    // Group 8 gives 3 separators and group 16 gives 1; each adds 4 px to the strip's width.
    const int separators = 32 / s.group - 1;
    const float width = 32.0f * s.cell + 4.0f * static_cast<float>(separators);
    // The Dummy reserves the strip in the layout; the cells are then drawn by hand from its
    // top-left corner.
    ImGui::Dummy(ImVec2(width, s.height));
    const ImVec2 origin = ImGui::GetItemRectMin();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImFont* mono = font(FontFamily::Monospace);
    for (int i = 0; i < 32; ++i) {
        const float x = origin.x + s.cell * static_cast<float>(i) + 4.0f * static_cast<float>(i / s.group);
        // At each group start a 2 px divider fills the middle of the 4 px gap, from 1 to 3 px past
        // the previous cell's right edge.
        if (i > 0 && i % s.group == 0) {
            const float previous_right = x - 4.0f;
            draw->AddRectFilled(ImVec2(previous_right + 1.0f, origin.y),
                                ImVec2(previous_right + 3.0f, origin.y + s.height), to_imgui(palette.divider));
        }
        // first_bit places the strip within the address, so in the strip starting at bit 32 cell i
        // is a prefix bit when 32 + i is below the prefix.
        const bool prefix_bit = first_bit + i < prefix;
        const ImVec2 min(x, origin.y);
        const ImVec2 max(x + s.cell, origin.y + s.height);
        draw->AddRectFilled(min, max, to_imgui(prefix_bit ? palette.prefix_part : palette.host_part));
        draw->AddRect(ImVec2(min.x + 0.25f, min.y + 0.25f), ImVec2(max.x - 0.25f, max.y - 0.25f),
                      to_imgui(palette.card_border), 0.0f, 0, 0.5f);
        if (s.digits) {
            // Each digit is centred in its cell, in a colour set apart from the prefix or host
            // fill beneath it.
            const char* digit = bits[static_cast<std::size_t>(i)] ? "1" : "0";
            const ImVec2 size = text_size(digit, s.digit_size, FontFamily::Monospace);
            draw->AddText(mono, s.digit_size,
                          ImVec2(min.x + (s.cell - size.x) * 0.5f, min.y + (s.height - size.y) * 0.5f),
                          to_imgui(prefix_bit ? palette.on_accent_text : palette.alt_text), digit, digit + 1);
        }
    }
}

std::array<bool, 32> bits_of(std::uint32_t word) {
    std::array<bool, 32> bits{};
    // bits[0] holds the word's most significant bit, e.g. 0x80000000 sets only bits[0].
    for (std::size_t i = 0; i < 32; ++i) bits[i] = ((word >> (31 - i)) & 1u) != 0;
    return bits;
}

void ipv4_binary(const Palette& palette, const Network& net, const TextTable& texts, float available) {
    const float cell = ipv4_cell_width(available);
    // IPv4 uses one 24 px strip, with separators every 8 bits and the digits always shown.
    bit_strip(palette, {cell, 24.0f, 8, text_small, true}, bits_of(net.v4_addr), 0, net.prefix);

    // The prefix bar under the cells.
    const float width = 32.0f * cell + 12.0f;
    // The bar is as wide as the strip above: 32 cells plus three 4 px separators.
    ImGui::Dummy(ImVec2(width, 6.0f));
    // The bar is split only for prefixes 1 to 31; at /0 and /32 the reserved space stays blank.
    if (net.prefix >= 1 && net.prefix <= 31) {
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        // The split sits at the left edge of the first host bit, e.g. /24 with 21 px cells puts it
        // 516 px in.
        const float b = min.x + ipv4_bit_offset(cell, net.prefix);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddRectFilled(min, ImVec2(b, max.y), to_imgui(palette.prefix_part));
        draw->AddRectFilled(ImVec2(b, min.y), max, to_imgui(palette.host_part));
    }

    vspace(2.0f);
    // The octets in decimal, each copyable.
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            ImGui::SameLine();
            label(".", text_label, palette.label_text, FontFamily::Monospace);
            ImGui::SameLine();
        }
        const std::string text = std::to_string((net.v4_addr >> (24 - 8 * octet)) & 0xFFu);
        ImGui::PushID(octet);
        label(text, text_label, palette.value_text, FontFamily::Monospace);
        copy_menu("octet_copy_menu", texts[copy], text);
        ImGui::PopID();
    }
}

void ipv6_binary(const Palette& palette, const Network& net, const TextTable& texts, float available) {
    const float cell = ipv6_cell_width(available);
    const std::array<std::uint16_t, 8> groups = ipv6_groups(net.v6_addr);
    for (int strip = 0; strip < 4; ++strip) {
        // Strip k packs groups 2k and 2k + 1 into one 32-bit word, the high group first, and
        // covers address bits 32k to 32k + 31.
        const auto hi = groups[static_cast<std::size_t>(2 * strip)];
        const auto lo = groups[static_cast<std::size_t>(2 * strip + 1)];
        const std::uint32_t word = (std::uint32_t{hi} << 16) | lo;
        // Digits show only when cells are at least 12 px wide; narrower cells show their colour
        // alone.
        bit_strip(palette, {cell, 20.0f, 16, ipv6_digit_size, cell >= 12.0f}, bits_of(word), 32 * strip, net.prefix);

        const std::string text = to_hex_string(hi, false, 4) + ":" + to_hex_string(lo, false, 4);
        ImGui::PushID(strip);
        label(text, text_small, palette.value_text, FontFamily::Monospace);
        copy_menu("group_copy_menu", texts[copy], text);
        ImGui::PopID();
        vspace(2.0f);
    }
    // The caption names how many bits belong to the prefix and how many to the interface ID, e.g.
    // /48 gives 48 and 80.
    const std::string caption = "[===" + fill_placeholders(texts[prefix_bits], std::to_string(net.prefix)) +
                                "===][---" +
                                fill_placeholders(texts[interface_id_bits], std::to_string(128 - net.prefix)) +
                                "---]";
    label(caption, text_tiny, palette.label_text);
}

void rows_card(const char* id, std::string_view heading, const std::vector<DetailRow>& rows,
               const Palette& palette, const TextTable& texts, float width) {
    begin_card(id, palette, width);
    card_title(heading, palette);
    for (const DetailRow& row : rows) detail_row(row.label, palette, row.monospace, row.value, texts);
    end_card();
}

}  // namespace

void binary_card(const Palette& palette, const CalcResult& result, const TextTable& texts) {
    begin_card("binary_card", palette);
    card_title(texts[binary_visualisation], palette);
    const float available = ImGui::GetContentRegionAvail().x;
    if (result.network.family == IpVersion::V4) {
        ipv4_binary(palette, result.network, texts, available);
    } else {
        ipv6_binary(palette, result.network, texts, available);
    }
    end_card();
}

void details_columns(const TextTable& texts, const Palette& palette, const CalcResult& result, bool ipv4) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Each card takes half of what is left after one item spacing, floored to a whole pixel, so
    // both cards and the gap fit on one row.
    const float column = std::floor((ImGui::GetContentRegionAvail().x - spacing) * 0.5f);
    rows_card("network_details", texts[ipv4 ? network_details : address_details],
              network_detail_rows(result, ipv4, texts), palette, texts, column);
    ImGui::SameLine();
    rows_card("mask_details", texts[ipv4 ? mask_details : prefix_details],
              mask_detail_rows(result, ipv4, texts), palette, texts, column);
}

}  // namespace tessar::app
