/*
 * Draws the Subnet Map card: a list of networks as one horizontal strip of blocks measured against
 * a parent network, or only a count when there are more than map_strip_limit of them. The blocks
 * pass through three steps before they are painted. map_entries sorts them by address but keeps
 * their list indices, map_block_widths turns the address counts into pixel widths, and
 * map_block_spans turns those into pixel ranges clipped to the canvas. Then subnet_map_strip
 * paints and hit-tests each block. A click writes the selection straight into the caller's index,
 * while split and join are returned as a MapAction holding list indices, not strip positions.
 */
#include "views/subnet_map.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include <imgui_internal.h>

#include "model/languages.hpp"
#include "views/ui.hpp"
#include "views/click_area.hpp"

namespace tessar::app {

// These are indexed by strip position through block_fill, so neighbouring blocks on the strip get
// different fills whatever their list order.
const std::array<Rgba, 10> block_fill_colours{
    rgb(0x4e79a7), rgb(0xf28e2b), rgb(0xe15759), rgb(0x76b7b2), rgb(0x59a14f),
    rgb(0xedc948), rgb(0xb07aa1), rgb(0xff9da7), rgb(0x9c755f), rgb(0xbab0ac),
};

namespace {

constexpr float strip_height = 32.0f;
constexpr float min_canvas_width = 200.0f;
constexpr float canvas_rounding = 4.0f;
constexpr int hatch_spacing = 8;
constexpr std::uint8_t hatch_alpha = 40;
constexpr double min_raised_width = 6.0;
constexpr float min_drawn_width = 1.0f;
constexpr float selected_outline = 2.0f;
constexpr float small_text_size = 10.0f;
constexpr float tooltip_cidr_size = 12.0f;
constexpr float count_text_size = 12.0f;

// Falls back to the current font when the monospace family gives null, so measuring and drawing
// never use a null font.
ImFont* monospace_font() {
    ImFont* f = font(FontFamily::Monospace);
    return f != nullptr ? f : ImGui::GetFont();
}

// The size is 10, with no width limit and no wrap width, so the extent is that of a single line.
ImVec2 small_text_extent(std::string_view text) {
    return monospace_font()->CalcTextSizeA(small_text_size, FLT_MAX, 0.0f, text.data(),
                                           text.data() + text.size());
}

// Addresses of a network as a double. The 2^128 - 1 of an IPv6 /0 is the nearest double to it.
double address_count(const Network& net) {
    if (net.family == IpVersion::V6 && net.prefix == 0) return to_double(u128::max());
    // The count is 2^(bits − prefix). For example, an IPv4 /24 gives 2^8 = 256.
    return std::ldexp(1.0, max_prefix(net.family) - net.prefix);
}

// A block already at the longest prefix has no halves, so split is greyed out in its menu and a
// double click on it is ignored.
bool can_split(const Network& block) { return block.prefix < max_prefix(block.family); }

// A rectangle outline whose stroke lies wholly inside [min, max]; `rounding` is the outer radius.
void stroke_inside(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 colour, float rounding,
                   float thickness) {
    // Moving each edge in by half the stroke keeps the whole line inside the rectangle. For
    // example, thickness 2 moves the edges in by 1 px and turns a 4 px radius into 3.
    const float half = thickness * 0.5f;
    draw->PathRect(ImVec2(min.x + half, min.y + half), ImVec2(max.x - half, max.y - half),
                   std::max(0.0f, rounding - half));
    draw->PathStroke(colour, ImDrawFlags_Closed, thickness);
}

// Diagonal lines from the top edge to the left edge, every 8 px; past the canvas height they all
// end in the bottom-left corner.
void paint_hatch(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 colour) {
    const float w = max.x - min.x;
    const float h = max.y - min.y;
    // Step k draws from (min.x + 8k, top) to (left, min.y + 8k), with each end clamped to the
    // canvas. On a 200 × 32 canvas the loop stops when 8k reaches 232, after 29 lines.
    for (int step = 0;; ++step) {
        const float o = static_cast<float>(step * hatch_spacing);
        if (!(o < w + h)) break;
        draw->AddLine(ImVec2(std::min(min.x + o, max.x), min.y),
                      ImVec2(min.x, std::min(min.y + o, max.y)), colour, 1.0f);
    }
}

}  // namespace

float small_text_width(std::string_view text) { return small_text_extent(text).x; }

Rgba map_hatch_colour(const Palette& palette) {
    // composite_over gives the colour that this faint divider line has over the map background.
    const Rgba line{palette.divider.r, palette.divider.g, palette.divider.b, hatch_alpha};
    return composite_over(line, palette.map_background);
}

std::vector<MapEntry> map_entries(std::span<const Network> blocks) {
    std::vector<MapEntry> entries;
    entries.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) entries.push_back({i, &blocks[i]});
    // A stable sort keeps blocks with equal addresses in list order, so their strip positions, and
    // with them their fills, do not swap from frame to frame.
    std::stable_sort(entries.begin(), entries.end(), [](const MapEntry& a, const MapEntry& b) {
        return a.block->address_value() < b.block->address_value();
    });
    return entries;
}

