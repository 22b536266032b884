/*
 * Tests route summarisation, which turns a list of networks into routes that cover the same
 * addresses. Duplicates and nested networks are dropped, sibling pairs are merged, and IPv4 routes
 * come before IPv6 routes. Every check compares the library's summarise_networks with
 * reference::summarise_networks, both on hand-written cases and on seeded random lists, so the two
 * must agree route for route. Further tests cover the family split, that the input is left
 * unchanged, and the removal of adjacent duplicates.
 */
#include "tessar/supernet.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/reference_summarise.hpp"

namespace tessar {
namespace {

// Parses each text with value(), so every string handed in must be a valid network.
std::vector<Network> nets(const std::vector<std::string>& texts) {
    std::vector<Network> out;
    for (const std::string& t : texts) out.push_back(parse_network(t).value());
    return out;
}

// Renders networks back to text so that a failing comparison prints readable CIDRs.
std::vector<std::string> texts(const std::vector<Network>& list) {
    std::vector<std::string> out;
    for (const Network& n : list) out.push_back(network_to_string(n));
    return out;
}

TEST(SummariseNetworks, Cases) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        {{}, {}},
        {{"10.0.0.0/24"}, {"10.0.0.0/24"}},
        {{"10.0.0.0/24", "10.0.1.0/24"}, {"10.0.0.0/23"}},
        {{"10.0.3.0/24", "10.0.1.0/24", "10.0.0.0/24", "10.0.2.0/24"}, {"10.0.0.0/22"}},
        {{"10.0.1.0/24", "10.0.2.0/24", "10.0.3.0/24", "10.0.4.0/24"}, {"10.0.1.0/24", "10.0.2.0/23", "10.0.4.0/24"}},
        {{"10.0.0.0/24", "10.0.1.0/24", "10.0.2.0/24"}, {"10.0.0.0/23", "10.0.2.0/24"}},
        {{"10.0.0.0/24", "10.0.0.0/24"}, {"10.0.0.0/24"}},
        {{"10.0.0.0/8", "10.1.0.0/16", "10.2.0.0/16"}, {"10.0.0.0/8"}},
        {{"10.0.0.0/24", "10.0.0.0/25"}, {"10.0.0.0/24"}},
        {{"10.0.0.0/24", "10.0.0.0/8", "10.0.0.0/24"}, {"10.0.0.0/8"}},
        {{"10.0.0.1/32", "10.0.0.2/32"}, {"10.0.0.1/32", "10.0.0.2/32"}},
        {{"0.0.0.0/1", "128.0.0.0/1"}, {"0.0.0.0/0"}},
        {{"::/1", "8000::/1"}, {"::/0"}},
        {{"0.0.0.0/0", "10.0.0.0/8", "255.255.255.255"}, {"0.0.0.0/0"}},
        // A merge can cascade: the /25 pair makes a /24 that pairs with the /24 before it.
        {{"10.0.0.0/24", "10.0.1.0/25", "10.0.1.128/25"}, {"10.0.0.0/23"}},
        {{"192.168.0.0/24", "2001:db8::/33", "192.168.1.0/24", "2001:db8:8000::/33"},
         {"192.168.0.0/23", "2001:db8::/32"}},
        // IPv6 first in the input still comes after IPv4; an IPv4 and an IPv6 network of the
        // same bits never merge.
        {{"::a00:0/104", "10.0.0.0/8", "11.0.0.0/8"}, {"10.0.0.0/7", "::a00:0/104"}},
    };
    for (const Case& c : cases) {
        const std::vector<Network> in = nets(c.in);
        EXPECT_EQ(texts(summarise_networks(in).routes), c.routes);
        // The reference must also produce each expected list, so a case guards both
        // implementations.
        EXPECT_EQ(texts(reference::summarise_networks(in).routes), c.routes);
    }
}

