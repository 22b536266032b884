/*
 * Reads dotted IPv4 text, writes it back, and sorts addresses into types and classes. parse_ipv4
 * trims the text and hands it to detail::read_ipv4. That function first tries read_plain_ipv4, a
 * fast reader that only accepts text; any text it does not consume to its end goes to
 * read_ipv4_rules, which accepts it or picks the error. Output goes through write_ipv4 into a
 * small stack buffer. The type and class functions compare leading octets or bit thresholds, and
 * the first test that matches wins.
 */
#include "tessar/ipv4.hpp"

#include <array>
#include <cstddef>
#include <ostream>

#include "parse_detail.hpp"
#include "tessar/text.hpp"

namespace tessar {
namespace {

// 2^32, the value at which read_part stops counting. Saturating here keeps the running value far
// below 2^64 however many digits a part has. A part that reaches it is InvalidFormat rather than
// OctetOutOfRange: "4294967296" is InvalidFormat, while "256" is OctetOutOfRange.
constexpr std::uint64_t too_big = std::uint64_t{1} << 32;

// Reads one dotted part in the order of its checks; the first failure decides.
constexpr std::expected<std::uint32_t, Ipv4ParseError> read_part(std::string_view part) {
    // An empty part, as in "1..2.3", has no digits to read.
    if (part.empty()) return std::unexpected(Ipv4ParseError::InvalidFormat);
    if (part.size() == 1 && (part[0] == '+' || part[0] == '-')) {
        return std::unexpected(Ipv4ParseError::InvalidFormat);
    }
    // This check runs before the digit check, so "0x" and "01" both give LeadingZeros. "+0" passes
    // because its first byte is the sign.
    if (part.size() >= 2 && part[0] == '0') return std::unexpected(Ipv4ParseError::LeadingZeros);
    // Only a leading '+' is skipped. A '-' stays in place and fails the digit test, so "-1" is
    // InvalidFormat.
    std::size_t i = part[0] == '+' ? 1 : 0;
    std::uint64_t value = 0;
    for (; i < part.size(); ++i) {
        const char c = part[i];
        if (c < '0' || c > '9') return std::unexpected(Ipv4ParseError::InvalidFormat);
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value >= too_big) value = too_big;  // saturate: any such value is already rejected
    }
    // Too large for 32 bits is a format error, tested before the 0..255 range.
    if (value >= too_big) return std::unexpected(Ipv4ParseError::InvalidFormat);
    if (value > 255) return std::unexpected(Ipv4ParseError::OctetOutOfRange);
    return static_cast<std::uint32_t>(value);
}

// Indexed by the numeric value of Ipv4AddressType, so the entries must stay in the enum's order.
constexpr std::array<std::string_view, 12> type_names{
    "Private (RFC 1918)",        "Public",
    "Loopback",                  "Link-Local",
    "Multicast (RFC 1112)",      "Experimental/Reserved",
    "Broadcast",                 "This Network",
    "Shared Address (RFC 6598)", "IETF Protocol Assignments",
    "Documentation (RFC 5737)",  "Benchmarking (RFC 2544)",
};

// Writes the dotted text into `buf`, returning its length (at most 15).
std::size_t write_ipv4(char* buf, std::uint32_t addr) {
    std::size_t n = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned octet = (addr >> shift) & 0xFFu;
        if (octet >= 100) buf[n++] = static_cast<char>('0' + octet / 100);
        if (octet >= 10) buf[n++] = static_cast<char>('0' + octet / 10 % 10);
        buf[n++] = static_cast<char>('0' + octet % 10);
        if (shift != 0) buf[n++] = '.';
    }
    return n;
}

}  // namespace

