// The program used with the keyboard alone: the arrows reach the controls of the four modes and
// Space or Return press them, menus answer the arrows, Return and Escape, Tab goes from field to
// field and what is typed right after it lands in the next field, and the page keys scroll the
// central panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answered_dialog.hpp"
#include "support/ui_driver.hpp"

namespace tessar::app {
namespace {

using ui_test::UiDriver;
using ui_test::UiItem;

// Whether the item labelled `label` has the keyboard focus (the focus outline when shown).
bool has_focus(const UiDriver& ui, std::string_view label) {
    const UiItem* item = ui.find(label);
    return item != nullptr && item->id == ImGui::GetCurrentContext()->NavId;
}

// The label of the item that has the focus, for failure messages.
std::string focused(const UiDriver& ui) {
    const UiItem* item = ui.find_id(ImGui::GetCurrentContext()->NavId);
    return item != nullptr ? item->label : "(none)";
}

bool has_keyboard(const UiDriver& ui, std::string_view field) {
    return ImGui::GetActiveID() == ui.item(field).id;
}

// Presses `key` until the item labelled `target` has the focus, at most `limit` times.
void press_until_focused(UiDriver& ui, ImGuiKey key, std::string_view target, int limit = 12) {
    for (int i = 0; i < limit && !has_focus(ui, target); ++i) ui.press(key);
    ASSERT_TRUE(has_focus(ui, target)) << target << " not reached, focus on " << focused(ui);
}

std::vector<std::string> cidrs(const std::vector<Network>& blocks) {
    std::vector<std::string> texts;
    for (const Network& block : blocks) texts.push_back(network_to_string(block));
    return texts;
}

// 192.168.1.0/24 in four /26, "Split into /" still with the keyboard.
void quarters(UiDriver& ui, App& app) {
    ui.start_app(app);
    ui.type_text("##address", "192.168.1.0");
    ui.type_text("##split", "26");
    ui.settle();
    ASSERT_EQ(app.subnet_blocks.size(), 4u);
}

TEST(KeyboardUi, KeysTypedRightAfterTabReachTheNextField) {
    // Frames run between the Tab going down, its release, the first and the second keystroke;
    // -1: none, the keys follow at once as a fast hand or a typing tool gives them.
    const struct {
        int after_down, after_up, after_first;
    } timings[] = {{-1, -1, -1}, {0, -1, -1}, {-1, 0, -1}, {-1, 1, -1}, {-1, -1, 0}, {0, 0, 0}};
    for (const auto& t : timings) {
        SCOPED_TRACE(testing::Message() << t.after_down << " " << t.after_up << " " << t.after_first);
        UiDriver ui;
        App app;
        ui.start_app(app);
        ui.type_text("##address", "192.168.1.0");
        ImGuiIO& io = ImGui::GetIO();
        auto gap = [&ui](int frames) {
            if (frames >= 0) ui.frames(frames + 1);
        };
        io.AddKeyEvent(ImGuiKey_Tab, true);
        gap(t.after_down);
        io.AddKeyEvent(ImGuiKey_Tab, false);
        gap(t.after_up);
        ui.queue_typing("1");
        gap(t.after_first);
        ui.queue_typing("6");
        ui.settle();
        EXPECT_EQ(app.prefix_text, "16");
        EXPECT_EQ(app.address_text, "192.168.1.0");
    }
}

TEST(KeyboardUi, AVlsmPlanTypedWithTabsInOneGoKeepsEveryCharacter) {
    UiDriver ui;
    App app;
    app.selected_mode = CalcMode::Vlsm;
    ui.start_app(app);
    ui.click("Add Requirement");
    ui.settle();
    ui.click("Add Requirement");
    ui.settle();
    ASSERT_EQ(app.vlsm.requirements.size(), 3u);
    ui.click("##vlsm_address");
    // Everything queued before a single frame runs: each Tab lands before the next text.
    const char* parts[] = {"10.0.0.0", "22", "net01", "333", "net02", "406", "net03", "70"};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        if (i > 0) ui.queue_key(ImGuiKey_Tab);
        ui.queue_typing(parts[i]);
    }
    ui.frames(120);  // the keys trickle in over many frames
    EXPECT_EQ(app.vlsm.address_text, "10.0.0.0");
    EXPECT_EQ(app.vlsm.prefix_text, "22");
    std::vector<std::string> rows;
    for (const RequirementRow& row : app.vlsm.requirements) rows.push_back(row.name_text + ":" + row.hosts_text);
    EXPECT_EQ(rows, (std::vector<std::string>{"net01:333", "net02:406", "net03:70"}));
}

TEST(KeyboardUi, TabGoesFromFieldToFieldAcrossCards) {
    UiDriver ui;
    App app;
    ui.start_app(app);
    ui.click("Hosts needed:");
    ui.type_text("##address", "10.0.0.0");
    ui.type_text("##hosts", "50");
    ui.settle();
    ui.click("##address");
    for (const char* field : {"##prefix", "##hosts", "##split", "##address"}) {
        ui.press(ImGuiKey_Tab);
        ui.settle();
        EXPECT_TRUE(has_keyboard(ui, field)) << field << ", focus on " << focused(ui);
    }
    ui.press(ImGuiKey_Tab, ImGuiMod_Shift);
    ui.settle();
    EXPECT_TRUE(has_keyboard(ui, "##split"));

    // The field with the focus goes away with its mode: Tab starts again at the first field.
    ui.press(ImGuiKey_Enter);
    ui.press(ImGuiKey_2, ImGuiMod_Ctrl);
    ui.settle();
    ui.press(ImGuiKey_Tab);
    ui.settle();
    EXPECT_TRUE(has_keyboard(ui, "##vlsm_address")) << "focus on " << focused(ui);
}

TEST(KeyboardUi, TheToolbarIsWalkedWithTheArrowsAndPressedWithSpaceAndReturn) {
    UiDriver ui;
    App app;
    ui.start_app(app);
    ui.click("IPv4");
    for (const char* control :
         {"IPv6", "Calculator", "VLSM", "Supernet", "Overlap", "☀ Light", "🌙 Dark", "##lang"}) {
        ui.press(ImGuiKey_RightArrow);
        EXPECT_TRUE(has_focus(ui, control)) << control << ", focus on " << focused(ui);
    }

    press_until_focused(ui, ImGuiKey_LeftArrow, "Overlap");
    ui.press(ImGuiKey_Space);
    EXPECT_EQ(app.selected_mode, CalcMode::Overlap);
    press_until_focused(ui, ImGuiKey_RightArrow, "☀ Light");
    ui.press(ImGuiKey_Enter);
    EXPECT_FALSE(app.dark_theme);

    // The language box: Return opens it, the arrows move in its list, Escape closes it unchanged
    // and Return chooses.
    press_until_focused(ui, ImGuiKey_RightArrow, "##lang");
    ui.press(ImGuiKey_Enter);
    ui.settle();
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    EXPECT_TRUE(has_focus(ui, "English"));
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_Escape);
    ui.settle();
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    EXPECT_EQ(app.selected_language, UiLanguage::English);
    ui.press(ImGuiKey_Enter);
    ui.settle();
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_Enter);
    ui.settle();
    EXPECT_NE(app.selected_language, UiLanguage::English);
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
}

