/*
 * Table-driven tests of the IPv4 text functions: parse_ipv4 must turn each accepted text into an
 * exact 32-bit value and fail each rejected text with one specific error. The remaining tests
 * check format_ipv4 and append_ipv4 output and the address-type and classful lookups. Each test
 * declares a small Case struct, fills an array with cases and walks it in a loop. It streams the
 * input text into every assertion so that a failure names the case that broke.
 */
#include "tessar/ipv4.hpp"

#include <gtest/gtest.h>

namespace tessar {
namespace {

using E = Ipv4ParseError;

// The accepted texts cover both extremes, a leading plus on any part, and ASCII and multi-byte
// Unicode white space trimmed from either end before the parts are read.
TEST(ParseIpv4, Accepted) {
    struct Case {
        const char* in;
        std::uint32_t addr;
    };
    const Case cases[] = {
        {"0.0.0.0", 0},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"1.2.3.4", 0x01020304u},
        {"192.168.1.77", 0xC0A8014Du},
        {"+1.2.3.4", 0x01020304u},
        {"+01.2.3.4", 0x01020304u},  // the zero rule looks at the first character only
        {"1.+2.3.+4", 0x01020304u},
        {"  10.0.0.1\t", 0x0A000001u},
        {"\xC2\xA0" "10.0.0.1" "\xE2\x80\xA8", 0x0A000001u},  // U+00A0 and U+2028
        {"\xE3\x80\x80" "10.0.0.1" "\xE3\x80\x80", 0x0A000001u},  // U+3000
    };
    for (const Case& c : cases) {
        const auto r = parse_ipv4(c.in);
        // ASSERT rather than EXPECT stops this case before *r is read from a failed result.
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(*r, c.addr) << c.in;
    }
}

// The expected codes pin down the order of checks. The part count comes first, then the parts from
// left to right, each checked for leading zeros, then syntax, then range. A part that fits 32 bits
// but exceeds 255 is out of range, while a larger one is a format error. A "0x" part is rejected
// for its leading zero before its letter is seen.
TEST(ParseIpv4, Rejected) {
    struct Case {
        const char* in;
        E error;
    };
    const Case cases[] = {
        {"", E::Empty},
        {" \t\n", E::Empty},
        {"1.2.3", E::TooFewOctets},
        {"1234", E::TooFewOctets},
        {"1.2.3.4.5", E::TooManyOctets},
        {"1.2.3.4.", E::TooManyOctets},
        {"x.y.z.w.v", E::TooManyOctets},  // the count comes before any part
        {"1.2", E::TooFewOctets},
        {"1..3.4", E::InvalidFormat},
        {".1.2.3", E::InvalidFormat},
        {"1.2.3.", E::InvalidFormat},
        {"01.2.3.4", E::LeadingZeros},
        {"1.2.3.00", E::LeadingZeros},
        {"0a.1.1.1", E::LeadingZeros},
        {"256.1.1.1", E::OctetOutOfRange},
        {"1.2.3.4294967295", E::OctetOutOfRange},  // 2^32 - 1 still fits 32 bits
        {"4294967296.1.1.1", E::InvalidFormat},    // 2^32 does not
        {"99999999999999999999.1.1.1", E::InvalidFormat},
        {"1.2.3.-4", E::InvalidFormat},
        {"1.2.3.-", E::InvalidFormat},
        {"+.1.1.1", E::InvalidFormat},
        {"++1.1.1.1", E::InvalidFormat},
        {"1.2.300.x", E::OctetOutOfRange},  // the third part fails before the fourth is read
        {"1.x.300.1", E::InvalidFormat},
        {"1.2.3 4.5", E::InvalidFormat},
        {"1.2.3.4\xE2\x80\x8B", E::InvalidFormat},  // U+200B is not white space
        {"1.2.3.\xD9\xA4", E::InvalidFormat},       // an Arabic-Indic digit
        {"1.2.3.4\xFF", E::InvalidFormat},          // invalid UTF-8
        {"0x1.2.3.4", E::LeadingZeros},
        {"1.2.3.0x4", E::LeadingZeros},
    };
    for (const Case& c : cases) {
        const auto r = parse_ipv4(c.in);
        // error() may only be read on a failed result, so the assertion must stop the case before
        // the comparison.
        ASSERT_FALSE(r.has_value()) << c.in;
        EXPECT_EQ(r.error(), c.error) << c.in;
    }
}

// Output is dotted decimal with no padding. append_ipv4 keeps what the string already holds, so
// "x" stays in front.
TEST(FormatIpv4, DottedWithoutLeadingZeros) {
    EXPECT_EQ(format_ipv4(0), "0.0.0.0");
    EXPECT_EQ(format_ipv4(0xFFFFFFFFu), "255.255.255.255");
    EXPECT_EQ(format_ipv4(0x0A00640Bu), "10.0.100.11");
    std::string out = "x";
    append_ipv4(out, 0x01020304u);
    EXPECT_EQ(out, "x1.2.3.4");
}

TEST(Ipv4AddressType, BothEndsOfEveryRange) {
    struct Case {
        const char* addr;
        const char* name;
    };
    const Case cases[] = {
        {"0.0.0.0", "This Network"},
        {"0.1.2.3", "This Network"},
        {"0.255.255.255", "This Network"},
        {"1.0.0.0", "Public"},
        {"9.255.255.255", "Public"},
        {"10.0.0.0", "Private (RFC 1918)"},
        {"10.255.255.255", "Private (RFC 1918)"},
        {"11.0.0.0", "Public"},
        {"100.63.255.255", "Public"},
        {"100.64.0.0", "Shared Address (RFC 6598)"},
        {"100.127.255.255", "Shared Address (RFC 6598)"},
        {"100.128.0.0", "Public"},
        {"126.255.255.255", "Public"},
        {"127.0.0.0", "Loopback"},
        {"127.255.255.255", "Loopback"},
        {"128.0.0.0", "Public"},
        {"169.253.1.1", "Public"},
        {"169.254.0.0", "Link-Local"},
        {"169.254.255.255", "Link-Local"},
        {"169.255.0.0", "Public"},
        {"172.15.255.255", "Public"},
        {"172.16.0.1", "Private (RFC 1918)"},
        {"172.31.255.255", "Private (RFC 1918)"},
        {"172.32.0.0", "Public"},
        {"192.0.0.0", "IETF Protocol Assignments"},
        {"192.0.0.255", "IETF Protocol Assignments"},
        {"192.0.1.1", "Public"},
        {"192.0.2.0", "Documentation (RFC 5737)"},
        {"192.0.2.255", "Documentation (RFC 5737)"},
        {"192.0.3.0", "Public"},
        {"192.88.99.1", "Public"},
        {"192.167.255.255", "Public"},
        {"192.168.0.0", "Private (RFC 1918)"},
        {"192.168.255.255", "Private (RFC 1918)"},
        {"192.169.0.0", "Public"},
        {"198.17.255.255", "Public"},
        {"198.18.0.0", "Benchmarking (RFC 2544)"},
        {"198.19.255.255", "Benchmarking (RFC 2544)"},
        {"198.20.0.0", "Public"},
        {"198.51.99.255", "Public"},
        {"198.51.100.0", "Documentation (RFC 5737)"},
        {"198.51.100.255", "Documentation (RFC 5737)"},
        {"198.51.101.0", "Public"},
        {"203.0.112.255", "Public"},
        {"203.0.113.0", "Documentation (RFC 5737)"},
        {"203.0.113.255", "Documentation (RFC 5737)"},
        {"203.0.114.0", "Public"},
        {"223.255.255.255", "Public"},
        {"224.0.0.0", "Multicast (RFC 1112)"},
        {"239.255.255.255", "Multicast (RFC 1112)"},
        {"240.0.0.0", "Experimental/Reserved"},
        {"255.255.255.254", "Experimental/Reserved"},
        {"255.255.255.255", "Broadcast"},
    };
    for (const Case& c : cases) {
        // Every case text is a valid address, so value() holds; a parse failure would end the test
        // with an exception instead of a comparison.
        const std::uint32_t addr = parse_ipv4(c.addr).value();
        EXPECT_EQ(ipv4_address_type_name(addr), c.name) << c.addr;
        // The name looked up straight from the address must match the display name of the enum
        // value, so the two lookups cannot drift apart.
        EXPECT_EQ(ipv4_address_type_display_name(ipv4_address_type(addr)), c.name) << c.addr;
    }
}

// Classes change at first octets 128, 192, 224 and 240, and each boundary is tested from both
// sides. Classes D and E both expect the default mask 240.0.0.0.
TEST(Ipv4Classful, DefaultMaskAndClassAtEveryBoundary) {
    struct Case {
        const char* addr;
        const char* mask;
        Ipv4Class cls;
        const char* letter;
    };
    const Case cases[] = {
        {"0.0.0.0", "255.0.0.0", Ipv4Class::A, "A"},
        {"127.255.255.255", "255.0.0.0", Ipv4Class::A, "A"},
        {"128.0.0.0", "255.255.0.0", Ipv4Class::B, "B"},
        {"191.255.255.255", "255.255.0.0", Ipv4Class::B, "B"},
        {"192.0.0.0", "255.255.255.0", Ipv4Class::C, "C"},
        {"223.255.255.255", "255.255.255.0", Ipv4Class::C, "C"},
        {"224.0.0.0", "240.0.0.0", Ipv4Class::D, "D"},
        {"239.255.255.255", "240.0.0.0", Ipv4Class::D, "D"},
        {"240.0.0.0", "240.0.0.0", Ipv4Class::E, "E"},
        {"255.255.255.255", "240.0.0.0", Ipv4Class::E, "E"},
    };
    for (const Case& c : cases) {
        const std::uint32_t addr = parse_ipv4(c.addr).value();
        EXPECT_EQ(format_ipv4(ipv4_default_mask(addr)), c.mask) << c.addr;
        EXPECT_EQ(ipv4_class(addr), c.cls) << c.addr;
        EXPECT_EQ(format_ipv4_class(ipv4_class(addr)), c.letter) << c.addr;
    }
}

}  // namespace
}  // namespace tessar