namespace detail {

namespace {

// The loop form of one plain part, for the last bytes of a text.
const char* read_plain_part(const char* p, const char* end, unsigned& octet) {
    // Stops after three digits and leaves any fourth digit for the caller, whose '.' or end test
    // then fails. Rejects an empty part, a value above 255, and "0" followed by more digits.
    const char* const start = p;
    octet = 0;
    // Bytes below '0' wrap to large unsigned values, so one comparison tests for a digit.
    while (p != end && static_cast<unsigned>(*p - '0') < 10 && p - start < 3) {
        octet = octet * 10 + static_cast<unsigned>(*p - '0');
        ++p;
    }
    if (p == start || octet > 255 || (p - start > 1 && *start == '0')) return nullptr;
    return p;
}

}  // namespace

namespace {

// One plain part with three bytes to look at: the length and the value come from them without a
// branch per digit. In a list the lengths of the parts vary from line to line, and a guessed
// length costs more than reading all three. The position after the part, or nullptr.
[[gnu::always_inline]] inline const char* read_plain_part3(const char* p, unsigned& octet) {
    // Always reads p[0], p[1] and p[2], so the caller must guarantee three readable bytes. For
    // "7.1", c1 wraps to a large value, two is 0, octet is 7, and the return is p + 1. For "255",
    // three is set and octet is 255.
    const auto c0 = static_cast<unsigned>(static_cast<unsigned char>(p[0])) - '0';
    const auto c1 = static_cast<unsigned>(static_cast<unsigned char>(p[1])) - '0';
    const auto c2 = static_cast<unsigned>(static_cast<unsigned char>(p[2])) - '0';
    const unsigned two = (c0 < 10) & (c1 < 10);
    const unsigned three = two & (c2 < 10);
    const unsigned two_value = c0 * 10 + c1;
    octet = three != 0 ? two_value * 10 + c2 : two != 0 ? two_value : c0;
    // A leading zero is rejected only when the part has two or more digits, so "0" is accepted and
    // "05" is not.
    const bool bad = (c0 >= 10) | (octet > 255) | ((two != 0) & (c0 == 0));
    return bad ? nullptr : p + 1 + two + three;
}

}  // namespace

const char* read_plain_ipv4(const char* p, const char* end, std::uint32_t& addr) {
    addr = 0;
    // "255.255.255.255" is 15 bytes: with that many to look at, every part has its three.
    if (end - p >= 15) {
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && *p++ != '.') return nullptr;
            unsigned octet = 0;
            p = read_plain_part3(p, octet);
            if (p == nullptr) return nullptr;
            addr = (addr << 8) | octet;
        }
        return p;
    }
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            if (p == end || *p != '.') return nullptr;
            ++p;
        }
        // One to three digits, no leading zero unless the part is "0".
        unsigned octet = 0;
        // The three-byte form is used while three bytes remain; the loop form handles the last
        // bytes of a short text.
        p = end - p >= 3 ? read_plain_part3(p, octet) : read_plain_part(p, end, octet);
        if (p == nullptr) return nullptr;
        addr = (addr << 8) | octet;
    }
    return p;
}

std::expected<std::uint32_t, Ipv4ParseError> read_ipv4(std::string_view t) {
    std::uint32_t addr = 0;
    if (!t.empty() && read_plain_ipv4(t.data(), t.data() + t.size(), addr) == t.data() + t.size()) return addr;
    return read_ipv4_rules(t);
}

// The dots are counted before any part is read. "1.2.3" is TooFewOctets and "1.2.3.4.5" is
// TooManyOctets, even if their parts are bad.
std::expected<std::uint32_t, Ipv4ParseError> read_ipv4_rules(std::string_view t) {
    if (t.empty()) return std::unexpected(Ipv4ParseError::Empty);
    // The full rules, in their order. The part count is decided before any part is read, and a
    // fourth dot already means too many.
    std::array<std::size_t, 3> dots{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '.') continue;
        if (found == 3) return std::unexpected(Ipv4ParseError::TooManyOctets);
        dots[found++] = i;
    }
    if (found < 3) return std::unexpected(Ipv4ParseError::TooFewOctets);
    std::uint32_t addr = 0;
    std::size_t start = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t end = k < 3 ? dots[k] : t.size();
        const auto part = read_part(t.substr(start, end - start));
        if (!part) return std::unexpected(part.error());
        addr = (addr << 8) | *part;
        // Moves the start past the dot that ended this part.
        start = end + 1;
    }
    return addr;
}

}  // namespace detail

