// The network value, its parsing, its derived texts and subnet arithmetic.
#pragma once

#include <cstdint>
#include <expected>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessar/ipv4.hpp"
#include "tessar/ipv6.hpp"
#include "tessar/u128.hpp"

namespace tessar {

enum class IpVersion : std::uint8_t { V4 = 0, V6 = 1 };

constexpr std::uint8_t max_prefix(IpVersion family) { return family == IpVersion::V4 ? 32 : 128; }

// Netmask of a prefix: the first `prefix` bits set. Prefix 0 gives 0; prefixes past the width
// give all ones.
constexpr std::uint32_t ipv4_netmask(unsigned prefix) {
    if (prefix == 0) return 0;
    if (prefix >= 32) return 0xFFFFFFFFu;
    return ~std::uint32_t{0} << (32 - prefix);
}
constexpr u128 ipv6_netmask(unsigned prefix) {
    if (prefix >= 128) return u128::max();
    return ~(u128::max() >> prefix);
}

// One IPv4 or IPv6 network in CIDR form. The address is always masked to the prefix.
struct Network {
    IpVersion family = IpVersion::V4;
    std::uint8_t prefix = 0;
    std::uint32_t v4_addr = 0;
    u128 v6_addr{};

    // Builders that keep the invariants (prefix clamped to the family's width, address masked).
    static constexpr Network v4(std::uint32_t addr, unsigned prefix) {
        const auto p = static_cast<std::uint8_t>(prefix > 32 ? 32 : prefix);
        return Network{IpVersion::V4, p, addr & ipv4_netmask(p), u128{}};
    }
    static constexpr Network v6(u128 addr, unsigned prefix) {
        const auto p = static_cast<std::uint8_t>(prefix > 128 ? 128 : prefix);
        return Network{IpVersion::V6, p, 0, addr & ipv6_netmask(p)};
    }

    // The address as a 128-bit number (an IPv4 address is its 32-bit value).
    constexpr u128 address_value() const {
        return family == IpVersion::V4 ? u128{v4_addr} : v6_addr;
    }

    friend constexpr bool operator==(const Network& a, const Network& b) {
        if (a.family != b.family || a.prefix != b.prefix) return false;
        return a.family == IpVersion::V4 ? a.v4_addr == b.v4_addr : a.v6_addr == b.v6_addr;
    }
};

// Why a network text was rejected. `ParseError::Ipv4` and `ParseError::Ipv6` carry the detail.
struct ParseError {
    enum Kind : std::uint8_t { Empty, MissingPrefix, InvalidPrefix, PrefixOutOfRange, Ipv4, Ipv6 };

    Kind kind = Empty;
    Ipv4ParseError ipv4 = Ipv4ParseError::Empty;  // meaningful when kind == Ipv4
    Ipv6ParseError ipv6 = Ipv6ParseError::Empty;  // meaningful when kind == Ipv6

    constexpr ParseError() = default;
    constexpr ParseError(Kind k) : kind(k) {}  // NOLINT: implicit on purpose
    constexpr ParseError(Ipv4ParseError e) : kind(Ipv4), ipv4(e) {}  // NOLINT
    constexpr ParseError(Ipv6ParseError e) : kind(Ipv6), ipv6(e) {}  // NOLINT

    friend constexpr bool operator==(const ParseError&, const ParseError&) = default;
};

// "address" or "address/prefix", trimmed; the cut is at the last "/".
std::expected<Network, ParseError> parse_network(std::string_view text);
// For readers of a list, one network a line: when the line that starts at `p` (up to the next
// line feed, or `end`) is a plain IPv4 network, "a.b.c.d" or "a.b.c.d/p" in plain digits with no
// space around it (a CR before the line feed aside), stores what parse_network gives for it and
// returns where the next line starts. Otherwise nullptr: the line is for parse_network to read.
// Reads a line of a plain network and its line feed in one go, without a search for the end.
const char* read_plain_ipv4_line(const char* p, const char* end, Network& network);

// The one text form of a network: address, "/", prefix (IPv6 compressed).
std::string network_to_string(const Network& net);
// Writes network_to_string, so that a failing test shows "10.0.0.0/8".
std::ostream& operator<<(std::ostream& os, const Network& net);
// Writes the kind and the address error it carries, e.g. "Ipv4 TooFewOctets".
std::ostream& operator<<(std::ostream& os, const ParseError& error);
// Appends what network_to_string returns.
void format_network(std::string& out, const Network& net);

// Decimal with "," between groups of three digits.
std::string format_thousands(u128 value);
// The same grouping of a text of decimal digits.
std::string group_thousands(std::string_view digits);

// Derived texts of a network.
std::string network_address_text(const Network& net);
std::optional<std::string> broadcast_text(const Network& net);
std::string first_host_text(const Network& net);
std::string last_host_text(const Network& net);
std::string last_address_text(const Network& net);
// The counts in decimal: grouped with "," (the *_text forms) or as plain digits. An IPv6 /0 has
// 2^128 of both, written in full although the number does not fit a u128.
std::string usable_hosts_text(const Network& net);
std::string total_addresses_text(const Network& net);
std::string usable_hosts_digits(const Network& net);
std::string total_addresses_digits(const Network& net);
std::optional<std::string> netmask_text(const Network& net);
std::optional<std::string> wildcard_mask_text(const Network& net);
std::string netmask_hex_text(const Network& net);

// The counts as numbers, for comparing sizes: an IPv6 /0 gives 2^128 - 1 for both, the largest
// u128, so that it still sorts above every other block.
u128 usable_hosts(const Network& net);
u128 total_addresses(const Network& net);
// The network's highest address as a number, as Network::address_value() is its lowest.
u128 last_address_value(const Network& net);

// 2^(new_prefix - prefix) subnets in ascending order; at most 2^16 of them.
std::expected<std::vector<Network>, ParseError> split_network(const Network& net,
                                                               std::uint8_t new_prefix);
// The first `count` subnets of `net` at `new_prefix` (from net's prefix to the family's maximum),
// in ascending order; the caller keeps `count` within the 2^(new_prefix - prefix) there are.
std::vector<Network> leading_subnets(const Network& net, std::uint8_t new_prefix, std::size_t count);
// The parent of two sibling halves, nothing otherwise.
std::optional<Network> join_networks(const Network& x, const Network& y);
// True when join_networks(x, y) gives a parent.
bool are_siblings(const Network& x, const Network& y);
// True when `outer` holds every address of `inner` (same family, identical included).
bool network_contains(const Network& outer, const Network& inner);

// Longest IPv4 prefix whose block holds `hosts` usable hosts (0 and 1 give 32, 2 gives 30).
std::optional<std::uint8_t> prefix_for_hosts(std::uint32_t hosts);
// Shortest prefix that splits a /base into at least `count` subnets.
std::optional<std::uint8_t> prefix_for_subnets(std::uint8_t base, std::uint32_t count);

}  // namespace tessar
