// The VLSM mode as a person uses it: the whole App frame, driven through ImGuiIO.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/languages.hpp"
#include "support/ui_driver.hpp"

namespace tessar::app {
namespace {

using ui_test::UiDriver;
using ui_test::UiItem;
using ui_test::UiText;

std::vector<std::string> names(const App& app) {
    std::vector<std::string> out;
    for (const RequirementRow& row : app.vlsm.requirements) out.push_back(row.name_text);
    return out;
}

// What a field paints inside its frame.
std::string field_text(const UiDriver& ui, std::string_view field) {
    const ImRect frame = ui.item(field).rect;
    for (const UiText& run : ui.texts()) {
        if (frame.Contains(run.rect.GetCenter())) return run.text;
    }
    return "";
}

// The nearest run painted right of `left` on its line.
const UiText* right_of(const UiDriver& ui, const UiText& left) {
    const UiText* nearest = nullptr;
    for (const UiText& run : ui.texts()) {
        if (std::fabs(run.rect.GetCenter().y - left.rect.GetCenter().y) > 2.0f ||
            run.rect.Min.x < left.rect.Max.x || &run == &left) {
            continue;
        }
        if (nearest == nullptr || run.rect.Min.x < nearest->rect.Min.x) nearest = &run;
    }
    return nearest;
}

// The texts of the line that starts with the run reading `first` below `top`.
std::vector<std::string> line_from(const UiDriver& ui, std::string_view first, float top) {
    std::vector<std::string> line;
    for (const UiText& run : ui.texts()) {
        if (run.text != first || run.rect.Min.y < top) continue;
        for (const UiText* at = &run; at != nullptr; at = right_of(ui, *at)) line.push_back(at->text);
        break;
    }
    return line;
}

// The remove buttons, top to bottom.
std::vector<const UiItem*> remove_buttons(const UiDriver& ui) { return ui.find_all("×"); }

void start_vlsm(UiDriver& ui, App& app) {
    app.selected_mode = CalcMode::Vlsm;
    ui.start_app(app);
}

// The Office example typed in: 192.168.1.0 / 24, one row Office needing 50 hosts.
void type_office(UiDriver& ui, App& app, std::string_view hosts = "50") {
    start_vlsm(ui, app);
    ui.type_text("##vlsm_address", "192.168.1.0");
    ui.type_text("##vlsm_prefix", "24");
    ui.type_text("##name_1", "Office");
    ui.type_text("##hosts_1", hosts);
    ui.click("VLSM Calculator");  // away from the fields
    ui.settle();
}

TEST(VlsmUi, TheFieldsOfTwelveRowsStandInColumns) {
    // "10." is wider than "1.": every row gives its number the width of the widest.
    UiDriver ui;
    App app;
    app.vlsm.requirements.resize(12);
    start_vlsm(ui, app);
    ASSERT_GT(ui.text("10.").rect.GetWidth(), ui.text("1.").rect.GetWidth());
    const float name_left = ui.item("##name_1").rect.Min.x;
    const float hosts_left = ui.item("##hosts_1").rect.Min.x;
    EXPECT_GE(name_left, ui.text("1.").rect.Min.x + ui.text("10.").rect.GetWidth());
    for (int row = 2; row <= 12; ++row) {
        SCOPED_TRACE(row);
        const std::string n = std::to_string(row);
        ASSERT_NE(ui.find("##name_" + n), nullptr);
        EXPECT_FLOAT_EQ(ui.find_all("##name_" + n).front()->rect.Min.x, name_left);
        EXPECT_FLOAT_EQ(ui.find_all("##hosts_" + n).front()->rect.Min.x, hosts_left);
        EXPECT_FLOAT_EQ(ui.find_all("×##remove_" + n).front()->rect.Min.x,
                        ui.find_all("×##remove_1").front()->rect.Min.x);
        // The smaller remove button stands in the middle of the row's fields.
        EXPECT_NEAR(ui.find_all("×##remove_" + n).front()->rect.GetCenter().y,
                    ui.find_all("##hosts_" + n).front()->rect.GetCenter().y, 0.5f);
    }
}

TEST(VlsmUi, RowsAreAddedAndRemovedAndRenumbered) {
    UiDriver ui;
    App app;
    start_vlsm(ui, app);
    EXPECT_TRUE(ui.shows("1."));
    EXPECT_TRUE(ui.shows("Subnet name"));  // the name field's hint
    for (int i = 0; i < 2; ++i) {
        ui.click("Add Requirement");
        ui.settle();  // the button moves down under its new row
    }
    ASSERT_EQ(app.vlsm.requirements.size(), 3u);
    ui.type_text("##name_1", "A");
    ui.type_text("##name_2", "B");
    ui.type_text("##name_3", "C");
    EXPECT_EQ(names(app), (std::vector<std::string>{"A", "B", "C"}));

    ui.hover("×");
    ui.frames(30);  // past the tooltip delay
    EXPECT_TRUE(ui.shows("Remove"));

    ASSERT_EQ(remove_buttons(ui).size(), 3u);
    ui.click_at(remove_buttons(ui)[1]->centre());
    EXPECT_EQ(names(app), (std::vector<std::string>{"A", "C"}));
    ui.settle();
    EXPECT_TRUE(ui.shows("2."));
    EXPECT_FALSE(ui.shows("3."));
    EXPECT_EQ(field_text(ui, "##name_2"), "C");

    // Any row may go, the last one too; nothing is computed for an empty list.
    ui.click_at(remove_buttons(ui)[0]->centre());
    ui.settle();
    ui.click_at(remove_buttons(ui)[0]->centre());
    ui.settle();
    EXPECT_TRUE(app.vlsm.requirements.empty());
    EXPECT_FALSE(ui.shows("1."));
    EXPECT_FALSE(app.vlsm.result);
    EXPECT_FALSE(app.vlsm.error);
    ui.click("Add Requirement");
    ui.settle();
    ASSERT_EQ(app.vlsm.requirements.size(), 1u);
    EXPECT_TRUE(app.vlsm.requirements[0].name_text.empty());
    EXPECT_TRUE(ui.shows("1."));
}

TEST(VlsmUi, OfficeShowsItsAllocationFreeSpaceAndMap) {
    UiDriver ui;
    App app;
    type_office(ui, app);
    ASSERT_TRUE(app.vlsm.result) << app.vlsm.error.value_or("no error");
    const Palette palette = theme_palette(app.dark_theme);

    // The table's row: the name, then the address, prefix, usable and waste in plain digits.
    const UiText& heading = ui.text("Allocations");
    EXPECT_EQ(line_from(ui, "Name", heading.rect.Max.y),
              (std::vector<std::string>{"Name", "Required", "Network", "Prefix", "Usable", "Waste"}));
    EXPECT_EQ(line_from(ui, "Office", heading.rect.Max.y),
              (std::vector<std::string>{"Office", "50", "192.168.1.0", "/26", "62", "12"}));

    // Export sits at the right end of the header row, level with the heading.
    const UiItem& exporter = ui.item("Export");
    EXPECT_GT(exporter.rect.Min.x, 600.0f);
    EXPECT_NEAR(exporter.rect.GetCenter().y, heading.rect.GetCenter().y, 1.0f);

    for (const char* line : {"192.168.1.64/26 (64 addresses)", "192.168.1.128/25 (128 addresses)"}) {
        const UiText& free = ui.text(line);
        EXPECT_EQ(free.colour, to_imgui(palette.value_text)) << line;
        EXPECT_FLOAT_EQ(free.size, 12.0f) << line;
    }
    EXPECT_GT(ui.text("192.168.1.64/26 (64 addresses)").rect.Min.y, exporter.rect.Max.y);

    for (const char* block : {"192.168.1.0/26", "192.168.1.64/26", "192.168.1.128/25"}) {
        EXPECT_NE(ui.find_in("subnet_map", block), nullptr) << block;
    }
}

TEST(VlsmUi, MapBlocksCanBeLookedAtButNotSelectedOrEdited) {
    UiDriver ui;
    App app;
    type_office(ui, app);
    ASSERT_TRUE(app.vlsm.result);
    const Palette palette = theme_palette(app.dark_theme);
    auto edge_colour = [&](const char* cidr) {
        const UiItem* block = ui.find_in("subnet_map", cidr);
        EXPECT_NE(block, nullptr) << cidr;
        return block ? ui.colour_at(ImVec2(block->rect.Min.x + 1.0f, block->rect.GetCenter().y))
                     : std::nullopt;
    };

    ui.click_at(ui.find_in("subnet_map", "192.168.1.64/26")->centre());
    ui.frames(2);
    EXPECT_NE(edge_colour("192.168.1.64/26"), to_imgui(palette.accent)) << "no outline survives";

    const std::string key = app.vlsm.key;
    ui.click_at(ui.find_in("subnet_map", "192.168.1.128/25")->centre(), ImGuiMouseButton_Right);
    ui.settle();
    ui.click("Split");
    ui.settle();
    ASSERT_TRUE(app.vlsm.result);
    EXPECT_EQ(app.vlsm.key, key);
    EXPECT_EQ(app.vlsm.result->free_blocks.size(), 2u);
    EXPECT_NE(ui.find_in("subnet_map", "192.168.1.128/25"), nullptr);
    EXPECT_EQ(ui.find_in("subnet_map", "192.168.1.128/26"), nullptr);
}

TEST(VlsmUi, ErrorShowsUnderTheInputCard) {
    UiDriver ui;
    App app;
    type_office(ui, app, " -5 ");
    const Palette palette = theme_palette(app.dark_theme);
    const UiText& error = ui.text("Invalid host count for 'Office': -5");
    EXPECT_EQ(error.colour, to_imgui(palette.error));
    EXPECT_FLOAT_EQ(error.size, 13.0f);
    EXPECT_FALSE(ui.shows("Allocations"));
    EXPECT_EQ(ui.find("Export"), nullptr);
}

}  // namespace
}  // namespace tessar::app
