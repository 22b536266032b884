/*
 * Checks the language model: how locale tags and stored codes pick a UiLanguage, that the
 * ui_languages table lines up with the enum, how placeholders are filled and quoted input is cut,
 * how parse errors become text, and that every translation table keeps the shared rules for icons,
 * placeholders and exported captions. Each test calls the model's free functions directly with
 * fixed inputs, so no state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/languages.hpp"

namespace tessar::app {
namespace {

// Tags are matched case-insensitively with either a hyphen or an underscore, and only a two-letter
// primary subtag counts, so "deu", "" and "-de" fall back to English. For Chinese, a Hant script
// right after "zh" or the TW region selects Traditional, while "zh-HK" alone and "zh-CN-Hant",
// where Hant stands after the region, stay Simplified.
TEST(LanguageFromLocale, Tags) {
    const struct {
        const char* tag;
        UiLanguage expected;
    } cases[] = {
        {"de-DE", UiLanguage::German},
        {"DE", UiLanguage::German},
        {"de_AT", UiLanguage::German},
        {"deu", UiLanguage::English},
        {"", UiLanguage::English},
        {"pt-BR", UiLanguage::Portuguese},
        {"nb-NO", UiLanguage::Norwegian},
        {"nn", UiLanguage::Norwegian},
        {"no", UiLanguage::Norwegian},
        {"zh-CN", UiLanguage::ChineseSimplified},
        {"zh-Hans-CN", UiLanguage::ChineseSimplified},
        {"zh-HK", UiLanguage::ChineseSimplified},
        {"zh-SG", UiLanguage::ChineseSimplified},
        {"zh", UiLanguage::ChineseSimplified},
        {"zh-TW", UiLanguage::ChineseTraditional},
        {"zh-Hant", UiLanguage::ChineseTraditional},
        {"zh-Hant-HK", UiLanguage::ChineseTraditional},
        {"ZH_TW", UiLanguage::ChineseTraditional},
        {"zh-CN-Hant", UiLanguage::ChineseSimplified},
        {"uk-UA", UiLanguage::Ukrainian},
        {"xx-YY", UiLanguage::English},
        {"-de", UiLanguage::English},
    };
    for (const auto& c : cases) EXPECT_EQ(language_from_locale(c.tag), c.expected) << c.tag;
}

// Unlike language_from_locale, a stored code must match a table code exactly: an upper-case,
// differently written, unknown, empty or space-led code falls back to English.
TEST(LanguageFromCode, ExactCodesOnly) {
    // Every code in the table must map back to its own language, so two rows sharing a code would
    // fail here.
    for (const LanguageInfo& info : ui_languages) EXPECT_EQ(language_from_code(info.code), info.language);
    for (const char* code : {"DE", "zh-cn", "xx", "", " de"}) {
        EXPECT_EQ(language_from_code(code), UiLanguage::English) << code;
    }
}

// An enumerator's value is its row index in ui_languages, so a language can index the table
// directly: the row at index 3 must hold the language whose value is 3.
TEST(Languages, ValueOrderMatchesTable) {
    for (std::size_t i = 0; i < ui_language_count; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(ui_languages[i].language), i);
    }
    // Codes are lower case with an underscore, unlike the locale tags above.
    EXPECT_EQ(language_code(UiLanguage::ChineseTraditional), "zh_tw");
    EXPECT_EQ(language_native_name(UiLanguage::ChineseSimplified), "中文（简体）");
}

// {0} is replaced everywhere first, then {1} in the result. Text without placeholders passes
// through unchanged and unused values are ignored.
TEST(FillPlaceholders, ReplacesFirstThenSecond) {
    EXPECT_EQ(fill_placeholders("Invalid network '{0}': {1}", "10.0.0.0/33", "prefix length out of range"),
              "Invalid network '10.0.0.0/33': prefix length out of range");
    EXPECT_EQ(fill_placeholders("{0}{0}", "a"), "aa");
    // A first value holding "{1}" receives the second value there too.
    EXPECT_EQ(fill_placeholders("{0} and {1}", "x{1}", "y"), "xy and y");
    EXPECT_EQ(fill_placeholders("no placeholders", "a", "b"), "no placeholders");
}

// Input quoted by an error text: whole up to the limit, else cut at a character boundary with "…".
TEST(QuotedInput, WholeUpToTheLimitThenCutAtACharacterWithAnEllipsis) {
    // The expected outputs below are built around this limit of 200 characters, so they must be
    // rebuilt if it changes.
    static_assert(quoted_input_limit == 200);
    const std::string ellipsis = "\xE2\x80\xA6";
    auto times = [](std::string_view piece, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    const std::string acute = "\xCC\x81";        // U+0301, two bytes
    const std::string euro = "\xE2\x82\xAC";    // U+20AC, three bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
    // The limit counts characters, not bytes. "ab" plus 300 four-byte characters keeps "ab" and
    // 198 of them (2 + 198 = 200), and "a" plus 100,000 combining marks keeps "a" and 199 marks.
    // An input of exactly 200 characters gets no ellipsis, whatever its byte length.
    const struct {
        const char* what;
        std::string input, quoted;
    } cases[] = {
        {"empty", "", ""},
        {"short", "bad", "bad"},
        {"exactly the limit", times("x", 200), times("x", 200)},
        {"one past the limit", times("x", 201), times("x", 200) + ellipsis},
        {"combining marks", "a" + times(acute, 100'000), "a" + times(acute, 199) + ellipsis},
        {"two-byte characters at the limit", times(acute, 200), times(acute, 200)},
        {"three-byte characters", times(euro, 300), times(euro, 200) + ellipsis},
        {"four-byte characters", "ab" + times(clef, 300), "ab" + times(clef, 198) + ellipsis},
        {"the limit falls after a two-byte character", times("x", 199) + acute + "yz",
         times("x", 199) + acute + ellipsis},
        // Not UTF-8: a stray byte is one character, a cut-off sequence ends where it stops.
        {"stray continuation bytes", times("\x80", 300), times("\x80", 200) + ellipsis},
        {"cut-off sequences", times("\xE2\x82", 300), times("\xE2\x82", 200) + ellipsis},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoted_input(c.input), c.quoted) << c.what;
    }
}

// A detail error from either parser is shown as its IP version, a colon and the detail slot's text
// from the chosen table, while errors about the prefix carry no version. The German line compares
// against its own slot, so it holds whatever the translation says.
TEST(ParseErrorText, PrefixesAndDetails) {
    const TextTable& en = text_table(UiLanguage::English);
    const TextTable& de = text_table(UiLanguage::German);
    // A leading zero in an octet makes parse_network fail with an IPv4 detail error.
    const auto leading = parse_network("01.2.3.0/24");
    ASSERT_FALSE(leading.has_value());
    EXPECT_EQ(parse_error_text(leading.error(), en), "IPv4: leading zeros are not allowed");
    EXPECT_EQ(parse_error_text(leading.error(), de), "IPv4: " + std::string(de[perr_leading_zeros]));
    EXPECT_EQ(parse_error_text(ParseError(Ipv6ParseError::Empty), en), "IPv6: empty input");
    EXPECT_EQ(parse_error_text(ParseError::PrefixOutOfRange, en), "prefix length out of range");
    EXPECT_EQ(parse_error_text(ParseError::MissingPrefix, en), "missing prefix length");

    // Every detail kind has its own slot, in order.
    EXPECT_EQ(ipv4_parse_error_text(Ipv4ParseError::LeadingZeros, en), en[perr_leading_zeros]);
    EXPECT_EQ(ipv6_parse_error_text(Ipv6ParseError::InvalidFormat, en), en[perr_ipv6_format]);
    EXPECT_EQ(ipv6_parse_error_text(Ipv6ParseError::InvalidIpv4Suffix, en), en[perr_ipv4_suffix]);
    EXPECT_EQ(ipv6_parse_error_text(Ipv6ParseError::GroupOutOfRange, en), "group value out of range (0-FFFF)");
}

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

TEST(TextTables, EveryTableFollowsTheTranslationRules) {
    // These slots must contain {0}. Every slot outside both sets must contain neither {0} nor {1}.
    const std::set<std::size_t> one_placeholder = {
        prefix_bits,           interface_id_bits,           subnet_count,       subnets_total,
        usable_hosts_count,    err_invalid_ipv4_address,    err_invalid_ipv6_address,
        err_hosts_do_not_fit,  err_subnet,                  err_invalid_parent_network,
        err_vlsm,              verr_cannot_fit,             export_failed,
    };
    // These slots must contain both {0} and {1}.
    const std::set<std::size_t> two_placeholders = {
        free_block_addresses,      relation_no_overlap,           relation_contains, relation_identical,
        err_cannot_create_subnets, err_invalid_requirement_hosts, err_invalid_network_line,
    };
    const TextTable& en = text_table(UiLanguage::English);
    for (const LanguageInfo& info : ui_languages) {
        SCOPED_TRACE(std::string(info.code));
        const TextTable& t = text_table(info.language);
        // The same in every language: the IP version segments, "VLSM" and the index column's "#".
        for (const TextSlot slot : {segment_ipv4, segment_ipv6, mode_vlsm, col_index}) {
            EXPECT_EQ(t[slot], en[slot]);
        }
        // Each translation keeps the same leading icon and space, the ellipsis after Load File and
        // the "/" ending "Split into /", so only the words between them change.
        EXPECT_TRUE(t[theme_light].starts_with("☀ "));
        EXPECT_TRUE(t[theme_dark].starts_with("🌙 "));
        EXPECT_TRUE(t[summarised_ok].starts_with("✅ "));
        EXPECT_TRUE(t[not_single_route].starts_with("⚠ "));
        EXPECT_TRUE(t[load_file].starts_with("📂 "));
        EXPECT_TRUE(t[load_file].ends_with("…"));
        EXPECT_TRUE(t[split_into].ends_with("/"));
        EXPECT_TRUE(has(t[label_subnets_48], "/48"));
        EXPECT_TRUE(has(t[label_subnets_64], "/64"));
        // Every slot must be non-empty and hold exactly the placeholders its set calls for: a
        // stray "{0}" in a slot outside both sets fails as surely as a missing one.
        for (std::size_t slot = 0; slot < text_slot_count; ++slot) {
            SCOPED_TRACE(slot);
            const std::string_view text = t[slot];
            EXPECT_FALSE(text.empty());
            const bool wants0 = one_placeholder.contains(slot) || two_placeholders.contains(slot);
            const bool wants1 = two_placeholders.contains(slot);
            EXPECT_EQ(has(text, "{0}"), wants0);
            EXPECT_EQ(has(text, "{1}"), wants1);
        }
        for (std::size_t slot : {std::size_t{err_prefix_range_v4}, std::size_t{err_prefix_range_v6}}) {
            EXPECT_TRUE(has(t[slot], slot == err_prefix_range_v4 ? "0-32" : "0-128"));
        }
        // The second value of this message follows a slash, so it reads as a prefix length.
        EXPECT_TRUE(has(t[err_cannot_create_subnets], "/{1}"));
        for (std::size_t slot : {std::size_t{verr_ipv4_only}, std::size_t{err_vlsm}}) {
            EXPECT_TRUE(has(t[slot], "VLSM")) << slot;
        }
        EXPECT_TRUE(has(t[err_invalid_ipv4_address], "IPv4"));
        EXPECT_TRUE(has(t[err_invalid_ipv6_address], "IPv6"));
        // The exported captions, titles and relation sentences stand in CSV and HTML as they are:
        // none holds a separator, a quote or a markup character.
        std::vector<std::size_t> exported;
        // These ranges rely on each group's slots being declared next to each other, from the
        // first slot named to the last.
        for (std::size_t slot = col_index; slot <= col_relationship; ++slot) exported.push_back(slot);
        for (std::size_t slot = relation_no_overlap; slot <= relation_identical; ++slot) exported.push_back(slot);
        for (std::size_t slot = title_subnet_table; slot <= title_overlap_results; ++slot) exported.push_back(slot);
        for (const std::size_t slot : exported) {
            EXPECT_EQ(t[slot].find_first_of(",\"<>&"), std::string_view::npos) << slot << ": " << t[slot];
        }
    }
}

// Spot checks of single translations. Some languages keep "N/A" as written, while others use their
// own abbreviation.
TEST(TextTables, TellingRows) {
    EXPECT_EQ(text_table(UiLanguage::German)[mode_calculator], "Rechner");
    EXPECT_EQ(text_table(UiLanguage::French)[mode_calculator], "Calculateur");
    EXPECT_EQ(text_table(UiLanguage::Japanese)[mode_calculator], "計算機");
    EXPECT_EQ(text_table(UiLanguage::ChineseSimplified)[mode_calculator], "计算器");
    EXPECT_EQ(text_table(UiLanguage::German)[theme_light], "☀ Hell");
    EXPECT_EQ(text_table(UiLanguage::ChineseSimplified)[theme_light], "☀ 浅色");
    EXPECT_EQ(text_table(UiLanguage::German)[relation_no_overlap], "{0} und {1} — keine Überlappung");
    EXPECT_EQ(text_table(UiLanguage::German)[not_available], "N/A");
    EXPECT_EQ(text_table(UiLanguage::Japanese)[not_available], "N/A");
    EXPECT_EQ(text_table(UiLanguage::French)[not_available], "N/D");
    EXPECT_EQ(text_table(UiLanguage::Russian)[not_available], "Н/Д");
    EXPECT_EQ(text_table(UiLanguage::Turkish)[not_available], "Yok");
}

TEST(TextTables, TranslationsDifferFromEnglish) {
    // A table that is mostly English by mistake (a copy, a missed file) shows up here.
    const TextTable& en = text_table(UiLanguage::English);
    for (const LanguageInfo& info : ui_languages) {
        if (info.language == UiLanguage::English) continue;
        const TextTable& t = text_table(info.language);
        // Counts the slots identical to English. Fewer than 20 are allowed, since some slots, such
        // as the IP version segments and "VLSM", must match English in every table.
        int same = 0;
        for (std::size_t slot = 0; slot < text_slot_count; ++slot) same += t[slot] == en[slot] ? 1 : 0;
        EXPECT_LT(same, 20) << info.code;
    }
}

}  // namespace
}  // namespace tessar::app
