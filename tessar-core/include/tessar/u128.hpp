// A 128-bit unsigned integer that behaves the same on every target, 32-bit x86 included
// (which has no native 128-bit type). Trivially copyable, constexpr, no allocation.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace tessar {

struct u128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    constexpr u128() = default;
    constexpr u128(std::uint64_t low) : lo(low) {}  // NOLINT: implicit widening is intended
    constexpr u128(std::uint64_t high, std::uint64_t low) : hi(high), lo(low) {}

    static constexpr u128 max() { return {~std::uint64_t{0}, ~std::uint64_t{0}}; }

    friend constexpr bool operator==(u128 a, u128 b) = default;
    friend constexpr std::strong_ordering operator<=>(u128 a, u128 b) {
        if (a.hi != b.hi) return a.hi <=> b.hi;
        return a.lo <=> b.lo;
    }

    friend constexpr u128 operator~(u128 a) { return {~a.hi, ~a.lo}; }
    friend constexpr u128 operator&(u128 a, u128 b) { return {a.hi & b.hi, a.lo & b.lo}; }
    friend constexpr u128 operator|(u128 a, u128 b) { return {a.hi | b.hi, a.lo | b.lo}; }
    friend constexpr u128 operator^(u128 a, u128 b) { return {a.hi ^ b.hi, a.lo ^ b.lo}; }

    // Shifts by 128 or more give 0, unlike the built-in types, which keeps mask code simple.
    friend constexpr u128 operator<<(u128 a, unsigned n) {
        if (n == 0) return a;
        if (n >= 128) return {};
        if (n >= 64) return {a.lo << (n - 64), 0};
        return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
    }
    friend constexpr u128 operator>>(u128 a, unsigned n) {
        if (n == 0) return a;
        if (n >= 128) return {};
        if (n >= 64) return {0, a.hi >> (n - 64)};
        return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
    }

    // Addition and subtraction wrap modulo 2^128; the carry runs through all 128 bits.
    friend constexpr u128 operator+(u128 a, u128 b) {
        const std::uint64_t low = a.lo + b.lo;
        return {a.hi + b.hi + (low < a.lo ? 1u : 0u), low};
    }
    friend constexpr u128 operator-(u128 a, u128 b) {
        const std::uint64_t low = a.lo - b.lo;
        return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), low};
    }

    constexpr u128& operator&=(u128 b) { return *this = *this & b; }
    constexpr u128& operator|=(u128 b) { return *this = *this | b; }
    constexpr u128& operator^=(u128 b) { return *this = *this ^ b; }
    constexpr u128& operator+=(u128 b) { return *this = *this + b; }
    constexpr u128& operator-=(u128 b) { return *this = *this - b; }
    constexpr u128& operator<<=(unsigned n) { return *this = *this << n; }
    constexpr u128& operator>>=(unsigned n) { return *this = *this >> n; }

    constexpr explicit operator bool() const { return (hi | lo) != 0; }
};

// 2^n for n in 0..127; 0 for n >= 128.
constexpr u128 u128_pow2(unsigned n) { return u128{1} << n; }

// Nearest double (round to nearest, ties to even), as a conversion of the native type gives.
double to_double(u128 v);

// Plain decimal digits, no separators, no leading zeros ("0" for zero).
std::string to_decimal_string(u128 v);

// Hexadecimal digits, zero-padded to at least `min_digits`.
std::string to_hex_string(u128 v, bool upper_case, unsigned min_digits = 1);

// Writes the decimal digits, so that a failing test shows the number.
std::ostream& operator<<(std::ostream& os, u128 v);

}  // namespace tessar
