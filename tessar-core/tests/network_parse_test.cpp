/*
 * Tests `parse_network`, which reads an address with an optional "/prefix", chooses IPv4 or IPv6,
 * and clears the host bits; with no prefix it uses the family's full width of 32 or 128. It also
 * checks Network equality and that `network_to_string` and `format_network` write text that reads
 * back unchanged. The rejected table shows the address is read before the prefix, with the address
 * readers' own errors passed through.
 */
#include <gtest/gtest.h>

#include "tessar/subnet.hpp"

namespace tessar {
namespace {

TEST(ParseNetwork, AcceptedAndMasked) {
    struct Case {
        const char* in;
        const char* text;  // network_to_string of the result
        IpVersion family;
        unsigned prefix;
    };
    const Case cases[] = {
        {"10.1.2.3/8", "10.0.0.0/8", IpVersion::V4, 8},
        {"192.168.1.77/24", "192.168.1.0/24", IpVersion::V4, 24},
        {"10.0.0.1", "10.0.0.1/32", IpVersion::V4, 32},
        {"10.9.8.7/0", "0.0.0.0/0", IpVersion::V4, 0},
        {"255.255.255.255/31", "255.255.255.254/31", IpVersion::V4, 31},
        {"255.255.255.255/1", "128.0.0.0/1", IpVersion::V4, 1},
        {"10.0.0.0/32", "10.0.0.0/32", IpVersion::V4, 32},
        {"10.0.0.0/+24", "10.0.0.0/24", IpVersion::V4, 24},
        {"10.0.0.0/0024", "10.0.0.0/24", IpVersion::V4, 24},
        {" 192.168.1.77 / 24 ", "192.168.1.0/24", IpVersion::V4, 24},
        {"\t10.0.0.0\t/\t8\t", "10.0.0.0/8", IpVersion::V4, 8},
        {"\xC2\xA0" "10.0.0.0/8" "\xE3\x80\x80", "10.0.0.0/8", IpVersion::V4, 8},
        {"2001:db8::1/32", "2001:db8::/32", IpVersion::V6, 32},
        {"2001:db8::1", "2001:db8::1/128", IpVersion::V6, 128},
        {"::/0", "::/0", IpVersion::V6, 0},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/1", "8000::/1", IpVersion::V6, 1},
        {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/127", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe/127",
         IpVersion::V6, 127},
        {"2001:db8:0:0:1::1/65", "2001:db8::/65", IpVersion::V6, 65},
        {"::/128", "::/128", IpVersion::V6, 128},
        {"::ffff:1.2.3.4/120", "::ffff:102:300/120", IpVersion::V6, 120},
    };
    for (const Case& c : cases) {
        const auto r = parse_network(c.in);
        // The assertion stops the test before `r->` is used on a failed result.
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(r->family, c.family) << c.in;
        EXPECT_EQ(r->prefix, c.prefix) << c.in;
        EXPECT_EQ(network_to_string(*r), c.text) << c.in;
    }
}

TEST(ParseNetwork, Rejected) {
    struct Case {
        const char* in;
        ParseError error;
    };
    const Case cases[] = {
        {"", ParseError::Empty},
        {" \t\xE2\x80\xA9 ", ParseError::Empty},
        {"/24", Ipv4ParseError::Empty},
        {"/", Ipv4ParseError::Empty},
        {" / 24", Ipv4ParseError::Empty},
        {"10.0.0.0/", ParseError::InvalidPrefix},
        {"10.0.0.0/ ", ParseError::InvalidPrefix},
        {"10.0.0.0/+", ParseError::InvalidPrefix},
        {"10.0.0.0/-", ParseError::InvalidPrefix},
        {"10.0.0.0/-1", ParseError::InvalidPrefix},
        {"10.0.0.0/++1", ParseError::InvalidPrefix},
        {"10.0.0.0/2 4", ParseError::InvalidPrefix},
        {"10.0.0.0/x", ParseError::InvalidPrefix},
        {"10.0.0.0/256", ParseError::InvalidPrefix},  // does not fit 8 bits
        {"10.0.0.0/99999999999", ParseError::InvalidPrefix},
        {"10.0.0.0/33", ParseError::PrefixOutOfRange},
        {"10.0.0.0/255", ParseError::PrefixOutOfRange},
        {"::/129", ParseError::PrefixOutOfRange},
        {"::/255", ParseError::PrefixOutOfRange},
        {"::/256", ParseError::InvalidPrefix},
        {"1.2.3.4/8/9", Ipv4ParseError::InvalidFormat},  // cut at the last "/"
        {"300.1.1.1/40", Ipv4ParseError::OctetOutOfRange},  // the address is read first
        {"1.2.3/x", Ipv4ParseError::TooFewOctets},
        {"1.2.3.4:80", Ipv6ParseError::TooFewGroups},  // a ":" makes it IPv6
        {"[::1]", Ipv6ParseError::InvalidFormat},
        {"[::1]/64", Ipv6ParseError::InvalidFormat},
        {"fe80::1%eth0/64", Ipv6ParseError::GroupOutOfRange},
        {"::1::/x", Ipv6ParseError::MultipleDoubleColon},
        {"::ffff:1.2.3.256/96", Ipv6ParseError::InvalidIpv4Suffix},
        {"2001:db8::/+", ParseError::InvalidPrefix},
    };
    for (const Case& c : cases) {
        const auto r = parse_network(c.in);
        ASSERT_FALSE(r.has_value()) << c.in;
        EXPECT_EQ(r.error(), c.error) << c.in;
    }
}

// Equality compares family, prefix and only that family's address, so a stray `v6_addr` in an IPv4
// network does not matter. Two IPv6 /0 networks are equal whatever address bits they were built
// from.
TEST(Network, EqualityIgnoresTheOtherFamilysAddress) {
    Network a = Network::v4(0x0A000000u, 8);
    Network b = a;
    b.v6_addr = u128::max();  // not meaningful for V4
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Network::v4(0x0A000000u, 9));
    EXPECT_NE(a, Network::v6(u128{0x0A000000u}, 8));
    EXPECT_EQ(Network::v6(u128::max(), 0), Network::v6(0, 0));
    // Prefix 40 on an IPv4 builder comes out as 32.
    EXPECT_EQ(Network::v4(0xFFFFFFFFu, 40).prefix, 32);  // builders clamp the prefix
}

// Each text is already in canonical form, so it must come back character for character.
// `format_network` appends after the existing "> " rather than replacing it.
TEST(NetworkToString, ReadsBackExactly) {
    for (const char* text : {"10.0.0.0/8", "0.0.0.0/0", "255.255.255.255/32", "2001:db8::/32", "::/0", "::1/128",
                             "1:2:3:4:5:6:7:8/128"}) {
        const auto net = parse_network(text);
        ASSERT_TRUE(net.has_value()) << text;
        EXPECT_EQ(network_to_string(*net), text);
        std::string out = "> ";
        format_network(out, *net);
        EXPECT_EQ(out, std::string("> ") + text);
    }
}

}  // namespace
}  // namespace tessar
