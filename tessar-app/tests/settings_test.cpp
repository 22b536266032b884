/*
 * Checks how settings are read from and written to text and to a file on disk. The `Keys` cases
 * pass text through `apply_settings_text` over an `App` and compare the four fields that `choices`
 * pulls out. The `SettingsFile` fixture points `APPDATA` at a fresh temporary folder for each
 * test, so `settings_path`, `save_settings` and `read_settings` work inside that folder. It
 * restores the variable afterwards. The last test checks `settings_lines` and `settings_text`, the
 * pieces that build the saved text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/app.hpp"
#include "model/settings.hpp"

namespace tessar::app {
namespace {

// The four `App` fields that settings touch, gathered so each case compares them one at a time.
struct Choices {
    bool dark;
    IpVersion ip;
    CalcMode mode;
    UiLanguage language;
};

Choices choices(const App& app) {
    return {app.dark_theme, app.selected_ip_version, app.selected_mode, app.selected_language};
}

// The settings read from `text` over an App whose system language is German.
Choices read_text(std::string_view text) {
    App app;
    // German is set before reading so a case that leaves the language alone still reads back
    // German, while a case that sets it to anything else shows a change.
    app.selected_language = UiLanguage::German;
    apply_settings_text(app, text);
    return choices(app);
}

// Defaults are dark, V4 and Calculator. Keys and values must match case exactly, so "light",
// "Theme", "v6" and "VLSM" each leave their field unchanged. Spaces around '=' and a trailing '\r'
// are trimmed. An unknown language value such as "DE" or "xx" is not ignored: it gives English.
// With a repeated key, the later line wins. Lines without '=', empty lines and an empty key are
// passed over, and reading goes on.
TEST(SettingsText, Keys) {
    const struct {
        const char* text;
        bool dark;
        IpVersion ip;
        CalcMode mode;
        UiLanguage language;
    } cases[] = {
        {"", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"theme=Light", false, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"theme = Light", false, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"theme=Light\r", false, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"theme=light", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"Theme=Light", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"ip_version=v6", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"ip_version=V6\ncalc_mode=Vlsm", true, IpVersion::V6, CalcMode::Vlsm, UiLanguage::German},
        {"calc_mode=VLSM", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::German},
        {"calc_mode=Overlap\n", true, IpVersion::V4, CalcMode::Overlap, UiLanguage::German},
        {"language=DE", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::English},
        {"language=zh-cn", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::English},
        {"language=xx", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::English},
        {"language=de\nlanguage=fr", true, IpVersion::V4, CalcMode::Calculator, UiLanguage::French},
        {"no equals sign\n\n=x\ntheme=Light", false, IpVersion::V4, CalcMode::Calculator,
         UiLanguage::German},
        // A byte-order mark belongs to the first key, which is then not recognised.
        {"\xEF\xBB\xBFtheme=Light\ncalc_mode=Supernet", true, IpVersion::V4, CalcMode::Supernet,
         UiLanguage::German},
    };
    for (const auto& c : cases) {
        // Tags any failure in this iteration with the input text, because the cases share one
        // loop.
        SCOPED_TRACE(c.text);
        const Choices got = read_text(c.text);
        EXPECT_EQ(got.dark, c.dark);
        EXPECT_EQ(got.ip, c.ip);
        EXPECT_EQ(got.mode, c.mode);
        EXPECT_EQ(got.language, c.language);
    }
}

// Gives each test its own `APPDATA` folder, so the settings path resolves beneath `dir_` and never
// touches the real one.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name keep concurrent runs and different tests from sharing
        // a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("tessar-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same seed and test name left, so each test
        // starts with no settings file.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // `saved_` stays empty when `APPDATA` was unset, and `TearDown` then unsets it rather than
        // leaving the temporary path behind.
        if (const char* old = std::getenv("APPDATA")) saved_ = old;
        ::setenv("APPDATA", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("APPDATA", saved_->c_str(), 1);
        } else {
            ::unsetenv("APPDATA");
        }
        std::filesystem::remove_all(dir_);
    }
    // The location the tests expect, `APPDATA`/Brisvane/Tessarine/tessar.ini; `PathUnderAppData`
    // checks that `settings_path()` agrees.
    std::filesystem::path file() const { return dir_ / "Brisvane" / "Tessarine" / "tessar.ini"; }
    std::string contents() const {
        // Binary mode returns the bytes as written, with no translation of line endings, so the
        // exact-text comparisons hold on every platform.
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(std::string_view text) const {
        // Creates the folders first, so a test can place a file before any save has made them.
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }

    std::filesystem::path dir_;
    std::optional<std::string> saved_;
};

TEST_F(SettingsFile, PathUnderAppData) { EXPECT_EQ(settings_path(), file()); }

// The saved text has four lines in a fixed order, with no trailing newline, and stores Traditional
// Chinese as "zh_tw". Reading the file into a fresh `App` restores every field.
TEST_F(SettingsFile, SaveWritesFourLinesAndReadsBack) {
    App app;
    app.dark_theme = false;
    app.selected_ip_version = IpVersion::V6;
    app.selected_mode = CalcMode::Supernet;
    app.selected_language = UiLanguage::ChineseTraditional;
    save_settings(app);
    EXPECT_EQ(contents(), "theme=Light\nip_version=V6\ncalc_mode=Supernet\nlanguage=zh_tw");

    App again;
    read_settings(again);
    EXPECT_FALSE(again.dark_theme);
    EXPECT_EQ(again.selected_ip_version, IpVersion::V6);
    EXPECT_EQ(again.selected_mode, CalcMode::Supernet);
    EXPECT_EQ(again.selected_language, UiLanguage::ChineseTraditional);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Saving rebuilds the text from the `App` alone, so the unknown "extra" key is lost. Fields the
// file did not set come out as the `App` defaults: V4, Calculator and "en".
TEST_F(SettingsFile, RewritesWholeFileDroppingOtherKeys) {
    write("extra=1\ntheme=Light\n");
    App app;
    read_settings(app);
    EXPECT_FALSE(app.dark_theme);
    save_settings(app);
    EXPECT_EQ(contents(), "theme=Light\nip_version=V4\ncalc_mode=Calculator\nlanguage=en");
}

TEST_F(SettingsFile, MissingOrInvalidFileKeepsDefaults) {
    App app;
    app.selected_language = UiLanguage::German;
    read_settings(app);  // no file
    EXPECT_EQ(app.selected_language, UiLanguage::German);
    EXPECT_TRUE(app.dark_theme);

    // The first two lines are valid, yet the trailing bytes make the whole file invalid, so
    // neither theme nor language changes.
    write("theme=Light\nlanguage=fr\n\xFF\xFE");  // not UTF-8: ignored whole
    read_settings(app);
    EXPECT_TRUE(app.dark_theme);
    EXPECT_EQ(app.selected_language, UiLanguage::German);
}

TEST_F(SettingsFile, UnwritableFolderIsIgnored) {
    // The settings folder's place is taken by a file: nothing can be written, nothing fails.
    std::filesystem::create_directories(dir_ / "Brisvane");
    // A plain file stands where the settings folder must go, so its creation fails.
    // `save_settings` must return without throwing and without writing anything.
    std::ofstream(dir_ / "Brisvane" / "Tessarine") << "not a folder";
    App app;
    save_settings(app);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST(SettingsLines, KeyEqualsValue) {
    const std::vector<SettingPair> pairs = {{"theme", "Dark"}, {"language", "de"}};
    // `settings_lines` joins each key and value with '='. `settings_text` writes "Dark" for the
    // default `dark_theme`, and its language code follows `selected_language`.
    EXPECT_EQ(settings_lines(pairs), (std::vector<std::string>{"theme=Dark", "language=de"}));
    App app;
    app.selected_language = UiLanguage::German;
    EXPECT_EQ(settings_text(app), "theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=de");
}

}  // namespace
}  // namespace tessar::app
