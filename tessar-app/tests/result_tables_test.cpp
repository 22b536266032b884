// The result tables: their texts without a window, then drawn in a card through the headless
// driver (stripes, captions, column widths, the body's height and its clipping).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/languages.hpp"
#include "model/table_rows.hpp"
#include "views/ui.hpp"
#include "support/ui_driver.hpp"
#include "test_networks.hpp"
#include "views/result_tables.hpp"

namespace tessar::app {
namespace {

using test::net;
using ui_test::UiDriver;
using ui_test::UiText;

TEST(ResultBody, ScrollsOnlyWhenTheRowsNeedMoreThanTheSpaceAndTwoHundredPixels) {
    const struct {
        std::size_t rows;
        float space_left;
        std::optional<float> scroll;
    } cases[] = {
        {0, -50.0f, std::nullopt},
        {3, 72.0f, std::nullopt},   // exactly fits
        {8, -300.0f, std::nullopt},  // 192 px: within the smallest scroll area
        {9, 100.0f, 200.0f},        // 216 px in 100: the scroll area's floor
        {9, -40.0f, 200.0f},
        {30, 500.0f, 500.0f},
        {20, 480.0f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows in " << c.space_left);
        EXPECT_EQ(result_body_scroll_height(c.rows, c.space_left), c.scroll);
    }
}

// `count` allocations named n0, n1, ... of one host each.
VlsmResult single_hosts(std::size_t count) {
    std::vector<VlsmRequirement> requirements;
    for (std::size_t i = 0; i < count; ++i) requirements.push_back({"n" + std::to_string(i), 1});
    auto result = allocate_vlsm(net("10.0.0.0/16"), requirements);
    EXPECT_TRUE(result);
    return result.value_or(VlsmResult{});
}

// The painted runs on the line of `run`, left to right: a table row as a person reads it.
std::vector<std::string> texts_on_line(const UiDriver& ui, const UiText& run) {
    std::vector<const UiText*> line;
    for (const UiText& other : ui.texts()) {
        if (std::fabs(other.rect.GetCenter().y - run.rect.GetCenter().y) < run.rect.GetHeight() * 0.5f) {
            line.push_back(&other);
        }
    }
    std::sort(line.begin(), line.end(),
              [](const UiText* a, const UiText* b) { return a->rect.Min.x < b->rect.Min.x; });
    std::vector<std::string> texts;
    for (const UiText* other : line) texts.push_back(other->text);
    return texts;
}

// A table in a card, in a window that fills the display, as a mode view draws it.
struct TableView {
    explicit TableView(bool dark, ImVec2 display = ImVec2(800.0f, 600.0f))
        : ui(display), palette(theme_palette(dark)) {
        apply_theme(dark);
    }

    void show(std::function<void()> table) {
        ui.frame([this, table = std::move(table)] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration);
            ImGui::Dummy(ImVec2(0.0f, top_space));
            begin_card("card", palette);
            table();
            table_rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            end_card();
            ImGui::End();
        });
        ui.settle();
    }
    void allocations(const VlsmResult& result) {
        show([this, &result] { allocations_table(texts, palette, result); });
    }

    // The fill under a painted text, if something is painted there.
    std::optional<ImU32> fill_under(std::string_view text) const {
        return ui.colour_at(ui.text(text).rect.GetCenter());
    }

    UiDriver ui;
    Palette palette;
    const TextTable& texts = text_table(UiLanguage::English);
    float top_space = 0.0f;
    ImRect table_rect;
};

TEST(ResultTablesUi, FirstBodyRowIsStripedHeaderIsNotInBothThemes) {
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        TableView view(dark);
        const VlsmResult result = single_hosts(3);
        view.allocations(result);
        const ImU32 stripe = to_imgui(rgb(dark ? 0x262626 : 0xf8f8f8));
        const ImU32 card = to_imgui(view.palette.card_fill);
        EXPECT_EQ(view.fill_under("Name"), card);
        EXPECT_EQ(view.fill_under("n0"), stripe);
        EXPECT_EQ(view.fill_under("n1"), card);
        EXPECT_EQ(view.fill_under("n2"), stripe);

        const UiText& caption = view.ui.text("Required");
        EXPECT_EQ(caption.colour, to_imgui(view.palette.label_text));
        EXPECT_FLOAT_EQ(caption.size, 11.0f);
        const UiText& value = view.ui.text("10.0.0.1");
        EXPECT_EQ(value.colour, to_imgui(view.palette.value_text));
        EXPECT_FLOAT_EQ(value.size, 12.0f);
        // Rows of 24 px, texts in their middle.
        EXPECT_NEAR(view.ui.text("n1").rect.GetCenter().y - view.ui.text("n0").rect.GetCenter().y, 24.0f, 0.5f);
        EXPECT_NEAR(view.ui.text("n0").rect.GetCenter().y - caption.rect.GetCenter().y, 24.0f, 0.5f);
        // Rows that fit: the table is as tall as its header and rows.
        EXPECT_FLOAT_EQ(view.table_rect.GetHeight(), 4 * 24.0f);
    }
}

