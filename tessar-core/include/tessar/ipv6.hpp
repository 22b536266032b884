// IPv6 addresses: parsing, compressed and expanded text, classification.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessar/u128.hpp"

namespace tessar {

enum class Ipv6ParseError : std::uint8_t {
    Empty,
    InvalidFormat,
    TooManyGroups,
    TooFewGroups,
    GroupOutOfRange,
    MultipleDoubleColon,
    InvalidIpv4Suffix,
};
// For tables indexed by the error (InvalidIpv4Suffix stays the last value).
inline constexpr std::size_t ipv6_parse_error_count =
    static_cast<std::size_t>(Ipv6ParseError::InvalidIpv4Suffix) + 1;
// Writes the value's name, e.g. "TooManyGroups".
std::ostream& operator<<(std::ostream& os, Ipv6ParseError error);

// In the order in which they are tested.
enum class Ipv6AddressType : std::uint8_t {
    Unspecified,
    Loopback,
    Multicast,
    LinkLocal,
    UniqueLocal,
    Ipv4Mapped,
    SixToFour,
    Teredo,
    GlobalUnicast,
    Reserved,
};

// The first group is the most significant 16 bits of the result.
std::expected<u128, Ipv6ParseError> parse_ipv6(std::string_view text);

// RFC 5952 compressed form, lower case, never with a dotted tail.
std::string ipv6_compressed(u128 addr);
void append_ipv6_compressed(std::string& out, u128 addr);
// Eight groups of four lower-case hex digits: always 39 characters.
std::string ipv6_expanded(u128 addr);
std::array<std::uint16_t, 8> ipv6_groups(u128 addr);
// Each group as lower-case hex without leading zeros.
std::vector<std::string> hex_group_strings(std::span<const std::uint16_t> groups);

Ipv6AddressType ipv6_address_type(u128 addr);
std::string_view ipv6_address_type_name(u128 addr);
std::string_view ipv6_address_type_display_name(Ipv6AddressType type);

}  // namespace tessar