std::vector<float> map_block_widths(const Network& parent, std::span<const MapEntry> entries,
                                    float canvas_width) {
    const double parent_size = address_count(parent);
    const double w = canvas_width;
    // Each block is given its share of the canvas, raised to 6 px, and the scale then brings the
    // total back to the canvas width. Example: a /24 parent on 100 px with blocks /25 and /30
    // gives 50 and 6 (raised from 1.56). The sum is 56, so the final widths are about 89.3 and
    // 10.7.
    auto raised = [&](const MapEntry& e) {
        return std::max(address_count(*e.block) / parent_size * w, min_raised_width);
    };
    double sum = 0.0;
    for (const MapEntry& e : entries) sum += raised(e);
    const double scale = w / sum;
    std::vector<float> widths;
    widths.reserve(entries.size());
    for (const MapEntry& e : entries) widths.push_back(static_cast<float>(raised(e) * scale));
    return widths;
}

std::vector<std::optional<BlockSpan>> map_block_spans(float canvas_left, float canvas_right,
                                                      std::span<const float> widths) {
    std::vector<std::optional<BlockSpan>> spans;
    spans.reserve(widths.size());
    float x = canvas_left;
    for (const float w : widths) {
        const BlockSpan span{std::max(canvas_left, x), std::min(canvas_right, x + w)};
        if (span.right - span.left < min_drawn_width) {
            spans.emplace_back();
        } else {
            spans.emplace_back(span);
        }
        x += w;  // a skipped block still takes its share of the strip
    }
    return spans;
}

void block_tooltip(std::string_view cidr, const Network& block, std::string_view usable_hosts_slot,
                   std::string_view usable_hosts) {
    // Only the CIDR line is monospace at 12 px; the other two lines go through plain_label.
    ImGui::PushFont(font(FontFamily::Monospace), tooltip_cidr_size);
    ImGui::TextUnformatted(cidr.data(), cidr.data() + cidr.size());
    ImGui::PopFont();
    plain_label(first_host_text(block) + " — " + last_address_text(block));
    plain_label(fill_placeholders(usable_hosts_slot, usable_hosts));
}

