#include "views/overlap_diagram.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include <imgui.h>

#include "views/ui.hpp"
#include "views/subnet_map.hpp"

namespace tessar::app {

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
constexpr float bar_rounding = 2.0f;
constexpr float min_bar_width = 4.0f;
constexpr float label_gap = 4.0f;
constexpr float label_size = 10.0f;
constexpr float outline_width = 2.0f;
constexpr float outline_edge = 1.0f;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

std::uint64_t network_hash(const Network& net) {
    const std::uint64_t address =
        net.family == IpVersion::V4 ? net.v4_addr : mix(net.v6_addr.hi) ^ net.v6_addr.lo;
    return mix(address ^ (std::uint64_t{net.prefix} << 56) ^ (static_cast<std::uint64_t>(net.family) << 63));
}

// Network values to numbers, by open addressing. Sized once for at most `capacity` values: the
// diagram's searches then cost one probe or two per look-up instead of a walk over the list.
class NetworkSlots {
public:
    explicit NetworkSlots(std::size_t capacity)
        : mask_(std::bit_ceil(std::max<std::size_t>(capacity * 2, 16)) - 1),
          keys_(mask_ + 1),
          values_(mask_ + 1, none),
          used_(mask_ + 1, 0) {}

    // The number stored for `net`, or `none`.
    std::size_t find(const Network& net) const {
        for (std::size_t i = static_cast<std::size_t>(network_hash(net)) & mask_;; i = (i + 1) & mask_) {
            if (used_[i] == 0) return none;
            if (keys_[i] == net) return values_[i];
        }
    }

    // The number stored for `net`; `none` when it is new.
    std::size_t& operator[](const Network& net) {
        for (std::size_t i = static_cast<std::size_t>(network_hash(net)) & mask_;; i = (i + 1) & mask_) {
            if (used_[i] == 0) {
                used_[i] = 1;
                keys_[i] = net;
                return values_[i];
            }
            if (keys_[i] == net) return values_[i];
        }
    }

private:
    std::size_t mask_;
    std::vector<Network> keys_;
    std::vector<std::size_t> values_;
    std::vector<std::uint8_t> used_;
};

Network masked(const Network& net, std::uint8_t prefix) {
    return net.family == IpVersion::V4 ? Network::v4(net.v4_addr, prefix) : Network::v6(net.v6_addr, prefix);
}

struct Entry {
    std::size_t index;
    const Network* net;
    u128 size;
};

// Largest block first, then the lower address; equal networks keep their list order.
std::vector<Entry> sorted_entries(std::span<const Network* const> networks) {
    std::vector<Entry> entries;
    entries.reserve(networks.size());
    for (std::size_t i = 0; i < networks.size(); ++i) {
        entries.push_back({i, networks[i], total_addresses(*networks[i])});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.size != b.size) return a.size > b.size;
        return a.net->address_value() < b.net->address_value();
    });
    return entries;
}

// The parent of each entry (a sorted position, or `none`): the deepest earlier container, the
// nearest one between equally deep containers. The containers of a network are the networks of
// its own address masked to each shorter-or-equal prefix, so only those values are looked up; of
// several equal earlier networks the latest is both the deepest and the nearest.
std::vector<std::size_t> parents_of(std::span<const Entry> entries) {
    const std::size_t n = entries.size();
    std::array<std::array<bool, 129>, 2> present{};
    for (const Entry& e : entries) present[static_cast<std::size_t>(e.net->family)][e.net->prefix] = true;
    std::array<std::vector<std::uint8_t>, 2> prefixes;
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t p = 0; p < present[f].size(); ++p) {
            if (present[f][p]) prefixes[f].push_back(static_cast<std::uint8_t>(p));
        }
    }

    std::vector<std::size_t> parent(n, none);
    std::vector<std::size_t> depth(n, 0);
    NetworkSlots latest(n);
    for (std::size_t j = 0; j < n; ++j) {
        const Network& net = *entries[j].net;
        std::size_t best = none;
        for (const std::uint8_t p : prefixes[static_cast<std::size_t>(net.family)]) {
            if (p > net.prefix) break;
            const std::size_t k = latest.find(masked(net, p));
            if (k == none) continue;
            if (best == none || depth[k] > depth[best] || (depth[k] == depth[best] && k > best)) best = k;
        }
        parent[j] = best;
        depth[j] = best == none ? 0 : depth[best] + 1;
        latest[net] = j;
    }
    return parent;
}

// Rows in depth-first order: roots in sorted order, each followed by its children's subtrees.
std::vector<std::size_t> rows_of(std::span<const std::size_t> parent) {
    const std::size_t n = parent.size();
    std::vector<std::size_t> first_child(n, none);
    std::vector<std::size_t> last_child(n, none);
    std::vector<std::size_t> next_sibling(n, none);
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t p = parent[j];
        if (p == none) continue;
        if (first_child[p] == none) {
            first_child[p] = j;
        } else {
            next_sibling[last_child[p]] = j;
        }
        last_child[p] = j;
    }

    std::vector<std::size_t> row(n, none);
    std::size_t next_row = 0;
    for (std::size_t root = 0; root < n; ++root) {
        if (parent[root] != none) continue;
        // Pre-order walk without a stack: down to the first child, else on to the next sibling of
        // the nearest ancestor that has one. Equal networks nest as deep as they are repeated.
        std::size_t at = root;
        while (true) {
            row[at] = next_row++;
            if (first_child[at] != none) {
                at = first_child[at];
                continue;
            }
            while (at != root && next_sibling[at] == none) at = parent[at];
            if (at == root) break;
            at = next_sibling[at];
        }
    }
    return row;
}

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
    const float text_w = layout_small_text(text);
    const float mid_y = (b0.y + b1.y) * 0.5f;
    ImFont* mono = font(FontFamily::Monospace);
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

