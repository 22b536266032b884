// The shortcut for plain dotted IPv4 texts must give what the full rules give, value or error, on
// every text: plain ones, near misses around each of its checks, and random pieces of the parser
// fuzz dictionary.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "parse_detail.hpp"
#include "tessar/subnet.hpp"

namespace tessar {
namespace {

template <typename Value, typename Error>
void expect_same_outcome(const std::expected<Value, Error>& fast, const std::expected<Value, Error>& rules,
                         std::string_view text) {
    ASSERT_EQ(fast.has_value(), rules.has_value()) << '"' << text << '"';
    if (fast) {
        EXPECT_EQ(*fast, *rules) << '"' << text << '"';
    } else {
        EXPECT_EQ(fast.error(), rules.error()) << '"' << text << '"';
    }
}

void expect_same(std::string_view text) {
    expect_same_outcome(parse_network(text), detail::parse_network_rules(text), text);
    expect_same_outcome(detail::read_ipv4(text), detail::read_ipv4_rules(text), text);
    std::uint32_t addr = 0;
    // The reader alone, with the text going on after it.
    if (const char* p = detail::read_plain_ipv4(text.data(), text.data() + text.size(), addr)) {
        const auto part = detail::read_ipv4_rules(text.substr(0, static_cast<std::size_t>(p - text.data())));
        ASSERT_TRUE(part.has_value()) << '"' << text << '"';
        EXPECT_EQ(*part, addr) << '"' << text << '"';
    }
}

TEST(PlainIpv4, AgreesWithTheRulesOnNearMisses) {
    const char* const cases[] = {
        "", "1", "1.2.3", "1.2.3.4", "1.2.3.4/", "1.2.3.4/0", "1.2.3.4/32", "1.2.3.4/33", "1.2.3.4/032",
        "1.2.3.4/+8", "1.2.3.4/-8", "1.2.3.4/8/8", "1.2.3.4/ 8", "1.2.3.4 /8", "1.2.3.4.", "1.2.3.4.5",
        "0.0.0.0", "00.0.0.0", "01.2.3.4", "1.02.3.4", "1.2.3.04/8", "1.2.3.010", "255.255.255.255/32",
        "256.0.0.0/8", "1.256.0.0", "1.2.3.256", "1.2.3.999", "1.2.3.1000", "1234.1.1.1", "1.2.3.4567",
        "1..3.4", ".1.2.3", "1.2.3.", "+1.2.3.4", "1.+2.3.4", "1.2.3.+4/8", "1.2.3.-4", "1.2.3.a",
        "a.2.3.4", "1.2.3.4a", "1.2.3.4/a", "1.2.3.4/8a", "1.2.3.4/99", "1.2.3.4/100", "1:2.3.4/8",
        "1.2.3.4:5", "::1.2.3.4/8", "1.2.3.4\xC2\xA0/8", "1.2.3.4/8\xE3\x80\x80", "\t1.2.3.4\t",
        "4294967296", "1.2.3.4294967296", "1.2.3./8", "10.0.0.0/24\n", "1.2.3.4%eth0", "9.9.9.9/9",
        "1.2.3.4/\xE2\x80\xA8", "12.34.56.78/", "123.123.123.123/24", "1.2.3.4/0024",
    };
    for (const char* text : cases) expect_same(text);
}

TEST(PlainIpv4, AgreesWithTheRulesOnRandomTexts) {
    const std::vector<std::string> pieces = {
        ".", ":", "::", "/", "+", "-", "0", "255", "256", "4294967296", "ffff", "00001", "%eth0",
        "\xc2\xa0", "\xe3\x80\x80", "\xe2\x80\xa8", "\xe2\x80\x8b", "/128", "/32", "1.2.3.4", "::ffff:",
        "1", "9", "10", "99", "100", "199", "249", "250", "300", " ", "\t", "/0", "/8", "/24", "/33",
    };
    std::mt19937 random(17);
    const auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::size_t count = 1 + below(8);
        for (std::size_t k = 0; k < count; ++k) text += pieces[below(pieces.size())];
        expect_same(text);
    }
    // Dotted quads whose parts run from none to four digits, with and without a prefix: the
    // shortcut's every check on and just past its edge.
    const std::array<std::string_view, 6> digits = {"0123456789", "0", "5", "25", "256", "09"};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int part = 0; part < 4; ++part) {
            if (part > 0) text += '.';
            const std::size_t length = below(5);
            const std::string_view from = digits[below(digits.size())];
            for (std::size_t k = 0; k < length; ++k) text += from[below(from.size())];
        }
        if (below(3) != 0) text += "/" + std::to_string(below(40));
        if (below(8) == 0) text += pieces[below(pieces.size())];
        expect_same(text);
    }
}

}  // namespace
}  // namespace tessar
