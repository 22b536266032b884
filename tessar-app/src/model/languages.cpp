/*
 * Maps each UiLanguage to its settings code, native name and text table through two arrays indexed
 * by the enum value, and a compile-time check keeps them in that order. It picks a language from
 * an operating-system tag or a settings code, falling back to English. It also builds localised
 * texts: placeholder filling, quoting of input cut at a UTF-8 character boundary, and parse-error
 * messages looked up through slot arrays indexed by the error value.
 */
#include "model/languages.hpp"

#include "model/languages/tables.hpp"

namespace tessar::app {

// Each entry sits at the index of its UiLanguage value; language_code and language_native_name
// read it by that index, the two language_from functions scan it, and the static_assert below
// refuses any other order.
constexpr std::array<LanguageInfo, ui_language_count> ui_languages = {{
    {UiLanguage::Bulgarian, "bg", "Български"},
    {UiLanguage::Czech, "cs", "Čeština"},
    {UiLanguage::Danish, "da", "Dansk"},
    {UiLanguage::German, "de", "Deutsch"},
    {UiLanguage::Greek, "el", "Ελληνικά"},
    {UiLanguage::English, "en", "English"},
    {UiLanguage::Spanish, "es", "Español"},
    {UiLanguage::Finnish, "fi", "Suomi"},
    {UiLanguage::French, "fr", "Français"},
    {UiLanguage::Hungarian, "hu", "Magyar"},
    {UiLanguage::Italian, "it", "Italiano"},
    {UiLanguage::Japanese, "ja", "日本語"},
    {UiLanguage::Korean, "ko", "한국어"},
    {UiLanguage::Dutch, "nl", "Nederlands"},
    {UiLanguage::Norwegian, "no", "Norsk"},
    {UiLanguage::Polish, "pl", "Polski"},
    {UiLanguage::Portuguese, "pt", "Português"},
    {UiLanguage::Romanian, "ro", "Română"},
    {UiLanguage::Russian, "ru", "Русский"},
    {UiLanguage::Slovak, "sk", "Slovenčina"},
    {UiLanguage::Slovenian, "sl", "Slovenščina"},
    {UiLanguage::Swedish, "sv", "Svenska"},
    {UiLanguage::Turkish, "tr", "Türkçe"},
    {UiLanguage::Ukrainian, "uk", "Українська"},
    {UiLanguage::ChineseSimplified, "zh_cn", "中文（简体）"},
    {UiLanguage::ChineseTraditional, "zh_tw", "中文（繁體）"},
}};

namespace {

// Every language has its entry, at its own value.
constexpr bool in_language_order(const std::array<LanguageInfo, ui_language_count>& infos) {
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // Fails on the first entry whose language value differs from its index or whose code is
        // empty; being constexpr, the loop runs inside the static_assert at compile time.
        if (static_cast<std::size_t>(infos[i].language) != i || infos[i].code.empty()) return false;
    }
    return true;
}
static_assert(in_language_order(ui_languages), "ui_languages lists every UiLanguage in value order");

}  // namespace

// The array's size comes from the list, so a missing table does not compile.
const std::array<const TextTable*, ui_language_count> text_tables = std::array{
    &text_table_bg, &text_table_cs, &text_table_da, &text_table_de, &text_table_el,
    &text_table_en, &text_table_es, &text_table_fi, &text_table_fr, &text_table_hu,
    &text_table_it, &text_table_ja, &text_table_ko, &text_table_nl, &text_table_no,
    &text_table_pl, &text_table_pt, &text_table_ro, &text_table_ru, &text_table_sk,
    &text_table_sl, &text_table_sv, &text_table_tr, &text_table_uk, &text_table_zh_cn,
    &text_table_zh_tw,
};

// There is no bounds check, so `language` must be one of the enumerators, 0 to ui_language_count -
// 1.
const TextTable& text_table(UiLanguage language) {
    return *text_tables[static_cast<std::size_t>(language)];
}

std::string_view language_code(UiLanguage language) {
    return ui_languages[static_cast<std::size_t>(language)].code;
}

std::string_view language_native_name(UiLanguage language) {
    return ui_languages[static_cast<std::size_t>(language)].native_name;
}

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Lowercases the tag, takes its first subtag up to '-' or '_', and maps it. Example: "zh-Hant-TW"
// becomes "zh-hant-tw", first "zh", second "hant", so ChineseTraditional; "pt_BR" gives "pt",
// Portuguese; "fil" is three letters and gives English.
UiLanguage language_from_locale(std::string_view tag) {
    std::string lower(tag);
    for (char& c : lower) c = ascii_lower(c);

    const std::string_view text = lower;
    // With no separator first_end is npos, and the whole tag is the first subtag.
    const std::size_t first_end = text.find_first_of("-_");
    const std::string_view first = text.substr(0, first_end);
    if (first.size() != 2) return UiLanguage::English;

    if (first == "nb" || first == "nn") return UiLanguage::Norwegian;
    if (first == "zh") {
        if (first_end != std::string_view::npos) {
            const std::string_view rest = text.substr(first_end + 1);
            const std::string_view second = rest.substr(0, rest.find_first_of("-_"));
            // Only the second subtag decides: "zh-Hans-TW", "zh-HK" and plain "zh" all give
            // ChineseSimplified.
            if (second == "hant" || second == "tw") return UiLanguage::ChineseTraditional;
        }
        return UiLanguage::ChineseSimplified;
    }
    for (const LanguageInfo& info : ui_languages) {
        // The Chinese codes are longer than a subtag and never match here.
        if (info.code == first) return info.language;
    }
    return UiLanguage::English;
}

