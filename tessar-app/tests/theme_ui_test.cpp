// The look as the themes draw it, read back from a whole App frame: the bars' separator lines,
// the text and outline colours of widgets, labels and popups, and the popup shadow.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "support/ui_driver.hpp"
#include "views/theme.hpp"

namespace tessar::app {
namespace {

using ui_test::UiDriver;

// The colours of each theme that Dear ImGui's own drawing shows: the style colours that repeat the
// palette's card_border, value_text, widget_text and widget_border, and the outline of windows
// and popups, which has no palette entry.
struct Look {
    bool dark;
    ImU32 separator;      // non-interactive widgets' outline
    ImU32 label_text;     // non-interactive widgets' text
    ImU32 widget_text;    // widgets at rest: text
    ImU32 popup_outline;  // windows and popups
    ImU32 widget_outline; // widgets at rest: outline
};
const Look looks[] = {
    {true, IM_COL32(0x3a, 0x3a, 0x3a, 255), IM_COL32(0xf0, 0xf0, 0xf0, 255),
     IM_COL32(0xe0, 0xe0, 0xe0, 255), IM_COL32(0x3c, 0x3c, 0x3c, 255), IM_COL32(0x4a, 0x4a, 0x4a, 255)},
    {false, IM_COL32(0xe0, 0xe0, 0xe0, 255), IM_COL32(0x11, 0x11, 0x11, 255),
     IM_COL32(0x33, 0x33, 0x33, 255), IM_COL32(0xbe, 0xbe, 0xbe, 255), IM_COL32(0xd0, 0xd0, 0xd0, 255)},
};

TEST(ThemeUi, BarSeparatorsWidgetColoursAndTheLanguagePopup) {
    for (const Look& look : looks) {
        SCOPED_TRACE(look.dark ? "dark" : "light");
        UiDriver ui;
        App app;
        app.dark_theme = look.dark;
        app.selected_mode = CalcMode::Vlsm;
        app.vlsm.address_text = "192.168.1.0";
        ui.start_app(app);

        const float width = ImGui::GetMainViewport()->Size.x;
        const float height = ImGui::GetMainViewport()->Size.y;
        // The top bar's last pixel row, all the way across, over the central panel's fill.
        for (const float x : {0.5f, width * 0.5f, width - 0.5f}) {
            EXPECT_EQ(ui.colour_at(ImVec2(x, 47.5f)), look.separator) << x;
        }
        // The status bar's first row.
        const ImRect status = ui.find_text("Enter an IP address")->rect;
        const float status_top = height - std::max(20.0f, status.GetHeight() + 4.0f);
        EXPECT_EQ(ui.colour_at(ImVec2(width * 0.5f, status_top + 0.5f)), look.separator);

        // Text fields, the language box and buttons: the text of widgets at rest.
        EXPECT_EQ(ui.text("192.168.1.0").colour, look.widget_text);
        EXPECT_EQ(ui.text("English").colour, look.widget_text);
        EXPECT_EQ(ui.text("Add Requirement").colour, look.widget_text);
        // Their outlines: the field's and the language box's left edge.
        for (const char* widget : {"##vlsm_address", "##lang"}) {
            const ImRect r = ui.item(widget).rect;
            EXPECT_EQ(ui.colour_at(ImVec2(r.Min.x + 0.5f, r.GetCenter().y)), look.widget_outline) << widget;
        }

        // A label in the toolkit's text colour: the remove button's hover text.
        ui.hover("×##remove_1");
        ui.frames(60);
        EXPECT_EQ(ui.text("Remove").colour, look.label_text);

        ui.click("##lang");
        ui.settle();
        const ImGuiWindow* popup = ImGui::FindWindowByName("##Combo_00");
        ASSERT_NE(popup, nullptr);
        const ImRect r = popup->Rect();
        EXPECT_EQ(ui.text("Deutsch").colour, look.widget_text);
        EXPECT_EQ(ui.colour_at(ImVec2(r.Min.x + 0.5f, r.GetCenter().y)), look.popup_outline);
        // The shadow falls right of and under the popup, black and translucent, fading outwards.
        for (const ImVec2 p : {ImVec2(r.Max.x + 2.0f, r.GetCenter().y), ImVec2(r.GetCenter().x, r.Max.y + 6.0f)}) {
            const std::optional<ImU32> shadow = ui.colour_at(p);
            ASSERT_TRUE(shadow.has_value());
            EXPECT_EQ(*shadow & 0x00ffffffu, 0u);
            EXPECT_GT(*shadow >> IM_COL32_A_SHIFT, 0u);
        }
        EXPECT_FALSE(ui.colour_at(ImVec2(r.Max.x + 12.0f, r.GetCenter().y)).has_value() &&
                     (*ui.colour_at(ImVec2(r.Max.x + 12.0f, r.GetCenter().y)) & 0x00ffffffu) == 0u)
            << "the shadow ends 4 px past its offset edge";
    }
}

// Held down, a button's text turns white, and a radio button takes the pressed fill; a text
// field with the keyboard has the 2 px selection outline.
TEST(ThemeUi, PressedWidgetsAndTheFocusedField) {
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const ImU32 accent = dark ? IM_COL32(0x3b, 0x8a, 0xf0, 255) : IM_COL32(0x2b, 0x7a, 0xe0, 255);
        const ImU32 resting_outline = dark ? IM_COL32(0x4a, 0x4a, 0x4a, 255) : IM_COL32(0xd0, 0xd0, 0xd0, 255);
        UiDriver ui;
        App app;
        app.dark_theme = dark;
        app.selected_mode = CalcMode::Vlsm;
        app.vlsm.address_text = "192.168.1.0";
        app.vlsm.prefix_text = "24";
        app.vlsm.requirements = {{"Office", "50"}};
        ui.start_app(app);
        ImGuiIO& io = ImGui::GetIO();

        // Held, then let go away from the button, so that it is not clicked.
        const ImVec2 away(2.0f, 300.0f);
        for (const char* pressed : {"Export", "Add Requirement"}) {
            ui.move_to(ui.locate(pressed));
            io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
            ui.frames(2);
            EXPECT_EQ(ui.text(pressed).colour, IM_COL32_WHITE) << pressed;
            ui.move_to(away);
            io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
            ui.frames(2);
            EXPECT_NE(ui.text(pressed).colour, IM_COL32_WHITE) << pressed;
        }

        const ImRect field = ui.item("##vlsm_address").rect;
        const ImVec2 edge(field.Min.x + 0.5f, field.GetCenter().y);
        EXPECT_EQ(ui.colour_at(edge), resting_outline);
        ui.click("##vlsm_address");
        ui.frames(1);
        EXPECT_EQ(ui.colour_at(edge), accent);
        EXPECT_EQ(ui.colour_at(ImVec2(edge.x + 1.0f, edge.y)), accent) << "2 px wide";

        app.selected_mode = CalcMode::Calculator;
        ui.settle();
        const ImRect radio = ui.item("Hosts needed:##mode1").rect;
        const ImVec2 circle(radio.Min.x + radio.GetHeight() * 0.5f, radio.GetCenter().y);
        ui.move_to(circle);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        ui.frames(2);
        EXPECT_EQ(ui.colour_at(circle), accent);
        ui.move_to(away);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        ui.frames(1);
    }
}

}  // namespace
}  // namespace tessar::app
