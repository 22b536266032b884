// Reading typed text: Unicode white-space trimming and the one way a typed number is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessar {

// Removes, at both ends, every character with the Unicode White_Space property
// (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000), read as UTF-8. Invalid UTF-8 is never trimmed.
std::string_view trim_whitespace(std::string_view text);

// A typed decimal number: trimmed, one optional leading "+", then one or more ASCII digits whose
// value fits the target type. Leading zeros are fine ("024" is 24).
std::optional<std::uint8_t> parse_decimal_u8(std::string_view text);
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text);

}  // namespace tessar
