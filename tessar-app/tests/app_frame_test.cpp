/*
 * Tests the frame-level App logic without a window. It covers keyboard shortcuts acting on the
 * selected mode and IP version, the undo and redo stacks of the subnet list, the window-height
 * rule, and the exact dark and light palettes. Each test builds a fresh App or calls a free
 * function with literal inputs, then checks only the fields that step should touch. Shortcut rows
 * in one apply_shortcuts call run in a fixed order, so a later row sees what an earlier row set.
 */
#include <gtest/gtest.h>

#include "model/app.hpp"
#include "views/frame.hpp"
#include "views/theme.hpp"

namespace tessar::app {
namespace {

// From the cases: Ctrl+1 selects Calculator, Ctrl+2 selects VLSM unless IPv6 is selected, Ctrl+4
// selects IPv4 even in VLSM, and Ctrl+6 does nothing in VLSM. Within one call Ctrl+6 acts after
// Ctrl+4 and before Ctrl+2.
TEST(Shortcuts, RowsRunInOrderAgainstTheStateBeforeThem) {
    const struct {
        const char* what;
        CalcMode mode;
        IpVersion ip;
        ShortcutKeys keys;
        CalcMode want_mode;
        IpVersion want_ip;
    } cases[] = {
        {"Ctrl+6 in VLSM keeps IPv4", CalcMode::Vlsm, IpVersion::V4, {.digit6 = true}, CalcMode::Vlsm,
         IpVersion::V4},
        {"Ctrl+2 with IPv6 keeps the mode", CalcMode::Calculator, IpVersion::V6, {.digit2 = true},
         CalcMode::Calculator, IpVersion::V6},
        {"Ctrl+4 and Ctrl+6 end with IPv6", CalcMode::Calculator, IpVersion::V4,
         {.digit4 = true, .digit6 = true}, CalcMode::Calculator, IpVersion::V6},
        {"Ctrl+6 and Ctrl+2: Ctrl+2 sees the IPv6 that Ctrl+6 picked", CalcMode::Calculator, IpVersion::V4,
         {.digit2 = true, .digit6 = true}, CalcMode::Calculator, IpVersion::V6},
        {"Ctrl+1", CalcMode::Overlap, IpVersion::V6, {.digit1 = true}, CalcMode::Calculator, IpVersion::V6},
        {"Ctrl+2", CalcMode::Calculator, IpVersion::V4, {.digit2 = true}, CalcMode::Vlsm, IpVersion::V4},
        {"Ctrl+3 then Ctrl+5", CalcMode::Calculator, IpVersion::V4, {.digit3 = true, .digit5 = true},
         CalcMode::Overlap, IpVersion::V4},
        {"Ctrl+4 in VLSM", CalcMode::Vlsm, IpVersion::V6, {.digit4 = true}, CalcMode::Vlsm, IpVersion::V4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App app;
        app.selected_mode = c.mode;
        app.selected_ip_version = c.ip;
        apply_shortcuts(app, c.keys);
        EXPECT_EQ(app.selected_mode, c.want_mode);
        EXPECT_EQ(app.selected_ip_version, c.want_ip);
    }
}

std::vector<Network> blocks_of(unsigned n) {
    return std::vector<Network>(n, Network::v4(0x0A000000u, 8));
}

TEST(UndoRedo, FiftySnapshotsAtMost) {
    App app;
    for (unsigned i = 1; i <= 51; ++i) {
        app.subnet_blocks = blocks_of(i);
        push_undo(app);
    }
    // Fifty-one pushes leave fifty. The oldest, the one-block list, is dropped from the front, so
    // the front now holds the two-block list.
    ASSERT_EQ(app.undo_stack.size(), 50u);
    EXPECT_EQ(app.undo_stack.front().size(), 2u);  // the oldest (1 block) was dropped
    app.subnet_blocks = blocks_of(52);

    // Each Ctrl+Z moves the current list onto redo and restores the newest snapshot; after fifty,
    // the list is the oldest one kept, of two blocks.
    for (int i = 0; i < 50; ++i) apply_shortcuts(app, {.z = true});
    EXPECT_TRUE(app.undo_stack.empty());
    EXPECT_EQ(app.redo_stack.size(), 50u);
    EXPECT_EQ(app.subnet_blocks.size(), 2u);
    apply_shortcuts(app, {.z = true});  // nothing left to undo
    EXPECT_EQ(app.subnet_blocks.size(), 2u);
    EXPECT_EQ(app.redo_stack.size(), 50u);

    // Ctrl+Y restores the last list undone, the three-block one, and pushes the two-block list
    // back onto undo.
    apply_shortcuts(app, {.y = true});
    EXPECT_EQ(app.subnet_blocks.size(), 3u);
    EXPECT_EQ(app.undo_stack.size(), 1u);
    EXPECT_EQ(app.redo_stack.size(), 49u);
}

TEST(UndoRedo, NewEditEmptiesRedoAndBothClearTheSelection) {
    App app;
    app.subnet_blocks = blocks_of(1);
    push_undo(app);
    app.subnet_blocks = blocks_of(2);
    app.selected_block = 0;
    // Undo clears selected_block and moves the current two-block list onto redo.
    undo(app);
    EXPECT_FALSE(app.selected_block);
    EXPECT_EQ(app.redo_stack.size(), 1u);

    app.selected_block = 0;
    redo(app);
    EXPECT_FALSE(app.selected_block);  // also when the restored list equals the current one

    undo(app);
    // A fresh push after an undo empties redo, so the following Ctrl+Y has nothing to restore and
    // the list stays as it was.
    push_undo(app);
    EXPECT_TRUE(app.redo_stack.empty());
    const auto before = app.subnet_blocks;
    apply_shortcuts(app, {.y = true});
    EXPECT_EQ(app.subnet_blocks, before);

    // Undo and redo leave the keys and the split text alone.
    app.split_prefix_text = "26";
    app.blocks_key = "26|10.0.0.0/8";
    app.calc_key = "k";
    undo(app);
    EXPECT_EQ(app.split_prefix_text, "26");
    EXPECT_EQ(app.blocks_key, "26|10.0.0.0/8");
    EXPECT_EQ(app.calc_key, "k");
}

// The three wanted heights fit content plus the second argument plus 16, held to 400..900. For
// example, 500 + 80 + 16 = 596, while 196 rises to 400 and 2096 falls to 900.
TEST(WindowHeight, WantedAndDue) {
    EXPECT_FLOAT_EQ(wanted_window_height(100.0f, 80.0f), 400.0f);
    EXPECT_FLOAT_EQ(wanted_window_height(2000.0f, 80.0f), 900.0f);
    EXPECT_FLOAT_EQ(wanted_window_height(500.0f, 80.0f), 596.0f);
    EXPECT_FALSE(window_resize_due(596.0f, 600.0f, 596.0f));  // within 8 px
    EXPECT_TRUE(window_resize_due(700.0f, 600.0f, 700.0f));
    EXPECT_FALSE(window_resize_due(700.0f, 600.0f, 0.0f));    // the first frame never resizes
    EXPECT_FALSE(window_resize_due(700.0f, 600.0f, 650.0f));  // two frames must agree
}

// "#rrggbb" as an opaque colour.
Rgba hex(std::string_view text) {
    // Skips the '#' and reads the rest as base 16; std::stoul throws on text that is not hex, so
    // only literal colours are passed.
    const unsigned value = static_cast<unsigned>(std::stoul(std::string(text.substr(1)), nullptr, 16));
    return Rgba{static_cast<std::uint8_t>((value >> 16) & 0xff), static_cast<std::uint8_t>((value >> 8) & 0xff),
                static_cast<std::uint8_t>(value & 0xff), 255};
}

TEST(Palette, ExactEntries) {
    // The palette's entries in their order (the index is the position): name, dark, light. The
    // two translucent entries are premultiplied; the light ones are (0, 64, 160) at alpha 64
    // and 96, rounded to nearest.
    const struct {
        const char* name;
        Rgba dark;
        Rgba light;
    } table[] = {
        {"background", hex("#1e1e1e"), hex("#f5f5f5")},
        {"card_fill", hex("#2a2a2a"), hex("#ffffff")},
        {"card_border", hex("#3a3a3a"), hex("#e0e0e0")},
        {"heading_text", hex("#e0e0e0"), hex("#333333")},
        {"label_text", hex("#999999"), hex("#666666")},
        {"value_text", hex("#f0f0f0"), hex("#111111")},
        {"accent", hex("#3b8af0"), hex("#2b7ae0")},
        {"hover_fill", hex("#484848"), hex("#d8d8d8")},
        {"widget_fill", hex("#333333"), hex("#ffffff")},
        {"widget_text", hex("#e0e0e0"), hex("#333333")},
        {"widget_border", hex("#4a4a4a"), hex("#d0d0d0")},
        {"widget_hover_fill", hex("#3d3d3d"), hex("#f0f0f0")},
        {"input_fill", hex("#333333"), hex("#ffffff")},
        {"weak_text", hex("#555555"), hex("#dddddd")},
        {"row_stripe", hex("#262626"), hex("#f8f8f8")},
        {"row_selected", Rgba{59, 138, 240, 38}, Rgba{0, 16, 40, 64}},
        {"selection_fill", Rgba{59, 138, 240, 96}, Rgba{0, 24, 60, 96}},
        {"prefix_part", hex("#3b8af0"), hex("#2b7ae0")},
        {"host_part", hex("#3a3a3a"), hex("#e8e8e8")},
        {"on_accent_text", hex("#ffffff"), hex("#ffffff")},
        {"alt_text", hex("#cccccc"), hex("#333333")},
        {"divider", hex("#505050"), hex("#c0c0c0")},
        {"map_background", hex("#3a3a3a"), hex("#e8e8e8")},
        {"disabled_text", hex("#555555"), hex("#bbbbbb")},
        {"error", hex("#e15759"), hex("#e15759")},
        {"success", hex("#59a14f"), hex("#59a14f")},
        {"warning", hex("#f28e2b"), hex("#f28e2b")},
    };
    static_assert(std::size(table) == 27);
    // palette_entries lists a palette's colours in a fixed order, and the table mirrors it row by
    // row; the static_assert pins that count at 27.
    const auto dark = palette_entries(theme_palette(true));
    const auto light = palette_entries(theme_palette(false));
    ASSERT_EQ(dark.size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + table[i].name);
        EXPECT_EQ(dark[i], table[i].dark);
        EXPECT_EQ(light[i], table[i].light);
    }
    // The entries by name are the entries in that order.
    EXPECT_EQ(theme_palette(false).row_selected, table[15].light);
    EXPECT_EQ(theme_palette(true).warning, table[26].dark);
    // The light translucent entries are what premultiplying gives.
    EXPECT_EQ(premultiply(0, 64, 160, 64), table[15].light);
    EXPECT_EQ(premultiply(0, 64, 160, 96), table[16].light);
}

TEST(Palette, CompositeIsPremultipliedBlending) {
    // src + dst * (1 - a): the hatch colour over the dark map background.
    EXPECT_EQ(composite_over(Rgba{80, 80, 80, 40}, rgb(0x3a3a3a)), (Rgba{129, 129, 129, 255}));
    // Over white each channel adds 255 * 191 / 255 = 191, so 0, 16 and 40 become 191, 207 and 231.
    EXPECT_EQ(composite_over(Rgba{0, 16, 40, 64}, rgb(0xffffff)), (Rgba{191, 207, 231, 255}));
    EXPECT_EQ(composite_over(rgb(0x123456), rgb(0xffffff)), rgb(0x123456));
}

}  // namespace
}  // namespace tessar::app
