/*
 * Turns environment variables, read through a Lookup function so any environment can be supplied,
 * into language tags and a folder for application data; an empty value counts as unset throughout.
 */
#include "platform/linux/environment.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace tessar::platform::linux_env {

namespace {

// "de_DE.UTF-8@euro" -> "de-DE"; empty for the locales that name no language.
std::string locale_to_tag(std::string_view locale) {
    // Keeps the whole string when neither '.' nor '@' occurs (npos); for "de_DE.UTF-8@euro" the
    // cut at '.' leaves "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

// Gives nullptr for both an unset and an empty variable, so callers test only one case.
const char* non_empty(const Lookup& env, const char* name) {
    const char* value = env(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

Lookup process_environment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::vector<std::string> preferred_languages(const Lookup& env) {
    std::vector<std::string> tags;
    // Keeps the first occurrence of each tag, so earlier sources set the order and later repeats
    // are dropped.
    auto add = [&tags](std::string_view locale) {
        std::string tag = locale_to_tag(locale);
        if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
            tags.push_back(std::move(tag));
        }
    };
    if (const char* list = non_empty(env, "LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            // After the last colon the rest becomes empty and the loop ends; an empty entry from
            // "::" gives an empty tag, which add drops.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    // These single values come after every LANGUAGE entry.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = non_empty(env, name)) add(value);
    }
    return tags;
}

std::optional<std::filesystem::path> app_data_dir(const Lookup& env) {
    // APPDATA wins even when XDG_CONFIG_HOME is set.
    if (const char* appdata = non_empty(env, "APPDATA")) return std::filesystem::path(appdata);
    if (const char* config = non_empty(env, "XDG_CONFIG_HOME")) {
        // A relative XDG_CONFIG_HOME is invalid and to be ignored.
        std::filesystem::path path(config);
        if (path.is_absolute()) return path;
    }
    if (const char* home = non_empty(env, "HOME")) return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

}  // namespace tessar::platform::linux_env
