// The subnet map and subnet table as a person uses them: clicks, double clicks, menus and
// tooltips through the headless driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/languages.hpp"
#include "support/ui_driver.hpp"
#include "test_networks.hpp"
#include "views/subnet_map.hpp"
#include "views/subnet_table.hpp"
#include "views/ui.hpp"

namespace tessar::app {
namespace {

using ui_test::UiDriver;
using ui_test::UiItem;

using test::net;
using test::nets;

// `count` consecutive /prefix blocks from 10.0.0.0.
std::vector<Network> run_of_blocks(unsigned prefix, std::size_t count) {
    return test::run_of_blocks(0x0A000000u, prefix, count);
}

// The Calculator's pair of cards over one list: map, then table, in one host window.
struct MapAndTable {
    // Draws the map card above the table card in a borderless window that fills the display, in
    // the dark theme, and runs two frames before any test looks at the result.
    explicit MapAndTable(Network parent_network, std::vector<Network> list,
                         ImVec2 display = ImVec2(900.0f, 800.0f))
        : ui(display), parent(parent_network), blocks(std::move(list)) {
        apply_theme(true);
        // The driver keeps this frame and runs it again on each later frame and input, which is
        // how clicks change `selection` and `actions` and show up in what is drawn next.
        ui.frame([this] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration);
            // Both cards take the same `selection`, so a click in either one moves the highlight
            // in both. Only edits come back as a `MapAction`; a plain selection returns nothing.
            if (auto action = subnet_map_card(palette, parent, blocks, selection, texts)) {
                actions.push_back(*action);
            }
            // The parent's family decides whether the table shows the IPv4 columns, including
            // broadcast.
            subnet_table_card(palette, blocks, selection, parent.family == IpVersion::V4, texts);
            ImGui::End();
        });
        ui.frames(2);
    }

    // The map block is submitted before the table's cell of the same text.
    const UiItem& block(std::string_view cidr) const { return ui.item(cidr); }
    const UiItem& cell(std::string_view text) const {
        const auto all = ui.find_all(text);
        EXPECT_FALSE(all.empty()) << text << "\n" << ui.describe();
        // Takes the last match, because the map's block with the same text is submitted before the
        // table's cell.
        return *all.back();
    }
    // Samples the drawn colour at the item's centre.
    std::optional<ImU32> fill_at(const UiItem& item) const { return ui.colour_at(item.centre()); }
    // The strip's clickable blocks.
    std::size_t map_blocks() const {
        std::size_t n = 0;
        for (const UiItem& item : ui.items()) {
            // Only strip items whose label parses as a network are counted, so captions and other
            // widgets in the map window are left out.
            if (item.window.find("subnet_map") != std::string::npos && parse_network(item.label)) ++n;
        }
        return n;
    }

    UiDriver ui;
    // The dark palette matches the dark theme applied in the constructor, so expected colours line
    // up with what is drawn.
    Palette palette = theme_palette(true);
    const TextTable& texts = text_table(UiLanguage::English);
    Network parent;
    std::vector<Network> blocks;
    std::optional<std::size_t> selection;
    std::vector<MapAction> actions;
};

ImU32 im(Rgba c) { return to_imgui(c); }

