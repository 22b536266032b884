// The 128-bit value type checked against the compiler's native unsigned __int128.
#include "tessar/u128.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tessar {
namespace {

// __extension__ keeps pedantic builds from warning about the non-standard unsigned __int128 type.
__extension__ typedef unsigned __int128 native;  // the reference; host-only

// Places hi in the upper 64 bits and lo in the lower 64 bits.
native to_native(u128 v) { return (native{v.hi} << 64) | v.lo; }

// Takes remainders of 10 and inserts each at the front, so the digits end up most significant
// first. Zero needs its own case because the loop would not run.
std::string native_decimal(native v) {
    if (v == 0) return "0";
    std::string s;
    while (v != 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

// Random values that hit the interesting shapes often: zero halves, all-ones halves,
// values next to a power of two (carries and borrows) and plain random bits.
std::vector<u128> sample_values() {
    // A fixed seed makes the samples the same on every run.
    std::mt19937_64 rng(20240611);
    // The fixed values are 0, 1, max, 2^64, a low half of all ones and a high half of all ones,
    // the boundaries between and around the two halves.
    std::vector<u128> values{0, 1, u128::max(), u128{1, 0}, u128{0, ~0ull}, u128{~0ull, 0}};
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t a = rng();
        const std::uint64_t b = rng();
        switch (i % 5) {
            case 0: values.push_back({a, b}); break;
            case 1: values.push_back({0, b}); break;
            case 2: values.push_back({a, ~0ull}); break;
            // Subtracts 0, 1 or 2 from a power of two to land on or just below a carry boundary;
            // when a % 128 is 0, 1 - 2 wraps around to max.
            case 3: values.push_back(u128_pow2(static_cast<unsigned>(a % 128)) - (b % 3)); break;
            // Shifting a random value right by 0 to 127 bits spreads the samples over every bit
            // length.
            default: values.push_back(u128{a, b} >> static_cast<unsigned>(b % 128)); break;
        }
    }
    return values;
}

TEST(U128, ArithmeticAndComparisonMatchNative) {
    const std::vector<u128> values = sample_values();
    // Pairs each value with the next one, so the fixed extremes meet each other as well as random
    // values.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const u128 a = values[i];
        const u128 b = values[i + 1];
        const native na = to_native(a);
        const native nb = to_native(b);
        // Both sides wrap modulo 2^128, so max + 1 must give 0 and 0 - 1 must give max.
        ASSERT_EQ(to_native(a + b), static_cast<native>(na + nb)) << i;
        ASSERT_EQ(to_native(a - b), static_cast<native>(na - nb)) << i;
        ASSERT_EQ(to_native(a & b), na & nb);
        ASSERT_EQ(to_native(a | b), na | nb);
        ASSERT_EQ(to_native(a ^ b), na ^ nb);
        ASSERT_EQ(to_native(~a), static_cast<native>(~na));
        ASSERT_EQ(a < b, na < nb);
        ASSERT_EQ(a == b, na == nb);
        ASSERT_EQ(a <= b, na <= nb);
        ASSERT_EQ(static_cast<bool>(a), na != 0);
    }
}

TEST(U128, ShiftsMatchNativeAndGiveZeroFrom128On) {
    for (const u128 v : sample_values()) {
        const native nv = to_native(v);
        for (unsigned n = 0; n <= 130; ++n) {
            // A native shift by 128 or more is undefined, so for those counts the expected result
            // is set to zero directly; u128 must return zero there.
            const native left = n >= 128 ? native{0} : static_cast<native>(nv << n);
            const native right = n >= 128 ? native{0} : nv >> n;
            ASSERT_EQ(to_native(v << n), left) << n;
            ASSERT_EQ(to_native(v >> n), right) << n;
        }
    }
}

// Each row crosses the 64-bit boundary: an all-ones low half plus 1 carries into hi, and 1·2^64
// minus 1 borrows from it.
TEST(U128, CarryAndBorrowCrossTheHalves) {
    struct Case {
        u128 a, b, sum, diff;
    };
    const Case cases[] = {
        {u128{0, ~0ull}, 1, u128{1, 0}, u128{0, ~0ull - 1}},
        {u128::max(), 1, 0, u128::max() - 1},
        {u128{1, 0}, u128{0, 1}, u128{1, 1}, u128{0, ~0ull}},
        {0, 1, 1, u128::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a + c.b, c.sum);
        EXPECT_EQ(c.a - c.b, c.diff);
    }
}

TEST(U128, ToDoubleRoundsLikeNative) {
    std::vector<u128> values = sample_values();
    // Ties and near-ties at the 53-bit boundary: the dropped bits are exactly one half.
    for (unsigned shift = 1; shift < 75; ++shift) {
        const u128 base = u128{(1ull << 52) | 1u} << shift;  // odd mantissa
        values.push_back(base + u128_pow2(shift - 1));        // tie: rounds up to even
        values.push_back((u128{1ull << 52} << shift) + u128_pow2(shift - 1));  // tie: stays even
        // One below and one above the exact tie must round down and up whatever the parity of the
        // mantissa.
        values.push_back(base + u128_pow2(shift - 1) - 1);
        values.push_back(base + u128_pow2(shift - 1) + 1);
        values.push_back((u128_pow2(53) - 1) << shift | (u128_pow2(shift) - 1));  // carry to 2^54
    }
    for (const u128 v : values) {
        ASSERT_EQ(to_double(v), static_cast<double>(to_native(v))) << native_decimal(to_native(v));
    }
}

TEST(U128, DecimalAndHexTextMatchNative) {
    for (const u128 v : sample_values()) {
        const native nv = to_native(v);
        ASSERT_EQ(to_decimal_string(v), native_decimal(nv));
        char buf[40];
        // Prints the high half unpadded and the low half padded to 16 digits, which gives the full
        // hex with possible leading zeros.
        std::snprintf(buf, sizeof buf, "%llx%016llx", static_cast<unsigned long long>(v.hi),
                      static_cast<unsigned long long>(v.lo));
        std::string hex = buf;
        // find_first_not_of returns npos for an all-zero string; capping it at size - 1 keeps one
        // digit, so zero stays "0".
        hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size() - 1));
        ASSERT_EQ(to_hex_string(v, false), hex);
    }
}

