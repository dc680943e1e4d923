// The 16-bit signed counts the generator passes around: conversions and sums that fail instead
// of wrapping.
#pragma once

#include <cstdint>
#include <string_view>

namespace vex {

// Decimal digits with an optional sign, blanks around allowed; kErrNotNumeric for anything else
// (also an empty text), kErrOverflow outside -32768 ... 32767.
[[nodiscard]] std::int16_t ToInt16(std::wstring_view text);
// The same rule over the 32-bit range.
[[nodiscard]] std::int32_t ToInt32(std::wstring_view text);
// count as a 16-bit count; kErrOverflow outside its range.
[[nodiscard]] std::int16_t ToInt16Count(int count);
// value rounded half to even as a 16-bit count; kErrOverflow outside its range.
[[nodiscard]] std::int16_t RoundToInt16(double value);
// value rounded half to even as a 32-bit integer; kErrOverflow outside its range or for a value
// that is no number (a division by zero).
[[nodiscard]] std::int32_t RoundToInt32(double value);
// a + b; kErrOverflow outside the 16-bit range.
[[nodiscard]] std::int16_t AddInt16(std::int16_t a, std::int16_t b);

}  // namespace vex