TEST(SubnetMapUi, StripOrderColoursAndSharedSelection) {
    MapAndTable view(net("10.0.0.0/24"), nets({"10.0.0.128/25", "10.0.0.0/26", "10.0.0.64/26"}));
    const UiItem& low = view.block("10.0.0.0/26");
    const UiItem& mid = view.block("10.0.0.64/26");
    const UiItem& high = view.block("10.0.0.128/25");
    EXPECT_LT(low.rect.Min.x, mid.rect.Min.x);
    EXPECT_LT(mid.rect.Min.x, high.rect.Min.x);
    // The /25 holds twice the addresses of a /26, so its block is twice as wide.
    EXPECT_NEAR(high.rect.GetWidth(), 2.0f * low.rect.GetWidth(), 0.01f);
    EXPECT_EQ(view.fill_at(low), im(rgb(0x4e79a7)));
    EXPECT_EQ(view.fill_at(mid), im(rgb(0xf28e2b)));
    EXPECT_EQ(view.fill_at(high), im(rgb(0xe15759)));
    EXPECT_TRUE(view.ui.shows("10.0.0.128/25"));  // the block's label fits

    // A click on the /25 selects its list index, 0; the table row 1 is filled from then on.
    view.ui.click("10.0.0.128/25");
    // The /25 is first in the list, so its list index 0 is selected even though it is drawn third.
    EXPECT_EQ(view.selection, std::optional<std::size_t>(0));
    EXPECT_TRUE(view.actions.empty());
    view.ui.frames(1);
    const ImU32 selected = im(composite_over(view.palette.row_selected, view.palette.card_fill));
    EXPECT_EQ(view.fill_at(view.cell("10.0.0.129")), selected);
    // The outline lies inside the block, along its edge.
    const UiItem& outlined = view.block("10.0.0.128/25");
    EXPECT_EQ(view.ui.colour_at(ImVec2(outlined.rect.Min.x + 1.0f, outlined.centre().y)),
              im(view.palette.accent));

    // A click on the table's third row selects index 2 for both.
    view.ui.click_at(view.cell("10.0.0.65").centre());
    EXPECT_EQ(view.selection, std::optional<std::size_t>(2));
    view.ui.frames(1);
    const UiItem& now = view.block("10.0.0.64/26");
    EXPECT_EQ(view.ui.colour_at(ImVec2(now.rect.Min.x + 1.0f, now.centre().y)), im(view.palette.accent));
    EXPECT_EQ(view.fill_at(view.cell("10.0.0.129")), im(view.palette.card_fill));  // even row again
    EXPECT_EQ(view.fill_at(view.cell("10.0.0.1")), im(view.palette.row_stripe));
}

// A double click always selects its block, and it asks for a split only when the prefix is below
// 32 for IPv4 or 128 for IPv6. The /32 and the /128 are only selected; the /25 and the IPv6 /127
// are split.
TEST(SubnetMapUi, DoubleClickSplitsBelowTheFamilyMaximum) {
    const struct {
        Network parent;
        std::vector<Network> blocks;
        const char* target;
        std::size_t index;
        bool splits;
    } cases[] = {
        {net("10.0.0.0/24"), nets({"10.0.0.128/25", "10.0.0.0/25"}), "10.0.0.0/25", 1, true},
        {net("10.0.0.0/30"), nets({"10.0.0.0/31", "10.0.0.2/32", "10.0.0.3/32"}), "10.0.0.2/32", 1, false},
        {net("2001:db8::/127"), nets({"2001:db8::/128", "2001:db8::1/128"}), "2001:db8::1/128", 1, false},
        {net("2001:db8::/127"), nets({"2001:db8::/127"}), "2001:db8::/127", 0, true},
    };
    for (const auto& c : cases) {
        MapAndTable view(c.parent, c.blocks);
        view.ui.double_click(c.target);
        EXPECT_EQ(view.selection, std::optional<std::size_t>(c.index)) << c.target;
        if (c.splits) {
            EXPECT_EQ(view.actions, std::vector<MapAction>{MapAction::split(c.index)}) << c.target;
        } else {
            EXPECT_TRUE(view.actions.empty()) << c.target;
        }
    }
}

// The join entries name the list indices of .0/26 and .64/26 (2 and 1) in address order, whichever
// side was clicked. Neither neighbour of .128/26 is offered a join. Split stays in the menu,
// disabled, for the /32.
TEST(SubnetMapUi, MenuOffersOnlyTheEditsThatWork) {
    // List order differs from strip order: actions name list indices.
    const Network parent = net("10.0.0.0/24");
    const std::vector<Network> blocks =
        nets({"10.0.0.128/26", "10.0.0.64/26", "10.0.0.0/26", "10.0.0.192/27", "10.0.0.224/32"});
    const struct {
        const char* target;
        bool split, join_next, join_previous;
        const char* click;
        std::optional<MapAction> action;
    } cases[] = {
        {"10.0.0.0/26", true, true, false, "Join with next", MapAction::join(2, 1)},
        {"10.0.0.64/26", true, false, true, "Join with previous", MapAction::join(2, 1)},
        {"10.0.0.128/26", true, false, false, "Split", MapAction::split(0)},
        {"10.0.0.224/32", false, false, false, "Split", std::nullopt},  // disabled: nothing
    };
    for (const auto& c : cases) {
        MapAndTable view(parent, blocks);
        view.ui.right_click(c.target);
        // The right click opens the popup, and this extra frame lays out its entries so they can
        // be found.
        view.ui.frames(1);
        const UiItem& split = view.ui.item("Split");
        EXPECT_EQ(!split.disabled(), c.split) << c.target;
        EXPECT_EQ(view.ui.find("Join with next") != nullptr, c.join_next) << c.target;
        EXPECT_EQ(view.ui.find("Join with previous") != nullptr, c.join_previous) << c.target;
        // Clicking the disabled Split on the /32 must produce no action.
        view.ui.click(c.click);
        if (c.action) {
            EXPECT_EQ(view.actions, std::vector<MapAction>{*c.action}) << c.target;
        } else {
            EXPECT_TRUE(view.actions.empty()) << c.target;
        }
    }
}

