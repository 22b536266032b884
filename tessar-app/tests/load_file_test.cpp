// Reading a network list from a file: strict UTF-8, the bytes kept as they are, and the Load File
// button with its open dialog answered by the platform's test hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/languages.hpp"
#include "model/load_file.hpp"
#include "views/load_file_button.hpp"
#include "answered_dialog.hpp"
#include "support/ui_driver.hpp"
#include "temp_dir.hpp"

namespace tessar::app {
namespace {

using namespace std::string_literals;

// Each byte string is written to a file and read back: valid UTF-8 must return byte for byte, with
// CR LF and a byte-order mark untouched, while overlong forms, surrogates, code points past
// U+10FFFF, stray or truncated sequences, Latin-1 and UTF-16 must all give nullopt.
TEST(ReadUtf8File, KeepsValidBytesAndRejectsEverythingElse) {
    test::TempDir dir;
    const struct {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"lines", "10.0.0.0/8\n10.1.0.0/16", true},
        {"CR LF kept", "10.0.0.0/8\r\n10.1.0.0/16\r\n", true},
        {"byte-order mark kept", "\xEF\xBB\xBF" "10.0.0.0/8\n", true},
        {"every length, both ends", "\x7F \xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 "
                                    "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true},
        {"overlong 2", "\xC0\x80", false},
        {"overlong 2 high", "\xC1\xBF", false},
        {"overlong 3", "\xE0\x9F\xBF", false},
        {"overlong 4", "\xF0\x8F\xBF\xBF", false},
        {"surrogate low end", "\xED\xA0\x80", false},
        {"surrogate high end", "\xED\xBF\xBF", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5 lead", "\xF5\x80\x80\x80", false},
        {"lone continuation", "a\x80", false},
        {"truncated at the end", "10.0.0.0/8 \xE2\x82", false},
        {"truncated mid-text", "\xE2\x82 x", false},
        {"Latin-1", "caf\xE9", false},
        {"UTF-16 LE with mark", "\xFF\xFE" "1\0" "0\0"s, false},
        {"UTF-16 BE with mark", "\xFE\xFF\0" "1\0" "0"s, false},
    };
    // Every case writes the same file name, list.txt, in the same folder.
    for (const auto& c : cases) {
        const auto path = dir.file("list.txt", c.bytes);
        const std::optional<std::string> text = read_utf8_file(path);
        EXPECT_EQ(text.has_value(), c.valid) << c.what;
        // The content check needs both flags, so a read that wrongly failed is reported once above
        // and never dereferenced.
        if (c.valid && text) {
            EXPECT_EQ(*text, c.bytes) << c.what;
        }
    }
    // A missing file and a folder both give nullopt, not an empty text.
    EXPECT_EQ(read_utf8_file(dir.path / "missing.txt"), std::nullopt);
    EXPECT_EQ(read_utf8_file(dir.path), std::nullopt);  // a folder opens on Linux but does not read

    const std::string big(200'000, 'x');  // more than one read chunk
    EXPECT_EQ(read_utf8_file(dir.file("big.txt", big)), big);
}

// A field shows its text up to the first NUL while the panel parses all of it: each NUL becomes
// U+FFFD, so the line that fails to parse is the line the user sees.
TEST(ReadUtf8File, NulBecomesTheReplacementCharacter) {
    test::TempDir dir;
    // The byte strings use the s suffix because a plain literal would end at its first NUL;
    // "a\0b"s keeps all 3 bytes.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"a\0b"s, "a\uFFFDb"},
        {"\0"s, "\uFFFD"},
        {"10.0.0.0/8\n\0\0\n10.1.0.0/16\0"s, "10.0.0.0/8\n\uFFFD\uFFFD\n10.1.0.0/16\uFFFD"},
        {"\0\xC3\xA9\0"s, "\uFFFD\u00E9\uFFFD"},
    };
    // Each NUL grows to the 3 UTF-8 bytes of U+FFFD, so "a\0b" (3 bytes) reads back as 5 bytes,
    // and the valid "\xC3\xA9" between NULs is kept.
    for (const auto& c : cases) {
        EXPECT_EQ(read_utf8_file(dir.file("list.txt", c.bytes)), c.text) << testing::PrintToString(c.bytes);
    }
}

// The dialog's answer decides the outcome: a file that reads as UTF-8, even an empty one, replaces
// the text. A cancelled dialog, a UTF-16 file or a missing file leaves "typed" in place.
TEST(LoadFileUi, ChosenFileReplacesTheTextOrNothingChanges) {
    test::TempDir dir;
    const auto crlf = dir.file("crlf.txt", "10.0.0.0/8\r\n10.1.0.0/16\r\n");
    const auto empty = dir.file("empty.txt", "");
    const auto utf16 = dir.file("utf16.txt", "\xFF\xFE" "1\0" "0\0"s);
    const struct {
        const char* what;
        std::optional<std::filesystem::path> answer;
        const char* text_after;
    } cases[] = {
        {"CR LF file", crlf, "10.0.0.0/8\r\n10.1.0.0/16\r\n"},
        {"empty file", empty, ""},
        {"cancelled", std::nullopt, "typed"},
        {"UTF-16 file", utf16, "typed"},
        {"missing file", dir.path / "missing.txt", "typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog answers with the case's path, or cancels for nullopt, and records every
        // request it receives.
        test::AnsweredDialog dialog(c.answer);
        std::string text = "typed";
        ui_test::UiDriver ui;
        ui.frame([&] {
            ImGui::Begin("host");
            load_file_button(text_table(UiLanguage::English), text);
            ImGui::End();
        });
        ui.settle();
        ui.click("📂 Load File…");

        EXPECT_EQ(text, c.text_after);
        // Exactly one request per click, whatever the answer was.
        ASSERT_EQ(dialog.requests.size(), 1u);
        const auto& request = dialog.requests.front();
        // The button asks for an open dialog, not a save dialog, with text files offered first and
        // a catch-all filter second.
        EXPECT_FALSE(request.save);
        const auto& filters = request.filters;
        ASSERT_EQ(filters.size(), 2u);
        EXPECT_EQ(filters[0].name, "Text files");
        EXPECT_EQ(filters[0].extensions, (std::vector<std::string>{"txt", "csv"}));
        EXPECT_EQ(filters[1].name, "All files");
        EXPECT_EQ(filters[1].extensions, std::vector<std::string>{"*"});
    }
}

}  // namespace
}  // namespace tessar::app