std::expected<std::uint32_t, Ipv4ParseError> parse_ipv4(std::string_view text) {
    return detail::read_ipv4(detail::trim(text));
}

std::string format_ipv4(std::uint32_t addr) {
    std::string out;
    append_ipv4(out, addr);
    return out;
}

void append_ipv4(std::string& out, std::uint32_t addr) {
    // Room for the longest text, which is 15 bytes.
    char buf[16];
    out.append(buf, write_ipv4(buf, addr));
}

Ipv4AddressType ipv4_address_type(std::uint32_t addr) {
    const unsigned o1 = addr >> 24;
    const unsigned o2 = (addr >> 16) & 0xFFu;
    const unsigned o3 = (addr >> 8) & 0xFFu;
    using T = Ipv4AddressType;
    if (o1 == 0) return T::ThisNetwork;
    if (o1 == 10) return T::Private;
    if (o1 == 100 && o2 >= 64 && o2 <= 127) return T::SharedAddress;
    if (o1 == 127) return T::Loopback;
    if (o1 == 169 && o2 == 254) return T::LinkLocal;
    if (o1 == 172 && o2 >= 16 && o2 <= 31) return T::Private;
    if (o1 == 192 && o2 == 0 && o3 == 0) return T::IetfProtocolAssignments;
    if (o1 == 192 && o2 == 0 && o3 == 2) return T::Documentation;
    if (o1 == 192 && o2 == 168) return T::Private;
    if (o1 == 198 && (o2 == 18 || o2 == 19)) return T::Benchmarking;
    if (o1 == 198 && o2 == 51 && o3 == 100) return T::Documentation;
    if (o1 == 203 && o2 == 0 && o3 == 113) return T::Documentation;
    if (o1 >= 224 && o1 <= 239) return T::Multicast;
    if (addr == 0xFFFFFFFFu) return T::Broadcast;
    if (o1 >= 240) return T::ExperimentalReserved;
    return T::Public;
}

std::string_view ipv4_address_type_name(std::uint32_t addr) {
    return ipv4_address_type_display_name(ipv4_address_type(addr));
}

std::string_view ipv4_address_type_display_name(Ipv4AddressType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < type_names.size() ? type_names[index] : std::string_view{};
}

std::uint32_t ipv4_default_mask(std::uint32_t addr) {
    if (addr < 0x80000000u) return 0xFF000000u;
    if (addr < 0xC0000000u) return 0xFFFF0000u;
    if (addr < 0xE0000000u) return 0xFFFFFF00u;
    return 0xF0000000u;
}

Ipv4Class ipv4_class(std::uint32_t addr) {
    if (addr < 0x80000000u) return Ipv4Class::A;
    if (addr < 0xC0000000u) return Ipv4Class::B;
    if (addr < 0xE0000000u) return Ipv4Class::C;
    if (addr < 0xF0000000u) return Ipv4Class::D;
    return Ipv4Class::E;
}

std::string_view format_ipv4_class(Ipv4Class cls) {
    constexpr std::string_view letters = "ABCDE";
    const auto index = static_cast<std::size_t>(cls);
    // Gives the letter at the enum's numeric value, or an empty view when the value is out of
    // range.
    return index < letters.size() ? letters.substr(index, 1) : std::string_view{};
}

std::ostream& operator<<(std::ostream& os, Ipv4ParseError error) {
    switch (error) {
        case Ipv4ParseError::Empty: return os << "Empty";
        case Ipv4ParseError::InvalidFormat: return os << "InvalidFormat";
        case Ipv4ParseError::OctetOutOfRange: return os << "OctetOutOfRange";
        case Ipv4ParseError::TooFewOctets: return os << "TooFewOctets";
        case Ipv4ParseError::TooManyOctets: return os << "TooManyOctets";
        case Ipv4ParseError::LeadingZeros: return os << "LeadingZeros";
    }
    // A value outside the named enumerators writes its number instead.
    return os << "Ipv4ParseError(" << static_cast<unsigned>(error) << ")";
}

}  // namespace tessar
