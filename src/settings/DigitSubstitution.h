// Digit substitution of the user's locale: the option that shows the digits 0 to 9 instead of a
// locale's native digits, kept per locale in the profile, and the shaping of displayed numbers.
#pragma once

#include <string>
#include <string_view>

namespace DiagramUtil {

// The user's locale number (1033 English, United States) from LC_ALL, LC_NUMERIC or LANG; the
// "C" and "POSIX" locales count as 1033; 0 for a locale the program does not know.
unsigned GetUserLocaleId();

// True when the option is on for the user's locale (also when the locale is unknown).
[[nodiscard]] bool IsLocaleDigitSubstitutionSet();

// Mode 1 turns the option on (the locale's values are saved in the profile, Western digits
// applied), 2 turns it off (saved values applied again), 3 applies Western digits again at
// start-up when the option is on. True when nothing needed changing or both values were applied.
[[nodiscard]] bool SetDigitSubstitution(int mode);

// The values in use for the user's locale: the substitution code (0 by context, 1 none, 2
// native digits) and the ten native digits.
int GetDigitSubstitutionCode();
std::wstring GetNativeDigits();

// The text for display: ASCII digits become the native digits when the code is 2, and when it is
// 0 for digits whose nearest preceding letter is not a Latin one.
std::wstring ShapeDigits(std::wstring_view text);

}  // namespace DiagramUtil