TEST(SubnetMapUi, CopyCidrFromTheMenu) {
    MapAndTable view(net("2001:db8::/32"), nets({"2001:db8::/33", "2001:db8:8000::/33"}));
    view.ui.right_click("2001:db8:8000::/33");
    // Copying goes to the clipboard only and produces no edit.
    view.ui.click("Copy CIDR");
    EXPECT_EQ(view.ui.clipboard(), "2001:db8:8000::/33");
    EXPECT_TRUE(view.actions.empty());
}

TEST(SubnetMapUi, TooltipShowsRangeAndUsableHosts) {
    const struct {
        const char* block;
        const char* range;
        const char* hosts;
    } cases[] = {
        {"192.168.1.0/24", "192.168.1.1 — 192.168.1.255", "Usable hosts: 254"},
        {"2001:db8::/64", "2001:db8::1 — 2001:db8::ffff:ffff:ffff:ffff",
         "Usable hosts: 18,446,744,073,709,551,616"},
    };
    for (const auto& c : cases) {
        MapAndTable view(net(c.block), nets({c.block}));
        view.ui.hover(c.block);
        // The tooltip appears only after the hover delay, so 30 frames are run with the mouse held
        // over the block.
        view.ui.frames(30);  // past the tooltip delay
        // The /24 shows 254 usable hosts, 256 minus 2, while the /64 shows all 2^64 of its
        // addresses.
        EXPECT_TRUE(view.ui.shows(c.range)) << view.ui.describe();
        EXPECT_TRUE(view.ui.shows(c.hosts)) << view.ui.describe();
    }
}

TEST(SubnetMapUi, NarrowBlocksAreSkippedAndLongListsOnlyCounted) {
    const struct {
        Network parent;
        std::size_t prefix, count;
        ImVec2 display;
        std::size_t blocks;       // clickable blocks on the strip
        const char* summary;      // the count shown instead, if any
    } cases[] = {
        // 256 /16: 0.78 px each on the smallest canvas (200 px), so none is drawn or clickable.
        {net("10.0.0.0/8"), 16, 256, ImVec2(150.0f, 600.0f), 0, nullptr},
        {net("10.0.0.0/8"), 16, 256, ImVec2(900.0f, 600.0f), 256, nullptr},
        {net("10.0.0.0/15"), 24, 512, ImVec2(1200.0f, 600.0f), 512, nullptr},
        {net("10.0.0.0/8"), 24, 513, ImVec2(900.0f, 600.0f), 0, "(513 subnets)"},
        {net("10.0.0.0/8"), 24, 1024, ImVec2(900.0f, 600.0f), 0, "(1,024 subnets)"},
    };
    for (const auto& c : cases) {
        MapAndTable view(c.parent, run_of_blocks(static_cast<unsigned>(c.prefix), c.count), c.display);
        EXPECT_EQ(view.map_blocks(), c.blocks) << c.count << " on " << c.display.x;
        if (c.summary) {
            EXPECT_TRUE(view.ui.shows(c.summary)) << view.ui.describe();
        }
        // The card's caption is shown in every case, even when no block is drawn.
        EXPECT_TRUE(view.ui.shows("Subnet Map"));
    }
}

TEST(SubnetTableUi, CopyMenuCopiesTheShownText) {
    const struct {
        const char* parent;
        std::vector<Network> blocks;
        const char* cell;
    } cases[] = {
        {"10.0.4.0/22", nets({"10.0.4.0/22"}), "1,022"},
        {"10.0.0.0/30", nets({"10.0.0.0/31", "10.0.0.2/32", "10.0.0.3/32"}), "N/A"},
        {"10.0.0.0/30", nets({"10.0.0.0/31", "10.0.0.2/32", "10.0.0.3/32"}), "3"},
        {"2001:db8::/65", nets({"2001:db8::/66", "2001:db8::4000:0:0:0/66"}),
         "4,611,686,018,427,387,904"},
    };
    for (const auto& c : cases) {
        MapAndTable view(net(c.parent), c.blocks);
        // Each cell has its own right-click menu, and its Copy entry copies exactly the text
        // shown. That is "N/A" for the broadcast of the /31, the row number "3", and 2^62 with
        // separators for each /66.
        view.ui.click_at(view.cell(c.cell).centre(), ImGuiMouseButton_Right);
        view.ui.click("Copy");
        EXPECT_EQ(view.ui.clipboard(), c.cell);
    }
}

