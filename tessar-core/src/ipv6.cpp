/*
 * Reads IPv6 text (eight groups, a "::" abbreviation, or a dotted IPv4 tail), writes the
 * compressed and expanded forms, and sorts addresses into types. parse_ipv6 trims the text and
 * passes it to detail::read_ipv6, which looks from the end for a dotted tail. colon_layout counts
 * ":" and finds "::" so that read_group_list can report group-count errors before reading any
 * group's characters. read_groups then fills an array of eight 16-bit groups, which from_groups
 * packs into a u128. ipv6_groups does the reverse split that the writers and the type tests build
 * on.
 */
#include "tessar/ipv6.hpp"

#include <cstddef>
#include <ostream>

#include "parse_detail.hpp"
#include "tessar/text.hpp"

namespace tessar {
namespace {

using Error = Ipv6ParseError;
using Groups = std::array<std::uint16_t, 8>;

// Value of each hexadecimal digit, -1 for every other byte.
constexpr std::array<signed char, 256> hex_values = [] {
    std::array<signed char, 256> table{};
    for (auto& v : table) v = -1;
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
    return table;
}();

// Casting through unsigned char keeps bytes of 0x80 and above inside the table.
constexpr int hex_value(char c) { return hex_values[static_cast<unsigned char>(c)]; }

// One hexadecimal group, checks in their order: empty, length, lone sign, digits.
constexpr std::expected<std::uint16_t, Error> read_group(std::string_view g) {
    if (g.empty()) return std::unexpected(Error::InvalidFormat);
    // Length is tested before the digits, so "zzzzz" gives GroupOutOfRange. The length includes
    // any '+', so "+ffff" is too long, while "+ff" reads as 0xff.
    if (g.size() > 4) return std::unexpected(Error::GroupOutOfRange);
    if (g.size() == 1 && (g[0] == '+' || g[0] == '-')) return std::unexpected(Error::InvalidFormat);
    unsigned value = 0;
    for (std::size_t i = g[0] == '+' ? 1 : 0; i < g.size(); ++i) {
        const int d = hex_value(g[i]);
        if (d < 0) return std::unexpected(Error::InvalidFormat);
        // At most four hex digits, so the value always fits 16 bits.
        value = (value << 4) | static_cast<unsigned>(d);
    }
    return static_cast<std::uint16_t>(value);
}

// One part of a dotted IPv4 tail. Unlike parse_ipv4, leading zeros are fine here.
constexpr bool read_tail_part(std::string_view p, unsigned& out) {
    // Decimal, with leading zeros read as plain digits: "010" is 10.
    if (p.empty()) return false;
    if (p.size() == 1 && (p[0] == '+' || p[0] == '-')) return false;
    std::uint64_t value = 0;
    for (std::size_t i = p[0] == '+' ? 1 : 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 255) return false;  // covers "does not fit 32 bits" as well
    }
    out = static_cast<unsigned>(value);
    return true;
}

// What the group reader needs to know before it reads any group: the number of ":" and the
// non-overlapping occurrences of "::" from the left, with the first one's place.
struct ColonLayout {
    // Every ":" in the text.
    std::size_t colons = 0;
    // Pairs are matched left to right without overlap, so ":::" counts as one double and "::::" as
    // two.
    std::size_t doubles = 0;
    // Index of the first ":" of the first pair.
    std::size_t first_double = 0;
    // Number of ":" before that pair.
    std::size_t colons_before_double = 0;
};

constexpr ColonLayout colon_layout(std::string_view s) {
    ColonLayout l;
    bool open = false;  // the previous character is a ":" not yet paired
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != ':') {
            open = false;
            continue;
        }
        if (open) {
            if (l.doubles++ == 0) {
                l.first_double = i - 1;
                // Minus one because the first ":" of the pair has already been counted.
                l.colons_before_double = l.colons - 1;
            }
            open = false;
        } else {
            open = true;
        }
        ++l.colons;
    }
    return l;
}

