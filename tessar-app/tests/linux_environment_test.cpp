/*
 * Checks how the Linux environment helpers read variables through an injected Lookup, so each case
 * supplies its own variables without touching the process environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/linux/environment.hpp"

namespace tessar::platform::linux_env {
namespace {

// The lambda owns its copy of the map, so the returned pointers stay valid for as long as the
// Lookup lives. An absent name yields nullptr, as getenv does.
Lookup fake(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(LinuxEnvironmentTest, PreferredLanguages) {
    struct Case {
        std::map<std::string, std::string> vars;
        std::vector<std::string> expected;
    };
    // Each value is cut at its codeset "." and modifier "@", and the underscore becomes a hyphen:
    // "sr_RS.UTF-8@latin" gives "sr-RS".
    const std::vector<Case> cases = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de-DE"}},
        {{{"LANG", "fr_FR@euro"}}, {"fr-FR"}},
        {{{"LANG", "sr_RS.UTF-8@latin"}}, {"sr-RS"}},
        // LANGUAGE is a list and comes first; then LC_ALL, LC_MESSAGES and LANG in that order.
        {{{"LANGUAGE", "pt_BR:pt:en"}, {"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"},
          {"LANG", "zh_TW.Big5"}},
         {"pt-BR", "pt", "en", "ja-JP", "ko-KR", "zh-TW"}},
        // "C" and "POSIX" name no language; empty values and empty list entries are skipped.
        {{{"LANGUAGE", ""}, {"LC_ALL", "C"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", ":sv::"}, {"LANG", "sv_SE.UTF-8"}}, {"sv", "sv-SE"}},
        // Repeats are left out.
        {{{"LANGUAGE", "nb_NO"}, {"LC_ALL", "nb_NO.UTF-8"}, {"LANG", "nb_NO"}}, {"nb-NO"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preferred_languages(fake(c.vars)), c.expected);
    }
}

TEST(LinuxEnvironmentTest, AppDataDir) {
    struct Case {
        std::map<std::string, std::string> vars;
        std::optional<std::filesystem::path> expected;
    };
    // The first usable source wins: a non-empty APPDATA, then an absolute XDG_CONFIG_HOME, then
    // HOME with .config appended. With none of these the result is empty.
    const std::vector<Case> cases = {
        {{{"APPDATA", "/tmp/a"}, {"XDG_CONFIG_HOME", "/tmp/x"}, {"HOME", "/home/u"}}, "/tmp/a"},
        {{{"APPDATA", ""}, {"XDG_CONFIG_HOME", "/tmp/x"}, {"HOME", "/home/u"}}, "/tmp/x"},
        // A relative XDG_CONFIG_HOME is ignored.
        {{{"XDG_CONFIG_HOME", "rel/x"}, {"HOME", "/home/u"}}, "/home/u/.config"},
        {{{"HOME", "/home/u"}}, "/home/u/.config"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app_data_dir(fake(c.vars)), c.expected);
    }
}

}  // namespace
}  // namespace tessar::platform::linux_env