TEST(ResultTablesUi, ColumnsFitTheirContentButNotBelowTheirMinimum) {
    TableView view(true);
    VlsmResult result = single_hosts(2);
    view.allocations(result);
    // Caption lefts: each column is at least its minimum wide (plus the cells' padding).
    const char* captions[] = {"Name", "Required", "Network", "Prefix", "Usable", "Waste"};
    const float minimum[] = {100.0f, 60.0f, 140.0f, 40.0f, 60.0f};
    for (std::size_t c = 0; c + 1 < std::size(captions); ++c) {
        SCOPED_TRACE(captions[c]);
        const float width = view.ui.text(captions[c + 1]).rect.Min.x - view.ui.text(captions[c]).rect.Min.x;
        EXPECT_GE(width, minimum[c]);
        EXPECT_LT(width, minimum[c] + 12.0f);
    }

    // A long name widens its column and is shown whole; the user has nothing to drag.
    const std::string long_name = "Headquarters building, third floor, east wing and annex";
    result.allocations[1].name = long_name;
    view.allocations(result);
    const UiText& name = view.ui.text(long_name);
    EXPECT_GT(name.rect.GetWidth(), 200.0f);
    EXPECT_GT(view.ui.text("Required").rect.Min.x, name.rect.Max.x);
    // Nothing inside the card is an item: no resize handle, no selectable row.
    for (const ui_test::UiItem& item : view.ui.items()) {
        if (item.label == item.window) continue;  // the card's own window
        EXPECT_EQ(item.window.find("card"), std::string::npos) << item.label;
    }
}

// A name wider than the card keeps every other column as wide as its caption and cells: the table
// scrolls sideways instead, with few rows and with many.
TEST(ResultTablesUi, ALongNameScrollsTheTableSideways) {
    for (const std::size_t count : {std::size_t{2}, std::size_t{40}}) {
        SCOPED_TRACE(count);
        TableView view(true);
        VlsmResult result = single_hosts(count);
        const std::string long_name = "n0 " + std::string(82, 'a');  // 85 characters
        result.allocations[0].name = long_name;
        view.allocations(result);
        for (const char* text : {"Name", "Required", "Network", "10.0.0.0"}) {
            EXPECT_TRUE(view.ui.shows(text)) << text << "\n" << view.ui.describe();
        }
        EXPECT_TRUE(view.ui.shows(long_name));
        ImGuiWindow* body = nullptr;
        for (ImGuiWindow* window : view.ui.context()->Windows) {
            if (std::string_view(window->Name).find("allocations_table") != std::string_view::npos) body = window;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->ScrollMax.x, 0.0f);

        // Scrolled to its right end, the last columns read in full inside the card.
        ImGui::SetScrollX(body, body->ScrollMax.x);
        view.ui.frames(2);
        for (const char* text : {"Prefix", "Usable", "Waste", "/32"}) {
            EXPECT_TRUE(view.ui.shows(text)) << text << "\n" << view.ui.describe();
            EXPECT_LE(view.ui.text(text).rect.Max.x, 800.0f) << text;
        }
    }
}