TEST(KeyboardUi, CalculatorControlsAreReachedAndPressed) {
    UiDriver ui;
    App app;
    quarters(ui, app);

    // The prefix field keeps Up and Down while it has the keyboard: they step the prefix.
    ui.click("##prefix");
    ui.press(ImGuiKey_UpArrow);
    ui.settle();
    EXPECT_EQ(app.prefix_text, "25");
    EXPECT_TRUE(has_keyboard(ui, "##prefix"));
    ui.press(ImGuiKey_DownArrow);
    ui.settle();
    EXPECT_EQ(app.prefix_text, "24");

    // Return leaves the field with the focus on it; Down reaches the radio buttons below.
    ui.press(ImGuiKey_Enter);
    ui.press(ImGuiKey_DownArrow);
    press_until_focused(ui, ImGuiKey_LeftArrow, "Hosts needed:");
    ui.press(ImGuiKey_Space);
    EXPECT_EQ(app.input_mode, InputMode::HostsNeeded);
    press_until_focused(ui, ImGuiKey_LeftArrow, "Prefix");
    ui.press(ImGuiKey_Enter);
    EXPECT_EQ(app.input_mode, InputMode::Prefix);
    ui.settle();
    ASSERT_EQ(app.subnet_blocks.size(), 4u);

    // A map block: Return selects it, the menu key opens its menu, whose items answer the arrows
    // and Return; Escape closes it with nothing done.
    ui.click("##split");
    ui.press(ImGuiKey_Enter);
    ui.press(ImGuiKey_UpArrow);
    press_until_focused(ui, ImGuiKey_LeftArrow, "192.168.1.0/26");
    press_until_focused(ui, ImGuiKey_RightArrow, "192.168.1.64/26");
    ui.press(ImGuiKey_Enter);
    EXPECT_EQ(app.selected_block, 1u);
    ui.press(ImGuiKey_Menu);
    ui.settle();
    EXPECT_TRUE(has_focus(ui, "Copy CIDR"));
    ui.press(ImGuiKey_Escape);
    ui.settle();
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    EXPECT_EQ(app.subnet_blocks.size(), 4u);
    ui.press(ImGuiKey_Menu);
    ui.settle();
    press_until_focused(ui, ImGuiKey_DownArrow, "Split");
    ui.press(ImGuiKey_Enter);
    ui.settle();
    EXPECT_EQ(cidrs(app.subnet_blocks),
              (std::vector<std::string>{"192.168.1.0/26", "192.168.1.64/27", "192.168.1.96/27",
                                        "192.168.1.128/26", "192.168.1.192/26"}));

    // Table rows: the arrows go from row to row, Space selects; Export is pressed with Return.
    ui.click("##split");
    ui.press(ImGuiKey_Enter);
    ui.press(ImGuiKey_DownArrow);
    ASSERT_EQ(focused(ui), "subnet_row");  // the first row
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_DownArrow);
    ui.press(ImGuiKey_Space);
    EXPECT_EQ(app.selected_block, 2u);
    press_until_focused(ui, ImGuiKey_DownArrow, "Export");
    test::AnsweredDialog dialog(std::nullopt);
    ui.press(ImGuiKey_Enter);
    EXPECT_EQ(dialog.requests.size(), 1u);
}

