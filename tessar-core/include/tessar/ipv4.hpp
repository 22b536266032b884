// IPv4 addresses: parsing, dotted text, classification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tessar {

enum class Ipv4ParseError : std::uint8_t {
    Empty,
    InvalidFormat,
    OctetOutOfRange,
    TooFewOctets,
    TooManyOctets,
    LeadingZeros,
};
// For tables indexed by the error (LeadingZeros stays the last value).
inline constexpr std::size_t ipv4_parse_error_count =
    static_cast<std::size_t>(Ipv4ParseError::LeadingZeros) + 1;
// Writes the value's name, e.g. "TooFewOctets".
std::ostream& operator<<(std::ostream& os, Ipv4ParseError error);

enum class Ipv4AddressType : std::uint8_t {
    Private = 0,
    Public = 1,
    Loopback = 2,
    LinkLocal = 3,
    Multicast = 4,
    ExperimentalReserved = 5,
    Broadcast = 6,
    ThisNetwork = 7,
    SharedAddress = 8,
    IetfProtocolAssignments = 9,
    Documentation = 10,
    Benchmarking = 11,
};

enum class Ipv4Class : std::uint8_t { A = 0, B = 1, C = 2, D = 3, E = 4 };

// The first octet is the most significant byte of the result.
std::expected<std::uint32_t, Ipv4ParseError> parse_ipv4(std::string_view text);

// Dotted decimal, no leading zeros.
std::string format_ipv4(std::uint32_t addr);
// Appends the dotted text to `out` (no allocation beyond the string's growth).
void append_ipv4(std::string& out, std::uint32_t addr);

Ipv4AddressType ipv4_address_type(std::uint32_t addr);
std::string_view ipv4_address_type_name(std::uint32_t addr);
std::string_view ipv4_address_type_display_name(Ipv4AddressType type);

std::uint32_t ipv4_default_mask(std::uint32_t addr);
Ipv4Class ipv4_class(std::uint32_t addr);
std::string_view format_ipv4_class(Ipv4Class cls);

}  // namespace tessar
