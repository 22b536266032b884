/*
 * Keeps four choices between runs as "key=value" lines. read_settings finds the file, checks that
 * it is strict UTF-8 and hands the text to apply_settings_text, which gathers every line into a
 * map and then sets only the fields whose keys are present, so a missing key leaves its field as
 * it was. save_settings goes the other way: settings_pairs turns the fields into pairs,
 * settings_lines makes the lines, settings_text joins them, and the result replaces the file. Keys
 * other than the four are read and ignored.
 */
#include "model/settings.hpp"

#include <map>
#include <system_error>

#include "model/app.hpp"
#include "model/text_file.hpp"
#include "platform/user_environment.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

std::optional<std::filesystem::path> settings_path() {
    const std::optional<std::filesystem::path> base = platform::app_data_dir();
    if (!base) return std::nullopt;
    return *base / "Brisvane" / "Tessarine" / "tessar.ini";
}

void apply_settings_text(App& app, std::string_view text) {
    // A later line with the same key overwrites an earlier one, so the last one wins; e.g. " theme
    // = Light " stores "theme" → "Light" after trimming.
    std::map<std::string, std::string, std::less<>> values;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // A '\r' before a '\n' is dropped, so CRLF files read like LF ones.
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // On the last line end is text.size(), so pos passes the end and the loop stops.
        pos = end + 1;

        const std::size_t eq = line.find('=');
        // A line without '=' (a blank or a heading) is skipped.
        if (eq == std::string_view::npos) continue;
        values[std::string(trim_whitespace(line.substr(0, eq)))] =
            std::string(trim_whitespace(line.substr(eq + 1)));
    }
    if (values.empty()) return;

    if (const auto it = values.find("theme"); it != values.end()) {
        // Any value other than exactly "Light", a misspelling included, keeps the dark theme.
        app.dark_theme = it->second != "Light";
    }
    if (const auto it = values.find("ip_version"); it != values.end()) {
        // Likewise every value but "V6" gives V4.
        app.selected_ip_version = it->second == "V6" ? IpVersion::V6 : IpVersion::V4;
    }
    if (const auto it = values.find("calc_mode"); it != values.end()) {
        const std::string& v = it->second;
        // An unknown mode name falls back to the Calculator.
        app.selected_mode = v == "Vlsm"       ? CalcMode::Vlsm
                            : v == "Supernet" ? CalcMode::Supernet
                            : v == "Overlap"  ? CalcMode::Overlap
                                              : CalcMode::Calculator;
    }
    if (const auto it = values.find("language"); it != values.end()) {
        app.selected_language = language_from_code(it->second);
    }
}

void read_settings(App& app) {
    const std::optional<std::filesystem::path> path = settings_path();
    if (!path) return;
    const std::optional<std::string> text = read_whole_file(*path);
    // A file that is not valid UTF-8 is ignored whole, so every field keeps its value.
    if (!text || !valid_utf8(*text)) return;
    apply_settings_text(app, *text);
}

std::vector<SettingPair> settings_pairs(const App& app) {
    return {
        {"theme", app.dark_theme ? "Dark" : "Light"},
        {"ip_version", std::string(ip_version_name(app.selected_ip_version))},
        {"calc_mode", std::string(calc_mode_name(app.selected_mode))},
        {"language", std::string(language_code(app.selected_language))},
    };
}

std::vector<std::string> settings_lines(const std::vector<SettingPair>& pairs) {
    std::vector<std::string> lines;
    lines.reserve(pairs.size());
    for (const auto& [key, value] : pairs) lines.push_back(std::string(key) + "=" + value);
    return lines;
}

std::string settings_text(const App& app) {
    std::string text;
    for (const std::string& line : settings_lines(settings_pairs(app))) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

void save_settings(const App& app) {
    const std::string text = settings_text(app);
    const std::optional<std::filesystem::path> path = settings_path();
    if (!path) return;
    std::error_code ec;
    // The error_code overload keeps a failure from throwing; if the folder still does not exist,
    // the write below fails and that stays silent too.
    std::filesystem::create_directories(path->parent_path(), ec);

    write_file_replacing(*path, text);
}

}  // namespace tessar::app
