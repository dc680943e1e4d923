// Numbers read out of value texts and written back, in the C locale's rules.
#include "forms/formula/FormulaNumbers.h"

#include <climits>

#include "fw/core/CNumber.h"

namespace formula {

namespace {

bool IsCBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

}  // namespace

long long LeadingInteger(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsCBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
    negative = text[at] == L'-';
    ++at;
  }
  // The magnitude in unsigned arithmetic, held just above the largest magnitude.
  constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX) + 1;
  unsigned long long magnitude = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    const auto digit = static_cast<unsigned long long>(text[at] - L'0');
    // Tested before multiplying, so the product cannot wrap. Once the limit is reached, further
    // digits leave it there.
    magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
  }
  // The limit is 2^63, the magnitude of LLONG_MIN, which has no positive long long; it is returned
  // directly instead of being negated.
  if (negative) return magnitude >= kLimit ? LLONG_MIN : -static_cast<long long>(magnitude);
  return magnitude >= kLimit ? LLONG_MAX : static_cast<long long>(magnitude);
}

double LeadingDouble(std::wstring_view text) { return fw::LeadingDecimalSaturated(text); }

std::wstring IntegerText(long long value) {
  wchar_t buffer[24];
  // 24 places are enough for a sign and 19 digits, filled from the end backwards.
  wchar_t* end = buffer + 24;
  wchar_t* at = end;
  // Negated as unsigned, because -LLONG_MIN would overflow; the wrapped result is the right
  // magnitude, 2^63.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  // The body runs once before the test, so 0 is written as "0" and not as an empty text.
  do {
    *--at = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--at = L'-';
  return std::wstring(at, end);
}

std::wstring FixedText(double value) { return fw::FormatFixed(value, 6); }

}  // namespace formula
