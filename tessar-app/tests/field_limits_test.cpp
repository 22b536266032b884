// What one text field takes: the limits themselves, a file past them, an edit past them refused
// with the field's text kept and a note in the card; a line too long for the limits set by the
// program still draws in bounded work; the list fields' line index.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "answered_dialog.hpp"
#include "model/app.hpp"
#include "model/input_limits.hpp"
#include "model/languages.hpp"
#include "model/load_file.hpp"
#include "model/network_lines.hpp"
#include "support/ui_driver.hpp"
#include "temp_dir.hpp"

namespace tessar::app {
namespace {

const std::string_view limit_note = "Not taken: a field holds at most 32 MB, and a line at most 1000 characters";

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(FieldLimits, LinesAndSize) {
    const std::string longest = repeated("a", max_line_characters);
    const std::string kilobyte_line = repeated("\xC3\xA9", 511) + "a\n";  // 512 characters
    const struct {
        const char* what;
        std::string text;
        bool within;
    } cases[] = {
        {"empty", "", true},
        {"longest line", longest, true},
        {"one character more", longest + "a", false},
        {"longest line of two-byte characters", repeated("\xC3\xA9", max_line_characters), true},
        {"one two-byte character more", repeated("\xC3\xA9", max_line_characters + 1), false},
        {"a long line between short ones", "10.0.0.0/8\n" + longest + "a\n10.1.0.0/16", false},
        {"long lines, each within", longest + "\n" + longest + "\r\n" + longest, true},
        {"the whole size", repeated(kilobyte_line, max_field_bytes / 1024), true},
        {"a byte more", repeated(kilobyte_line, max_field_bytes / 1024) + "a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(within_field_limits(c.text), c.within) << c.what;
}

TEST(FieldLimits, LoadFileRefusesAFilePastThemAndKeepsTheText) {
    test::TempDir dir;
    const auto fits = dir.file("fits.txt", "10.0.0.0/8\n10.1.0.0/16\n");
    const auto long_line = dir.file("long_line.txt", "10.0.0.0/8\n" + repeated("1", max_line_characters + 1));
    const auto large = dir.file("large.txt", repeated("10.0.0.0/8\n", max_field_bytes / 11 + 1));
    const struct {
        const char* what;
        std::filesystem::path path;
        bool loaded;
    } cases[] = {{"within", fits, true}, {"a long line", long_line, false}, {"too large", large, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::expected<std::string, LoadRefusal> list = load_list_file(c.path);
        EXPECT_EQ(list.has_value(), c.loaded);
        if (!list) {
            EXPECT_EQ(list.error(), LoadRefusal::TooLarge);
        }

        test::AnsweredDialog dialog(c.path);
        App app;
        app.selected_mode = CalcMode::Overlap;
        app.overlap.text = "10.0.0.0/8\n10.1.0.0/16\n192.168.0.0/24";
        const std::string before = app.overlap.text;
        ui_test::UiDriver ui;
        ui.start_app(app);
        ui.click("📂 Load File…");
        ui.settle();
        EXPECT_EQ(app.overlap.text == before, !c.loaded || test::file_bytes(c.path) == before);
        EXPECT_EQ(ui.shows(limit_note), !c.loaded) << ui.describe();
    }
}

// Typing or pasting past the limits into a network list: the text stays as it was, the note
// stands in the mode's card until the field next takes an edit.
TEST(FieldLimits, ListEditPastThemIsRefusedWithANoteInTheCard) {
    const std::string too_long = repeated("1", max_line_characters + 1);
    const std::string at_the_limit = "10.0.0.0/8\n10.1.0.0/16\n" + repeated("2", max_line_characters);
    for (const CalcMode mode : {CalcMode::Supernet, CalcMode::Overlap}) {
        SCOPED_TRACE(calc_mode_name(mode));
        App app;
        app.selected_mode = mode;
        ui_test::UiDriver ui(ImVec2(900.0f, 700.0f));
        ui.start_app(app);
        std::string& text = mode == CalcMode::Supernet ? app.supernet.text : app.overlap.text;

        ui.type_text("##networks", at_the_limit);
        ui.settle();
        ASSERT_EQ(text, at_the_limit);
        ui.type_chars("3");  // the last line is at its longest already
        ui.settle();
        EXPECT_EQ(text, at_the_limit);
        const ui_test::UiText* note = ui.find_text(limit_note);
        ASSERT_NE(note, nullptr) << ui.describe();
        EXPECT_LT(note->rect.Max.y, ui.text("Enter one CIDR network per line:").rect.Min.y + 400.0f);

        ui.press(ImGuiKey_Home, ImGuiMod_Ctrl);
        ui.clipboard() = too_long;
        ui.press(ImGuiKey_V, ImGuiMod_Ctrl);
        ui.settle();
        EXPECT_EQ(text, at_the_limit) << "a paste past the limits is refused whole";
        EXPECT_TRUE(ui.shows(limit_note));

        ui.press(ImGuiKey_Delete);  // an edit the field takes
        ui.settle();
        EXPECT_EQ(text, at_the_limit.substr(1));
        EXPECT_FALSE(ui.shows(limit_note));
    }
}

TEST(FieldLimits, SingleLineFieldRefusesAPastePastThem) {
    App app;
    ui_test::UiDriver ui;
    ui.start_app(app);
    ui.type_text("##address", "192.168.1.0");
    ui.settle();
    ui.clipboard() = repeated("9", max_line_characters + 1);
    ui.press(ImGuiKey_V, ImGuiMod_Ctrl);
    ui.settle();
    EXPECT_EQ(app.address_text, "192.168.1.0");
    EXPECT_TRUE(ui.shows(limit_note)) << ui.describe();
    ui.type_chars("0");
    ui.settle();
    EXPECT_EQ(app.address_text, "192.168.1.00");
    EXPECT_FALSE(ui.shows(limit_note));
}

// A text the program holds beyond the field limits (the limits guard only what a user gives):
// a list field at rest draws a field's width of it, however long its line.
TEST(FieldLimits, ListFieldAtRestDrawsBoundedWorkForALineOfMegabytes) {
    for (const std::size_t length : {std::size_t{100}, std::size_t{8} * 1024 * 1024}) {
        SCOPED_TRACE(length);
        App app;
        app.selected_mode = CalcMode::Supernet;
        app.supernet.text = "10.0.0.0/8\n" + repeated("7", length) + "\n10.1.0.0/16";
        ui_test::UiDriver ui;
        ui.start_app(app);
        ui.move_to(ImVec2(1.0f, 1.0f));  // not over the field
        ui.settle();
        int vertices = 0;
        for (const ImDrawList* list : ImGui::GetDrawData()->CmdLists) vertices += list->VtxBuffer.Size;
        EXPECT_LT(vertices, 30'000);
        EXPECT_TRUE(ui.shows("10.1.0.0/16")) << "the lines after it are drawn";
    }
}

TEST(LineIndex, StartsOfEveryLine) {
    const std::string many = repeated("10.0.0.0/8\n", 200) + "last";
    for (const std::string_view text : {std::string_view(""), std::string_view("one"), std::string_view("\n\n"),
                                        std::string_view(many)}) {
        const LineIndex index = index_lines(text);
        EXPECT_EQ(index.line_count, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
        std::size_t expected = 0;
        for (std::size_t line = 0; line < index.line_count; ++line) {
            EXPECT_EQ(line_start(index, text, line), expected) << line;
            const std::size_t feed = text.find('\n', expected);
            expected = feed == std::string_view::npos ? text.size() : feed + 1;
        }
        EXPECT_EQ(line_start(index, text, index.line_count), text.size());
    }
}

}  // namespace
}  // namespace tessar::app