// The body of the table drawn by `view`.
ImGuiWindow* table_body(const MapAndTable& view) {
    // Searches the context's windows for the table's scrolling body, whose name holds
    // "subnet_table" and "/body_". It returns nullptr when there is none.
    for (ImGuiWindow* window : view.ui.context()->Windows) {
        if (std::string_view(window->Name).find("subnet_table") != std::string_view::npos &&
            std::string_view(window->Name).find("/body_") != std::string_view::npos) {
            return window;
        }
    }
    return nullptr;
}

TEST(SubnetTableUi, EveryCellReadsInFullAndWideTablesScrollSideways) {
    const struct {
        const char* parent;
        unsigned split;
        std::vector<std::string> row;  // the first row's cells
        std::vector<float> least;      // the columns' own widths
        bool scrolls;
    } cases[] = {
        {"192.168.1.0/24", 26, {"1", "192.168.1.0/26", "192.168.1.1", "192.168.1.62", "192.168.1.63", "62"},
         {40, 140, 120, 120, 120, 80}, false},
        {"2001:db8:abcd:12::/64", 66,
         {"1", "2001:db8:abcd:12::/66", "2001:db8:abcd:12::1", "2001:db8:abcd:12:3fff:ffff:ffff:ffff",
          "4,611,686,018,427,387,904"},
         {40, 200, 200, 200, 80}, true},
    };
    // The IPv4 columns add up to 620 px and fit at their own widths. The IPv6 addresses need wider
    // columns, so the table grows past the card and scrolls sideways.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        const Network parent = net(c.parent);
        MapAndTable view(parent, split_network(parent, static_cast<std::uint8_t>(c.split)).value(),
                         ImVec2(800.0f, 800.0f));
        // The first row's cells, left to right: each as wide as its column at least, its text
        // inside it with room to spare, and each cell starting where the one before ends.
        std::vector<ImRect> cells;
        for (std::size_t col = 0; col < c.row.size(); ++col) {
            SCOPED_TRACE(c.row[col]);
            const auto all = view.ui.find_all(c.row[col]);
            ASSERT_FALSE(all.empty());
            const ImRect cell = all.back()->rect;
            EXPECT_GE(cell.GetWidth(), c.least[col]);
            if (!c.scrolls) {
                EXPECT_FLOAT_EQ(cell.GetWidth(), c.least[col]);
            }
            if (!cells.empty()) {
                EXPECT_FLOAT_EQ(cell.Min.x, cells.back().Max.x);
            }
            cells.push_back(cell);
            // Text is measured at 12 px. The number and host count use the proportional font and
            // the addresses use monospace, and 8 px of room is required beyond the text.
            const float text = text_width(c.row[col], 12.0f,
                                          col == 0 || col + 1 == c.row.size() ? FontFamily::Proportional
                                                                              : FontFamily::Monospace);
            EXPECT_GE(cell.GetWidth(), text + 8.0f);
        }
        ImGuiWindow* body = table_body(view);
        ASSERT_NE(body, nullptr);
        // A positive `ScrollMax.x` means the body can scroll horizontally.
        EXPECT_EQ(body->ScrollMax.x > 0.0f, c.scrolls);
        if (!c.scrolls) continue;

        // Scrolled to its right end, the table shows the host count and its caption in full.
        ImGui::SetScrollX(body, body->ScrollMax.x);
        // Two frames let the new scroll position be applied before the items are checked.
        view.ui.frames(2);
        const UiItem& hosts = *view.ui.find_all(c.row.back()).back();
        EXPECT_GE(hosts.rect.Min.x, hosts.clip.Min.x);
        EXPECT_LE(hosts.rect.Max.x, hosts.clip.Max.x);
        const ui_test::UiText* caption = view.ui.find_text("Hosts");
        ASSERT_NE(caption, nullptr);
        // The caption and the cell under it must stay centred together, within 1 px, after
        // scrolling.
        EXPECT_NEAR(caption->rect.GetCenter().x, hosts.rect.GetCenter().x, 1.0f);
        EXPECT_TRUE(view.ui.shows("4,611,686,018,427,387,904"));
    }
}