TEST(ResultTablesUi, LongBodyScrollsInTheSpaceLeftAndBuildsOnlyItsVisibleRows) {
    const struct {
        float top_space;  // taken above the card
        bool to_window_end;
    } cases[] = {
        {0.0f, true},     // the body fills what is left of the window's first page
        {400.0f, false},  // too little left: the smallest scroll area, 200 px
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top_space);
        TableView view(true);
        view.top_space = c.top_space;
        const VlsmResult result = single_hosts(1000);
        view.allocations(result);
        // The card's margin and border stay on the page too.
        const float window_end = 600.0f - ImGui::GetStyle().WindowPadding.y - 12.0f - 1.0f;
        if (c.to_window_end) {
            EXPECT_NEAR(view.table_rect.Max.y, window_end, 0.5f);
        } else {
            EXPECT_NEAR(view.table_rect.GetHeight(), 24.0f + 200.0f, 0.5f);
            EXPECT_GT(view.table_rect.Max.y, window_end);
        }
        EXPECT_TRUE(view.ui.shows("n0"));
        EXPECT_TRUE(view.ui.shows("Name"));
        EXPECT_FALSE(view.ui.shows("n100"));
        std::size_t painted_rows = 0;
        for (const UiText& run : view.ui.texts()) painted_rows += run.text.starts_with("10.0.") ? 1u : 0u;
        EXPECT_LE(painted_rows, static_cast<std::size_t>(view.table_rect.GetHeight() / 24.0f) + 2);

        // Scrolled with the wheel, the header stays and later rows appear.
        view.ui.move_to(view.ui.text("n1").rect.GetCenter());
        view.ui.context()->IO.AddMouseWheelEvent(0.0f, -20.0f);
        view.ui.frames(3);
        EXPECT_TRUE(view.ui.shows("Name"));
        EXPECT_FALSE(view.ui.shows("n0"));
        // Every column of a row scrolled into view is drawn, not only the first.
        const UiText* top_row = nullptr;
        for (const UiText& run : view.ui.texts()) {
            if (run.text.starts_with("n") && (top_row == nullptr || run.rect.Min.y < top_row->rect.Min.y)) {
                top_row = &run;
            }
        }
        ASSERT_NE(top_row, nullptr);
        const std::size_t index = std::stoul(top_row->text.substr(1));
        ASSERT_GT(index, 0u);
        const std::array<std::string, 6> cells = allocation_row_texts(result.allocations[index]);
        EXPECT_EQ(texts_on_line(view.ui, *top_row), std::vector<std::string>(cells.begin(), cells.end()));

        // Back to a few rows, the same table fits them again.
        const VlsmResult few = single_hosts(2);
        view.allocations(few);
        EXPECT_FLOAT_EQ(view.table_rect.GetHeight(), 3 * 24.0f);
        EXPECT_TRUE(view.ui.shows("n0"));
    }
}

TEST(ResultTablesUi, SummaryRoutesNumberTheirRowsAndCountEveryAddress) {
    TableView view(false);
    SummaryResult summary{{net("10.0.0.0/8"), net("192.0.2.0/32"), net("::/0")}};
    view.show([&] { summary_routes_table(view.texts, view.palette, summary); });
    for (const char* caption : {"#", "Summary Route", "Total Addresses"}) {
        EXPECT_EQ(view.ui.text(caption).colour, to_imgui(view.palette.label_text)) << caption;
    }
    const struct {
        const char* number;
        const char* route;
        const char* total;
    } rows[] = {
        {"1", "10.0.0.0/8", "16777216"},
        {"2", "192.0.2.0/32", "1"},
        {"3", "::/0", "340282366920938463463374607431768211456"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.route);
        const UiText& number = view.ui.text(row.number);
        EXPECT_EQ(number.colour, to_imgui(view.palette.label_text));
        const UiText* route = view.ui.text_after(row.number);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->text, row.route);
        EXPECT_EQ(route->colour, to_imgui(view.palette.value_text));
        const UiText* total = view.ui.text_after(row.route);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->text, row.total);
    }
    EXPECT_EQ(view.fill_under("10.0.0.0/8"), to_imgui(rgb(0xf8f8f8)));
    EXPECT_EQ(view.fill_under("192.0.2.0/32"), to_imgui(view.palette.card_fill));
    EXPECT_GE(view.ui.text("Summary Route").rect.Min.x - view.ui.text("#").rect.Min.x, 50.0f);
    EXPECT_GE(view.ui.text("Total Addresses").rect.Min.x - view.ui.text("Summary Route").rect.Min.x, 180.0f);
}

}  // namespace
}  // namespace tessar::app
