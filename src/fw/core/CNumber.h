// Numbers read and written in the C locale, whatever locale the process runs under. Each reader
// is one rule (which texts count, blanks, partial texts, overflow, what a failure gives); a caller
// picks the rule its stored texts were written under. "Blanks" are the C blanks: space, \t to \r.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// ---- decimal numbers ----

// strtod's decimal form at the start of the text: blanks, sign, digits with one point, optional
// exponent (only when digits follow "e"); no hex, "inf" or "nan". 0 without a number; out of
// range gives +-HUGE_VAL, or +-0 when too small. consumed, when given, receives the characters
// read (0 without a number).
[[nodiscard]] double LeadingDecimalSaturated(std::wstring_view text,
                                             std::size_t* consumed = nullptr);

// Blanks and one "+" skipped, then the floating form of std::from_chars (a "-", digits, point,
// exponent, "inf", "nan"). 0 without a number and when the number is out of range.
[[nodiscard]] double LeadingFloatOrZero(std::wstring_view text);

// The first number anywhere in the text: from its first digit, taking a "." and then a "-" just
// before it, digits and points up to the second point; no exponent. None without a digit or when
// out of range.
[[nodiscard]] std::optional<double> FirstDecimalInText(std::wstring_view text);

// ---- integers ----

// strtol's decimal rule at the start of the text (blanks, sign, digits; 0 without digits),
// clamped to the int range.
[[nodiscard]] int LeadingIntSaturated(std::wstring_view text);

// The same rule, but wrapping modulo 2^32 on overflow.
[[nodiscard]] int LeadingIntWrapping(std::wstring_view text);

// Decimal digits at the very start (no blanks, no sign); 0 without any; clamped at INT_MAX.
[[nodiscard]] int LeadingDigits(std::wstring_view text);

// The whole text is a decimal int: an optional "-", digits, nothing else; none on overflow.
[[nodiscard]] std::optional<int> ParseIntExact(std::string_view text);

// The whole text is a decimal int after leading blanks: blanks, sign, digits, nothing after;
// none when empty, without digits or out of the int range.
[[nodiscard]] std::optional<int> ParseIntAfterBlanks(std::wstring_view text);

// As ParseIntAfterBlanks, but spaces and tabs may also follow the digits.
[[nodiscard]] std::optional<int> ParseIntPadded(std::wstring_view text);

// The whole text is decimal digits (no sign, no blanks); none when empty or above 2^32 - 1.
[[nodiscard]] std::optional<std::uint32_t> ParseUnsignedExact(std::string_view text);

// strtoull's base-16 rule at the start of the text: blanks, sign, optional "0x", hex digits; 0
// without digits; saturated at the top of the range; a "-" negates modulo 2^64.
[[nodiscard]] unsigned long long LeadingHexSaturated(std::wstring_view text);

// ---- writing ----

// printf's "%.<decimals>f"; "0" when the value does not fit the buffer.
[[nodiscard]] std::wstring FormatFixed(double value, int decimals);

}  // namespace fw
