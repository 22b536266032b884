// The user-interface languages, their text tables and the localised texts of parse errors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_table.hpp"
#include "tessar/subnet.hpp"

namespace tessar::app {

enum class UiLanguage : std::uint8_t {
    Bulgarian,
    Czech,
    Danish,
    German,
    Greek,
    English,
    Spanish,
    Finnish,
    French,
    Hungarian,
    Italian,
    Japanese,
    Korean,
    Dutch,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Slovak,
    Slovenian,
    Swedish,
    Turkish,
    Ukrainian,
    ChineseSimplified,
    ChineseTraditional,
};

inline constexpr std::size_t ui_language_count = 26;
static_assert(static_cast<std::size_t>(UiLanguage::ChineseTraditional) + 1 == ui_language_count,
              "ui_language_count counts the languages above");

struct LanguageInfo {
    UiLanguage language;
    std::string_view code;         // settings code
    std::string_view native_name;  // what the language menu shows
};

// In value order, one per language.
extern const std::array<LanguageInfo, ui_language_count> ui_languages;

// One table per language, indexed by the UiLanguage value.
extern const std::array<const TextTable*, ui_language_count> text_tables;

const TextTable& text_table(UiLanguage language);
std::string_view language_code(UiLanguage language);
std::string_view language_native_name(UiLanguage language);

// From an operating-system language tag such as "de-DE" or "zh-Hant-TW".
UiLanguage language_from_locale(std::string_view tag);
// From a settings code; anything but an exact code gives English.
UiLanguage language_from_code(std::string_view code);

// Replaces every "{0}" with `first`, then every "{1}" of the result with `second`.
std::string fill_placeholders(std::string_view text, std::string_view first,
                              std::string_view second = {});

// An input as an error text quotes it: whole up to `quoted_input_limit` characters, else its first
// `quoted_input_limit` characters and "…", so that no line of input, however long, makes an error
// line unbounded. Cut at a character boundary of the UTF-8; a byte that starts no character (not
// valid UTF-8) counts as one character.
inline constexpr std::size_t quoted_input_limit = 200;
std::string quoted_input(std::string_view input);

// The localised texts of the address parse errors (without a family prefix).
std::string_view ipv4_parse_error_text(Ipv4ParseError error, const TextTable& texts);
std::string_view ipv6_parse_error_text(Ipv6ParseError error, const TextTable& texts);
// The localised text of a network parse error; address errors carry "IPv4: " or "IPv6: ".
std::string parse_error_text(const ParseError& error, const TextTable& texts);

}  // namespace tessar::app
