/*
 * Checks the IPv6 text reader `parse_ipv6` against two tables: accepted texts with the eight
 * 16-bit groups they must give, and rejected texts with the error they must give. It then checks
 * that the compressed and expanded writers read back to the same value, along with the hex group
 * strings and the address-type names. The rejected table also fixes which error wins when a text
 * has several faults: group counts before characters, a group's length before its characters, and
 * the dotted tail before the head.
 */
#include "tessar/ipv6.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tessar {
namespace {

using E = Ipv6ParseError;
using Groups = std::array<std::uint16_t, 8>;

TEST(ParseIpv6, Accepted) {
    struct Case {
        const char* in;
        Groups groups;
    };
    // In the last dotted cases, "::000.+255.0255.9" reads the octets 0, 255, 255 and 9 and packs
    // them into 0x00ff and 0xff09. Tail octets therefore take leading zeros and a "+", and a
    // four-character octet is still in range.
    const Case cases[] = {
        {"::", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"::1", {0, 0, 0, 0, 0, 0, 0, 1}},
        {"1::", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"1:2:3:4:5:6:7::", {1, 2, 3, 4, 5, 6, 7, 0}},
        {"::1:2:3:4:5:6:7", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"1:2:3:4:5:6:7:8", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ffff:FFFF:aBcD:0:0001:+1:+ff:0", {0xffff, 0xffff, 0xabcd, 0, 1, 1, 0xff, 0}},
        {"2001:db8::ff00:42:8329", {0x2001, 0xdb8, 0, 0, 0, 0xff00, 0x42, 0x8329}},
        {"0001::", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"+1::", {1, 0, 0, 0, 0, 0, 0, 0}},
        {" \xE2\x80\x80::1\xE2\x81\x9F ", {0, 0, 0, 0, 0, 0, 0, 1}},  // U+2000, U+205F
        // Dotted IPv4 tails.
        {"::ffff:1.2.3.4", {0, 0, 0, 0, 0, 0xffff, 0x102, 0x304}},
        {"::1.2.3.4", {0, 0, 0, 0, 0, 0, 0x102, 0x304}},
        {"1::1.2.3.4", {1, 0, 0, 0, 0, 0, 0x102, 0x304}},
        {"1::2:3.4.5.6", {1, 0, 0, 0, 0, 2, 0x304, 0x506}},
        {"1:2:3:4:5:6:1.2.3.4", {1, 2, 3, 4, 5, 6, 0x102, 0x304}},
        {"1:2:3:4:5::1.2.3.4", {1, 2, 3, 4, 5, 0, 0x102, 0x304}},
        {"::ffff:01.2.3.4", {0, 0, 0, 0, 0, 0xffff, 0x102, 0x304}},  // leading zeros fine in the tail
        {"::000.+255.0255.9", {0, 0, 0, 0, 0, 0, 0x00ff, 0xff09}},
        {"::255.255.255.255", {0, 0, 0, 0, 0, 0, 0xffff, 0xffff}},
    };
    // ASSERT_TRUE returns from the whole test on the first failure, so later cases are skipped
    // rather than dereferencing an empty result.
    for (const Case& c : cases) {
        const auto r = parse_ipv6(c.in);
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(ipv6_groups(*r), c.groups) << c.in;
    }
}

TEST(ParseIpv6, Rejected) {
    struct Case {
        const char* in;
        E error;
    };
    const Case cases[] = {
        {"", E::Empty},
        {"\xE3\x80\x80", E::Empty},
        // Group counts, tested before any group's characters.
        {"1:2:3:4:5:6:7:8::", E::TooManyGroups},
        {"::1:2:3:4:5:6:7:8", E::TooManyGroups},
        {"1:2:3:4::5:6:7:8", E::TooManyGroups},
        {"1:2:3:4:5:6:7:8:9", E::TooManyGroups},
        {"x:x:x:x:x:x:x:x:x", E::TooManyGroups},
        {"1:2:3:4:5:6:7", E::TooFewGroups},
        {"1.2.3.4", E::TooFewGroups},  // no ":" at all
        {"1.2.3.4:80", E::TooFewGroups},
        // "::" count.
        {"1::2::3", E::MultipleDoubleColon},
        {"::::", E::MultipleDoubleColon},
        {"::x::", E::MultipleDoubleColon},
        // Empty groups, signs and other characters.
        {":::", E::InvalidFormat},
        {":1::", E::InvalidFormat},
        {":1:2:3:4:5:6:7", E::InvalidFormat},  // eight groups, the first empty
        {"1:2:3:4:5:6:7:", E::InvalidFormat},
        {"+::", E::InvalidFormat},
        {"-::", E::InvalidFormat},
        {"-1::", E::InvalidFormat},
        {"++1::", E::InvalidFormat},
        {"g::", E::InvalidFormat},
        {"1: 2::", E::InvalidFormat},
        {"[::1]", E::InvalidFormat},
        {"::1\xE2\x80\x8B", E::InvalidFormat},  // U+200B is not white space
        // Length, tested before the characters.
        {"12345::", E::GroupOutOfRange},
        {"00001::", E::GroupOutOfRange},
        {"+ffff::", E::GroupOutOfRange},
        {"::1%eth0", E::GroupOutOfRange},
        {"fe80::1%eth0", E::GroupOutOfRange},
        {"::1%0", E::InvalidFormat},
        {"1:xxxxx::", E::GroupOutOfRange},
        {"x:12345::", E::InvalidFormat},  // the first bad group in reading order decides
        // Dotted tails: the tail is read completely before the head.
        {"1.2:3.4", E::InvalidFormat},  // no ":" before the first "."
        {"1.2::3.4.5.6", E::InvalidFormat},
        {"::ffff:1.2.3", E::InvalidIpv4Suffix},
        {"::ffff:1.2.3.256", E::InvalidIpv4Suffix},
        {"::ffff:1.2.3.4.5", E::InvalidIpv4Suffix},
        {"::1.2.3.", E::InvalidIpv4Suffix},
        {"::1..3.4", E::InvalidIpv4Suffix},
        {"::1.2.3.+", E::InvalidIpv4Suffix},
        {"::1.2.3.-4", E::InvalidIpv4Suffix},
        {"::1.2.3.4294967296", E::InvalidIpv4Suffix},
        {"::1.2.3.4%eth0", E::InvalidIpv4Suffix},
        {"1::2::1.2.3.x", E::InvalidIpv4Suffix},
        {"x::1.2.3.x", E::InvalidIpv4Suffix},
        {"1::2::1.2.3.4", E::MultipleDoubleColon},
        {"1:2:3:4:5:1.2.3.4", E::TooFewGroups},
        {":1.2.3.4", E::TooFewGroups},  // empty head
        {"1:2:3:4:5:6:7:1.2.3.4", E::TooManyGroups},
        {"1:2:3:4:5:6::1.2.3.4", E::TooManyGroups},
        {"::1:2:3:4:5:6:1.2.3.4", E::TooManyGroups},
        {"1:::1.2.3.4", E::InvalidFormat},
        {"g:2:3:4:5:6:1.2.3.4", E::InvalidFormat},
    };
    for (const Case& c : cases) {
        const auto r = parse_ipv6(c.in);
        // The assertion guarantees an error is present before `r.error()` reads it.
        ASSERT_FALSE(r.has_value()) << c.in;
        EXPECT_EQ(r.error(), c.error) << c.in;
    }
}

// Packs the groups with the first one most significant. Each step shifts by 16 bits and ORs in the
// next group, so {0,0,0,0,0,0,0,1} gives 1, and after eight steps the first group sits in the top
// 16 bits.
u128 from_groups(const Groups& g) {
    u128 v;
    for (const std::uint16_t x : g) v = (v << 16) | u128{x};
    return v;
}

// The compressed form drops leading zeros and replaces the longest run of zero groups with "::";
// for example, "1:0:0:2::3" takes the run of three. Between equal runs the first one is
// compressed, as in "1::1:1:1:0:0". A lone zero group stays as "0". A mapped IPv4 value is written
// in hex, "::ffff:102:304", not in dotted form.
TEST(Ipv6Text, CompressedAndExpanded) {
    struct Case {
        Groups groups;
        const char* compressed;
        const char* expanded;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, "::", "0000:0000:0000:0000:0000:0000:0000:0000"},
        {{0, 0, 0, 0, 0, 0, 0, 1}, "::1", "0000:0000:0000:0000:0000:0000:0000:0001"},
        {{1, 0, 0, 0, 0, 0, 0, 0}, "1::", "0001:0000:0000:0000:0000:0000:0000:0000"},
        {{0x2001, 0xdb8, 0, 0, 1, 0, 0, 1}, "2001:db8::1:0:0:1", "2001:0db8:0000:0000:0001:0000:0000:0001"},
        {{1, 0, 0, 2, 0, 0, 0, 3}, "1:0:0:2::3", "0001:0000:0000:0002:0000:0000:0000:0003"},
        {{0x2001, 0xdb8, 0, 1, 1, 1, 1, 1}, "2001:db8:0:1:1:1:1:1", "2001:0db8:0000:0001:0001:0001:0001:0001"},
        {{0x2001, 0xdb8, 0, 0, 0, 0xff00, 0x42, 0x8329}, "2001:db8::ff00:42:8329",
         "2001:0db8:0000:0000:0000:ff00:0042:8329"},
        {{0, 0, 0, 0, 0, 0xffff, 0x102, 0x304}, "::ffff:102:304", "0000:0000:0000:0000:0000:ffff:0102:0304"},
        {{0, 1, 0, 1, 0, 1, 0, 1}, "0:1:0:1:0:1:0:1", "0000:0001:0000:0001:0000:0001:0000:0001"},
        {{1, 0, 0, 1, 1, 1, 0, 0}, "1::1:1:1:0:0", "0001:0000:0000:0001:0001:0001:0000:0000"},
        {{1, 1, 1, 1, 1, 1, 1, 0}, "1:1:1:1:1:1:1:0", "0001:0001:0001:0001:0001:0001:0001:0000"},
        {{0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff},
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const Case& c : cases) {
        const u128 v = from_groups(c.groups);
        EXPECT_EQ(ipv6_compressed(v), c.compressed);
        EXPECT_EQ(ipv6_expanded(v), c.expanded);
        EXPECT_EQ(ipv6_groups(v), c.groups);
        // `out` starts with "x" to show that `append_ipv6_compressed` adds to the end of the
        // string instead of replacing it.
        std::string out = "x";
        append_ipv6_compressed(out, v);
        EXPECT_EQ(out, std::string("x") + c.compressed);
        // Both forms read back to the same value.
        EXPECT_EQ(parse_ipv6(c.compressed).value(), v);
        EXPECT_EQ(parse_ipv6(c.expanded).value(), v);
    }
    // Uppercase, zero-padded input comes back lowercase and compressed.
    EXPECT_EQ(ipv6_compressed(parse_ipv6("2001:0DB8:0000:0000:0000:FF00:0042:8329").value()),
              "2001:db8::ff00:42:8329");
}

// Each group is written in lowercase hex with no leading zeros, and zero is written as "0".
TEST(Ipv6Text, HexGroupStrings) {
    const std::uint16_t groups[] = {0, 0xf, 0xab0, 0xffff, 0x1000};
    EXPECT_EQ(hex_group_strings(groups), (std::vector<std::string>{"0", "f", "ab0", "ffff", "1000"}));
}

// The boundaries used are ff00::/8 Multicast, fe80::/10 Link-Local (fe80 through febf), fc00::/7
// Unique Local, ::ffff:0:0/96 IPv4-Mapped, 2002::/16 6to4, 2001::/32 Teredo and 2000::/3 Global
// Unicast. Everything else, such as ::2, fec0::1 and 4000::1, is Reserved. Teredo and 6to4 lie
// inside 2000::/3, so they must be tested before Global Unicast.
TEST(Ipv6AddressType, FirstMatchingTestDecides) {
    struct Case {
        const char* addr;
        const char* name;
    };
    const Case cases[] = {
        {"::", "Unspecified"},
        {"::1", "Loopback"},
        {"::2", "Reserved"},
        {"ff00::", "Multicast"},
        {"ff02::1", "Multicast"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Multicast"},
        {"fe7f:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Reserved"},
        {"fe80::", "Link-Local"},
        {"fe80::1", "Link-Local"},
        {"febf:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Link-Local"},
        {"fec0::1", "Reserved"},
        {"fbff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Reserved"},
        {"fc00::", "Unique Local"},
        {"fc00::1", "Unique Local"},
        {"fd12::1", "Unique Local"},
        {"fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Unique Local"},
        {"fe00::", "Reserved"},
        {"::ffff:0:0", "IPv4-Mapped"},
        {"::ffff:102:304", "IPv4-Mapped"},
        {"::ffff:ffff:ffff", "IPv4-Mapped"},
        {"::fffe:ffff:ffff", "Reserved"},
        {"::1:ffff:0:0", "Reserved"},
        {"::102:304", "Reserved"},
        {"2002::", "6to4"},
        {"2002:c000:204::1", "6to4"},
        {"2002:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "6to4"},
        {"2001::", "Teredo"},
        {"2001:0:4136:e378::1", "Teredo"},
        {"2001:0:ffff:ffff:ffff:ffff:ffff:ffff", "Teredo"},
        {"2001:1::", "Global Unicast"},
        {"2000::", "Global Unicast"},
        {"2001:db8::1", "Global Unicast"},
        {"3fff::1", "Global Unicast"},
        {"3fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Global Unicast"},
        {"1fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "Reserved"},
        {"4000::1", "Reserved"},
    };
    for (const Case& c : cases) {
        // `value()` throws if a table address fails to parse, which ends the test instead of
        // comparing names.
        const u128 v = parse_ipv6(c.addr).value();
        EXPECT_EQ(ipv6_address_type_name(v), c.name) << c.addr;
        // The string name and the display name of the classified enum must both match, so the two
        // lookups cannot drift apart.
        EXPECT_EQ(ipv6_address_type_display_name(ipv6_address_type(v)), c.name) << c.addr;
    }
}

}  // namespace
}  // namespace tessar
