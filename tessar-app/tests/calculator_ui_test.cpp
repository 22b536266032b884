// The Calculator mode as a person uses it: the whole App frame, driven through ImGuiIO.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ui_driver.hpp"
#include "views/subnet_map.hpp"

namespace tessar::app {
namespace {

using ui_test::UiDriver;
using ui_test::UiItem;

// Expected colours go through the same to_imgui conversion the app uses, so they compare directly
// with the packed ImU32 values that colour_at reads back.
ImU32 colour(Rgba c) { return to_imgui(c); }

// Renders each block with network_to_string, in list order, so a failed comparison prints readable
// CIDR text instead of raw Network values.
std::vector<std::string> cidrs(const std::vector<Network>& blocks) {
    std::vector<std::string> texts;
    for (const Network& block : blocks) texts.push_back(network_to_string(block));
    return texts;
}

// Returns the first text run the driver places right of the label. When there is none, it returns
// a message that names the label instead of an empty string, so a failing EXPECT_EQ shows which
// row had no value.
std::string value_after(const UiDriver& ui, std::string_view label) {
    const ui_test::UiText* value = ui.text_after(label);
    return value != nullptr ? value->text : "(nothing right of " + std::string(label) + ")";
}

// What the field paints inside its frame.
std::string field_text(const UiDriver& ui, std::string_view field) {
    // Takes the field's frame rectangle and returns the first run in ui.texts() order whose centre
    // falls inside it. It returns an empty string when nothing is painted there.
    const ImRect frame = ui.item(field).rect;
    for (const ui_test::UiText& run : ui.texts()) {
        if (frame.Contains(run.rect.GetCenter())) return run.text;
    }
    return "";
}

// Searches only the items inside "subnet_map". A missing block throws with the driver's
// description of the frame, so the test fails with context instead of dereferencing null.
const UiItem& map_block(const UiDriver& ui, std::string_view cidr) {
    const UiItem* block = ui.find_in("subnet_map", cidr);
    if (block == nullptr) throw ui_test::UiError("no map block " + std::string(cidr) + "\n" + ui.describe());
    return *block;
}

// A point just inside a block's left edge, where its outline lies when it is selected.
ImVec2 block_edge(const UiItem& block) {
    // One pixel right of the left edge, at mid-height. This point reads the block's fill while it
    // is unselected and the accent outline once it is selected.
    return ImVec2(block.rect.Min.x + 1.0f, block.rect.GetCenter().y);
}

// 192.168.1.0/24 split into four /26, typed as a person would.
void type_quarters(UiDriver& ui, App& app) {
    // No prefix is typed here, so the four /26 blocks come from the prefix field's starting value.
    // Because ASSERT_EQ in a void helper only returns from the helper, callers keep running after
    // a failed setup.
    ui.start_app(app);
    ui.type_text("##address", "192.168.1.0");
    ui.type_text("##split", "26");
    ui.settle();
    ASSERT_EQ(cidrs(app.subnet_blocks),
              (std::vector<std::string>{"192.168.1.0/26", "192.168.1.64/26", "192.168.1.128/26",
                                        "192.168.1.192/26"}));
}

// The expected height is std::clamp(leaves, 400, 900). For example, 5000 gives 900 (the content's
// own height), 700 gives 700, and 300 gives 400, because the minimum wins over the work area.
TEST(CalculatorUi, WindowGrowsNoTallerThanTheWorkAreaLeaves) {
    // The four quarters want more than 900 px; the work area may leave less, but never less
    // than the window's minimum of 400 is asked for.
    for (const float work_area_leaves : {5000.0f, 700.0f, 300.0f}) {
        SCOPED_TRACE(work_area_leaves);
        UiDriver ui;
        App app;
        type_quarters(ui, app);
        // The limit is set after the quarters are on screen, so the request under test is the one
        // made for the grown content.
        ui.runner().max_height = work_area_leaves;
        ui.frames(3);  // a resize waits for two frames that want the same height
        // ASSERT rather than EXPECT, so back() is never called on an empty vector.
        ASSERT_FALSE(ui.runner().inner_size_requests.empty());
        EXPECT_FLOAT_EQ(ui.runner().inner_size_requests.back().y,
                        std::clamp(work_area_leaves, 400.0f, 900.0f));
    }
}

// Each case checks both IP versions' placeholder text in the empty address field, first at rest
// and then across a focus change.
TEST(CalculatorUi, HintShowsOnlyWhileTheFieldIsEmptyAndUnfocused) {
    const struct {
        IpVersion version;
        const char* hint;
    } cases[] = {{IpVersion::V4, "192.168.1.0"}, {IpVersion::V6, "2001:db8::1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        UiDriver ui;
        App app;
        app.selected_ip_version = c.version;
        ui.start_app(app);
        // The hint must be drawn in the dark theme's weak_text colour, 8 px in from the frame's
        // left edge and centred vertically, each within 1 px.
        const ImRect field = ui.item("##address").rect;
        const ui_test::UiText& hint = ui.text(c.hint);
        EXPECT_EQ(hint.colour, colour(theme_palette(true).weak_text));
        EXPECT_NEAR(hint.rect.Min.x, field.Min.x + 8.0f, 1.0f);
        EXPECT_NEAR(hint.rect.GetCenter().y, field.GetCenter().y, 1.0f);

        // Clicking into the field hides the hint even though the field is still empty.
        ui.click("##address");
        EXPECT_FALSE(ui.shows(c.hint));
        // The label is a non-input item, so clicking it takes focus away from the field without
        // typing anything.
        ui.click("Address:");  // away from the field
        EXPECT_TRUE(ui.shows(c.hint));
    }
}

// Each case types the prefix first and the address second, so the address keystroke is the one
// that produces the result.
TEST(CalculatorUi, TypedAddressShowsItsDetailsAndReadyFromTheNextFrame) {
    const struct {
        IpVersion version;
        const char* address;
        const char* prefix;
        std::vector<std::pair<const char*, const char*>> rows;
    } cases[] = {
        {IpVersion::V4, "192.168.1.10", "24",
         {{"CIDR:", "192.168.1.0/24"},
          {"Broadcast:", "192.168.1.255"},
          {"Usable Hosts:", "254 hosts"},
          {"Subnet Mask:", "255.255.255.0"},
          {"Class:", "C"},
          {"Scope:", "Private (RFC 1918)"}}},
        {IpVersion::V6, "2001:db8::1", "64",
         {{"Compressed:", "2001:db8::"},
          {"Prefix:", "/64"},
          {"Host Bits:", "64"},
          {"Scope:", "Global Unicast"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        UiDriver ui;
        App app;
        app.selected_ip_version = c.version;
        ui.start_app(app);
        // The prefix is typed before the address so that the result appears in the same frame as
        // the last keystroke, which is the frame checked below.
        ui.type_text("##prefix", c.prefix);
        ui.type_text("##address", c.address);
        // The status bar is drawn before the central panel computes the result.
        ASSERT_TRUE(app.calc_result);
        // In that same frame the status bar still shows the prompt, because it was drawn before
        // the result existed. Only the following frame reports "Ready".
        EXPECT_TRUE(ui.shows("Enter an IP address"));
        ui.frames(1);
        EXPECT_TRUE(ui.shows("Ready"));
        EXPECT_FALSE(ui.shows("Enter an IP address"));

        ui.settle();
        // Each pair is a label and the exact string expected right of it, units and scope wording
        // included.
        for (const auto& [label, value] : c.rows) EXPECT_EQ(value_after(ui, label), value) << label;
    }
}

TEST(CalculatorUi, ValueMenuCopiesTheShownText) {
    // Detail values with their unit, and an octet of the binary view.
    for (const char* value : {"254 hosts", "256 addresses", "192.168.1.255", "0xFFFFFF00", "168"}) {
        SCOPED_TRACE(value);
        UiDriver ui;
        App app;
        ui.start_app(app);
        ui.type_text("##address", "192.168.1.0");
        ui.settle();
        // A right-click on the painted text opens its menu, and "Copy" must place exactly that
        // shown string, unit included, on the clipboard.
        ui.right_click(value);
        ui.click("Copy");
        EXPECT_EQ(ui.clipboard(), value);
        // One more frame lets the popup close, after which its "Copy" item is no longer found.
        ui.frames(1);
        EXPECT_EQ(ui.find("Copy"), nullptr) << "the menu closes";
    }
}

// A double-click at a block's centre splits it in two. The cases differ in whether the split block
// is the first one, which decides whether the split text changes.
TEST(CalculatorUi, DoubleClickSplitsAMapBlock) {
    const struct {
        const char* block;
        std::vector<std::string> want;
        const char* split_text;
    } cases[] = {
        {"192.168.1.64/26",
         {"192.168.1.0/26", "192.168.1.64/27", "192.168.1.96/27", "192.168.1.128/26",
          "192.168.1.192/26"},
         "26"},
        // Splitting the first block changes the split text, and the list is rebuilt at /27.
        {"192.168.1.0/26",
         {"192.168.1.0/27", "192.168.1.32/27", "192.168.1.64/27", "192.168.1.96/27",
          "192.168.1.128/27", "192.168.1.160/27", "192.168.1.192/27", "192.168.1.224/27"},
         "27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        UiDriver ui;
        App app;
        type_quarters(ui, app);
        // The point comes from the laid-out map of the settled quarters, so the double-click lands
        // inside the named /26.
        ui.double_click_at(map_block(ui, c.block).centre());
        EXPECT_EQ(cidrs(app.subnet_blocks), c.want);
        EXPECT_EQ(app.split_prefix_text, c.split_text);
        // A split pushes exactly one undo entry, whichever way the list is rebuilt.
        EXPECT_EQ(app.undo_stack.size(), 1u);
        ui.settle();
        // After settling, every expected block must have its own item in the map, and the heading
        // must count them: 5 in the first case, 8 in the second.
        for (const std::string& cidr : c.want) EXPECT_NE(ui.find_in("subnet_map", cidr), nullptr) << cidr;
        EXPECT_TRUE(ui.shows("Subnets (" + std::to_string(c.want.size()) + " total)"));
    }
}

// Two /26 blocks can join only when together they form an aligned /25. So .0 pairs with .64 and
// .128 with .192, while .64 and .128 never offer a join to each other.
TEST(CalculatorUi, BlockMenuOffersOnlySiblingJoins) {
    const struct {
        const char* block;
        bool join_next;
        bool join_previous;
    } cases[] = {
        {"192.168.1.0/26", true, false},
        {"192.168.1.64/26", false, true},
        {"192.168.1.128/26", true, false},
        {"192.168.1.192/26", false, true},
    };
    UiDriver ui;
    App app;
    type_quarters(ui, app);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        // The menu opens under a right-click at the block's centre, and settle lets it lay out
        // before its items are looked up.
        ui.click_at(map_block(ui, c.block).centre(), ImGuiMouseButton_Right);
        ui.settle();
        EXPECT_NE(ui.find("Copy CIDR"), nullptr);
        ASSERT_NE(ui.find("Split"), nullptr);
        EXPECT_FALSE(ui.find("Split")->disabled());
        EXPECT_EQ(ui.find("Join with next") != nullptr, c.join_next);
        EXPECT_EQ(ui.find("Join with previous") != nullptr, c.join_previous);
        // Escape closes the menu so the next case opens a fresh one on a different block.
        ui.press(ImGuiKey_Escape);
    }
    // Opening and dismissing the menus must not change the list or record any undo step.
    EXPECT_TRUE(app.undo_stack.empty());

    ui.click_at(map_block(ui, "192.168.1.64/26").centre(), ImGuiMouseButton_Right);
    ui.click("Join with previous");
    EXPECT_EQ(cidrs(app.subnet_blocks),
              (std::vector<std::string>{"192.168.1.0/25", "192.168.1.128/26", "192.168.1.192/26"}));
    EXPECT_EQ(app.undo_stack.size(), 1u);

    // The map is laid out again before the new /25 block is looked up by its CIDR.
    ui.settle();
    ui.click_at(map_block(ui, "192.168.1.0/25").centre(), ImGuiMouseButton_Right);
    ui.click("Copy CIDR");
    EXPECT_EQ(ui.clipboard(), "192.168.1.0/25");
}

// The same check runs twice, selecting the third subnet once from the table and once from the map.
// Either way it must end with the same index and the same painting in both views.
TEST(CalculatorUi, TableRowAndMapBlockShareTheSelection) {
    const Palette palette = theme_palette(true);
    for (const bool click_the_row : {true, false}) {
        SCOPED_TRACE(click_the_row ? "table row" : "map block");
        UiDriver ui;
        App app;
        type_quarters(ui, app);
        const std::vector<const UiItem*> rows = ui.find_all("subnet_row");
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(ui.colour_at(block_edge(map_block(ui, "192.168.1.128/26"))), colour(block_fill_colours[2]));

        ui.click_at(click_the_row ? rows[2]->centre() : map_block(ui, "192.168.1.128/26").centre());
        // selected_block is the zero-based index, so 2 is the third row or block whichever was
        // clicked.
        EXPECT_EQ(app.selected_block, 2u);
        ui.frames(1);
        EXPECT_EQ(ui.colour_at(block_edge(map_block(ui, "192.168.1.128/26"))), colour(palette.accent));
        // The block next to it keeps its own fill colour, so only the selected block gets the
        // outline.
        EXPECT_EQ(ui.colour_at(block_edge(map_block(ui, "192.168.1.64/26"))), colour(block_fill_colours[1]));

        // The selected row's band, and the stripe of the odd row beside it.
        const std::vector<const UiItem*> now = ui.find_all("subnet_row");
        const ImVec2 row_2(now[2]->rect.Min.x + 2.0f, now[2]->rect.Min.y + 2.0f);
        const ImVec2 row_1(now[1]->rect.Min.x + 2.0f, now[1]->rect.Min.y + 2.0f);
        // The selected row's band is row_selected composited over card_fill. Row 1, an odd row,
        // shows the plain stripe colour instead.
        EXPECT_EQ(ui.colour_at(row_2), colour(composite_over(palette.row_selected, palette.card_fill)));
        EXPECT_EQ(ui.colour_at(row_1), colour(palette.row_stripe));
    }
}

// After one split (4 → 5 blocks), the address field is given keyboard focus. The program's
// shortcuts must still undo and redo the list while that field stays active.
TEST(CalculatorUi, UndoAndRedoShortcutsReachTheListWhileAFieldHasFocus) {
    UiDriver ui;
    App app;
    type_quarters(ui, app);
    ui.double_click_at(map_block(ui, "192.168.1.64/26").centre());
    ASSERT_EQ(app.subnet_blocks.size(), 5u);
    // The split list is copied here so that redo can be compared with it exactly.
    const std::vector<Network> split = app.subnet_blocks;

    ui.click("##address");
    const ImGuiID field = ui.item("##address").id;
    // The address field must be the active item before the shortcut, or the test would not cover
    // the focused-field case.
    ASSERT_EQ(ImGui::GetActiveID(), field);

    // Undo removes the split (5 → 4 blocks) but leaves both the field's text and its focus as they
    // were.
    ui.press(ImGuiKey_Z, ImGuiMod_Ctrl);
    EXPECT_EQ(app.subnet_blocks.size(), 4u);
    EXPECT_EQ(app.address_text, "192.168.1.0") << "the field's own text is untouched";
    EXPECT_EQ(ImGui::GetActiveID(), field);
    ui.settle();
    EXPECT_NE(ui.find_in("subnet_map", "192.168.1.64/26"), nullptr);

    ui.press(ImGuiKey_Y, ImGuiMod_Ctrl);
    EXPECT_EQ(app.subnet_blocks, split);
    ui.settle();
    // Redo restores the split, so the /27 half of .64/26 is back in the map.
    EXPECT_NE(ui.find_in("subnet_map", "192.168.1.96/27"), nullptr);

    // Only Control is looked at: Ctrl+Shift+Z undoes too.
    ui.press(ImGuiKey_Z, ImGuiMod_Ctrl | ImGuiMod_Shift);
    EXPECT_EQ(app.subnet_blocks.size(), 4u);
}

// The program's undo keys are the only undo: the focused field keeps what was typed into it while
// the subnet list steps through its history.
TEST(CalculatorUi, UndoKeysLeaveTheTypingOfTheFocusedFieldAlone) {
    // Each case edits one field after two splits, then checks that undo, redo and Ctrl+Shift+Z
    // move only the list. The field keeps its edited text, as shown by both the app state and the
    // painted frame.
    const struct {
        const char* field;
        const char* typed;  // replaces the field's last character
        const char* want_text;
        std::size_t blocks_after_edit;
    } cases[] = {
        // A new address is a new result: the list starts again from the split prefix.
        {"##address", "5", "192.168.1.5", 4},
        {"##split", "7", "27", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        UiDriver ui;
        App app;
        type_quarters(ui, app);
        // Splitting .64 and then .192 gives 4 → 5 → 6 blocks, so the top of the undo stack holds
        // the 5-block list from between the two splits.
        ui.double_click_at(map_block(ui, "192.168.1.64/26").centre());
        ui.settle();
        ui.double_click_at(map_block(ui, "192.168.1.192/26").centre());
        ui.settle();
        ASSERT_EQ(app.subnet_blocks.size(), 6u);
        const std::vector<Network> five = app.undo_stack.back();
        ASSERT_EQ(five.size(), 5u);

        // End then Backspace removes the last character. For example, "26" becomes "2" and then
        // "27" once "7" is typed, which rebuilds the list as 8 /27 blocks; the address ".0"
        // becomes ".5" and the list restarts at 4 blocks.
        ui.click(c.field);
        ui.press(ImGuiKey_End);
        ui.press(ImGuiKey_Backspace);
        ui.type_chars(c.typed);
        ui.settle();
        // A reference to whichever app string the case edits, so the lambda below checks the same
        // text after each key.
        const std::string& text =
            std::string_view(c.field) == "##address" ? app.address_text : app.split_prefix_text;
        ASSERT_EQ(text, c.want_text);
        ASSERT_EQ(app.subnet_blocks.size(), c.blocks_after_edit);
        const std::vector<Network> edited = app.subnet_blocks;

        // After each shortcut, both the app's text and what the field paints must still be the
        // edited value, and a calculation result must still exist.
        auto expect_typing_kept = [&](const char* key) {
            SCOPED_TRACE(key);
            ui.settle();
            EXPECT_EQ(text, c.want_text);
            EXPECT_EQ(field_text(ui, c.field), c.want_text);
            EXPECT_TRUE(app.calc_result);
        };
        ui.press(ImGuiKey_Z, ImGuiMod_Ctrl);
        expect_typing_kept("Ctrl+Z");
        // The first undo after the edit returns the 5-block list taken at the top of the stack,
        // which still has .192/26 unsplit.
        EXPECT_EQ(app.subnet_blocks, five);
        EXPECT_NE(ui.find_in("subnet_map", "192.168.1.192/26"), nullptr);

        ui.press(ImGuiKey_Y, ImGuiMod_Ctrl);
        expect_typing_kept("Ctrl+Y");
        EXPECT_EQ(app.subnet_blocks, edited);

        // Shift is ignored, so this is a second undo that lands on the same 5-block list again.
        ui.press(ImGuiKey_Z, ImGuiMod_Ctrl | ImGuiMod_Shift);
        expect_typing_kept("Ctrl+Shift+Z");
        EXPECT_EQ(app.subnet_blocks, five);
    }
}

// A text the program writes into a field shows in it, also while the field is being edited.
TEST(CalculatorUi, PrefixFoundForTheHostsReplacesWhatIsTypedIntoTheField) {
    // In hosts mode, 50 needed hosts give /26, the smallest prefix with enough room: 64 − 2 = 62
    // usable, whereas /27 gives only 30.
    UiDriver ui;
    App app;
    ui.start_app(app);
    ui.click("Hosts needed:");
    ui.type_text("##address", "10.0.0.0");
    ui.type_text("##hosts", "50");
    ui.settle();
    ASSERT_EQ(field_text(ui, "##prefix"), "26");

    // The user types "9" after the shown "26", but the field keeps painting "26" while it is still
    // being edited.
    ui.click("##prefix");
    ui.press(ImGuiKey_End);
    ui.type_chars("9");
    ui.settle();
    EXPECT_EQ(field_text(ui, "##prefix"), "26") << "while the field is being edited";
    ui.press(ImGuiKey_Tab);
    ui.settle();
    EXPECT_EQ(app.prefix_text, "26");
    EXPECT_EQ(field_text(ui, "##prefix"), "26");
    EXPECT_EQ(value_after(ui, "CIDR:"), "10.0.0.0/26");
}

// The subnet map and table appear above and below "Split into /" as the first valid prefix is
// typed; the typing goes on in the field.
TEST(CalculatorUi, SplitFieldKeepsTheKeyboardWhenTheListAppears) {
    // The split prefix is typed one character at a time into a focused field, and the list of four
    // blocks appears after the second one.
    UiDriver ui;
    App app;
    ui.start_app(app);
    ui.type_text("##address", "192.168.1.0");
    ui.settle();
    ui.click("##split");
    ui.type_chars("2");
    ui.type_chars("6");
    ASSERT_EQ(app.subnet_blocks.size(), 4u);
    // Typed on at once, while the window is still growing to the new content.
    ui.press(ImGuiKey_Backspace);
    ui.type_chars("7");
    ui.settle();
    EXPECT_EQ(app.split_prefix_text, "27");
    EXPECT_EQ(field_text(ui, "##split"), "27");
    EXPECT_EQ(app.subnet_blocks.size(), 8u);
    EXPECT_NE(ui.find_in("subnet_map", "192.168.1.224/27"), nullptr);
}

// Up and Down change the prefix by one only while the prefix field has focus. From /24, Up gives
// /25 and Down gives /23, which moves the network down to 192.168.0.0.
TEST(CalculatorUi, ArrowKeysStepThePrefixOnlyInTheFocusedPrefixField) {
    const struct {
        const char* focus;
        ImGuiKey key;
        const char* want;
        const char* cidr;
    } cases[] = {
        {"##prefix", ImGuiKey_UpArrow, "25", "192.168.1.0/25"},
        {"##prefix", ImGuiKey_DownArrow, "23", "192.168.0.0/23"},
        {"##address", ImGuiKey_UpArrow, "24", "192.168.1.0/24"},
        {"##address", ImGuiKey_DownArrow, "24", "192.168.1.0/24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.key == ImGuiKey_UpArrow ? " Up" : " Down"));
        UiDriver ui;
        App app;
        ui.start_app(app);
        ui.type_text("##address", "192.168.1.0");
        // With the address field focused instead, the same keys leave the prefix at 24.
        ui.click(c.focus);
        ui.press(c.key);
        EXPECT_EQ(app.prefix_text, c.want);
        EXPECT_EQ(field_text(ui, "##prefix"), c.want);
        ui.settle();
        EXPECT_EQ(value_after(ui, "CIDR:"), c.cidr);
    }
}

// The hosts field appears only once "Hosts needed:" is chosen, and the subnets field is then
// absent. The whole mode row is hidden for IPv6, but the chosen mode is kept and comes back with
// IPv4.
TEST(CalculatorUi, ModeRowShowsTheFieldOfTheChosenModeAndOnlyForIpv4) {
    UiDriver ui;
    App app;
    ui.start_app(app);
    // At start the hosts field is not drawn.
    EXPECT_EQ(ui.find("##hosts"), nullptr);
    ui.click("Hosts needed:");
    ASSERT_EQ(app.input_mode, InputMode::HostsNeeded);
    ui.type_text("##address", "10.0.0.0");
    ui.type_text("##hosts", "50");
    ui.settle();
    // The prefix the count needs is written into the prefix field.
    EXPECT_EQ(field_text(ui, "##prefix"), "26");
    EXPECT_EQ(ui.find("##subnets"), nullptr);

    // Switching to IPv6 hides the "Mode:" label and the hosts field, while input_mode stays
    // HostsNeeded.
    ui.click("IPv6");
    ui.settle();
    EXPECT_FALSE(ui.shows("Mode:"));
    EXPECT_EQ(ui.find("##hosts"), nullptr);
    EXPECT_EQ(app.input_mode, InputMode::HostsNeeded);

    // Back on IPv4, the row and the hosts field show again, because the mode was never reset.
    ui.click("IPv4");
    ui.settle();
    EXPECT_TRUE(ui.shows("Mode:"));
    EXPECT_NE(ui.find("##hosts"), nullptr);
}

}  // namespace
}  // namespace tessar::app
