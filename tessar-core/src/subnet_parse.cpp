// Reading and writing the CIDR text of a network. Kept apart from the subnet arithmetic so that
// the parsers build on their own (the fuzz target compiles only what parsing needs).
#include "tessar/subnet.hpp"
#include "tessar/text.hpp"

namespace tessar {

std::expected<Network, ParseError> parse_network(std::string_view text) {
    const std::string_view t = trim_whitespace(text);
    if (t.empty()) return std::unexpected(ParseError::Empty);

    const std::size_t slash = t.rfind('/');
    const bool has_prefix = slash != std::string_view::npos;
    const std::string_view address = has_prefix ? trim_whitespace(t.substr(0, slash)) : t;

    // The address is read, and its error reported, before the prefix text is looked at.
    Network net;
    if (address.find(':') != std::string_view::npos) {
        const auto v6 = parse_ipv6(address);
        if (!v6) return std::unexpected(ParseError(v6.error()));
        net.family = IpVersion::V6;
        net.v6_addr = *v6;
    } else {
        const auto v4 = parse_ipv4(address);
        if (!v4) return std::unexpected(ParseError(v4.error()));
        net.family = IpVersion::V4;
        net.v4_addr = *v4;
    }

    std::uint8_t prefix = max_prefix(net.family);
    if (has_prefix) {
        const auto p = parse_decimal_u8(t.substr(slash + 1));
        if (!p) return std::unexpected(ParseError::InvalidPrefix);
        if (*p > prefix) return std::unexpected(ParseError::PrefixOutOfRange);
        prefix = *p;
    }
    return net.family == IpVersion::V4 ? Network::v4(net.v4_addr, prefix)
                                       : Network::v6(net.v6_addr, prefix);
}

void format_network(std::string& out, const Network& net) {
    if (net.family == IpVersion::V4) {
        append_ipv4(out, net.v4_addr);
    } else {
        append_ipv6_compressed(out, net.v6_addr);
    }
    out.push_back('/');
    const unsigned p = net.prefix;
    if (p >= 100) out.push_back(static_cast<char>('0' + p / 100));
    if (p >= 10) out.push_back(static_cast<char>('0' + p / 10 % 10));
    out.push_back(static_cast<char>('0' + p % 10));
}

std::string network_to_string(const Network& net) {
    std::string out;
    format_network(out, net);
    return out;
}

}  // namespace tessar
