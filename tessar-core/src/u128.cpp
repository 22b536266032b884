#include "tessar/u128.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <ostream>

namespace tessar {
namespace {

constexpr std::uint32_t decimal_chunk = 1000000000u;  // 10^9: nine digits per division round

// Divides `v` in place by a 32-bit divisor using four 32-bit limbs, so no 128-bit type is needed.
constexpr std::uint32_t divide_in_place(u128& v, std::uint32_t divisor) {
    std::array<std::uint32_t, 4> limbs{static_cast<std::uint32_t>(v.hi >> 32),
                                       static_cast<std::uint32_t>(v.hi),
                                       static_cast<std::uint32_t>(v.lo >> 32),
                                       static_cast<std::uint32_t>(v.lo)};
    std::uint64_t rem = 0;
    for (auto& limb : limbs) {
        const std::uint64_t cur = (rem << 32) | limb;
        limb = static_cast<std::uint32_t>(cur / divisor);
        rem = cur % divisor;
    }
    v = u128{(std::uint64_t{limbs[0]} << 32) | limbs[1], (std::uint64_t{limbs[2]} << 32) | limbs[3]};
    return static_cast<std::uint32_t>(rem);
}

constexpr unsigned bit_width(u128 v) {
    return v.hi != 0 ? 64u + static_cast<unsigned>(std::bit_width(v.hi))
                     : static_cast<unsigned>(std::bit_width(v.lo));
}

}  // namespace

double to_double(u128 v) {
    const unsigned width = bit_width(v);
    if (width == 0) return 0.0;
    // Keep the 53 leading bits, then round the dropped ones to nearest, ties to even.
    std::uint64_t mantissa = 0;
    int exponent = static_cast<int>(width) - 1;  // of the leading bit
    if (width <= 53) {
        mantissa = v.lo << (53 - width);
    } else {
        const unsigned dropped = width - 53;
        mantissa = (v >> dropped).lo;
        const u128 rest = v & (u128_pow2(dropped) - 1);
        const u128 half = u128_pow2(dropped - 1);
        if (rest > half || (rest == half && (mantissa & 1u) != 0)) {
            ++mantissa;
            if (mantissa == (std::uint64_t{1} << 53)) {  // rounding carried into a new bit
                mantissa >>= 1;
                ++exponent;
            }
        }
    }
    // Assemble the IEEE 754 bits directly: every 128-bit value lies in the normal range.
    const std::uint64_t bits = (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                               (mantissa & ((std::uint64_t{1} << 52) - 1));
    return std::bit_cast<double>(bits);
}

std::string to_decimal_string(u128 v) {
    // 39 digits at most; fill from the right.
    std::array<char, 40> buf{};
    std::size_t pos = buf.size();
    do {
        std::uint32_t chunk = divide_in_place(v, decimal_chunk);
        const bool last = !v;
        for (int i = 0; i < 9; ++i) {
            buf[--pos] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
            if (last && chunk == 0) break;
        }
    } while (v);
    return std::string(buf.data() + pos, buf.size() - pos);
}

std::string to_hex_string(u128 v, bool upper_case, unsigned min_digits) {
    const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
    const unsigned width = bit_width(v);
    unsigned count = (width + 3) / 4;
    if (count < min_digits) count = min_digits;
    if (count == 0) count = 1;
    std::string out(count, '0');
    for (unsigned i = 0; i < count && i < 32; ++i) {
        out[count - 1 - i] = digits[((v >> (4 * i)).lo) & 0xFu];
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, u128 v) { return os << to_decimal_string(v); }

}  // namespace tessar