// The second argument picks upper case, and the third pads with zeros to at least that width, as
// the 40-digit max shows. Without a width, zero is a single 0.
TEST(U128, TextEnds) {
    EXPECT_EQ(to_decimal_string(0), "0");
    EXPECT_EQ(to_decimal_string(u128::max()), "340282366920938463463374607431768211455");
    EXPECT_EQ(to_decimal_string(u128{1, 0}), "18446744073709551616");
    EXPECT_EQ(to_decimal_string(1000000000), "1000000000");
    EXPECT_EQ(to_hex_string(0, true), "0");
    EXPECT_EQ(to_hex_string(0, true, 8), "00000000");
    EXPECT_EQ(to_hex_string(0xFFFFFF00u, true, 8), "FFFFFF00");
    EXPECT_EQ(to_hex_string(u128::max(), false, 40), "00000000ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(to_hex_string(u128{0xAB, 0}, true, 32), "00000000000000AB0000000000000000");
}

TEST(U128, Pow2) {
    EXPECT_EQ(u128_pow2(0), u128{1});
    EXPECT_EQ(u128_pow2(64), (u128{1, 0}));
    EXPECT_EQ(u128_pow2(127), (u128{1ull << 63, 0}));
    // 2^128 does not fit in 128 bits, and the expected result is zero rather than a wrapped or
    // capped value.
    EXPECT_EQ(u128_pow2(128), u128{});
}

}  // namespace
}  // namespace tessar