// Reads the ":"-separated groups of a non-empty side into `out`, first bad group deciding.
constexpr std::expected<void, Error> read_groups(std::string_view side, std::uint16_t* out) {
    // An empty side reads no groups; the "::" stands for them.
    if (side.empty()) return {};
    const char* p = side.data();
    const char* const end = p + side.size();
    for (;;) {
        const char* q = p;
        while (q != end && *q != ':') ++q;  // groups are short: a plain loop beats memchr
        const auto g = read_group(std::string_view(p, static_cast<std::size_t>(q - p)));
        if (!g) return std::unexpected(g.error());
        *out++ = *g;
        // A trailing ":" sets p to end, and the next pass reads an empty group, which is
        // InvalidFormat.
        if (q == end) return {};
        p = q + 1;
    }
}

// Reads `text` as exactly `want` groups (8 for a plain address, 6 before a dotted tail),
// with at most one "::" standing for the missing zero groups. Counts come before characters.
constexpr std::expected<void, Error> read_group_list(std::string_view text, std::size_t want,
                                                     std::uint16_t* out) {
    // Example: "1::2" with want 8 has colons 2, first_double 1 and colons_before_double 0. This
    // gives nl 1 and nr 2 - 0 - 2 + 1 = 1. Groups 1 to 6 are zeroed, and "2" goes into out[7].
    // "::" alone gives all zeros.
    const ColonLayout l = colon_layout(text);
    if (l.doubles > 1) return std::unexpected(Error::MultipleDoubleColon);
    if (l.doubles == 1) {
        const std::string_view left = text.substr(0, l.first_double);
        const std::string_view right = text.substr(l.first_double + 2);
        const std::size_t nl = left.empty() ? 0 : l.colons_before_double + 1;
        const std::size_t nr = right.empty() ? 0 : l.colons - l.colons_before_double - 2 + 1;
        // "::" must stand for at least one group, so a side count that fills want is too many.
        if (nl + nr >= want) return std::unexpected(Error::TooManyGroups);
        if (auto r = read_groups(left, out); !r) return r;
        for (std::size_t i = nl; i < want - nr; ++i) out[i] = 0;
        return read_groups(right, out + (want - nr));
    }
    if (text.empty()) return std::unexpected(Error::TooFewGroups);
    const std::size_t n = l.colons + 1;
    if (n < want) return std::unexpected(Error::TooFewGroups);
    if (n > want) return std::unexpected(Error::TooManyGroups);
    return read_groups(text, out);
}

constexpr u128 from_groups(const Groups& g) {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    // Group 0 becomes the top 16 bits of hi, and group 7 the low 16 bits of lo.
    for (std::size_t i = 0; i < 4; ++i) hi = (hi << 16) | g[i];
    for (std::size_t i = 4; i < 8; ++i) lo = (lo << 16) | g[i];
    return {hi, lo};
}

// Address with a dotted IPv4 tail: the tail is read completely before the head.
constexpr std::expected<u128, Error> parse_dotted(std::string_view t) {
    const std::size_t dot = t.find('.');
    const std::size_t colon = t.rfind(':', dot);
    if (colon == std::string_view::npos) return std::unexpected(Error::InvalidFormat);
    const std::string_view tail = t.substr(colon + 1);
    // A "::" just before the tail stays whole in the head.
    const bool keep = colon > 0 && t[colon - 1] == ':';
    const std::string_view head = t.substr(0, keep ? colon + 1 : colon);

    std::array<unsigned, 4> octets{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t d = tail.find('.', start);
        const bool last = k == 3;
        // The tail needs exactly three dots; one missing or one extra gives InvalidIpv4Suffix. A
        // bad tail is reported even when the head is also bad.
        if (last != (d == std::string_view::npos)) return std::unexpected(Error::InvalidIpv4Suffix);
        const std::size_t end = last ? tail.size() : d;
        if (!read_tail_part(tail.substr(start, end - start), octets[k])) {
            return std::unexpected(Error::InvalidIpv4Suffix);
        }
        start = end + 1;
    }

    Groups g{};
    if (auto r = read_group_list(head, 6, g.data()); !r) return std::unexpected(r.error());
    g[6] = static_cast<std::uint16_t>(octets[0] << 8 | octets[1]);
    g[7] = static_cast<std::uint16_t>(octets[2] << 8 | octets[3]);
    return from_groups(g);
}