TEST(KeyboardUi, VlsmButtonsAreReachedAndPressed) {
    UiDriver ui;
    App app;
    app.selected_mode = CalcMode::Vlsm;
    ui.start_app(app);
    ui.click("##name_1");
    ui.press(ImGuiKey_Enter);
    press_until_focused(ui, ImGuiKey_DownArrow, "Add Requirement");
    ui.press(ImGuiKey_Space);
    ui.press(ImGuiKey_Enter);
    ui.settle();
    ASSERT_EQ(app.vlsm.requirements.size(), 3u);
    ui.press(ImGuiKey_UpArrow);
    press_until_focused(ui, ImGuiKey_RightArrow, "×##remove_3");
    ui.press(ImGuiKey_Space);
    ui.settle();
    EXPECT_EQ(app.vlsm.requirements.size(), 2u);
}

TEST(KeyboardUi, LoadFileIsPressedInBothListModes) {
    for (const CalcMode mode : {CalcMode::Supernet, CalcMode::Overlap}) {
        SCOPED_TRACE(static_cast<int>(mode));
        UiDriver ui;
        App app;
        app.selected_mode = mode;
        ui.start_app(app);
        ui.click("IPv4");
        press_until_focused(ui, ImGuiKey_DownArrow, "📂 Load File…");
        test::AnsweredDialog dialog(std::nullopt);
        ui.press(ImGuiKey_Enter);
        EXPECT_EQ(dialog.requests.size(), 1u);
    }
}

// The central panel's scroll position.
float panel_scroll() {
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find("/central_panel_") != std::string_view::npos) {
            return window->Scroll.y;
        }
    }
    return -1.0f;
}

TEST(KeyboardUi, PageKeysScrollThePanelWhileNoFieldHasTheKeyboard) {
    UiDriver ui;
    App app;
    ui.start_app(app);
    ui.type_text("##address", "10.0.0.0");
    ui.settle();
    ui.type_text("##split", "28");  // sixteen rows
    ui.runner().max_height = 500.0f;  // on a small screen
    ui.settle();
    ASSERT_NE(ImGui::GetActiveID(), 0u);  // "Split into /" has the keyboard
    ASSERT_EQ(panel_scroll(), 0.0f);

    // In the field, End moves the caret and nothing scrolls.
    ui.press(ImGuiKey_End);
    ui.settle();
    EXPECT_EQ(panel_scroll(), 0.0f);

    ui.press(ImGuiKey_Enter);  // the field gives the keyboard back
    ui.press(ImGuiKey_PageDown);
    ui.settle();
    const float page = panel_scroll();
    EXPECT_GT(page, 300.0f);  // a page of the panel, 500 px less the two bars
    ui.press(ImGuiKey_End, ImGuiMod_Ctrl);
    ui.settle();
    const float end = panel_scroll();
    EXPECT_GT(end, page);
    ui.press(ImGuiKey_PageUp);
    ui.settle();
    EXPECT_FLOAT_EQ(panel_scroll(), end - page);
    ui.press(ImGuiKey_Home);
    ui.settle();
    EXPECT_EQ(panel_scroll(), 0.0f);
    ui.press(ImGuiKey_End);
    ui.settle();
    EXPECT_FLOAT_EQ(panel_scroll(), end);
}

}  // namespace
}  // namespace tessar::app