void block_menu(const TextTable& texts, std::string_view cidr, const Network& block,
                const MapEntry& entry, std::size_t position, std::span<const MapEntry> entries,
                std::optional<MapAction>& action) {
    if (button(texts[copy_cidr])) {
        // The std::string copy supplies the terminating null that SetClipboardText needs and a
        // string_view does not.
        ImGui::SetClipboardText(std::string(cidr).c_str());
        ImGui::CloseCurrentPopup();
    }
    ImGui::Separator();
    // Split stays in the menu but greyed out for a block that cannot be split.
    ImGui::BeginDisabled(!can_split(block));
    if (button(texts[split])) {
        action = MapAction::split(entry.index);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndDisabled();
    // A join is offered only where it would succeed; otherwise the item is absent, not disabled.
    if (position + 1 < entries.size() && are_siblings(block, *entries[position + 1].block)) {
        if (button(texts[join_with_next])) {
            action = MapAction::join(entry.index, entries[position + 1].index);
            ImGui::CloseCurrentPopup();
        }
    }
    if (position > 0 && are_siblings(*entries[position - 1].block, block)) {
        if (button(texts[join_with_previous])) {
            action = MapAction::join(entries[position - 1].index, entry.index);
            ImGui::CloseCurrentPopup();
        }
    }
}

void subnet_map_summary(const Palette& palette, std::size_t block_count, const TextTable& texts) {
    card_heading(texts[subnet_map_title], palette);
    label(fill_placeholders(texts[subnet_count], format_thousands(u128{block_count})),
          count_text_size, palette.label_text);
}

std::optional<MapAction> subnet_map_strip(const Palette& palette, const Network& parent,
                                          std::span<const Network> blocks,
                                          std::optional<std::size_t>& selection,
                                          const TextTable& texts) {
    card_heading(texts[subnet_map_title], palette);

    const float width = std::max(ImGui::GetContentRegionAvail().x, min_canvas_width);
    const ImVec2 c0 = ImGui::GetCursorScreenPos();
    const ImVec2 c1(c0.x + width, c0.y + strip_height);
    ImGui::Dummy(ImVec2(width, strip_height));  // the canvas: layout space, no interaction

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(c0, c1, true);
    draw->AddRectFilled(c0, c1, to_imgui(palette.map_background), canvas_rounding);
    paint_hatch(draw, c0, c1, to_imgui(map_hatch_colour(palette)));

    const std::vector<MapEntry> entries = map_entries(blocks);
    const std::vector<float> widths = map_block_widths(parent, entries, width);
    const std::vector<std::optional<BlockSpan>> spans = map_block_spans(c0.x, c1.x, widths);
    // Paint the outline from the selection the frame started with, so that a click in this frame
    // does not leave the strip without any outline until the next one.
    const std::optional<std::size_t> outlined = selection;
    const float top = c0.y;
    const float bottom = std::min(c1.y, top + strip_height);
    const ImU32 accent = to_imgui(palette.accent);

    std::optional<MapAction> action;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!spans[i]) continue;
        const MapEntry& entry = entries[i];
        const Network& block = *entry.block;
        const ImVec2 b0(spans[i]->left, top);
        const ImVec2 b1(spans[i]->right, bottom);

        // The fill follows the strip position i rather than the list index.
        draw->AddRectFilled(b0, b1, to_imgui(block_fill(i)));
        if (outlined == entry.index) stroke_inside(draw, b0, b1, accent, 0.0f, selected_outline);

        const std::string cidr = network_to_string(block);
        const ImVec2 extent = small_text_extent(cidr);
        // The CIDR is centred and floored to whole pixels, and it is drawn only when it fits with
        // the margin.
        if (block_label_fits(b1.x - b0.x, extent.x)) {
            const ImVec2 at(std::floor((b0.x + b1.x - extent.x) * 0.5f),
                            std::floor((top + bottom - extent.y) * 0.5f));
            draw->AddText(monospace_font(), small_text_size, at, IM_COL32_WHITE, cidr.data(),
                          cidr.data() + cidr.size());
        }

        // The list index scopes the id, so ids stay put while the list is unchanged.
        ImGui::PushID(static_cast<int>(entry.index));
        // click_area makes the block's rectangle the last item, so the hover, tooltip and
        // context-menu calls that follow all refer to this block.
        if (click_area(ImGui::GetID(cidr.c_str()), ImRect(b0, b1), cidr.c_str())) {
            selection = entry.index;
        }
        if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) &&
            can_split(block)) {
            action = MapAction::split(entry.index);
        }
        if (ImGui::BeginItemTooltip()) {
            popup_shadow();
            block_tooltip(cidr, block, texts[usable_hosts_count], usable_hosts_text(block));
            ImGui::EndTooltip();
        }
        if (ImGui::BeginPopupContextItem("block_menu")) {
            popup_shadow();
            block_menu(texts, cidr, block, entry, i, entries, action);
            ImGui::EndPopup();
        }
        ImGui::PopID();
    }

    // Round the canvas corners off in the card's colour (the clip keeps this inside the canvas),
    // then outline the canvas.
    stroke_inside(draw, ImVec2(c0.x - 4.0f, c0.y - 4.0f), ImVec2(c1.x + 4.0f, c1.y + 4.0f),
                  to_imgui(palette.card_fill), 8.0f, 4.0f);
    // The 1 px border is drawn last, so it lies over the outer edges of the blocks.
    stroke_inside(draw, c0, c1, to_imgui(palette.card_border), canvas_rounding, 1.0f);
    draw->PopClipRect();
    // This holds at most one action per frame: a later block's double click or menu choice
    // replaces an earlier one.
    return action;
}

std::optional<MapAction> subnet_map_card(const Palette& palette, const Network& parent,
                                         std::span<const Network> blocks,
                                         std::optional<std::size_t>& selection,
                                         const TextTable& texts) {
    // An empty list draws no card at all, so map_block_widths is never reached with a sum of zero.
    if (blocks.empty()) return std::nullopt;
    std::optional<MapAction> action;
    begin_card("subnet_map", palette);
    // Up to 512 blocks are drawn as a strip. Above that only the heading and the count are shown,
    // so no action can come from the card.
    if (blocks.size() <= map_strip_limit) {
        action = subnet_map_strip(palette, parent, blocks, selection, texts);
    } else {
        subnet_map_summary(palette, blocks.size(), texts);
    }
    end_card();
    return action;
}

}  // namespace tessar::app
