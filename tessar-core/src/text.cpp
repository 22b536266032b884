#include "tessar/text.hpp"

#include <cstddef>
#include <limits>

namespace tessar {
namespace {

constexpr unsigned char byte_at(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Byte length of the White_Space character that starts at `i`, or 0. Only the exact
// UTF-8 encodings match, so invalid UTF-8 is never taken for white space.
constexpr std::size_t space_at_front(std::string_view s, std::size_t i) {
    const std::size_t left = s.size() - i;
    const unsigned char b0 = byte_at(s, i);
    if (b0 == 0x20 || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
    if (b0 < 0x80 || left < 2) return 0;
    const unsigned char b1 = byte_at(s, i + 1);
    if (b0 == 0xC2) return (b1 == 0x85 || b1 == 0xA0) ? 2 : 0;  // U+0085, U+00A0
    if (left < 3) return 0;
    const unsigned char b2 = byte_at(s, i + 2);
    switch (b0) {
        case 0xE1: return (b1 == 0x9A && b2 == 0x80) ? 3 : 0;  // U+1680
        case 0xE2:
            if (b1 == 0x80) {
                // U+2000..U+200A, U+2028, U+2029, U+202F
                if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;
                return 0;
            }
            return (b1 == 0x81 && b2 == 0x9F) ? 3 : 0;  // U+205F
        case 0xE3: return (b1 == 0x80 && b2 == 0x80) ? 3 : 0;  // U+3000
        default: return 0;
    }
}

// Byte length of the White_Space character that ends just before `end`, or 0.
constexpr std::size_t space_at_back(std::string_view s, std::size_t end) {
    const unsigned char last = byte_at(s, end - 1);
    if (last < 0x80) return space_at_front(s, end - 1);
    if (end >= 2 && byte_at(s, end - 2) == 0xC2) return space_at_front(s, end - 2);
    if (end >= 3) return space_at_front(s, end - 3) == 3 ? 3 : 0;
    return 0;
}

template <typename T>
std::optional<T> parse_decimal(std::string_view text) {
    const std::string_view t = trim_whitespace(text);
    std::size_t i = 0;
    if (i < t.size() && t[i] == '+') ++i;
    if (i == t.size()) return std::nullopt;  // empty, or a lone sign
    std::uint64_t value = 0;
    constexpr std::uint64_t limit = std::numeric_limits<T>::max();
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<T>(value);
}

}  // namespace

std::string_view trim_whitespace(std::string_view text) {
    // The common case first: printable ASCII at both ends leaves nothing to trim.
    const auto printable = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x80;
    };
    if (!text.empty() && printable(text.front()) && printable(text.back())) return text;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        const std::size_t n = space_at_front(text.substr(0, end), begin);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        const std::size_t n = space_at_back(text.substr(begin, end - begin), end - begin);
        if (n == 0) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

std::optional<std::uint8_t> parse_decimal_u8(std::string_view text) {
    return parse_decimal<std::uint8_t>(text);
}

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text) {
    return parse_decimal<std::uint32_t>(text);
}

}  // namespace tessar
