/*
 * Tests the Overlap mode from its text helpers through the bar layout to the drawn window. The
 * model checks build relationship sentences from records, filter the lines that parse, and drive
 * recompute_overlap, which reruns only when the text differs from its stored key. The layout
 * checks turn a network list into a FamilyDiagram through diagram_of. They then compare the bars
 * that diagram_bars gives with fixed expected numbers, with a search over every earlier entry, and
 * with build_family_diagrams on mixed lists. The UI checks start the app through UiDriver, type
 * into the networks field, and read back the text runs, their colours and painted pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui_internal.h>

#include "model/languages.hpp"
#include "support/ui_driver.hpp"
#include "test_networks.hpp"
#include "model/overlap.hpp"
#include "views/overlap_diagram.hpp"
#include "views/overlap_panel.hpp"
#include "views/subnet_map.hpp"

namespace tessar::app {
namespace {

using test::net;
using test::nets;

// The English table, so expected sentences can be written as literal English strings.
const TextTable& english() { return text_table(UiLanguage::English); }

// The container is always named first, so a ContainedBy record prints the same sentence as the
// matching Contains one. Identical records print both networks in their short form:
// 2001:0db8:0:0::/32 comes out as 2001:db8::/32.
TEST(RelationText, ContainingNetworkFirst) {
    const struct {
        std::string_view first, second;
        OverlapRelation relation;
        std::string_view sentence;
    } cases[] = {
        {"10.0.0.0/8", "2001:db8::/32", OverlapRelation::NoOverlap,
         "10.0.0.0/8 and 2001:db8::/32 — no overlap"},
        {"10.0.0.0/8", "10.1.0.0/16", OverlapRelation::Contains, "10.0.0.0/8 CONTAINS 10.1.0.0/16"},
        {"10.1.0.0/16", "10.0.0.0/8", OverlapRelation::ContainedBy, "10.0.0.0/8 CONTAINS 10.1.0.0/16"},
        {"2001:0db8:0:0::/32", "2001:db8::/32", OverlapRelation::Identical,
         "2001:db8::/32 and 2001:db8::/32 are IDENTICAL"},
    };
    for (const auto& c : cases) {
        // The relation is given, not computed, so the sentence depends only on the record's
        // fields.
        const OverlapRecord record{net(c.first), net(c.second), c.relation};
        EXPECT_EQ(relation_text(english(), record), c.sentence);
        // relationship_line prefixes ✅ only for NoOverlap and ⚠ for every other relation.
        const std::string mark = c.relation == OverlapRelation::NoOverlap ? "✅ " : "⚠ ";
        EXPECT_EQ(relationship_line(english(), record), mark + std::string(c.sentence));
    }
    // The sentences follow the table they are given.
    const OverlapRecord contained{net("10.1.0.0/16"), net("10.0.0.0/8"), OverlapRelation::ContainedBy};
    // The German result is built from the German template with the container first, so the check
    // does not depend on the German wording itself.
    const TextTable& german = text_table(UiLanguage::German);
    EXPECT_EQ(relation_text(german, contained),
              fill_placeholders(german[relation_contains], "10.0.0.0/8", "10.1.0.0/16"));
}

// Blank lines, a padded "bad" and a /33 are all dropped, a CRLF ending still parses, and the kept
// networks stay in input order.
TEST(ValidNetworks, EveryLineThatParsesInLineOrder) {
    EXPECT_EQ(valid_networks("10.0.0.0/8\r\n bad \n\n2001:db8::/32\n10.0.0.0/33\n10.1.0.0/16"),
              nets({"10.0.0.0/8", "2001:db8::/32", "10.1.0.0/16"}));
    EXPECT_TRUE(valid_networks("").empty());
}

// Each case starts from stale pairs, error and key, so every field must be replaced. Fewer than
// two lines gives no records and no error, even when that line is bad. Any bad line gives an error
// naming the first one, and no records. Three networks give their pairs in the order (0,1), (0,2),
// (1,2).
TEST(RecomputeOverlap, RecordsOrErrorFromTwoLinesOrMore) {
    const struct {
        std::string_view text;
        std::vector<std::string> lines;    // relationship lines of the records
        std::optional<std::string> error;  // English
    } cases[] = {
        {"", {}, std::nullopt},
        {"10.0.0.0/8", {}, std::nullopt},
        // One line is not examined at all, so a bad one says nothing either.
        {"bad\n\n", {}, std::nullopt},
        {"10.0.0.0/8\n10.1.0.0/16", {"⚠ 10.0.0.0/8 CONTAINS 10.1.0.0/16"}, std::nullopt},
        {"10.1.0.0/16\r\n\r\n  10.0.0.0/8 ", {"⚠ 10.0.0.0/8 CONTAINS 10.1.0.0/16"}, std::nullopt},
        {"10.0.0.0/8\n10.0.0.0/8", {"⚠ 10.0.0.0/8 and 10.0.0.0/8 are IDENTICAL"}, std::nullopt},
        {"10.0.0.0/8\n2001:db8::/32", {"✅ 10.0.0.0/8 and 2001:db8::/32 — no overlap"}, std::nullopt},
        {"10.0.0.0/8\n10.1.0.0/16\n192.168.1.0/24",
         {"⚠ 10.0.0.0/8 CONTAINS 10.1.0.0/16", "✅ 10.0.0.0/8 and 192.168.1.0/24 — no overlap",
          "✅ 10.1.0.0/16 and 192.168.1.0/24 — no overlap"},
         std::nullopt},
        {"10.0.0.0/8\nbad\n10.1.0.0/16\nworse",
         {},
         "Invalid network 'bad': IPv4: too few octets (expected 4)"},
    };
    for (const auto& c : cases) {
        OverlapState overlap;
        overlap.text = std::string(c.text);
        overlap.pairs = OverlapPairs(nets({"1.0.0.0/8", "2.0.0.0/8"}));  // left from an earlier text
        overlap.error = "earlier error";
        overlap.key = "earlier text";
        // The text differs from the stale key "earlier text", so the call must report that it
        // recomputed.
        EXPECT_TRUE(recompute_overlap(overlap, english()));
        EXPECT_EQ(overlap.key, c.text) << "stored even when nothing is analysed";
        EXPECT_EQ(overlap.error, c.error) << c.text;
        std::vector<std::string> lines;
        // Pairs are indexed by a 64-bit count, since n networks give n(n-1)/2 records.
        for (std::uint64_t k = 0; k < overlap.pairs.size(); ++k) {
            lines.push_back(relationship_line(english(), overlap.pairs[k]));
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// The second call sees the same text, returns false and keeps the English error even though the
// French table is passed. A change of table alone does not rerun the analysis.
TEST(RecomputeOverlap, RunsOnlyWhenTheTextDiffersFromTheKey) {
    OverlapState overlap;
    overlap.text = "10.0.0.0/8\nbad";
    ASSERT_TRUE(recompute_overlap(overlap, english()));
    ASSERT_TRUE(overlap.error.has_value());
    EXPECT_FALSE(recompute_overlap(overlap, text_table(UiLanguage::French)));
    EXPECT_EQ(overlap.error, "Invalid network 'bad': IPv4: too few octets (expected 4)");
}

// --- the diagram's layout ---------------------------------------------------------------------

struct Bar {
    // Position in the input list, not the row; the row is the Bar's place in the vector.
    std::size_t index;
    float x;
    float width;
    bool overlapping;
    friend bool operator==(const Bar&, const Bar&) = default;
};
// Lets gtest print a Bar when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Bar& b) {
    return os << "{" << b.index << ", x " << b.x << ", w " << b.width
              << (b.overlapping ? ", outlined}" : "}");
}

// The diagram of a list, outlined as the Overlap mode outlines it once its records are stored
// (or without outlines).
FamilyDiagram diagram_of(const std::vector<Network>& list, bool with_records) {
    // Without records the outline vector is left empty; with records, overlapping_networks gives
    // one flag per network.
    return FamilyDiagram{list, with_records ? overlapping_networks(list) : std::vector<std::uint8_t>{},
                         diagram_tree(list)};
}

// The bars from the top row down.
std::vector<Bar> layout(const std::vector<Network>& list, bool with_records, float w) {
    // Each bar's row must equal its position, so rows run from 0 without gaps and in order.
    const std::vector<DiagramBar> bars = diagram_bars(diagram_of(list, with_records), w);
    std::vector<Bar> out;
    for (std::size_t r = 0; r < bars.size(); ++r) {
        EXPECT_EQ(bars[r].row, r);
        out.push_back({bars[r].index, bars[r].x, bars[r].width, bars[r].overlapping});
    }
    return out;
}

TEST(OverlapDiagramLayout, FiveNetworksOn600Pixels) {
    const std::vector<Network> list =
        nets({"10.0.0.0/8", "192.168.1.0/24", "10.1.0.0/16", "10.1.2.0/24", "10.0.0.0/8"});
    // The second 10.0.0.0/8 nests under the first; 10.1.0.0/16 under the second, its 2.34375 px
    // raised to 4; 10.1.2.0/24 at 1/128 of that raised width.
    const std::vector<Bar> expected{
        {0, 0.0f, 600.0f, true}, {4, 0.0f, 600.0f, true},  {2, 2.34375f, 4.0f, true},
        {3, 2.375f, 4.0f, true}, {1, 0.0f, 600.0f, false},
    };
    EXPECT_EQ(layout(list, true, 600.0f), expected);

    // Without records (a line of the input does not parse) nothing is outlined.
    std::vector<Bar> plain = expected;
    for (Bar& b : plain) b.overlapping = false;
    EXPECT_EQ(layout(list, false, 600.0f), plain);

    // The fill block_fill gives each bar's list index, taken in row order. Index 4 in row 1 is
    // expected to be 0x59a14f, and the UI test below expects the same colours row by row.
    const Rgba fills[] = {rgb(0x4e79a7), rgb(0x59a14f), rgb(0xe15759), rgb(0x76b7b2), rgb(0xf28e2b)};
    for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(block_fill(expected[r].index), fills[r]);
}

TEST(OverlapDiagramLayout, RowsAreDepthFirstUnderTheDeepestContainer) {
    const struct {
        std::vector<Network> list;
        std::vector<std::size_t> row_order;  // list indices from the top row
    } cases[] = {
        {nets({"192.168.1.0/24"}), {0}},
        // 10.0.5.0/24 goes under 10.0.0.0/16, not under the /8, and the other /16 follows the
        // first one's subtree.
        {nets({"10.1.0.0/16", "10.0.0.0/8", "10.0.5.0/24", "10.0.0.0/16"}), {1, 3, 2, 0}},
        // Larger blocks first, then lower addresses, equal ones in list order; ::/96 spans the
        // same numbers as 0.0.0.0/0, but only the IPv4 network holds 10.0.0.0/24.
        {nets({"2001:db8::/32", "10.0.0.0/24", "::/96", "0.0.0.0/0"}), {0, 2, 3, 1}},
        // Equal networks chain down in input order.
        {nets({"10.0.0.0/24", "10.0.0.0/24", "10.0.0.0/24"}), {0, 1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> order;
        // Without records, so only the row order is compared.
        for (const Bar& b : layout(c.list, false, 600.0f)) order.push_back(b.index);
        EXPECT_EQ(order, c.row_order);
    }
}

TEST(OverlapDiagramLayout, ContainedBarsAtTheirShareOfTheParent) {
    const struct {
        std::vector<Network> list;
        float width;
        std::vector<Bar> bars;
    } cases[] = {
        // A /32 inside a /8: 4 px at its place.
        {nets({"10.0.0.0/8", "10.128.0.1/32"}),
         800.0f,
         {{0, 0.0f, 800.0f, false}, {1, 400.0f + 800.0f / 16777216.0f, 4.0f, false}}},
        {nets({"10.0.0.0/8", "10.192.0.0/10"}),
         400.0f,
         {{0, 0.0f, 400.0f, false}, {1, 300.0f, 100.0f, false}}},
        // ::/0 counts 2^128 - 1 addresses, the nearest double being 2^128.
        {nets({"::/0", "8000::/1"}), 600.0f, {{0, 0.0f, 600.0f, false}, {1, 300.0f, 300.0f, false}}},
        // Equal networks: the same place and width on successive rows.
        {nets({"10.0.0.0/24", "10.0.0.0/24"}), 300.0f, {{0, 0.0f, 300.0f, false}, {1, 0.0f, 300.0f, false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(layout(c.list, false, c.width), c.bars);
}

// The rules as they read, with every earlier entry searched, against the diagram's own searches.
std::vector<Bar> reference_layout(const std::vector<Network>& list, const std::vector<OverlapRecord>& records,
                                  float w) {
    const std::size_t n = list.size();
    // Stable sort by size descending, then address ascending, so equal networks keep their list
    // order.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    auto size = [&](std::size_t i) { return total_addresses(list[i]); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        if (size(x) != size(y)) return size(x) > size(y);
        return list[x].address_value() < list[y].address_value();
    });
    // n marks "no parent", since no real position reaches it.
    const std::size_t none = n;
    std::vector<std::size_t> parent(n, none), depth(n, 0);
    // parent and depth index sorted positions, not list indices.
    for (std::size_t j = 0; j < n; ++j) {
        // Runs k from j-1 down to 0, and not at all for j = 0, without unsigned wraparound.
        for (std::size_t k = j; k-- > 0;) {
            if (!network_contains(list[order[k]], list[order[j]])) continue;
            // The first container found is the nearest earlier one. Only a strictly deeper one
            // replaces it, so among equally deep containers the latest in sorted order wins.
            if (parent[j] == none || depth[k] > depth[parent[j]]) parent[j] = k;
        }
        if (parent[j] != none) depth[j] = depth[parent[j]] + 1;
    }
    std::vector<Bar> rows;
    std::vector<float> x(n, 0.0f), width(n, w);
    // A parent always sorts before its child, so x[p] and width[p] are final by the time the child
    // reads them.
    for (std::size_t j = 0; j < n; ++j) {
        if (parent[j] == none) continue;
        const std::size_t p = parent[j];
        const double parent_size = to_double(size(order[p]));
        const u128 offset = list[order[j]].address_value() - list[order[p]].address_value();
        // The share is computed in double and narrowed to float before scaling the parent's width,
        // matching the fixed expected values.
        x[j] = x[p] + static_cast<float>(to_double(offset) / parent_size) * width[p];
        width[j] = std::max(static_cast<float>(to_double(size(order[j])) / parent_size) * width[p], 4.0f);
    }
    // A bar is outlined when some record other than NoOverlap pairs its network with another list
    // entry, in either order. Records are matched by value, so duplicates outline one another.
    auto outlined = [&](std::size_t i) {
        for (std::size_t m = 0; m < n; ++m) {
            if (m == i) continue;
            for (const OverlapRecord& r : records) {
                if (r.relation == OverlapRelation::NoOverlap) continue;
                const bool pair = (r.first == list[i] && r.second == list[m]) ||
                                  (r.first == list[m] && r.second == list[i]);
                if (pair) return true;
            }
        }
        return false;
    };
    // Pre-order walk: the row first, then its children in sorted order. A child always follows its
    // parent, so the scan starts after j.
    auto visit = [&](auto&& self, std::size_t j) -> void {
        rows.push_back({order[j], x[j], width[j], outlined(order[j])});
        for (std::size_t c = j + 1; c < n; ++c) {
            if (parent[c] == j) self(self, c);
        }
    };
    // Roots are visited in sorted order, each followed by its whole subtree.
    for (std::size_t j = 0; j < n; ++j) {
        if (parent[j] == none) visit(visit, j);
    }
    return rows;
}

// IPv4 prefixes are the even values 0 to 22 and IPv6 prefixes multiples of 8 up to 88. Addresses
// keep only the top and bottom nibbles, so few distinct addresses exist.
TEST(OverlapDiagramLayout, SameAsSearchingEveryEarlierEntry) {
    // Few distinct addresses and many prefixes, so networks nest deeply and repeat.
    std::mt19937 random(7);
    for (const IpVersion family : {IpVersion::V4, IpVersion::V6}) {
        for (int round = 0; round < 4; ++round) {
            std::vector<Network> list;
            for (int i = 0; i < 120; ++i) {
                const auto prefix =
                    static_cast<unsigned>(random() % 12) * (family == IpVersion::V4 ? 2u : 8u);
                const std::uint32_t bits = random() & 0xF000000Fu;
                list.push_back(family == IpVersion::V4
                                   ? Network::v4(bits, prefix)
                                   : Network::v6(u128{std::uint64_t{bits} << 32, bits}, prefix));
            }
            // A few networks whose middle bits the others never set, so that some bars stay
            // without an outline (unless a short prefix holds them).
            for (std::uint32_t k = 1; k <= 5; ++k) {
                // 0x00350000 × k sets middle bits that the masked addresses never set.
                list.push_back(family == IpVersion::V4 ? Network::v4(0x00350000u * k, 24)
                                                       : Network::v6(u128{std::uint64_t{k} << 40, 0}, 96));
            }
            // The records come from find_overlaps, the same search the diagram's outlines rest on.
            EXPECT_EQ(layout(list, true, 640.0f), reference_layout(list, find_overlaps(list), 640.0f));
            // A part of the rows (those in view) as they stand in the whole.
            const std::vector<DiagramBar> all = diagram_bars(diagram_of(list, true), 640.0f);
            // Rows 47 up to 90, so 43 of the 125 bars, must match the same rows of the full
            // layout.
            const std::vector<DiagramBar> part = diagram_bars(diagram_of(list, true), 640.0f, 47, 90);
            ASSERT_EQ(part.size(), 43u);
            for (std::size_t r = 0; r < part.size(); ++r) {
                EXPECT_EQ(part[r].row, all[47 + r].row);
                EXPECT_EQ(part[r].x, all[47 + r].x);
                EXPECT_EQ(part[r].width, all[47 + r].width);
            }
        }
    }
}

// Sizes 0 and 1 exercise empty and single diagrams. Reusing buffers and diagrams across calls
// shows nothing from an earlier list is left behind.
TEST(OverlapDiagramLayout, BothFamiliesOfMixedLists) {
    // Mixed lists, one after the other into the same diagrams and buffers (as the recompute
    // keeps them): each family's diagram as built from its own list alone.
    std::mt19937 random(8);
    DiagramBuffers buffers;
    FamilyDiagram v4;
    FamilyDiagram v6;
    for (const std::size_t n : {40u, 7u, 0u, 300u, 1u}) {
        std::vector<Network> list;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t bits = random() & 0xF000F00Fu;
            const auto prefix = static_cast<unsigned>(random() % 9) * 4u;
            // About one network in three is IPv6, with the masked bits in its upper half.
            list.push_back(random() % 3 == 0 ? Network::v6(u128{std::uint64_t{bits} << 32, 0}, prefix)
                                             : Network::v4(bits, prefix));
        }
        for (const bool outlines : {true, false}) {
            build_family_diagrams(list, outlines, buffers, v4, v6);
            for (const auto& [family, built] : {std::pair{IpVersion::V4, &v4}, std::pair{IpVersion::V6, &v6}}) {
                std::vector<Network> own;
                for (const Network& net : list) {
                    if (net.family == family) own.push_back(net);
                }
                const FamilyDiagram want = diagram_of(own, outlines);
                EXPECT_EQ(built->networks, own);
                // Without outlines, built diagrams hold one zero flag per network, where
                // diagram_of leaves the vector empty.
                EXPECT_EQ(built->outlined, outlines ? want.outlined : std::vector<std::uint8_t>(own.size(), 0));
                EXPECT_EQ(built->tree, want.tree) << n << " networks";
            }
        }
    }
}

// --- as a person uses it ------------------------------------------------------------------------

using ui_test::UiDriver;
using ui_test::UiText;

// Packs an Rgba as ImGui does, so it compares with the colours UiDriver reads from text runs and
// pixels.
ImU32 colour(Rgba c) { return to_imgui(c); }

struct OverlapMode {
    // The mode is chosen before start_app, so the first frame already draws the Overlap mode.
    OverlapMode() {
        app.selected_mode = CalcMode::Overlap;
        ui.start_app(app);
    }
    void type(std::string_view lines) {
        ui.type_text("##networks", lines);
        // Settles the UI after typing, so the recompute has run before anything is read.
        ui.settle();
    }
    // The runs of the diagram's labels (and of nothing else) that read `text`, from the top.
    std::vector<const UiText*> labels(std::string_view text) const {
        std::vector<const UiText*> out;
        for (const UiText& run : ui.texts()) {
            // Matching on the card's window keeps relationship lines that name the same network
            // out of the results.
            if (run.text == text && run.window.find("visualisation_card") != std::string::npos) {
                out.push_back(&run);
            }
        }
        return out;
    }
    const UiText& label(std::string_view text) const {
        const std::vector<const UiText*> all = labels(text);
        if (all.empty()) {
            // Throws with a description of what was drawn, so a failing test shows the whole
            // screen.
            throw ui_test::UiError("no diagram label " + std::string(text) + "\n" + ui.describe());
        }
        return *all.front();
    }
    std::vector<const UiText*> relationship_lines() const {
        std::vector<const UiText*> out;
        for (const UiText& run : ui.texts()) {
            if (run.window.find("relationships_card") != std::string::npos &&
                (run.text.starts_with("✅") || run.text.starts_with("⚠"))) {
                out.push_back(&run);
            }
        }
        return out;
    }
    // The canvas spans the card's content width, as the input field does.
    ImRect field() const { return ui.item("##networks").rect; }

    // An 800 × 900 display, tall enough for the five-network diagram and its relationship lines.
    UiDriver ui{ImVec2(800.0f, 900.0f)};
    App app;
    // The dark theme's palette, which the colour checks compare against.
    Palette palette = theme_palette(true);
};

TEST(OverlapUi, FiveNetworksListEveryPairAndNestTheirBars) {
    OverlapMode mode;
    mode.type("10.0.0.0/8\n192.168.1.0/24\n10.1.0.0/16\n10.1.2.0/24\n10.0.0.0/8");

    const std::vector<const UiText*> lines = mode.relationship_lines();
    ASSERT_EQ(lines.size(), 10u) << mode.ui.describe();
    const struct {
        std::size_t line;
        std::string_view text;
        // A pointer to the Palette member whose colour the line must have.
        Rgba Palette::*colour;
    } expected_lines[] = {
        {0, "✅ 10.0.0.0/8 and 192.168.1.0/24 — no overlap", &Palette::success},
        {1, "⚠ 10.0.0.0/8 CONTAINS 10.1.0.0/16", &Palette::error},
        {3, "⚠ 10.0.0.0/8 and 10.0.0.0/8 are IDENTICAL", &Palette::error},
        {9, "⚠ 10.0.0.0/8 CONTAINS 10.1.2.0/24", &Palette::error},
    };
    for (const auto& e : expected_lines) {
        EXPECT_EQ(lines[e.line]->text, e.text);
        EXPECT_EQ(lines[e.line]->colour, colour(mode.palette.*e.colour)) << e.text;
    }

    const ImRect canvas = mode.field();
    EXPECT_NEAR(mode.ui.item("Export").rect.Max.x, canvas.Max.x, 1.0f) << "at the heading row's right end";
    // The Export button sits above the first relationship line.
    EXPECT_LT(mode.ui.item("Export").rect.Max.y, lines[0]->rect.Min.y);
    // The two /8 labels, in drawing order, belong to rows 0 and 1.
    const std::vector<const UiText*> roots = mode.labels("10.0.0.0/8");
    ASSERT_EQ(roots.size(), 2u);
    const struct {
        const UiText* label;
        std::uint32_t fill;
        bool outlined;
        bool inside;  // the label fits its bar
    } rows[] = {
        {roots[0], 0x4e79a7, true, true},
        {roots[1], 0x59a14f, true, true},
        {&mode.label("10.1.0.0/16"), 0xe15759, true, false},
        {&mode.label("10.1.2.0/24"), 0x76b7b2, true, false},
        {&mode.label("192.168.1.0/24"), 0xf28e2b, false, true},
    };
    float last_y = 0.0f;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].label->text + " in row " + std::to_string(r));
        const UiText& text = *rows[r].label;
        const float mid_y = text.rect.GetCenter().y;
        if (r > 0) {
            // Successive labels sit one diagram_row_height apart.
            EXPECT_NEAR(mid_y - last_y, diagram_row_height, 0.5f);
        }
        last_y = mid_y;
        if (rows[r].inside) {
            EXPECT_EQ(text.colour, IM_COL32_WHITE);
            // A label that fits is drawn in white, centred on the canvas, and 300 px in shows its
            // bar's fill.
            EXPECT_NEAR(text.rect.GetCenter().x, canvas.GetCenter().x, 1.0f);
            EXPECT_EQ(mode.ui.colour_at(ImVec2(canvas.Min.x + 300.0f, mid_y)), colour(rgb(rows[r].fill)));
        } else {
            // Beside its 4 px bar, which stands 2.34 (or 2.375) px into the canvas.
            EXPECT_EQ(text.colour, colour(mode.palette.value_text));
            // 2.36 lies between 2.34375 and 2.375, within the 1 px tolerance, and is followed by
            // the 4 px bar and a 4 px gap.
            EXPECT_NEAR(text.rect.Min.x, canvas.Min.x + 2.36f + 4.0f + 4.0f, 1.0f);
        }
        // 1 px inside the bar's left edge; a 4 px bar ends 4 px before its label.
        const ImVec2 edge(rows[r].inside ? canvas.Min.x + 1.0f : text.rect.Min.x - 4.0f - 2.0f, mid_y);
        EXPECT_EQ(mode.ui.colour_at(edge), colour(rows[r].outlined ? mode.palette.error : rgb(rows[r].fill)));
    }
}

// The relationships drawn in a window scrolled to `fraction` of its height: the relationship
// lines shown whole (not cut at the window's edges), from the top.
std::vector<const UiText*> relationship_lines_scrolled(UiDriver& ui, const OverlapPairs& pairs, float fraction) {
    // Draws relationships_card alone in a host window, then keeps only lines that lie wholly
    // inside its clip rect, sorted top to bottom.
    const Palette palette = theme_palette(true);
    ImRect view;
    // Several frames, so the scroll set in one frame is in place when the last frame is drawn.
    for (int i = 0; i < 4; ++i) {
        ui.frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration);
            view = ImGui::GetCurrentWindow()->InnerClipRect;
            relationships_card(palette, pairs, english());
            ImGui::SetScrollY(fraction * ImGui::GetScrollMaxY());
            ImGui::End();
        });
    }
    std::vector<const UiText*> lines;
    for (const UiText& run : ui.texts()) {
        const bool whole = run.rect.Min.y >= view.Min.y && run.rect.Max.y <= view.Max.y;
        if (whole && (run.text.starts_with("✅") || run.text.starts_with("⚠"))) lines.push_back(&run);
    }
    std::sort(lines.begin(), lines.end(),
              [](const UiText* a, const UiText* b) { return a->rect.Min.y < b->rect.Min.y; });
    return lines;
}

// The networks alternate /24 and /23 in consecutive 10.x.y.0 blocks. The 3,000 case gives 3000 ×
// 2999 / 2 = 4,498,500 records.
TEST(OverlapUi, RelationshipsOfAnyCountScrollFromTheFirstRecordToTheLast) {
    // 100 networks take their full height; 3,000 (4,498,500 records) more than a float places
    // to the pixel, so the list is mapped on to a shorter height.
    for (const std::uint32_t count : {100u, 3000u}) {
        SCOPED_TRACE(count);
        std::vector<Network> list;
        for (std::uint32_t k = 0; k < count; ++k) list.push_back(Network::v4(0x0A000000u + (k << 8), 24 - k % 2));
        const OverlapPairs pairs(list);
        UiDriver ui(ImVec2(800.0f, 600.0f));
        for (const double fraction : {0.0, 0.37, 1.0}) {
            SCOPED_TRACE(fraction);
            const std::vector<const UiText*> lines =
                relationship_lines_scrolled(ui, pairs, static_cast<float>(fraction));
            ASSERT_GT(lines.size(), 20u) << ui.describe();
            // The records shown: consecutive ones, one row apart, wherever the view is. The first
            // one is searched from a little before its share of the list.
            std::uint64_t first = pairs.size();
            // The search starts at 99% of the view's share of the list. For example, 0.37 of 100
            // networks' 4,950 records starts at 1,813.
            const auto from = static_cast<std::uint64_t>(static_cast<double>(pairs.size()) * fraction * 0.99);
            for (std::uint64_t k = from; k < pairs.size(); ++k) {
                if (relationship_line(english(), pairs[k]) == lines[0]->text) {
                    first = k;
                    break;
                }
            }
            ASSERT_LT(first, pairs.size()) << lines[0]->text;
            // The first two lines set the row pitch, and every later line must sit at a whole
            // multiple of it.
            const float row = lines[1]->rect.Min.y - lines[0]->rect.Min.y;
            for (std::size_t r = 0; r < lines.size(); ++r) {
                EXPECT_EQ(lines[r]->text, relationship_line(english(), pairs[first + r])) << r;
                EXPECT_NEAR(lines[r]->rect.Min.y - lines[0]->rect.Min.y, static_cast<float>(r) * row, 0.01f);
            }
            if (fraction == 0.0) {
                EXPECT_EQ(first, 0u);
            }
            if (fraction == 1.0) {
                // At the bottom of the scroll, the last line drawn whole must be the last record.
                EXPECT_EQ(first + lines.size(), pairs.size()) << "the last record ends the list";
            }
        }
    }
}

TEST(OverlapUi, BadLineShowsTheErrorAndStillDrawsTheLinesThatParse) {
    OverlapMode mode;
    mode.type("10.0.0.0/8\n bad\n10.1.0.0/16");
    // The error names the first bad line, trimmed, and is drawn in the error colour.
    EXPECT_EQ(mode.ui.text("Invalid network 'bad': IPv4: too few octets (expected 4)").colour,
              colour(mode.palette.error));
    EXPECT_FALSE(mode.ui.shows("Relationships"));
    EXPECT_TRUE(mode.ui.shows("Network Visualisation"));
    const UiText& root = mode.label("10.0.0.0/8");
    // No records means no outline, so 1 px into the root bar shows its fill rather than the error
    // colour.
    EXPECT_EQ(mode.ui.colour_at(ImVec2(mode.field().Min.x + 1.0f, root.rect.GetCenter().y)),
              colour(rgb(0x4e79a7)))
        << "no outline without records";
    // label throws when the text is absent, so this call checks that the second network is drawn.
    mode.label("10.1.0.0/16");

    // One line only, valid or not: nothing under the input card.
    mode.type("10.0.0.0/8");
    EXPECT_FALSE(mode.ui.shows("Network Visualisation"));
    EXPECT_FALSE(mode.ui.shows("Relationships"));
}

TEST(OverlapUi, EachFamilyHasItsOwnDiagramIpv4First) {
    OverlapMode mode;
    mode.type("2001:db8::/32\n10.0.0.0/8");
    ASSERT_EQ(mode.relationship_lines().size(), 1u);
    // The relationship line keeps the input order, while the IPv4 diagram is drawn above the IPv6
    // one.
    EXPECT_EQ(mode.relationship_lines()[0]->text, "✅ 2001:db8::/32 and 10.0.0.0/8 — no overlap");
    const UiText& v4 = mode.label("10.0.0.0/8");
    const UiText& v6 = mode.label("2001:db8::/32");
    // Each its own index 0 and a bar across the canvas, 8 px (and the item spacing) apart.
    EXPECT_EQ(mode.ui.colour_at(ImVec2(mode.field().Min.x + 1.0f, v4.rect.GetCenter().y)),
              colour(rgb(0x4e79a7)));
    EXPECT_EQ(mode.ui.colour_at(ImVec2(mode.field().Min.x + 1.0f, v6.rect.GetCenter().y)),
              colour(rgb(0x4e79a7)));
    EXPECT_NEAR(v6.rect.GetCenter().y - v4.rect.GetCenter().y,
                diagram_row_height + 8.0f + ImGui::GetStyle().ItemSpacing.y, 0.5f);
}

TEST(OverlapUi, OutlineShowsOnEveryFillInBothThemes) {
    // Ten equal networks overlap one another and take the ten fill colours in turn, one per row.
    const std::vector<Network> list(10, net("10.0.0.0/8"));
    // All ten networks are flagged, so every row is outlined.
    const FamilyDiagram diagram{list, std::vector<std::uint8_t>(list.size(), 1), diagram_tree(list)};
    // How far apart two colours are: their largest channel difference.
    auto contrast = [](ImU32 a, ImU32 b) {
        int most = 0;
        for (const int shift : {IM_COL32_R_SHIFT, IM_COL32_G_SHIFT, IM_COL32_B_SHIFT}) {
            const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
            most = std::max(most, d < 0 ? -d : d);
        }
        return most;
    };
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const Palette palette = theme_palette(dark);
        UiDriver ui(ImVec2(400.0f, 400.0f));
        ImVec2 origin;
        ui.frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration);
            origin = ImGui::GetCursorScreenPos();
            overlap_diagram(palette, diagram);
            ImGui::End();
        });
        for (std::size_t row = 0; row < list.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const ImU32 fill = colour(block_fill_colours[row]);
            // 10 px below each row's top.
            const float mid_y = origin.y + static_cast<float>(row) * diagram_row_height + 10.0f;
            ASSERT_EQ(ui.colour_at(ImVec2(origin.x + 100.0f, mid_y)), fill);
            // Some pixel of the outline's band, the first 3 px inside the bar's edge, stands out
            // from the fill.
            int best = 0;
            for (const float dx : {1.0f, 1.5f, 2.5f}) {
                // colour_at may return nothing for a point; such points are skipped.
                if (const auto painted = ui.colour_at(ImVec2(origin.x + dx, mid_y))) {
                    best = std::max(best, contrast(*painted, fill));
                }
            }
            // At least one band pixel must differ from the fill by 80 or more in some channel.
            EXPECT_GE(best, 80);
            EXPECT_EQ(ui.colour_at(ImVec2(origin.x + 1.0f, mid_y)), colour(palette.error));
        }
    }
}

// On a 150 px display the canvas still takes 200 px and overflows. On 500 px it takes the
// available width.
TEST(OverlapUi, CanvasIsAtLeast200PixelsWideAndClipsItsLabels) {
    const Palette palette = theme_palette(false);
    const FamilyDiagram diagram = diagram_of(nets({"10.0.0.0/8", "10.255.255.0/24"}), false);
    for (const float display : {150.0f, 500.0f}) {
        SCOPED_TRACE(display);
        UiDriver ui(ImVec2(display, 300.0f));
        ImVec2 origin;
        float available = 0.0f;
        ui.frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration);
            origin = ImGui::GetCursorScreenPos();
            available = ImGui::GetContentRegionAvail().x;
            overlap_diagram(palette, diagram);
            ImGui::End();
        });
        ui.frames(1);
        const float width = std::max(available, 200.0f);
        EXPECT_NEAR(ui.text("10.0.0.0/8").rect.GetCenter().x, origin.x + width * 0.5f, 1.0f);
        // The /24 is a 4 px bar cut at the canvas's right end; its label would start past it.
        EXPECT_FALSE(ui.shows("10.255.255.0/24"));
        if (width == available) {
            // In the second row, the last pixel inside the canvas shows index 1's fill, 0xf28e2b
            // as in the first layout test. The pixel just past the canvas does not, so the bar is
            // clipped there.
            EXPECT_EQ(ui.colour_at(ImVec2(origin.x + width - 0.5f, origin.y + 34.0f)), colour(rgb(0xf28e2b)));
            EXPECT_NE(ui.colour_at(ImVec2(origin.x + width + 0.5f, origin.y + 34.0f)), colour(rgb(0xf28e2b)));
        }
    }
}

}  // namespace
}  // namespace tessar::app
