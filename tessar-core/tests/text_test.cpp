#include "tessar/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tessar {
namespace {

// Every White_Space character, as UTF-8.
const char* const white_space[] = {
    "\t", "\n", "\v", "\f", "\r", " ",
    "\xC2\x85",                                   // U+0085
    "\xC2\xA0",                                   // U+00A0
    "\xE1\x9A\x80",                               // U+1680
    "\xE2\x80\x80", "\xE2\x80\x85", "\xE2\x80\x8A",  // U+2000, U+2005, U+200A
    "\xE2\x80\xA8", "\xE2\x80\xA9",               // U+2028, U+2029
    "\xE2\x80\xAF",                               // U+202F
    "\xE2\x81\x9F",                               // U+205F
    "\xE3\x80\x80",                               // U+3000
};

TEST(TrimWhitespace, RemovesEveryWhiteSpaceCharacterAtBothEnds) {
    for (const char* ws : white_space) {
        const std::string s = std::string(ws) + ws + "a b" + ws;
        EXPECT_EQ(trim_whitespace(s), "a b") << s;
        EXPECT_EQ(trim_whitespace(std::string(ws) + ws), "") << s;
    }
}

TEST(TrimWhitespace, KeepsLookalikesAndInvalidUtf8) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\xE2\x80\x8B" "1" "\xE2\x80\x8B", "\xE2\x80\x8B" "1" "\xE2\x80\x8B"},  // U+200B is not white space
        {"\xE2\x80\x8C" "x", "\xE2\x80\x8C" "x"},            // U+200C neither
        {"\xE2\x80\xAE" "x", "\xE2\x80\xAE" "x"},            // U+202E, between U+202A..U+202E
        {"\xE1\xA0\x8E" "x", "\xE1\xA0\x8E" "x"},            // U+180E lost the property
        {"\xC2\x84" "x\xC2\x86", "\xC2\x84" "x\xC2\x86"},    // neighbours of U+0085
        {"\xFE\xFF" "x", "\xFE\xFF" "x"},                    // BOM bytes
        {"x\xA0", "x\xA0"},                                  // a lone continuation byte
        {"x\x80\x80", "x\x80\x80"},                          // the tail of U+2000 without its lead
        {"\xC2 x", "\xC2 x"},                                // a truncated lead before a space
        {"\xC2\xA0\x80", "\x80"},  // U+00A0 goes, the stray continuation after it stays
        {"x\xE3\x80", "x\xE3\x80"},                          // U+3000 cut short
        {"\x1F" "x" "\x0E", "\x1F" "x" "\x0E"},              // control characters outside 9..13
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(trim_whitespace(c.in), c.out) << c.in;
}

TEST(ParseDecimal, OneReadingRule) {
    struct Case {
        const char* in;
        std::optional<std::uint32_t> u32;
        std::optional<std::uint8_t> u8;
    };
    const Case cases[] = {
        {"0", 0u, 0},
        {"024", 24u, 24},
        {"+24", 24u, 24},
        {" \xE3\x80\x80" "7\t", 7u, 7},
        {"255", 255u, 255},
        {"256", 256u, std::nullopt},
        {"+000000000000000000255", 255u, 255},
        {"4294967295", 4294967295u, std::nullopt},
        {"4294967296", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"1x", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"\xEF\xBC\x91", std::nullopt, std::nullopt},  // a full-width digit one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_decimal_u32(c.in), c.u32) << c.in;
        EXPECT_EQ(parse_decimal_u8(c.in), c.u8) << c.in;
    }
}

}  // namespace
}  // namespace tessar