// The input is listed out of order on purpose, so summarising it has to reorder the entries. The
// family-level call gets its own copy, so nothing it does to its argument can reach in.
TEST(SummariseNetworks, InputIsNotChanged) {
    const std::vector<Network> in = nets({"10.0.1.0/24", "10.0.0.0/24"});
    const std::vector<Network> copy = in;
    summarise_networks(in);
    EXPECT_EQ(in, copy);
    std::vector<Network> family = in;
    EXPECT_EQ(texts(summarise_family(family)), (std::vector<std::string>{"10.0.0.0/23"}));
}

// Random lists dense enough in a small area that merges, nesting and duplicates are common,
// compared with the pass-by-pass reference.
TEST(SummariseNetworks, SameListAsTheNeighbourPasses) {
    // A fixed seed makes all 3000 rounds repeatable, so a reported round number reproduces the
    // same list.
    std::mt19937_64 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<Network> in;
        const std::size_t n = rng() % 40;
        // The IPv4 prefix floor varies per round from /20 to /25, and addresses vary only in the
        // low 12 bits above 10.0.0.0. The short prefixes therefore overlap many other entries.
        const unsigned v4_base_prefix = 20 + static_cast<unsigned>(rng() % 6);
        for (std::size_t i = 0; i < n; ++i) {
            const auto bits = static_cast<std::uint32_t>(rng());
            if (rng() % 4 == 0) {
                // About one entry in four is IPv6, with a prefix from /112 to /128 and only 16
                // random bits, so IPv6 entries collide and nest too.
                const unsigned p = 112 + static_cast<unsigned>(rng() % 17);
                in.push_back(Network::v6(u128{0x20010db800000000ull, bits & 0xFFFF}, p));
            } else {
                // rng() % (33 - floor) yields 0 through 32 - floor, so prefixes run from the floor
                // up to /32 inclusive.
                const unsigned p = v4_base_prefix + static_cast<unsigned>(rng() % (33 - v4_base_prefix));
                in.push_back(Network::v4(0x0A000000u | (bits & 0x0FFFu), p));
            }
        }
        ASSERT_EQ(summarise_networks(in), reference::summarise_networks(in)) << "round " << round;
    }
}

// Long lists take the radix-sorted road for IPv4; the result must not change.
TEST(SummariseNetworks, LongListSameAsTheNeighbourPasses) {
    std::mt19937_64 rng(11);
    std::vector<Network> in;
    for (int i = 0; i < 30000; ++i) {
        const std::uint64_t bits = rng();
        const unsigned p = 22 + static_cast<unsigned>(bits % 11);
        in.push_back(Network::v4(0xC0000000u | static_cast<std::uint32_t>((bits >> 8) & 0x00FFFFFFu), p));
        if (i % 8 == 0) in.push_back(Network::v6(u128{0x20010db800000000ull, bits >> 40}, 106 + p % 23));
    }
    const SummaryResult got = summarise_networks(in);
    EXPECT_EQ(got, reference::summarise_networks(in));
    EXPECT_GT(got.routes.size(), 100u);  // not collapsed into a handful of routes
}

// Each family keeps its entries in input order; no sorting happens in the split.
TEST(Ipv4Ipv6Networks, SplitKeepsInputOrder) {
    const std::vector<Network> in = nets({"2001:db8::/32", "10.0.0.0/8", "::/0", "1.0.0.0/8"});
    EXPECT_EQ(texts(ipv4_networks(in)), (std::vector<std::string>{"10.0.0.0/8", "1.0.0.0/8"}));
    EXPECT_EQ(texts(ipv6_networks(in)), (std::vector<std::string>{"2001:db8::/32", "::/0"}));
}

TEST(DedupNetworks, RemovesRunsOfEqualNeighboursOnly) {
    std::vector<Network> list = nets({"10.0.0.0/8", "10.0.0.0/8", "10.0.0.0/16", "10.0.0.0/8", "::a00:0/8"});
    dedup_networks(list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"10.0.0.0/8", "10.0.0.0/16", "10.0.0.0/8", "::/8"}));
}

}  // namespace
}  // namespace tessar
