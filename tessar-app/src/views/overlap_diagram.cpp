#include "views/overlap_diagram.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <imgui.h>

#include "views/clipped_rows.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr float bar_rounding = 2.0f;
constexpr float min_bar_width = 4.0f;
constexpr float label_gap = 4.0f;
constexpr float outline_width = 2.0f;
constexpr float outline_edge = 1.0f;

// Fills [min, max] shrunk by `inset` on every side, if anything is left; the corners are square
// once the inset reaches the bar's rounding.
void fill_inset(ImDrawList* draw, ImVec2 min, ImVec2 max, float inset, ImU32 colour) {
    const ImVec2 a(min.x + inset, min.y + inset);
    const ImVec2 b(max.x - inset, max.y - inset);
    if (b.x > a.x && b.y > a.y) draw->AddRectFilled(a, b, colour, std::max(0.0f, bar_rounding - inset));
}

void paint_bar(ImDrawList* draw, const Palette& palette, const Network& net, const DiagramBar& bar,
               bool outline, ImVec2 c0, ImVec2 c1) {
    const float top = c0.y + static_cast<float>(bar.row) * diagram_row_height;
    const ImVec2 b0(std::max(c0.x + bar.x, c0.x), std::max(top, c0.y));
    const ImVec2 b1(std::max(b0.x, std::min(c0.x + bar.x + bar.width, c1.x)),
                    std::min(top + diagram_bar_height, c1.y));
    const ImU32 fill = to_imgui(block_fill(bar.index));
    if (outline) {
        // The outline lies inside the bar, and a 1 px edge in the card's colour runs inside the
        // outline, so that the outline shows on every fill, on the one of its own colour too.
        draw->AddRectFilled(b0, b1, to_imgui(palette.error), bar_rounding);
        fill_inset(draw, b0, b1, outline_width, to_imgui(palette.card_fill));
        fill_inset(draw, b0, b1, outline_width + outline_edge, fill);
    } else {
        draw->AddRectFilled(b0, b1, fill, bar_rounding);
    }

    const std::string text = network_to_string(net);
    const float text_w = small_text_width(text);
    const float mid_y = (b0.y + b1.y) * 0.5f;
    ImFont* mono = font(FontFamily::Monospace);
    const float label_size = text_block_label;
    if (b1.x - b0.x > text_w + label_gap) {
        const ImVec2 at(std::floor((b0.x + b1.x - text_w) * 0.5f), std::floor(mid_y - label_size * 0.5f));
        draw->AddText(mono, label_size, at, IM_COL32_WHITE, text.data(), text.data() + text.size());
    } else {
        const ImVec2 at(b1.x + label_gap, std::floor(mid_y - label_size * 0.5f));
        draw->AddText(mono, label_size, at, to_imgui(palette.value_text), text.data(),
                      text.data() + text.size());
    }
}

}  // namespace

std::vector<DiagramBar> diagram_bars(const FamilyDiagram& diagram, float width, std::size_t first,
                                     std::size_t last) {
    const DiagramTree& tree = diagram.tree;
    last = std::min(last, tree.index.size());
    std::vector<DiagramBar> bars;
    if (first >= last) return bars;
    bars.reserve(last - first);

    // The bar of a row from its parent's bar.
    auto bar_of = [&](std::size_t r, const DiagramBar* parent_bar) {
        const std::size_t index = tree.index[r];
        const bool outlined = index < diagram.outlined.size() && diagram.outlined[index] != 0;
        DiagramBar bar{index, r, 0.0f, width, outlined};
        if (parent_bar != nullptr) {
            const Network& net = diagram.networks[index];
            const Network& parent = diagram.networks[parent_bar->index];
            const double parent_size = to_double(total_addresses(parent));
            const u128 offset = net.address_value() - parent.address_value();
            const auto offset_ratio = static_cast<float>(to_double(offset) / parent_size);
            const auto size_ratio = static_cast<float>(to_double(total_addresses(net)) / parent_size);
            bar.x = parent_bar->x + offset_ratio * parent_bar->width;
            bar.width = std::max(size_ratio * parent_bar->width, min_bar_width);
        }
        return bar;
    };

    // The bars of the ancestors of the row at hand, root first. Rows go depth first, so the
    // parent of the next row is the row before it or one of its ancestors.
    std::vector<DiagramBar> chain;
    std::vector<std::size_t> above;
    for (std::size_t p = tree.parent[first]; p != diagram_root; p = tree.parent[p]) above.push_back(p);
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        chain.push_back(bar_of(*it, chain.empty() ? nullptr : &chain.back()));
    }
    for (std::size_t r = first; r < last; ++r) {
        const std::size_t p = tree.parent[r];
        while (!chain.empty() && chain.back().row != p) chain.pop_back();
        chain.push_back(bar_of(r, chain.empty() ? nullptr : &chain.back()));
        bars.push_back(chain.back());
    }
    return bars;
}

void overlap_diagram(const Palette& palette, const FamilyDiagram& diagram) {
    const std::size_t count = diagram.tree.index.size();
    if (count == 0) return;
    const float width = std::max(ImGui::GetContentRegionAvail().x, diagram_min_width);
    const ImVec2 c0 = ImGui::GetCursorScreenPos();
    const ImVec2 c1(c0.x + width, c0.y + static_cast<float>(count) * diagram_row_height);
    ImGui::Dummy(ImVec2(width, c1.y - c0.y));  // layout space only: the diagram senses no clicks

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(c0, c1, true);
    // Only the rows that meet the visible part of the canvas are worked out and painted.
    const RowWindow rows = visible_rows(draw->GetClipRectMin().y - c0.y, draw->GetClipRectMax().y - c0.y,
                                        diagram_row_height, count);
    for (const DiagramBar& bar : diagram_bars(diagram, width, rows.first, rows.last)) {
        paint_bar(draw, palette, diagram.networks[bar.index], bar, bar.overlapping, c0, c1);
    }
    draw->PopClipRect();
}

}  // namespace tessar::app
