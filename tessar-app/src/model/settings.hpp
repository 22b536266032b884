// The settings file: four choices kept from one run to the next.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessar::app {

struct App;

// <APPDATA>/Brisvane/Tessarine/tessar.ini, or nothing when there is no application-data folder.
std::optional<std::filesystem::path> settings_path();

// Applies the keys of a settings text to the four fields (theme, IP version, mode, language).
void apply_settings_text(App& app, std::string_view text);
// Reads the settings file, if any, into the four fields; every failure leaves them unchanged.
void read_settings(App& app);

using SettingPair = std::pair<std::string_view, std::string>;
// The four (key, value) pairs of the current choices, in the file's order.
std::vector<SettingPair> settings_pairs(const App& app);
std::vector<std::string> settings_lines(const std::vector<SettingPair>& pairs);
// The whole file text: the lines joined with "\n", no final line break.
std::string settings_text(const App& app);

// Writes the file at exit, as write_file_replacing does; every failure is silent.
void save_settings(const App& app);

}  // namespace tessar::app
