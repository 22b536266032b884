// The address readers without their own trimming, for callers that have trimmed already.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "tessar/ipv4.hpp"
#include "tessar/ipv6.hpp"
#include "tessar/subnet.hpp"
#include "tessar/text.hpp"

namespace tessar::detail {

// trim_whitespace with its common case inline: a text that starts and ends with printable
// ASCII has nothing to trim.
inline std::string_view trim(std::string_view s) {
    const auto printable = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x80;
    };
    if (!s.empty() && printable(s.front()) && printable(s.back())) return s;
    return trim_whitespace(s);
}

std::expected<std::uint32_t, Ipv4ParseError> read_ipv4(std::string_view trimmed);
// read_ipv4 without its shortcut for the plain form: the rules alone, which decide every error.
std::expected<std::uint32_t, Ipv4ParseError> read_ipv4_rules(std::string_view trimmed);
// The plain dotted form only: four parts of one to three digits, no leading zeros, none above
// 255. Returns the position after it (the text may go on), or nullptr.
const char* read_plain_ipv4(const char* p, const char* end, std::uint32_t& addr);
std::expected<u128, Ipv6ParseError> read_ipv6(std::string_view trimmed);
// parse_network by its rules alone, without the shortcut for plain IPv4 texts: what the shortcut
// must agree with on every text.
std::expected<Network, ParseError> parse_network_rules(std::string_view text);

}  // namespace tessar::detail
