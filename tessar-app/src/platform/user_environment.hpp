// What the user's environment tells: the preferred languages and the settings folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessar::platform {

// The user's preferred user-interface languages, most preferred first (tags like "de-DE").
std::vector<std::string> preferred_ui_languages();

// The folder that stands for APPDATA: the APPDATA variable; on Linux, when it is not set, the
// user's configuration folder (XDG_CONFIG_HOME, else ~/.config).
std::optional<std::filesystem::path> app_data_dir();

}  // namespace tessar::platform