std::vector<std::uint8_t> overlap_outlines(std::span<const Network* const> networks,
                                           std::span<const OverlapRecord> records) {
    const std::size_t n = networks.size();
    std::vector<std::uint8_t> outlined(n, 0);
    if (n < 2 || records.empty()) return outlined;

    // Each distinct value of the list, with how often the list holds it.
    struct Value {
        std::size_t count = 0;
        bool marked = false;
    };
    std::vector<Value> values;
    std::vector<std::size_t> value_of(n);
    NetworkSlots slots(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t& v = slots[*networks[i]];
        if (v == none) {
            v = values.size();
            values.emplace_back();
        }
        ++values[v].count;
        value_of[i] = v;
    }

    std::size_t unmarked = values.size();
    auto mark = [&](std::size_t v) {
        if (!values[v].marked) {
            values[v].marked = true;
            --unmarked;
        }
    };
    // Records come row by row, so the first network repeats: look it up once per run.
    const Network* run_first = nullptr;
    std::size_t first_value = none;
    for (const OverlapRecord& record : records) {
        if (unmarked == 0) break;
        // Two networks of different families never nest; such a pair lies in no one family's list.
        if (record.relation == OverlapRelation::NoOverlap) continue;
        if (record.first.family != record.second.family) continue;
        if (run_first == nullptr || !(*run_first == record.first)) {
            run_first = &record.first;
            first_value = slots.find(record.first);
        }
        if (first_value == none) continue;
        if (record.first == record.second) {
            // The other network must stand at another position: the value is listed twice.
            if (values[first_value].count >= 2) mark(first_value);
            continue;
        }
        const std::size_t second_value = slots.find(record.second);
        if (second_value == none) continue;
        mark(first_value);
        mark(second_value);
    }
    for (std::size_t i = 0; i < n; ++i) outlined[i] = values[value_of[i]].marked ? 1 : 0;
    return outlined;
}

std::vector<DiagramBar> diagram_bars(std::span<const Network* const> networks, float width) {
    const std::vector<Entry> entries = sorted_entries(networks);
    const std::vector<std::size_t> parent = parents_of(entries);
    const std::vector<std::size_t> row = rows_of(parent);

    const std::size_t n = entries.size();
    std::vector<float> x(n, 0.0f);
    std::vector<float> w(n, width);
    std::vector<DiagramBar> bars(n);
    for (std::size_t j = 0; j < n; ++j) {
        if (const std::size_t p = parent[j]; p != none) {
            const double parent_size = to_double(entries[p].size);
            const u128 offset = entries[j].net->address_value() - entries[p].net->address_value();
            const auto offset_ratio = static_cast<float>(to_double(offset) / parent_size);
            const auto size_ratio = static_cast<float>(to_double(entries[j].size) / parent_size);
            x[j] = x[p] + offset_ratio * w[p];
            w[j] = std::max(size_ratio * w[p], min_bar_width);
        }
        bars[row[j]] = DiagramBar{entries[j].index, row[j], x[j], w[j], false};
    }
    return bars;
}

std::vector<DiagramBar> overlap_diagram_layout(std::span<const Network* const> networks,
                                               std::span<const OverlapRecord> records, float width) {
    std::vector<DiagramBar> bars = diagram_bars(networks, width);
    const std::vector<std::uint8_t> outlined = overlap_outlines(networks, records);
    for (DiagramBar& bar : bars) bar.overlapping = outlined[bar.index] != 0;
    return bars;
}

void overlap_diagram(const Palette& palette, std::span<const Network* const> networks,
                     std::span<const OverlapRecord> records) {
    if (networks.empty()) return;
    overlap_diagram(palette, networks, overlap_outlines(networks, records));
}

void overlap_diagram(const Palette& palette, std::span<const Network* const> networks,
                     std::span<const std::uint8_t> outlined) {
    if (networks.empty()) return;
    const float width = std::max(ImGui::GetContentRegionAvail().x, diagram_min_width);
    const std::vector<DiagramBar> bars = diagram_bars(networks, width);
    const ImVec2 c0 = ImGui::GetCursorScreenPos();
    const ImVec2 c1(c0.x + width, c0.y + static_cast<float>(bars.size()) * diagram_row_height);
    ImGui::Dummy(ImVec2(width, c1.y - c0.y));  // layout space only: the diagram senses no clicks

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(c0, c1, true);
    // Only the rows that meet the visible part of the canvas are painted.
    const float visible_top = draw->GetClipRectMin().y - c0.y;
    const float visible_bottom = draw->GetClipRectMax().y - c0.y;
    const auto first = static_cast<std::size_t>(std::max(0.0f, std::floor(visible_top / diagram_row_height)));
    const auto last = static_cast<std::size_t>(
        std::clamp(std::ceil(visible_bottom / diagram_row_height), 0.0f, static_cast<float>(bars.size())));
    for (std::size_t r = first; r < last; ++r) {
        const DiagramBar& bar = bars[r];
        const bool outline = bar.index < outlined.size() && outlined[bar.index] != 0;
        paint_bar(draw, palette, *networks[bar.index], bar, outline, c0, c1);
    }
    draw->PopClipRect();
}

}  // namespace tessar::app
