/*
 * Tests the supernet mode at two levels. The first level is the plain helpers, which split the
 * network text into trimmed lines, recompute the summary only when the text has moved away from
 * its key, and size the input field by line count. The second level is the running app driven
 * frame by frame through UiDriver: a test types into the "##networks" field, then reads back
 * painted text runs, their colours and their positions. SupernetMode builds the App, starts it and
 * settles its layout before each UI check. Expected messages are the English table's strings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/languages.hpp"
#include "support/ui_driver.hpp"
#include "model/network_lines.hpp"
#include "model/supernet.hpp"
#include "views/network_list_card.hpp"
#include "views/supernet_panel.hpp"

namespace tessar::app {
namespace {

// Uses the English table so that error and verdict strings can be compared literally.
const TextTable& english() { return text_table(UiLanguage::English); }

// Prints each route back as CIDR text, in the order the result holds them, so route lists compare
// as strings.
std::vector<std::string> route_texts(const SummaryResult& result) {
    std::vector<std::string> out;
    for (const Network& route : result.routes) out.push_back(network_to_string(route));
    return out;
}

TEST(NetworkLines, NonEmptyTrimmedLinesAsViewsIntoTheText) {
    const struct {
        std::string_view text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"\n\n \t\n", {}},
        {"10.0.0.0/8", {"10.0.0.0/8"}},
        {"10.0.0.0/8\r\n10.1.0.0/16\r\n", {"10.0.0.0/8", "10.1.0.0/16"}},
        {"  a  \n\n\tb\n\r\n", {"a", "b"}},
        // Unicode white space goes too; blanks inside a line stay.
        {"\xC2\xA0"
         "10.0.0.0/8 10.1.0.0/16\xE3\x80\x80\n",
         {"10.0.0.0/8 10.1.0.0/16"}},
        {"\n\nlast", {"last"}},
    };
    // Each returned view must also lie inside the input buffer: the lines are slices of the text,
    // so the text has to outlive them.
    for (const auto& c : cases) {
        const std::vector<std::string_view> lines = network_lines(c.text);
        EXPECT_EQ(lines, c.lines) << c.text;
        for (const std::string_view line : lines) {
            EXPECT_GE(line.data(), c.text.data());
            EXPECT_LE(line.data() + line.size(), c.text.data() + c.text.size());
        }
    }
}

// An empty routes list means no result is expected. Blank text gives neither a result nor an
// error. A bare address becomes /32. Mixed families come back with IPv4 first.
TEST(RecomputeSupernet, ResultOrErrorFromTheLines) {
    const struct {
        std::string_view text;
        std::vector<std::string> routes;   // empty: no result
        std::optional<std::string> error;  // English
    } cases[] = {
        {"", {}, std::nullopt},
        {" \r\n\n\t", {}, std::nullopt},
        {"10.0.0.0/24", {"10.0.0.0/24"}, std::nullopt},
        {"192.168.0.0/24\n192.168.1.0/24", {"192.168.0.0/23"}, std::nullopt},
        {"10.0.0.0/24\n10.0.2.0/24", {"10.0.0.0/24", "10.0.2.0/24"}, std::nullopt},
        {"2001:db8::/32\n10.0.0.0/8", {"10.0.0.0/8", "2001:db8::/32"}, std::nullopt},
        {"  10.0.0.0/24 \r\n\r\n\t10.0.1.0/24\r\n", {"10.0.0.0/23"}, std::nullopt},
        {"10.0.0.1", {"10.0.0.1/32"}, std::nullopt},
        // The first bad line is named, trimmed; the lines after it are not read.
        {"10.0.0.0/24\n  bad \nworse", {}, "Invalid network 'bad': IPv4: too few octets (expected 4)"},
        {"10.0.0.0/24 10.0.1.0/24",
         {},
         "Invalid network '10.0.0.0/24 10.0.1.0/24': IPv4: too many octets (expected 4)"},
        {"10.0.0.0/33\n", {}, "Invalid network '10.0.0.0/33': prefix length out of range"},
    };
    // The key starts out different from the text, so every case must recompute, return true and
    // store the text as the new key.
    for (const auto& c : cases) {
        SupernetState supernet;
        supernet.text = std::string(c.text);
        supernet.key = "something else";
        EXPECT_TRUE(recompute_supernet(supernet, english()));
        EXPECT_EQ(supernet.key, c.text);
        EXPECT_EQ(supernet.error, c.error) << c.text;
        if (c.routes.empty()) {
            EXPECT_FALSE(supernet.result.has_value()) << c.text;
        } else {
            ASSERT_TRUE(supernet.result.has_value()) << c.text;
            EXPECT_EQ(route_texts(*supernet.result), c.routes) << c.text;
            // The verdict follows the route count: one route gives summarised_ok, and more than
            // one gives not_single_route.
            EXPECT_EQ(summary_verdict(*supernet.result),
                      c.routes.size() == 1 ? summarised_ok : not_single_route);
        }
    }
}

TEST(RecomputeSupernet, RunsOnlyWhenTheTextDiffersFromTheKey) {
    SupernetState supernet;
    std::string& text = supernet.text;
    std::optional<SummaryResult>& result = supernet.result;
    std::optional<std::string>& error = supernet.error;
    text = "10.0.0.0/24\n10.0.1.0/24";
    ASSERT_TRUE(recompute_supernet(supernet, english()));
    ASSERT_TRUE(result.has_value());

    // An unchanged text keeps what is stored, whatever it is.
    result->routes.clear();
    // The text still equals the key stored by the first run, so this returns false and the cleared
    // routes stay cleared, which proves nothing was recomputed.
    EXPECT_FALSE(recompute_supernet(supernet, english()));
    EXPECT_TRUE(result->routes.empty());

    // A bad edit drops the result.
    text += "\nbad";
    // The changed text fails on "bad", so the result is reset and an error is stored.
    EXPECT_TRUE(recompute_supernet(supernet, english()));
    EXPECT_FALSE(result.has_value());
    ASSERT_TRUE(error.has_value());

    // Emptying the text clears the error without a message of its own.
    text.clear();
    // Empty text is not an error: both the result and the error end up empty.
    EXPECT_TRUE(recompute_supernet(supernet, english()));
    EXPECT_FALSE(error.has_value());
    EXPECT_FALSE(result.has_value());
}

TEST(NetworkFieldRows, SixRowsAtLeastThenOnePerLine) {
    const struct {
        std::string_view text;
        std::size_t rows;
    } cases[] = {
        {"", 6},
        {"10.0.0.0/8", 6},
        {"a\nb\nc\nd\ne\nf", 6},
        {"a\nb\nc\nd\ne\nf\n", 7},
        {"\n\n\n\n\n\n\n\n\n", 10},
        // Line feeds counted eight bytes at a time: next to bytes that differ from one in a
        // single bit (\x0B, \x8A, \x0E), and in a tail shorter than eight.
        {"10.0.0.0/8\n\x0B\x8A\x0E\n\n\xE2\x80\x94\n\n\n\n\n\n", 10},
        {"0123456\n89abcde\n01234567\n9abcdef\n\n\n\n\n\n\n\n\n", 13},
    };
    // The row count is the larger of 6 and the number of line feeds plus one. "a\n…f" has 5 feeds
    // and gives 6 rows; with a trailing newline it has 6 feeds and gives 7; nine bare feeds give
    // 10.
    for (const auto& c : cases) EXPECT_EQ(network_field_rows(c.text), c.rows) << c.text;
}

// --- as a person uses it ------------------------------------------------------------------------

using ui_test::UiDriver;

// Converts a palette colour to the packed form the driver records for painted runs, so colours
// compare as integers.
ImU32 colour(Rgba c) { return to_imgui(c); }

// A run painted in a window whose name holds `window` (a child's name holds its id).
const ui_test::UiText* text_in(const UiDriver& ui, std::string_view window, std::string_view text) {
    // Returns the first matching run, or nullptr when there is none, so callers assert before they
    // dereference it.
    for (const ui_test::UiText& run : ui.texts()) {
        if (run.text == text && run.window.find(window) != std::string::npos) return &run;
    }
    return nullptr;
}

// The fixture is an App in supernet mode for the given IP version, started in an 800×700 driver
// and settled. The ui member is declared before app, so its ImGui context exists when the
// constructor starts the app and is destroyed after the app.
struct SupernetMode {
    explicit SupernetMode(IpVersion version = IpVersion::V4) {
        app.selected_mode = CalcMode::Supernet;
        app.selected_ip_version = version;
        ui.start_app(app);
    }
    // type_text selects all before typing, so the field's whole content is replaced. Settling lets
    // the summary and the layout catch up with the new text.
    void type(std::string_view lines) {
        ui.type_text("##networks", lines);
        ui.settle();
    }
    UiDriver ui{ImVec2(800.0f, 700.0f)};
    App app;
    Palette palette = theme_palette(true);
};

TEST(SupernetUi, TypedLinesShowTheRoutesWithTheirVerdictOrTheFirstBadLine) {
    const struct {
        std::string_view lines;
        std::vector<std::string_view> routes;
        std::string_view message;
        Rgba Palette::*message_colour;
    } cases[] = {
        {"192.168.0.0/24\n192.168.1.0/24",
         {"192.168.0.0/23"},
         "✅ Routes successfully summarised",
         &Palette::success},
        {"10.0.0.0/24\n\n  2001:db8::/32  \n10.0.2.0/24",
         {"10.0.0.0/24", "10.0.2.0/24", "2001:db8::/32"},
         "⚠ Cannot be reduced to a single route",
         &Palette::warning},
        {"10.0.0.0/24\nbad", {}, "Invalid network 'bad': IPv4: too few octets (expected 4)", &Palette::error},
    };
    // Each case gets a fresh app, so no text typed in an earlier case carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        SupernetMode mode;
        mode.type(c.lines);
        // text() throws, with a description of the frame, when the message was not painted.
        const ui_test::UiText& message = mode.ui.text(c.message);
        EXPECT_EQ(message.colour, colour(mode.palette.*c.message_colour));
        // The "Summary Routes" heading is shown only when there are routes; the error case has
        // none.
        EXPECT_EQ(mode.ui.shows("Summary Routes"), !c.routes.empty());
        // Each route must be painted strictly below the one before it, in the expected order, and
        // all of them above the verdict message.
        float last_y = 0.0f;
        for (const std::string_view route : c.routes) {
            const ui_test::UiText* cell = text_in(mode.ui, "summary_card", route);
            ASSERT_NE(cell, nullptr) << route << "\n" << mode.ui.describe();
            EXPECT_GT(cell->rect.Min.y, last_y) << "routes in order, one a row";
            last_y = cell->rect.Min.y;
            EXPECT_LT(cell->rect.Max.y, message.rect.Min.y) << "the verdict stands under the table";
        }
    }
}

TEST(SupernetUi, HintWhileEmptyAndUnfocusedAndButtonsAtTheRightEnd) {
    const struct {
        IpVersion version;
        std::string_view first, second;
    } cases[] = {{IpVersion::V4, "192.168.0.0/24", "192.168.1.0/24"},
                 {IpVersion::V6, "2001:db8::/32", "2001:db8:1::/48"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SupernetMode mode(c.version);
        UiDriver& ui = mode.ui;
        // While the field is empty and unfocused it shows a two-line hint of example networks for
        // the selected version, in the weak text colour, inset slightly from the field's top-left
        // corner.
        const ImRect field = ui.item("##networks").rect;
        const ui_test::UiText& first = ui.text(c.first);
        const ui_test::UiText& second = ui.text(c.second);
        EXPECT_EQ(first.colour, colour(mode.palette.weak_text));
        EXPECT_NEAR(first.rect.Min.x, field.Min.x + 6.0f, 1.0f);
        EXPECT_NEAR(first.rect.Min.y, field.Min.y + 4.0f, 2.0f);
        EXPECT_NEAR(second.rect.Min.y - first.rect.Min.y, 13.0f, 0.5f) << "the hint's second line";
        // The right edge of the Load File button lines up with the right edge of the field.
        EXPECT_NEAR(ui.item("📂 Load File…").rect.Max.x, field.Max.x, 1.0f);

        // Focusing the field hides the hint. Clicking the label outside the field moves focus
        // away, and the hint comes back.
        ui.click("##networks");
        EXPECT_FALSE(ui.shows(c.first));
        ui.click("Enter one CIDR network per line:");
        EXPECT_TRUE(ui.shows(c.first));
    }

    SupernetMode mode;
    const float six_rows = mode.ui.item("##networks").rect.GetHeight();
    mode.type(
        "10.0.0.0/24\n10.0.1.0/24\n10.0.2.0/24\n10.0.3.0/24\n10.0.4.0/24\n10.0.5.0/24\n10.0.6.0/24\n10.0.7.0/"
        "24");
    const ImRect field = mode.ui.item("##networks").rect;
    EXPECT_NEAR(field.GetHeight() - six_rows, 2 * 13.0f, 0.5f) << "eight lines, eight rows";
    EXPECT_TRUE(mode.ui.shows("10.0.0.0/24")) << "the first line stays in view";
    EXPECT_TRUE(mode.ui.shows("10.0.0.0/21"));
    EXPECT_NEAR(mode.ui.item("Export").rect.Max.x, field.Max.x, 1.0f);
}

TEST(SupernetUi, UndoKeysLeaveTheTypedListAlone) {
    // The undo keys step only the subnet list's history; the focused list keeps what was typed.
    SupernetMode mode;
    // Types the text with type_chars rather than type_text, so no Ctrl+A is pressed before the
    // undo keys are tried.
    mode.ui.click("##networks");
    mode.ui.type_chars("192.168.0.0/24\n192.168.1.0/24");
    mode.ui.settle();
    const struct {
        const char* name;
        ImGuiKey key;
        ImGuiKeyChord mods;
    } keys[] = {{"Ctrl+Z", ImGuiKey_Z, ImGuiMod_Ctrl},
                {"Ctrl+Y", ImGuiKey_Y, ImGuiMod_Ctrl},
                {"Ctrl+Shift+Z", ImGuiKey_Z, ImGuiMod_Ctrl | ImGuiMod_Shift}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        mode.ui.press(k.key, k.mods);
        mode.ui.settle();
        // After each chord the typed text and its summary must be unchanged.
        EXPECT_EQ(mode.app.supernet.text, "192.168.0.0/24\n192.168.1.0/24");
        EXPECT_TRUE(mode.ui.shows("192.168.0.0/23"));
    }
}

TEST(SupernetUi, ErrorLineOfALongLineWrapsInsideTheWindow) {
    // 200 quoted monospace characters are wider than the window: the reason after the quote
    // wraps onto a line of its own inside the window.
    SupernetMode mode;
    mode.type(std::string(300, 'a'));
    const ui_test::UiText* reason = nullptr;
    // Keeps the last run that contains the reason. Its right edge must fall within the display
    // width.
    for (const ui_test::UiText& run : mode.ui.texts()) {
        if (run.text.find("(expected 4)") != std::string::npos) reason = &run;
    }
    ASSERT_NE(reason, nullptr) << mode.ui.describe();
    EXPECT_LE(reason->rect.Max.x, ImGui::GetIO().DisplaySize.x);
}

}  // namespace
}  // namespace tessar::app