constexpr char hex_digits[] = "0123456789abcdef";

// Lower-case hex without leading zeros; returns the new end.
constexpr char* write_group(char* p, std::uint16_t g) {
    // The last digit is always written, so a zero group gives "0".
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const unsigned d = (static_cast<unsigned>(g) >> shift) & 0xFu;
        if (d != 0 || started || shift == 0) {
            *p++ = hex_digits[d];
            started = true;
        }
    }
    return p;
}

// Writes the RFC 5952 text (at most 39 characters) and returns its length.
std::size_t write_compressed(char* buf, u128 addr) {
    // Example: groups 0,0,1,0,0,0,0,1 have runs of length 2 at 0 and 4 at 3. The longer run wins,
    // giving "0:0:1::1".
    const Groups g = ipv6_groups(addr);
    // Leftmost longest run of zero groups: a later run must be strictly longer to win.
    std::size_t best_at = 0;
    std::size_t best_len = 0;
    for (std::size_t i = 0; i < 8;) {
        if (g[i] != 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < 8 && g[j] == 0) ++j;
        // Strictly greater keeps the leftmost run on a tie: 1,0,0,2,0,0,3,4 gives "1::2:0:0:3:4".
        if (j - i > best_len) {
            best_at = i;
            best_len = j - i;
        }
        i = j;
    }
    char* p = buf;
    // A single zero group is written as "0", not compressed.
    if (best_len < 2) {
        for (std::size_t i = 0; i < 8; ++i) {
            if (i != 0) *p++ = ':';
            p = write_group(p, g[i]);
        }
        return static_cast<std::size_t>(p - buf);
    }
    // With best_at 0 this loop writes nothing and the text starts with "::". A run that reaches
    // group 7 leaves the last loop empty, so all zeros gives "::".
    for (std::size_t i = 0; i < best_at; ++i) {
        if (i != 0) *p++ = ':';
        p = write_group(p, g[i]);
    }
    *p++ = ':';
    *p++ = ':';
    for (std::size_t i = best_at + best_len; i < 8; ++i) {
        if (i != best_at + best_len) *p++ = ':';
        p = write_group(p, g[i]);
    }
    return static_cast<std::size_t>(p - buf);
}

// Indexed by the numeric value of Ipv6AddressType, so the entries must stay in the enum's order.
constexpr std::array<std::string_view, 10> type_names{
    "Unspecified", "Loopback", "Multicast",     "Link-Local",     "Unique Local",
    "IPv4-Mapped", "6to4",     "Teredo",        "Global Unicast", "Reserved",
};

}  // namespace

namespace detail {

std::expected<u128, Ipv6ParseError> read_ipv6(std::string_view t) {
    if (t.empty()) return std::unexpected(Error::Empty);
    // A "." after the last ":" means a dotted IPv4 tail (no ":" at all: a plain address).
    for (std::size_t i = t.size(); i-- > 0;) {
        if (t[i] == ':') break;
        if (t[i] == '.') {
            if (t.find(':') != std::string_view::npos) return parse_dotted(t);
            break;
        }
    }
    Groups g{};
    if (auto r = read_group_list(t, 8, g.data()); !r) return std::unexpected(r.error());
    return from_groups(g);
}

}  // namespace detail

std::expected<u128, Ipv6ParseError> parse_ipv6(std::string_view text) {
    return detail::read_ipv6(detail::trim(text));
}

std::string ipv6_compressed(u128 addr) {
    std::string out;
    append_ipv6_compressed(out, addr);
    return out;
}

