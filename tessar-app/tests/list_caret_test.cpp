// A network list taller than the window: the central panel follows the caret's line whenever the
// caret moves or text is typed, and Page Up and Page Down move the caret by the rows in view.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/app.hpp"
#include "support/ui_driver.hpp"

namespace tessar::app {
namespace {

std::string numbered_lines(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += "10.0." + std::to_string(k) + ".0/24\n";
    return text;
}

// The line of the text that holds `mark`, from 0.
std::size_t line_of(std::string_view text, std::string_view mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return std::string_view::npos;
    std::size_t line = 0;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n' ? 1u : 0u;
    return line;
}

// Whether a painted run holds `mark`, inside the window's height.
bool shown_in_view(const ui_test::UiDriver& ui, std::string_view mark) {
    for (const ui_test::UiText& run : ui.texts()) {
        if (run.text.find(mark) != std::string::npos && run.rect.Min.y >= 0.0f &&
            run.rect.Max.y <= ImGui::GetIO().DisplaySize.y) {
            return true;
        }
    }
    return false;
}

struct LongList {
    LongList() {
        app.selected_mode = CalcMode::Supernet;
        app.supernet.text = numbered_lines(200);
        ui.runner().max_height = 600.0f;
        ui.start_app(app);
        ui.click("##networks");
        keys(ImGuiKey_Home, 1, ImGuiMod_Ctrl);
    }
    void keys(ImGuiKey key, int times = 1, ImGuiKeyChord mods = 0) {
        for (int i = 0; i < times; ++i) ui.press(key, mods);
        ui.settle();
    }
    void type(std::string_view text) {
        ui.type_chars(text);
        ui.settle();
    }
    ui_test::UiDriver ui{ImVec2(800.0f, 600.0f)};
    App app;
};

TEST(ListCaret, ViewFollowsTheCaretAndPagesByTheRowsInView) {
    const struct {
        const char* what;
        ImGuiKey key;
        int times;
        ImGuiKeyChord mods;
        std::size_t first_line, last_line;  // where the typed mark may land
    } cases[] = {
        {"Ctrl+End", ImGuiKey_End, 1, ImGuiMod_Ctrl, 200, 200},
        {"Down 60 times", ImGuiKey_DownArrow, 60, 0, 60, 60},
        // The window shows about 40 rows of the list below the top bar and the card's header.
        {"Page Down", ImGuiKey_PageDown, 1, 0, 20, 45},
        {"Page Down twice", ImGuiKey_PageDown, 2, 0, 40, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LongList list;
        list.keys(c.key, c.times, c.mods);
        list.type("#");
        const std::size_t line = line_of(list.app.supernet.text, "#");
        EXPECT_GE(line, c.first_line);
        EXPECT_LE(line, c.last_line);
        EXPECT_TRUE(shown_in_view(list.ui, "#")) << "the typed text is in view\n" << list.ui.describe();
    }

    LongList list;
    list.keys(ImGuiKey_End, 1, ImGuiMod_Ctrl);
    list.keys(ImGuiKey_PageUp);
    list.type("#");
    const std::size_t line = line_of(list.app.supernet.text, "#");
    EXPECT_GE(line, 150u);
    EXPECT_LE(line, 185u);
    EXPECT_TRUE(shown_in_view(list.ui, "#"));
}

}  // namespace
}  // namespace tessar::app
