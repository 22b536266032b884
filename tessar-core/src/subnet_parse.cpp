// Reading and writing the CIDR text of a network. Kept apart from the subnet arithmetic so that
// the parsers build on their own (the fuzz target compiles only what parsing needs).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "parse_detail.hpp"
#include "tessar/subnet.hpp"
#include "tessar/text.hpp"

namespace tessar {
namespace {

// The common shape "a.b.c.d" or "a.b.c.d/p", plain digits only, read in one go. For such
// texts the full rules below give exactly this result; anything else returns nothing and
// takes the full road, which also finds the right error.
std::optional<Network> plain_ipv4_network(std::string_view t) {
    const char* const end = t.data() + t.size();
    std::uint32_t addr = 0;
    const char* p = detail::read_plain_ipv4(t.data(), end, addr);
    if (p == nullptr) return std::nullopt;
    if (p == end) return Network::v4(addr, 32);
    if (*p != '/' || ++p == end) return std::nullopt;
    unsigned prefix = 0;
    for (const char* q = p; q != end; ++q) {
        const auto d = static_cast<unsigned>(*q - '0');
        if (d > 9 || q - p >= 2) return std::nullopt;
        prefix = prefix * 10 + d;
    }
    if (prefix > 32) return std::nullopt;
    return Network::v4(addr, prefix);
}

// Per byte of a dotted part or a prefix: its digit value, or 10 and above for any other byte.
[[gnu::always_inline]] inline unsigned digit_at(const char* p) {
    return static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
}

// With this many bytes to look at, the fast reader below never reads past the text: it looks at
// the first 24 bytes of a line (the longest plain line, "255.255.255.255/32" and a CR LF, has
// 20) and at most three bytes past a separator among them.
constexpr std::ptrdiff_t fast_read_bytes = 32;

// Eight bytes as a number, the first the lowest.
[[gnu::always_inline]] inline std::uint64_t load8(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
    return word;
}

// Bit k set for each byte k of the word that is not an ASCII digit.
[[gnu::always_inline]] inline std::uint32_t non_digit_bits(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t t = word ^ (ones * '0');  // a digit's byte is its value now
    // The high bit of each byte: set when it is 10 or more (the low seven bits plus 0x76 stay
    // below 0x100, so no byte carries into the next) or was 0x80 or more already.
    const std::uint64_t high = ((((t & (ones * 0x7F)) + ones * 0x76) | t) & (ones * 0x80)) >> 7;
    return static_cast<std::uint32_t>((high * 0x0102040810204080u) >> 56);
}

// The value of a part of `length` digits (1 to 3, else anything) at p, and whether it is a
// valid dotted part: no leading zero, at most 255.
[[gnu::always_inline]] inline unsigned part_value(const char* p, unsigned length, bool& bad) {
    const unsigned c0 = digit_at(p), c1 = digit_at(p + 1), c2 = digit_at(p + 2);
    const unsigned two = static_cast<unsigned>(length >= 2);
    const unsigned three = static_cast<unsigned>(length >= 3);
    // c0, then 10 c0 + c1, then 100 c0 + 10 c1 + c2, each step added only when it applies.
    const unsigned two_value = c0 * 10 + c1;
    const unsigned value = c0 + two * (two_value - c0) + three * (two_value * 10 + c2 - two_value);
    bad |= (length - 1 >= 3) | (value > 255) | ((two != 0) & (c0 == 0));
    return value & 0xFFu;
}

// read_plain_ipv4_line with `fast_read_bytes` bytes to look at. The separators are found at
// once, from which bytes of the line's start are not digits; then the parts are read side by side,
// their lengths from the separators' places, without a branch per digit: in a list the parts'
// lengths vary from line to line, and a guessed length costs more than looking at every byte.
// Every check goes into one flag, tested once at the end.
const char* read_plain_line_fast(const char* p, Network& network) {
    // The bytes that end a part in the first 24, and a stop at the 24th, so that a line of
    // digits finds one too.
    std::uint32_t ends = non_digit_bits(load8(p)) | non_digit_bits(load8(p + 8)) << 8 |
                         non_digit_bits(load8(p + 16)) << 16 | 1u << 23;
    const auto next_end = [&ends] {
        const auto place = static_cast<unsigned>(std::countr_zero(ends));
        ends = (ends & (ends - 1)) | 1u << 23;
        return place;
    };
    const unsigned at[5] = {next_end(), next_end(), next_end(), next_end(), next_end()};
    bool bad = (p[at[0]] != '.') | (p[at[1]] != '.') | (p[at[2]] != '.');
    const std::uint32_t addr = part_value(p, at[0], bad) << 24 |
                               part_value(p + at[0] + 1, at[1] - at[0] - 1, bad) << 16 |
                               part_value(p + at[1] + 1, at[2] - at[1] - 1, bad) << 8 |
                               part_value(p + at[2] + 1, at[3] - at[2] - 1, bad);
    // The prefix: one or two digits after a "/".
    const bool slash = p[at[3]] == '/';
    const unsigned prefix_length = at[4] - at[3] - 1;
    const unsigned d0 = digit_at(p + at[3] + 1), d1 = digit_at(p + at[3] + 2);
    const unsigned prefix = slash ? d0 + static_cast<unsigned>(prefix_length == 2) * (d0 * 9 + d1) : 32;
    bad |= slash & ((prefix_length - 1 >= 2) | (prefix > 32));
    // The line feed, or CR LF.
    const char* const stop = p + (slash ? at[4] : at[3]);
    const bool crlf = (stop[0] == '\r') & (stop[1] == '\n');
    bad |= (stop[0] != '\n') & !crlf;
    if (bad) return nullptr;
    network = Network::v4(addr, prefix);
    return stop + 1 + static_cast<int>(crlf);
}

}  // namespace

const char* read_plain_ipv4_line(const char* p, const char* end, Network& network) {
    if (end - p >= fast_read_bytes) return read_plain_line_fast(p, network);
    // The last lines of a text: the line on its own.
    const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* const stop = feed == nullptr ? end : static_cast<const char*>(feed);
    const char* const text_end = stop != p && stop[-1] == '\r' ? stop - 1 : stop;
    const std::optional<Network> plain = plain_ipv4_network(std::string_view(p, static_cast<std::size_t>(text_end - p)));
    if (!plain) return nullptr;
    network = *plain;
    return stop == end ? end : stop + 1;
}

std::expected<Network, ParseError> parse_network(std::string_view text) {
    const std::string_view t = detail::trim(text);
    if (const auto fast = plain_ipv4_network(t)) return *fast;
    return detail::parse_network_rules(t);
}

namespace detail {

std::expected<Network, ParseError> parse_network_rules(std::string_view text) {
    const std::string_view t = trim(text);
    if (t.empty()) return std::unexpected(ParseError::Empty);

    // One scan finds the last "/" and whether a ":" stands before it.
    std::size_t slash = std::string_view::npos;
    bool colon = false;
    bool colon_before_slash = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '/') {
            slash = i;
            colon_before_slash = colon;
        } else if (t[i] == ':') {
            colon = true;
        }
    }
    const bool has_prefix = slash != std::string_view::npos;
    const bool v6 = has_prefix ? colon_before_slash : colon;
    const std::string_view address = has_prefix ? trim(std::string_view(t.data(), slash)) : t;

    // The address is read, and its error reported, before the prefix text is looked at.
    Network net;
    if (v6) {
        const auto addr = read_ipv6(address);
        if (!addr) return std::unexpected(ParseError(addr.error()));
        net.family = IpVersion::V6;
        net.v6_addr = *addr;
    } else {
        const auto addr = read_ipv4_rules(address);
        if (!addr) return std::unexpected(ParseError(addr.error()));
        net.family = IpVersion::V4;
        net.v4_addr = *addr;
    }

    std::uint8_t prefix = max_prefix(net.family);
    if (has_prefix) {
        const auto p = parse_decimal_u8(std::string_view(t.data() + slash + 1, t.size() - slash - 1));
        if (!p) return std::unexpected(ParseError::InvalidPrefix);
        if (*p > prefix) return std::unexpected(ParseError::PrefixOutOfRange);
        prefix = *p;
    }
    return net.family == IpVersion::V4 ? Network::v4(net.v4_addr, prefix)
                                       : Network::v6(net.v6_addr, prefix);
}

}  // namespace detail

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
