/*
 * Loads and saves four settings (theme, IP version, mode, language) as key=value lines in a file
 * under the platform's app-data directory. read_settings reads the whole file, accepts it only as
 * well-formed UTF-8, and passes it to apply_settings_text, which parses it into a map and sets the
 * known App fields. Saving runs the other way: settings_pairs, settings_lines and settings_text
 * build the text, and save_settings writes it to a temporary file that is renamed over the old
 * one.
 */
#include "app/settings.hpp"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "app/app.hpp"
#include "platform/platform.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

// Without an app-data directory there is no settings path, so reading and saving both return
// early.
std::optional<std::filesystem::path> settings_path() {
    const std::optional<std::filesystem::path> base = platform::app_data_dir();
    if (!base) return std::nullopt;
    return *base / "Brisvane" / "Tessarine" / "tessar.ini";
}

namespace {

// Each sequence's length comes from its lead byte's high bits (110xxxxx: 2 bytes, 1110xxxx: 3,
// 11110xxx: 4); a stray continuation byte, a lead byte of 0xF8 or above, or a sequence cut off by
// the end of the text fails.
bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Example: C0 80 decodes to 0, which is below the 2-byte minimum 0x80, so this overlong
        // form is rejected.
        if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace

void apply_settings_text(App& app, std::string_view text) {
    std::map<std::string, std::string, std::less<>> values;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // A carriage return is stripped only when a newline follows it, so CRLF files parse the
        // same as LF files.
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;

        const std::size_t eq = line.find('=');
        // The first '=' splits key from value, so a value may contain '='; lines without one are
        // skipped, and a later duplicate key overwrites an earlier one.
        if (eq == std::string_view::npos) continue;
        values[std::string(trim_whitespace(line.substr(0, eq)))] =
            std::string(trim_whitespace(line.substr(eq + 1)));
    }
    if (values.empty()) return;

    if (const auto it = values.find("theme"); it != values.end()) {
        // Any value other than exactly "Light" selects the dark theme.
        app.dark_theme = it->second != "Light";
    }
    if (const auto it = values.find("ip_version"); it != values.end()) {
        app.selected_ip_version = it->second == "V6" ? IpVersion::V6 : IpVersion::V4;
    }
    if (const auto it = values.find("calc_mode"); it != values.end()) {
        const std::string& v = it->second;
        // An unknown mode name falls back to Calculator, just as any ip_version other than "V6"
        // gives IPv4.
        app.selected_mode = v == "Vlsm"       ? CalcMode::Vlsm
                            : v == "Supernet" ? CalcMode::Supernet
                            : v == "Overlap"  ? CalcMode::Overlap
                                              : CalcMode::Calculator;
    }
    if (const auto it = values.find("language"); it != values.end()) {
        app.selected_language = language_from_code(it->second);
    }
}

// A missing path, a file that cannot be opened, a read error or invalid UTF-8 each leave the App
// unchanged.
void read_settings(App& app) {
    const std::optional<std::filesystem::path> path = settings_path();
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !valid_utf8(text)) return;
    apply_settings_text(app, text);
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

// Lines are joined with '\n' and there is no trailing newline; the parser accepts a last line
// without one.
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
    // A failure to create the folders is absorbed by ec; the open below then fails and nothing is
    // written.
    std::filesystem::create_directories(path->parent_path(), ec);

    // Write a sibling file, then rename it over the old one, so that a failed or interrupted
    // write never leaves a truncated settings file behind.
    std::filesystem::path temp = *path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        // Flushing and then checking the stream catches a failed write before the rename, so a
        // partial temp file is deleted instead of replacing the old settings.
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, *path, ec);
    // If the rename fails, the old file stays and the temp file is removed; neither error is
    // reported to the caller.
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace tessar::app
