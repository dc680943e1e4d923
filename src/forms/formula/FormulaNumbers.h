// How formulas and value formats read numbers out of value texts and write them back, in the C
// locale whatever the process's locale is.
#pragma once

#include <string>
#include <string_view>

namespace formula {

// C blanks, an optional sign and decimal digits at the start; 0 without digits; held at the
// ends of the 64-bit range.
[[nodiscard]] long long LeadingInteger(std::wstring_view text);
// C blanks, sign, digits with one point and an optional exponent at the start; 0 without a
// number; out of range gives an infinity.
[[nodiscard]] double LeadingDouble(std::wstring_view text);
// "%lld" and "%f".
[[nodiscard]] std::wstring IntegerText(long long value);
[[nodiscard]] std::wstring FixedText(double value);

}  // namespace formula