// Compares exactly and case-sensitively, unlike language_from_locale, so "DE" gives English.
UiLanguage language_from_code(std::string_view code) {
    for (const LanguageInfo& info : ui_languages) {
        if (info.code == code) return info.language;
    }
    return UiLanguage::English;
}

namespace {

// Copies the text up to each match, then `value`, and resumes after the match, so a value that
// contains the token is not scanned again. Example: "{0}-{0}" with "a" gives "a-a".
std::string replace_all(std::string_view text, std::string_view token, std::string_view value) {
    std::string out;
    out.reserve(text.size() + value.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(token, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(value);
        pos = hit + token.size();
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::string fill_placeholders(std::string_view text, std::string_view first,
                              std::string_view second) {
    // Because "{0}" goes first, a "{1}" carried in by `first` is replaced too: text "{0}", first
    // "{1}" and second "x" give "x".
    return replace_all(replace_all(text, "{0}", first), "{1}", second);
}

namespace {

// The bytes of the character that starts at `at`: its lead byte and the continuation bytes that
// follow it, as many as the lead byte announces at most.
std::size_t character_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Lead byte 0xE2 announces 3, and an ASCII byte or a stray continuation byte announces 1. The
    // loop stops at the first byte that is not a continuation, so a truncated sequence never takes
    // in the next character's lead byte.
    const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < announced && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

}  // namespace

std::string quoted_input(std::string_view input) {
    std::size_t end = 0;
    // Example with the limit 200: an input of exactly 200 characters leaves the loop with end at
    // its size before count is tested, so it comes back whole with no ellipsis; one of 201
    // characters reaches count 200 with bytes left and is cut.
    for (std::size_t count = 0; end < input.size(); ++count) {
        if (count == quoted_input_limit) {
            std::string cut(input.substr(0, end));
            cut += "\xE2\x80\xA6";  // U+2026 HORIZONTAL ELLIPSIS
            return cut;
        }
        end += character_length(input, end);
    }
    return std::string(input);
}

namespace {

// The text slot of each address parse error, indexed by the error's value.
constexpr std::array ipv4_parse_error_slots{perr_empty_input,    perr_ipv4_format,     perr_octet_range,
                                            perr_too_few_octets, perr_too_many_octets, perr_leading_zeros};
// The static_assert checks only the count; each array must still list its slots in the order of
// the error enum's values.
static_assert(ipv4_parse_error_slots.size() == ipv4_parse_error_count, "one slot per Ipv4ParseError");

constexpr std::array ipv6_parse_error_slots{perr_empty_input,     perr_ipv6_format, perr_too_many_groups,
                                            perr_too_few_groups,  perr_group_range, perr_multiple_double_colon,
                                            perr_ipv4_suffix};
static_assert(ipv6_parse_error_slots.size() == ipv6_parse_error_count, "one slot per Ipv6ParseError");

}  // namespace

std::string_view ipv4_parse_error_text(Ipv4ParseError error, const TextTable& texts) {
    return texts[ipv4_parse_error_slots[static_cast<std::size_t>(error)]];
}

std::string_view ipv6_parse_error_text(Ipv6ParseError error, const TextTable& texts) {
    return texts[ipv6_parse_error_slots[static_cast<std::size_t>(error)]];
}

std::string parse_error_text(const ParseError& error, const TextTable& texts) {
    switch (error.kind) {
        case ParseError::Empty: return std::string(texts[perr_empty_input]);
        case ParseError::MissingPrefix: return std::string(texts[perr_missing_prefix]);
        case ParseError::InvalidPrefix: return std::string(texts[perr_invalid_prefix]);
        case ParseError::PrefixOutOfRange: return std::string(texts[perr_prefix_out_of_range]);
        case ParseError::Ipv4: return "IPv4: " + std::string(ipv4_parse_error_text(error.ipv4, texts));
        case ParseError::Ipv6: return "IPv6: " + std::string(ipv6_parse_error_text(error.ipv6, texts));
    }
    // Reached only by a kind outside the cases above, which then gets the empty-input text.
    return std::string(texts[perr_empty_input]);
}

}  // namespace tessar::app