// The columns are measured over the whole list, not the rows in view: scrolled to its end, where
// five-digit numbers and the longest addresses appear, the table's captions stand where they stood.
TEST(SubnetTableUi, ColumnsStandStillWhileTheListScrolls) {
    std::vector<Network> v6 = nets({"2001:db8::/126", "2001:db8::4/126"});
    // Each loop step copies the last block again, so 62 rows are short addresses and only the 63rd
    // row holds the long one.
    for (int i = 0; i < 60; ++i) v6.push_back(v6.back());
    v6.push_back(net("2001:db8:1234:5678:9abc:def0:1234:5670/126"));
    const struct {
        const char* what;
        Network parent;
        std::vector<Network> blocks;
        std::vector<const char*> captions;
        const char* last_cell;   // the first host of the last row
        float first_host_left;   // where that cell starts from the row's start; 0: not looked at
    } cases[] = {
        {"65,536 IPv4 rows keep their columns' own widths", net("10.0.0.0/8"), run_of_blocks(24, 65536),
         {"#", "Network", "First Host", "Last Host", "Broadcast", "Hosts"}, "10.255.255.1", 180.0f},
        {"a long IPv6 address at the end widens its columns from the start", net("2001:db8::/32"), v6,
         {"#", "Network", "First Host", "Last Host", "Hosts"}, "2001:db8:1234:5678:9abc:def0:1234:5671", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapAndTable view(c.parent, c.blocks);
        // For each caption this takes the last matching text run in a table window, and records 0
        // when none is found so the comparison fails visibly.
        const auto caption_centres = [&] {
            std::vector<float> centres;
            for (const char* caption : c.captions) {
                const ui_test::UiText* text = nullptr;
                for (const ui_test::UiText& run : view.ui.texts()) {
                    if (run.text == caption && run.window.find("subnet_table") != std::string::npos) text = &run;
                }
                EXPECT_NE(text, nullptr) << caption;
                centres.push_back(text != nullptr ? text->rect.GetCenter().x : 0.0f);
            }
            return centres;
        };
        const std::vector<float> before = caption_centres();
        // Before scrolling the last row is not built at all, so it cannot set any width by being
        // in view.
        EXPECT_TRUE(view.ui.find_all(c.last_cell).empty());

        ImGuiWindow* body = table_body(view);
        ASSERT_NE(body, nullptr);
        // Scrolling to the bottom brings the widest rows into view; the captions must not move.
        ImGui::SetScrollY(body, body->ScrollMax.y);
        view.ui.frames(2);
        EXPECT_FALSE(view.ui.find_all(c.last_cell).empty());
        EXPECT_EQ(caption_centres(), before);

        const UiItem& last = view.cell(c.last_cell);
        const float monospace = text_width(c.last_cell, 12.0f, FontFamily::Monospace);
        EXPECT_GE(last.rect.GetWidth(), monospace + 8.0f);
        if (c.first_host_left == 0.0f) continue;
        // The cells of the last row start at the columns' own widths.
        const UiItem& number = view.cell(std::to_string(c.blocks.size()));
        // The last row's number, "65536" in the IPv4 case, still fits the 40 px number column.
        EXPECT_FLOAT_EQ(number.rect.GetWidth(), 40.0f);
        EXPECT_FLOAT_EQ(last.rect.Min.x - number.rect.Min.x, c.first_host_left);
    }
}

TEST(SubnetTableUi, OnlyTheRowsInViewAreBuilt) {
    MapAndTable view(net("10.0.0.0/8"), run_of_blocks(24, 65536));
    EXPECT_TRUE(view.ui.shows("Subnets (65536 total)"));
    // 400 px of 34 px rows show rows 0 to 11; nothing past row 12 is built.
    EXPECT_EQ(view.ui.find_all("subnet_row").size(), 12u);
    EXPECT_EQ(view.ui.find_all("10.0.11.1").size(), 1u);
    EXPECT_TRUE(view.ui.find_all("10.0.13.1").empty());
    EXPECT_TRUE(view.ui.find_all("65536").empty());

    MapAndTable one(net("10.0.0.0/24"), nets({"10.0.0.0/24"}));
    EXPECT_TRUE(one.ui.shows("Subnets (1 total)"));
    EXPECT_EQ(one.ui.find_all("subnet_row").size(), 1u);
    // A single row has index 0, which is even and unselected, so it shows the bare card fill.
    EXPECT_EQ(one.fill_at(one.cell("10.0.0.254")), im(one.palette.card_fill));
}

}  // namespace
}  // namespace tessar::app
