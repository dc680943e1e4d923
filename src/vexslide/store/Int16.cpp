// 16-bit signed counts: decimal text to a count, narrowing and sums that fail instead of
// wrapping.
#include "vexslide/store/Int16.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// Turns text, ints and doubles into bounded integers and throws a VexError when the result does
// not fit. Text of both widths goes through the 32-bit parser, and the 16-bit reader narrows its
// result, so the two accept the same spellings. The limits are held in types wider than the ones
// they bound, so a check sees the full value before the cast narrows it.
constexpr int kMin = std::numeric_limits<std::int16_t>::min();
constexpr int kMax = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

[[noreturn]] void NotNumeric(std::wstring_view text) {
  throw VexError(kErrNotNumeric, L"Type mismatch: \"" + std::wstring(text) + L"\" is no number");
}

[[noreturn]] void Overflow(std::wstring_view text) {
  throw VexError(kErrOverflow, L"Overflow: \"" + std::wstring(text) + L"\"");
}

}  // namespace

std::int32_t ToInt32(std::wstring_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::wstring_view body = text.substr(begin, end - begin);
  std::size_t pos = 0;
  const bool negative = !body.empty() && body[0] == L'-';
  if (!body.empty() && (body[0] == L'-' || body[0] == L'+')) pos = 1;
  // Stops blanks alone as well as a sign with nothing behind it: for "+" both pos and the size are
  // 1.
  if (pos == body.size()) NotNumeric(text);
  // Accumulated as a magnitude; once past the range it stays past it.
  std::int64_t magnitude = 0;
  for (; pos < body.size(); ++pos) {
    const wchar_t c = body[pos];
    if (c < L'0' || c > L'9') NotNumeric(text);
    // Digits past the range are no longer added but are still checked, so "99999999999x" fails as
    // not numeric rather than as an overflow. The bound lets 2147483648 through, which
    // "-2147483648" needs, and keeps the product far inside 64 bits.
    if (magnitude <= kMax32 + 1) magnitude = magnitude * 10 + (c - L'0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < kMin32 || value > kMax32) Overflow(text);
  return static_cast<std::int32_t>(value);
}

std::int16_t ToInt16(std::wstring_view text) {
  const std::int32_t value = ToInt32(text);
  if (value < kMin || value > kMax) Overflow(text);
  return static_cast<std::int16_t>(value);
}

std::int16_t ToInt16Count(int count) {
  if (count < kMin || count > kMax) {
    throw VexError(kErrOverflow,
                   L"The number " + std::to_wstring(count) + L" does not fit a 16-bit count.");
  }
  return static_cast<std::int16_t>(count);
}

std::int16_t RoundToInt16(double value) { return ToInt16Count(RoundHalfToEven(value)); }

std::int32_t RoundToInt32(double value) {
  const double rounded = std::nearbyint(value);
  // Tested after rounding: 2147483647.5 becomes 2147483648 and fails, while -2147483648.5 becomes
  // -2147483648 and passes. The cast below is undefined for a value outside the range.
  if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) {
    throw VexError(kErrOverflow, L"Overflow: " + std::to_wstring(value));
  }
  return static_cast<std::int32_t>(rounded);
}

std::int16_t AddInt16(std::int16_t a, std::int16_t b) {
  // Summed as int, so 30000 + 10000 is seen as 40000 and not as a wrapped negative.
  const int sum = int{a} + int{b};
  if (sum < kMin || sum > kMax) {
    throw VexError(kErrOverflow, L"Overflow: " + std::to_wstring(a) + L" + " + std::to_wstring(b));
  }
  return static_cast<std::int16_t>(sum);
}

}  // namespace vex
