// The parts of the Linux platform layer that only read environment variables, kept apart so that
// the tests can feed them any environment.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessar::platform::linux_env {

// Returns the variable's value, or nullptr when it is not set.
using Lookup = std::function<const char*(const char*)>;

// The process environment.
Lookup process_environment();

// Language tags from LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES and LANG, in that
// order, as "de-DE": the codeset (".UTF-8") and modifier ("@euro") are dropped, "C" and "POSIX"
// skipped, repeats left out.
std::vector<std::string> preferred_languages(const Lookup& env);

// APPDATA when set, else XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::optional<std::filesystem::path> app_data_dir(const Lookup& env);

}  // namespace tessar::platform::linux_env
