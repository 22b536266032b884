/*
 * Checks the subnet arithmetic and text helpers against fixed tables of expected values. Each test
 * loops over a Case array, and SCOPED_TRACE or a streamed message names the row that fails. The
 * rows sit where off-by-one and overflow mistakes show up: prefix 0, 1, 31, 32, 127 and 128, the
 * all-ones address, and counts that need all 128 bits. Every network in the tables comes through
 * net, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tessar/subnet.hpp"

namespace tessar {
namespace {

// Unwraps the parse result with value(), so every literal passed here must be a valid network; the
// tests that expect parse errors call parse_network directly instead.
Network net(const char* text) { return parse_network(text).value(); }

// Commas go every three digits counted from the right, so 1000 gets one and 999999 gets none. The
// last two rows cover 2^64, the first value whose high half is nonzero, and the largest u128 at 39
// digits.
TEST(FormatThousands, GroupsOfThreeFromTheRight) {
    struct Case {
        u128 value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {65536, "65,536"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {u128{1, 0}, "18,446,744,073,709,551,616"},
        {u128::max(), "340,282,366,920,938,463,463,374,607,431,768,211,455"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_thousands(c.value), c.text);
}

// Marks a text column as absent; opt turns it into std::nullopt so it can be compared with the
// optional results of the broadcast, netmask and wildcard builders.
constexpr const char* none = nullptr;

// Maps a non-null C string to an optional string and null to nullopt, which lets one table column
// hold both present and absent texts.
std::optional<std::string> opt(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

// Each row lists every builder's output for one network. In the rows, /31 and /32 IPv4 networks
// and every IPv6 network have no broadcast, and IPv6 has no dotted netmask or wildcard. IPv6 still
// has a hex mask, 32 digits wide against 8 for IPv4. In IPv6 the usable count always equals the
// total.
TEST(NetworkTexts, EveryBuilderAtTheSpecialPrefixes) {
    struct Case {
        const char* cidr;
        const char* network;
        const char* broadcast;
        const char* first;
        const char* last;
        const char* last_address;
        const char* usable;
        const char* total;
        const char* netmask;
        const char* wildcard;
        const char* hex;
    };
    // For /24, 256 addresses less the network and broadcast addresses leave 254 usable hosts. For
    // ::/0 the expected count is 2^128, one more than u128::max, so that count cannot be held in a
    // single u128.
    const Case cases[] = {
        {"192.168.1.0/24", "192.168.1.0", "192.168.1.255", "192.168.1.1", "192.168.1.254", "192.168.1.255", "254",
         "256", "255.255.255.0", "0.0.0.255", "0xFFFFFF00"},
        {"0.0.0.0/0", "0.0.0.0", "255.255.255.255", "0.0.0.1", "255.255.255.254", "255.255.255.255",
         "4,294,967,294", "4,294,967,296", "0.0.0.0", "255.255.255.255", "0x00000000"},
        {"128.0.0.0/1", "128.0.0.0", "255.255.255.255", "128.0.0.1", "255.255.255.254", "255.255.255.255",
         "2,147,483,646", "2,147,483,648", "128.0.0.0", "127.255.255.255", "0x80000000"},
        {"10.0.0.4/30", "10.0.0.4", "10.0.0.7", "10.0.0.5", "10.0.0.6", "10.0.0.7", "2", "4", "255.255.255.252",
         "0.0.0.3", "0xFFFFFFFC"},
        {"10.0.0.0/31", "10.0.0.0", none, "10.0.0.0", "10.0.0.1", "10.0.0.1", "2", "2", "255.255.255.254",
         "0.0.0.1", "0xFFFFFFFE"},
        {"10.0.0.5/32", "10.0.0.5", none, "10.0.0.5", "10.0.0.5", "10.0.0.5", "1", "1", "255.255.255.255",
         "0.0.0.0", "0xFFFFFFFF"},
        {"255.255.255.255/32", "255.255.255.255", none, "255.255.255.255", "255.255.255.255", "255.255.255.255",
         "1", "1", "255.255.255.255", "0.0.0.0", "0xFFFFFFFF"},
        {"2001:db8::/64", "2001:db8::", none, "2001:db8::1", "2001:db8::ffff:ffff:ffff:ffff",
         "2001:db8::ffff:ffff:ffff:ffff", "18,446,744,073,709,551,616", "18,446,744,073,709,551,616", none, none,
         "0xFFFFFFFFFFFFFFFF0000000000000000"},
        {"2001:db8::/127", "2001:db8::", none, "2001:db8::1", "2001:db8::1", "2001:db8::1", "2", "2", none, none,
         "0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFE"},
        {"2001:db8::1/128", "2001:db8::1", none, "2001:db8::1", "2001:db8::1", "2001:db8::1", "1", "1", none, none,
         "0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"2001:db8:0:0:ffff:ffff:ffff:0/112", "2001:db8::ffff:ffff:ffff:0", none, "2001:db8::ffff:ffff:ffff:1",
         "2001:db8::ffff:ffff:ffff:ffff", "2001:db8::ffff:ffff:ffff:ffff", "65,536", "65,536", none, none,
         "0xFFFFFFFFFFFFFFFFFFFFFFFFFFFF0000"},
        {"::/0", "::", none, "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
         "340,282,366,920,938,463,463,374,607,431,768,211,456", "340,282,366,920,938,463,463,374,607,431,768,211,456",
         none, none, "0x00000000000000000000000000000000"},
        {"8000::/1", "8000::", none, "8000::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "170,141,183,460,469,231,731,687,303,715,884,105,728",
         "170,141,183,460,469,231,731,687,303,715,884,105,728", none, none, "0x80000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        const Network n = net(c.cidr);
        // Labels every failure below with the row's CIDR, since the loop gives no row index of its
        // own.
        SCOPED_TRACE(c.cidr);
        EXPECT_EQ(network_address_text(n), c.network);
        // broadcast_text returns an optional, so the expected value goes through opt. Rows marked
        // none expect no broadcast at all, not an empty string.
        EXPECT_EQ(broadcast_text(n), opt(c.broadcast));
        EXPECT_EQ(first_host_text(n), c.first);
        EXPECT_EQ(last_host_text(n), c.last);
        EXPECT_EQ(last_address_text(n), c.last_address);
        EXPECT_EQ(usable_hosts_text(n), c.usable);
        EXPECT_EQ(total_addresses_text(n), c.total);
        // The plain digits are the same counts without the grouping.
        std::string usable_digits(c.usable), total_digits(c.total);
        // Erasing every comma turns "4,294,967,294" into "4294967294", which is the form the
        // _digits functions are expected to return.
        std::erase(usable_digits, ',');
        std::erase(total_digits, ',');
        EXPECT_EQ(usable_hosts_digits(n), usable_digits);
        EXPECT_EQ(total_addresses_digits(n), total_digits);
        EXPECT_EQ(netmask_text(n), opt(c.netmask));
        EXPECT_EQ(wildcard_mask_text(n), opt(c.wildcard));
        // The hex mask keeps its full width in upper case: 8 digits for IPv4 and 32 for IPv6. So
        // /0 shows as all zeros, not a single 0.
        EXPECT_EQ(netmask_hex_text(n), c.hex);
    }
}

// A split is refused when the new prefix is shorter than the parent's or longer than the family
// width, as /24 to /33 or /32 to /31. It is also refused when the two prefixes are 17 or more bits
// apart, as /8 to /25, /0 to /17 and /32 to /49, even though those stay within the width. The
// accepted splits below go at most 16 bits deeper, at most 65536 subnets.
TEST(SplitNetwork, RefusesOutsideTheAllowedRange) {
    struct Case {
        const char* cidr;
        unsigned new_prefix;
    };
    const Case cases[] = {
        {"10.0.0.0/24", 23}, {"10.0.0.0/24", 33}, {"10.0.0.0/8", 25},     {"0.0.0.0/0", 17},
        {"2001:db8::/32", 49}, {"2001:db8::/32", 129}, {"2001:db8::/32", 31}, {"::/0", 255},
    };
    for (const Case& c : cases) {
        // Every table value is below 256, so the cast to uint8_t keeps it unchanged, including the
        // 255 row.
        const auto r = split_network(net(c.cidr), static_cast<std::uint8_t>(c.new_prefix));
        ASSERT_FALSE(r.has_value()) << c.cidr << " at /" << c.new_prefix;
        // Every refusal, whatever its cause, reports the same PrefixOutOfRange error.
        EXPECT_EQ(r.error(), ParseError::PrefixOutOfRange);
    }
}

TEST(SplitNetwork, AscendingSubnetsWithCarry) {
    struct Case {
        const char* cidr;
        unsigned new_prefix;
        std::size_t count;
        const char* first;
        const char* second;
        const char* last;
    };
    const Case cases[] = {
        {"10.0.0.0/24", 26, 4, "10.0.0.0/26", "10.0.0.64/26", "10.0.0.192/26"},
        {"10.0.0.0/24", 24, 1, "10.0.0.0/24", nullptr, "10.0.0.0/24"},
        {"10.0.0.0/8", 24, 65536, "10.0.0.0/24", "10.0.1.0/24", "10.255.255.0/24"},
        {"0.0.0.0/0", 16, 65536, "0.0.0.0/16", "0.1.0.0/16", "255.255.0.0/16"},
        {"0.0.0.0/0", 0, 1, "0.0.0.0/0", nullptr, "0.0.0.0/0"},
        {"255.255.255.254/31", 32, 2, "255.255.255.254/32", "255.255.255.255/32", "255.255.255.255/32"},
        {"2001:db8::/32", 48, 65536, "2001:db8::/48", "2001:db8:1::/48", "2001:db8:ffff::/48"},
        {"2001:db8::/60", 66, 64, "2001:db8::/66", "2001:db8:0:0:4000::/66", "2001:db8:0:f:c000::/66"},
        {"::/0", 1, 2, "::/1", "8000::/1", "8000::/1"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120", 128, 256, "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/128",
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff01/128", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cidr);
        const Network parent = net(c.cidr);
        const auto r = split_network(parent, static_cast<std::uint8_t>(c.new_prefix));
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->size(), c.count);
        EXPECT_EQ(network_to_string(r->front()), c.first);
        // Rows with a single subnet leave second null, because index 1 would be out of range.
        if (c.second) {
            EXPECT_EQ(network_to_string((*r)[1]), c.second);
        }
        EXPECT_EQ(network_to_string(r->back()), c.last);
        // Beyond the three sampled positions, every subnet must carry the new prefix, lie inside
        // the parent and sit strictly above the one before it. Together these rule out duplicates
        // and out-of-order entries.
        for (std::size_t k = 0; k < r->size(); ++k) {
            const Network& sub = (*r)[k];
            ASSERT_EQ(sub.prefix, c.new_prefix);
            ASSERT_TRUE(network_contains(parent, sub));
            if (k > 0) {
                ASSERT_LT((*r)[k - 1].address_value(), sub.address_value());
            }
        }
    }
}

// Two networks join only when they have the same family and prefix length and together fill their
// parent exactly, in either argument order. Equal networks, nested ones, mixed families and
// neighbours that straddle a parent boundary yield no join. A /0 has no parent at all.
TEST(JoinNetworks, OnlySiblingsJoin) {
    struct Case {
        const char* x;
        const char* y;
        const char* parent;  // nullptr: no join
    };
    const Case cases[] = {
        {"10.0.0.0/25", "10.0.0.128/25", "10.0.0.0/24"},
        {"10.0.0.128/25", "10.0.0.0/25", "10.0.0.0/24"},
        {"0.0.0.0/1", "128.0.0.0/1", "0.0.0.0/0"},
        {"10.0.0.4/32", "10.0.0.5/32", "10.0.0.4/31"},
        {"2001:db8::/33", "2001:db8:8000::/33", "2001:db8::/32"},
        {"::/128", "::1/128", "::/127"},
        {"::/1", "8000::/1", "::/0"},
        {"10.0.0.128/25", "10.0.1.0/25", nullptr},  // neighbours with different parents
        {"10.0.0.5/32", "10.0.0.6/32", nullptr},
        {"10.0.0.0/24", "10.0.0.0/24", nullptr},
        {"0.0.0.0/0", "0.0.0.0/0", nullptr},
        {"::/0", "::/0", nullptr},
        {"10.0.0.0/25", "::/25", nullptr},
        {"10.0.0.0/24", "10.0.1.0/25", nullptr},
        {"10.0.0.0/24", "10.0.0.0/25", nullptr},
    };
    for (const Case& c : cases) {
        const auto r = join_networks(net(c.x), net(c.y));
        SCOPED_TRACE(std::string(c.x) + " + " + c.y);
        // are_siblings must be true exactly on the rows where join_networks produces a parent,
        // which keeps the two functions consistent.
        EXPECT_EQ(are_siblings(net(c.x), net(c.y)), c.parent != nullptr);
        if (c.parent) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, net(c.parent));
        } else {
            EXPECT_FALSE(r.has_value());
        }
    }
}

TEST(NetworkContains, NestingWithinOneFamily) {
    EXPECT_TRUE(network_contains(net("10.0.0.0/8"), net("10.255.0.0/16")));
    EXPECT_TRUE(network_contains(net("10.0.0.0/8"), net("10.0.0.0/8")));
    EXPECT_TRUE(network_contains(net("0.0.0.0/0"), net("255.255.255.255")));
    EXPECT_TRUE(network_contains(net("::/0"), net("ffff::1")));
    EXPECT_FALSE(network_contains(net("10.0.0.0/16"), net("10.0.0.0/8")));
    EXPECT_FALSE(network_contains(net("10.0.0.0/8"), net("11.0.0.0/16")));
    EXPECT_FALSE(network_contains(net("0.0.0.0/0"), net("::/0")));
    EXPECT_FALSE(network_contains(net("::/96"), net("10.0.0.0/8")));
}

// Gives the longest IPv4 prefix whose usable hosts, 2^(32-p) - 2, reach the count. /31 is never
// chosen, and /32 covers 0 or 1 host. For example, 7 hosts do not fit in a /29 (6 usable), so the
// answer is /28 (14). 2147483647 exceeds /1's 2147483646 and needs /0, and 4294967295 exceeds /0's
// 4294967294 and gets no prefix at all.
TEST(PrefixForHosts, LongestPrefixThatHolds) {
    struct Case {
        std::uint32_t hosts;
        std::optional<std::uint8_t> prefix;
    };
    const Case cases[] = {
        {0, 32}, {1, 32}, {2, 30}, {3, 29}, {6, 29}, {7, 28}, {14, 28}, {15, 27}, {62, 26}, {63, 25},
        {254, 24}, {255, 23}, {2147483646u, 1}, {2147483647u, 0}, {4294967294u, 0}, {4294967295u, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(prefix_for_hosts(c.hosts), c.prefix) << c.hosts;
}

// Adds the ceiling of log2(count) bits to the base prefix. For example, /24 with 5 subnets needs 8
// blocks, which is 3 bits, giving /27. A count of 0, a base above 32 or a result past /32 gives
// nullopt. /0 with 4294967295 fits at /32, while /1 with 2147483649 needs 32 more bits and would
// reach /33.
TEST(PrefixForSubnets, ShortestPrefixThatSplitsEnough) {
    struct Case {
        std::uint8_t base;
        std::uint32_t count;
        std::optional<std::uint8_t> prefix;
    };
    const Case cases[] = {
        {24, 0, std::nullopt}, {24, 1, 24},  {24, 2, 25},           {24, 3, 26},          {24, 4, 26},
        {24, 5, 27},           {24, 256, 32}, {24, 257, std::nullopt}, {32, 1, 32},        {32, 2, std::nullopt},
        {33, 1, std::nullopt}, {255, 1, std::nullopt}, {0, 1, 0},   {0, 4294967295u, 32}, {1, 2147483648u, 32},
        {1, 2147483649u, std::nullopt},
    };
    for (const Case& c : cases) {
        // int{c.base} prints the uint8_t as a number; streamed directly it would print as a
        // character.
        EXPECT_EQ(prefix_for_subnets(c.base, c.count), c.prefix) << int{c.base} << " " << c.count;
    }
}

// GoogleTest prints a value through its operator<<; without one a failure shows raw bytes.
TEST(Printing, NumbersNetworksAndParseErrorsInTheirTextForms) {
    EXPECT_EQ(testing::PrintToString(u128::max()), "340282366920938463463374607431768211455");
    EXPECT_EQ(testing::PrintToString(net("10.0.0.0/8")), "10.0.0.0/8");
    EXPECT_EQ(testing::PrintToString(net("2001:db8::/32")), "2001:db8::/32");
    // A parse error prints as its family followed by its reason; 10.0.0/8 has only three octets.
    EXPECT_EQ(testing::PrintToString(parse_network("10.0.0/8").error()), "Ipv4 TooFewOctets");
    EXPECT_EQ(testing::PrintToString(parse_network("1::2::3/64").error()), "Ipv6 MultipleDoubleColon");
    // An out-of-range prefix prints with no family word in front.
    EXPECT_EQ(testing::PrintToString(parse_network("10.0.0.0/33").error()), "PrefixOutOfRange");
}

}  // namespace
}  // namespace tessar
