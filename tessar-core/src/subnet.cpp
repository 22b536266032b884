/*
 * Derives the figures and texts shown for one network: host and address counts, first and last
 * hosts, broadcast and masks. It also does arithmetic on networks: splitting into subnets, joining
 * siblings, testing containment, and sizing a prefix for a host or subnet count. Addresses of both
 * families are widened to u128 so one path serves both, with is_v4 choosing the width, mask and
 * text form. Counts become decimal digits, and group_thousands then adds commas.
 */
#include "tessar/subnet.hpp"

#include <bit>
#include <cstddef>
#include <ostream>

namespace tessar {
namespace {

constexpr bool is_v4(const Network& net) { return net.family == IpVersion::V4; }

constexpr u128 netmask_of(const Network& net) {
    // The IPv4 mask is widened into a u128, so callers can mask either family the same way.
    return is_v4(net) ? u128{ipv4_netmask(net.prefix)} : ipv6_netmask(net.prefix);
}

// The last address of the network: its address OR the host mask.
constexpr u128 last_address(const Network& net) {
    if (is_v4(net)) return u128{net.v4_addr | ~ipv4_netmask(net.prefix)};
    return net.v6_addr | ~ipv6_netmask(net.prefix);
}

std::string address_text(const Network& net, u128 value) {
    // An IPv4 value was widened into lo, so truncating lo to 32 bits recovers it.
    return is_v4(net) ? format_ipv4(static_cast<std::uint32_t>(value.lo)) : ipv6_compressed(value);
}

}  // namespace

std::string format_thousands(u128 value) { return group_thousands(to_decimal_string(value)); }

std::string group_thousands(std::string_view digits) {
    const std::size_t n = digits.size();
    std::string out;
    // There is at most one comma per three digits, so 7 digits reserve 9 characters.
    out.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it. For
        // "1234567", i = 1 and i = 4 qualify, giving "1,234,567".
        if (i != 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

u128 usable_hosts(const Network& net) {
    const unsigned p = net.prefix;
    if (is_v4(net)) {
        // A /31 counts both its addresses as hosts and a /32 its single one. Wider networks lose
        // the network and broadcast addresses, so a /24 gives 256 - 2 = 254.
        if (p == 31) return 2;
        if (p >= 32) return 1;
        return u128_pow2(32 - p) - 2;
    }
    // IPv6 sets no addresses aside, so every address is a host. ::/0 would need 2^128, which the
    // *_digits functions write from a fixed string instead.
    if (p >= 128) return 1;
    if (p == 0) return u128::max();  // 2^128 does not fit (the texts write it in full)
    return u128_pow2(128 - p);
}

u128 total_addresses(const Network& net) {
    const unsigned p = net.prefix;
    // A prefix beyond the family's width is clamped to it, which gives a count of 1.
    if (is_v4(net)) return u128_pow2(32 - (p > 32 ? 32 : p));
    if (p == 0) return u128::max();
    return u128_pow2(128 - (p > 128 ? 128 : p));
}

u128 last_address_value(const Network& net) { return last_address(net); }

std::string network_address_text(const Network& net) { return address_text(net, net.address_value()); }

std::optional<std::string> broadcast_text(const Network& net) {
    // Only IPv4 networks of /30 or wider have a broadcast address, which is their last address.
    if (!is_v4(net) || net.prefix >= 31) return std::nullopt;
    return address_text(net, last_address(net));
}

std::string first_host_text(const Network& net) {
    const unsigned full = max_prefix(net.family);
    // At or beyond this prefix the first host is the network address itself; below it, the first
    // host is one past that address.
    const unsigned single = is_v4(net) ? 31 : full;  // a /31 has no network address to skip
    const u128 a = net.address_value();
    return address_text(net, net.prefix >= single ? a : a + 1);
}

std::string last_host_text(const Network& net) {
    const u128 a = net.address_value();
    if (is_v4(net)) {
        // A /31 ends at its second address and a /32 at its only one. Wider IPv4 networks end one
        // before the broadcast address, while IPv6 ends at its last address.
        if (net.prefix == 31) return address_text(net, a + 1);
        if (net.prefix >= 32) return address_text(net, a);
        return address_text(net, last_address(net) - 1);
    }
    return address_text(net, last_address(net));
}

std::string last_address_text(const Network& net) { return address_text(net, last_address(net)); }

namespace {

constexpr bool is_whole_ipv6_space(const Network& net) { return !is_v4(net) && net.prefix == 0; }

// 2^128: the count of every address and every host of ::/0.
constexpr std::string_view whole_ipv6_space_count = "340282366920938463463374607431768211456";

}  // namespace

std::string usable_hosts_digits(const Network& net) {
    if (is_whole_ipv6_space(net)) return std::string(whole_ipv6_space_count);
    return to_decimal_string(usable_hosts(net));
}

std::string total_addresses_digits(const Network& net) {
    if (is_whole_ipv6_space(net)) return std::string(whole_ipv6_space_count);
    return to_decimal_string(total_addresses(net));
}

std::string usable_hosts_text(const Network& net) { return group_thousands(usable_hosts_digits(net)); }

std::string total_addresses_text(const Network& net) { return group_thousands(total_addresses_digits(net)); }

std::optional<std::string> netmask_text(const Network& net) {
    if (!is_v4(net)) return std::nullopt;
    return format_ipv4(ipv4_netmask(net.prefix));
}

std::optional<std::string> wildcard_mask_text(const Network& net) {
    if (!is_v4(net)) return std::nullopt;
    return format_ipv4(~ipv4_netmask(net.prefix));
}

std::string netmask_hex_text(const Network& net) {
    const unsigned digits = is_v4(net) ? 8 : 32;
    // The hex text is padded to the family's full width: 8 digits for IPv4, 32 for IPv6.
    return "0x" + to_hex_string(netmask_of(net), true, digits);
}

std::expected<std::vector<Network>, ParseError> split_network(const Network& net,
                                                               std::uint8_t new_prefix) {
    const unsigned p = net.prefix;
    const unsigned n = new_prefix;
    // The new prefix must lie between the current one and the family's width. It may be at most 16
    // bits longer, which caps a split at 65,536 subnets.
    if (n < p || n > max_prefix(net.family)) return std::unexpected(ParseError::PrefixOutOfRange);
    if (n - p > 16) return std::unexpected(ParseError::PrefixOutOfRange);

    return leading_subnets(net, new_prefix, std::size_t{1} << (n - p));
}

std::vector<Network> leading_subnets(const Network& net, std::uint8_t new_prefix, std::size_t count) {
    std::vector<Network> out;
    out.reserve(count);
    if (is_v4(net)) {
        // Each subnet starts 2^(32 - new_prefix) after the one before. The 64-bit step holds 2^32
        // for a /0, and the cast wraps each address back to 32 bits.
        const std::uint64_t step = std::uint64_t{1} << (32u - new_prefix);
        for (std::size_t k = 0; k < count; ++k) {
            const auto addr = static_cast<std::uint32_t>(net.v4_addr + k * step);
            out.push_back(Network{IpVersion::V4, new_prefix, addr, u128{}});
        }
    } else {
        const u128 step = u128_pow2(128u - new_prefix);
        u128 addr = net.v6_addr;
        for (std::size_t k = 0; k < count; ++k) {
            out.push_back(Network{IpVersion::V6, new_prefix, 0, addr});
            addr += step;
        }
    }
    return out;
}

bool are_siblings(const Network& x, const Network& y) {
    // Siblings share family and a non-zero prefix, and their addresses differ.
    if (x.family != y.family || x.prefix != y.prefix || x.prefix == 0) return false;
    const u128 a = x.address_value();
    const u128 b = y.address_value();
    if (a == b) return false;
    const unsigned width = max_prefix(x.family);
    // Agreeing on the first p - 1 bits: only bit p (from the top) may differ.
    return ((a ^ b) >> (width - x.prefix + 1U)) == u128{};
}

std::optional<Network> join_networks(const Network& x, const Network& y) {
    if (!are_siblings(x, y)) return std::nullopt;
    const unsigned parent = x.prefix - 1U;
    return is_v4(x) ? Network::v4(x.v4_addr, parent) : Network::v6(x.v6_addr, parent);
}

bool network_contains(const Network& outer, const Network& inner) {
    // A longer prefix can never hold a shorter one. Otherwise the inner address, masked to the
    // outer prefix, must equal the outer address.
    if (outer.family != inner.family || inner.prefix < outer.prefix) return false;
    return (inner.address_value() & netmask_of(outer)) == outer.address_value();
}

std::optional<std::uint8_t> prefix_for_hosts(std::uint32_t hosts) {
    // Zero or one host fits in a single-address /32.
    if (hosts <= 1) return std::uint8_t{32};
    // A /p block holds 2^(32 - p) - 2 hosts, so the longest p is 32 minus the bit width of
    // hosts + 1. That makes 2 hosts a /30: a /31 is never chosen.
    const auto bits = static_cast<unsigned>(std::bit_width(std::uint64_t{hosts} + 1));
    // Counts from 2^32 - 1 hosts up need 33 bits, more than an IPv4 address has.
    if (bits > 32) return std::nullopt;
    return static_cast<std::uint8_t>(32 - bits);
}

std::optional<std::uint8_t> prefix_for_subnets(std::uint8_t base, std::uint32_t count) {
    if (count == 0 || base > 32) return std::nullopt;
    for (unsigned p = base; p <= 32; ++p) {
        // This takes the first p whose 2^(p - base) subnets reach count. With base 24 and 5
        // subnets, 1, 2 and 4 fall short and 8 suffices, giving /27.
        if ((std::uint64_t{1} << (p - base)) >= count) return static_cast<std::uint8_t>(p);
    }
    return std::nullopt;  // more subnets than the /base has addresses
}

std::ostream& operator<<(std::ostream& os, const Network& net) { return os << network_to_string(net); }

std::ostream& operator<<(std::ostream& os, const ParseError& error) {
    switch (error.kind) {
        case ParseError::Empty: return os << "Empty";
        case ParseError::MissingPrefix: return os << "MissingPrefix";
        case ParseError::InvalidPrefix: return os << "InvalidPrefix";
        case ParseError::PrefixOutOfRange: return os << "PrefixOutOfRange";
        case ParseError::Ipv4: return os << "Ipv4 " << error.ipv4;
        case ParseError::Ipv6: return os << "Ipv6 " << error.ipv6;
    }
    // A kind outside the listed ones prints its number instead.
    return os << "ParseError(" << static_cast<unsigned>(error.kind) << ")";
}

}  // namespace tessar
