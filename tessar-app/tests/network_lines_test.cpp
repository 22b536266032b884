// for_each_network reads a plain IPv4 line in one step and every other line by parse_network, and
// scan_network_list reads a long list in parts: on every text both must give what parse_network
// gives on each line of for_each_network_line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/network_lines.hpp"

namespace tessar::app {
namespace {

// A line's outcome: its network, or the line and why it does not parse.
struct BadLine {
    std::string line;
    ParseError error;
    friend bool operator==(const BadLine&, const BadLine&) = default;
};
using Outcome = std::variant<Network, BadLine>;

std::vector<Outcome> line_by_line(std::string_view text) {
    std::vector<Outcome> outcomes;
    for_each_network_line(text, [&outcomes](std::string_view line) {
        const std::expected<Network, ParseError> parsed = parse_network(line);
        if (parsed) {
            outcomes.emplace_back(*parsed);
        } else {
            outcomes.emplace_back(BadLine{std::string(line), parsed.error()});
        }
    });
    return outcomes;
}

std::vector<Outcome> in_one_pass(std::string_view text) {
    std::vector<Outcome> outcomes;
    for_each_network(
        text, [&outcomes](const Network& network) { outcomes.emplace_back(network); },
        [&outcomes](std::string_view line, ParseError error) { outcomes.emplace_back(BadLine{std::string(line), error}); });
    return outcomes;
}

void expect_same(const std::string& text) {
    const std::vector<Outcome> expected = line_by_line(text);
    const std::vector<Outcome> got = in_one_pass(text);
    ASSERT_EQ(got.size(), expected.size()) << '"' << text << '"';
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_TRUE(got[k] == expected[k]) << "line " << k << " of \"" << text << '"';
    }
}

// Lines at the edge of each check of the one-step reader, and lines that are not plain IPv4.
const char* const edge_lines[] = {
    "1.2.3.4", "1.2.3.4/0", "1.2.3.4/8", "1.2.3.4/08", "1.2.3.4/32", "1.2.3.4/33", "1.2.3.4/032", "1.2.3.4/",
    "1.2.3.4/ 8", "1.2.3.4 /8", "1.2.3.4/8 ", " 1.2.3.4/8", "\t1.2.3.4/8\t", "1.2.3.4/8x", "1.2.3.4/8/8",
    "255.255.255.255/32", "255.255.255.255", "0.0.0.0/0", "0.0.0.0", "00.0.0.0", "01.2.3.4", "1.2.3.04/8",
    "256.0.0.0/8", "1.2.3.256", "1.2.3.999/24", "1.2.3.1000", "1234.1.1.1", "1..3.4", ".1.2.3", "1.2.3.",
    "1.2.3.4.5", "1.2.3", "+1.2.3.4", "1.2.3.-4", "1.2.3.a/8", "10.20.30.40/24\r", "1.2.3.4/8\r\r",
    "1.2.3.4\xC2\xA0/8", "1.2.3.4/8\xE3\x80\x80", "2001:db8::/32", "::", "::/0", "::ffff:1.2.3.4/128",
    "2001:db8::1/129", "bad", "/8", "\r", " ", "",
};

TEST(ForEachNetwork, AgreesWithParseNetworkOnEdgeLines) {
    // Each line at the end of the text (as the last bytes, where the reader has little to look
    // at) and followed by a long line (where it reads ahead), with each line ending.
    const std::string_view ends[] = {"", "\n", "\r\n", "\n\n"};
    for (const char* line : edge_lines) {
        for (const std::string_view end : ends) {
            const std::string text = std::string(line) + std::string(end);
            expect_same(text);
            expect_same(text + "\n255.255.255.255/32\n");
            expect_same("10.0.0.0/8\n" + text + "\n192.168.100.200/30 and more text after it");
        }
    }
}

TEST(ForEachNetwork, AgreesWithParseNetworkOnRandomLists) {
    std::mt19937 random(2024);
    const auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto random_ipv4 = [&] {
        std::string line;
        for (int part = 0; part < 4; ++part) {
            if (part > 0) line += '.';
            line += std::to_string(below(8) == 0 ? below(1000) : below(256));
        }
        if (below(4) != 0) line += "/" + std::to_string(below(10) == 0 ? below(100) : below(33));
        return line;
    };
    const std::string_view feeds[] = {"\n", "\n", "\n", "\r\n", "\n\n", " \n", "\r"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        std::vector<std::string> lines;
        const std::size_t count = 1 + below(40);
        for (std::size_t k = 0; k < count; ++k) {
            std::string line;
            switch (below(6)) {
                case 0: line = edge_lines[below(std::size(edge_lines))]; break;
                case 1: line = lines.empty() ? random_ipv4() : lines[below(lines.size())]; break;  // a duplicate
                case 2: line = "2001:db8:" + std::to_string(below(10000)) + "::/" + std::to_string(below(129)); break;
                default: line = random_ipv4(); break;
            }
            lines.push_back(line);
            text += line;
            if (k + 1 < count || below(2) == 0) text += feeds[below(std::size(feeds))];
        }
        expect_same(text);
    }
}

// A list long enough to be read in parts: the networks, the count of bad lines and the first of
// them as one pass gives them, wherever the bad lines fall.
TEST(ScanNetworkList, LongListInPartsAsInOnePass) {
    const struct {
        const char* name;
        std::size_t bad_from;   // the first line that may be bad
        std::size_t bad_every;  // one line in this many bad from there (0: none)
    } cases[] = {{"no bad line", 0, 0}, {"bad lines in the last part only", 300000, 50}, {"bad lines all over", 0, 7}};
    constexpr std::size_t line_count = 320000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        const auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        std::string text;
        for (std::size_t k = 0; k < line_count; ++k) {
            const bool bad = c.bad_every != 0 && k >= c.bad_from && below(c.bad_every) == 0;
            if (bad) {
                text += edge_lines[below(std::size(edge_lines))];
            } else if (below(5) == 0) {
                text += "2001:db8:" + std::to_string(below(10000)) + "::/" + std::to_string(32 + below(97));
            } else {
                text += std::to_string(below(256)) + "." + std::to_string(below(256)) + ".0." +
                        std::to_string(below(4)) + "/" + std::to_string(16 + below(17));
            }
            text += below(10) == 0 ? "\r\n" : "\n";
        }
        ASSERT_GT(text.size(), list_parallel_from_bytes);
        std::vector<Network> expected_networks;
        std::vector<BadLine> expected_bad;
        for (Outcome& outcome : line_by_line(text)) {
            if (const Network* network = std::get_if<Network>(&outcome)) {
                expected_networks.push_back(*network);
            } else {
                expected_bad.push_back(std::get<BadLine>(outcome));
            }
        }
        ASSERT_EQ(expected_bad.empty(), c.bad_every == 0);
        std::vector<Network> networks{Network::v4(1, 8)};  // emptied first
        NetworkScanBuffers buffers;
        for (int again = 0; again < 2; ++again) {  // and the same with the buffers of the first
            const NetworkListScan scan = scan_network_list(text, networks, buffers);
            EXPECT_EQ(networks, expected_networks);
            EXPECT_EQ(scan.bad_lines, expected_bad.size());
            ASSERT_EQ(scan.first_bad.has_value(), !expected_bad.empty());
            if (scan.first_bad) {
                EXPECT_EQ(scan.first_bad->line, expected_bad.front().line);
                EXPECT_EQ(scan.first_bad->error, expected_bad.front().error);
            }
        }
    }
}

}  // namespace
}  // namespace tessar::app