void append_ipv6_compressed(std::string& out, u128 addr) {
    char buf[40];
    out.append(buf, write_compressed(buf, addr));
}

std::string ipv6_expanded(u128 addr) {
    // Starts as 39 ":" characters. Each group fills four places at i * 5, including leading zeros,
    // and the ":" at i * 5 + 4 is left as it is.
    std::string out(39, ':');
    const Groups g = ipv6_groups(addr);
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            out[i * 5 + k] = hex_digits[(static_cast<unsigned>(g[i]) >> (12 - 4 * k)) & 0xFu];
        }
    }
    return out;
}

std::array<std::uint16_t, 8> ipv6_groups(u128 addr) {
    Groups g{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The reverse of from_groups: group i is bits 63 - 16i down to 48 - 16i of hi, and group i
        // + 4 takes the same bits of lo.
        g[i] = static_cast<std::uint16_t>(addr.hi >> (48 - 16 * i));
        g[i + 4] = static_cast<std::uint16_t>(addr.lo >> (48 - 16 * i));
    }
    return g;
}

std::vector<std::string> hex_group_strings(std::span<const std::uint16_t> groups) {
    std::vector<std::string> out;
    out.reserve(groups.size());
    for (const std::uint16_t group : groups) {
        // Four hex digits at most. The string is built from the written length, so no terminator
        // is needed.
        char buf[4];
        out.emplace_back(buf, static_cast<std::size_t>(write_group(buf, group) - buf));
    }
    return out;
}

// The first match wins. ff00::/8, fe80::/10 and fc00::/7 are tested on the top 8, 10 and 7 bits of
// hi. The 2002::/16 and 2001:0::/32 blocks lie inside 2000::/3, so they are tested before the
// GlobalUnicast test, which looks at the top three bits.
Ipv6AddressType ipv6_address_type(u128 addr) {
    using T = Ipv6AddressType;
    const std::uint64_t hi = addr.hi;
    if (!addr) return T::Unspecified;
    if (addr == u128{1}) return T::Loopback;
    if ((hi >> 56) == 0xFFu) return T::Multicast;
    if ((hi >> 54) == (0xFE80u >> 6)) return T::LinkLocal;
    if ((hi >> 57) == (0xFCu >> 1)) return T::UniqueLocal;
    // ::ffff:0:0/96 — hi is zero and bits 32 to 63 of lo are 0xffff.
    if (hi == 0 && (addr.lo >> 32) == 0xFFFFu) return T::Ipv4Mapped;
    if ((hi >> 48) == 0x2002u) return T::SixToFour;
    if ((hi >> 32) == 0x20010000u) return T::Teredo;
    if ((hi >> 61) == 1u) return T::GlobalUnicast;
    return T::Reserved;
}

std::string_view ipv6_address_type_name(u128 addr) {
    return ipv6_address_type_display_name(ipv6_address_type(addr));
}

std::string_view ipv6_address_type_display_name(Ipv6AddressType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < type_names.size() ? type_names[index] : std::string_view{};
}

std::ostream& operator<<(std::ostream& os, Ipv6ParseError error) {
    switch (error) {
        case Ipv6ParseError::Empty: return os << "Empty";
        case Ipv6ParseError::InvalidFormat: return os << "InvalidFormat";
        case Ipv6ParseError::TooManyGroups: return os << "TooManyGroups";
        case Ipv6ParseError::TooFewGroups: return os << "TooFewGroups";
        case Ipv6ParseError::GroupOutOfRange: return os << "GroupOutOfRange";
        case Ipv6ParseError::MultipleDoubleColon: return os << "MultipleDoubleColon";
        case Ipv6ParseError::InvalidIpv4Suffix: return os << "InvalidIpv4Suffix";
    }
    // A value outside the named enumerators writes its number instead.
    return os << "Ipv6ParseError(" << static_cast<unsigned>(error) << ")";
}

}  // namespace tessar
