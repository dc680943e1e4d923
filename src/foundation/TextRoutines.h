// Small text routines: the last error's text, GUID texts, key=value lookup, character
// filtering, integers as text, the face name of a font description and time-zone suffixes.
#pragma once

#include <string>
#include <string_view>

#include "fw/core/LogFont.h"

// The system's text for the calling thread's errno (with its trailing line break); empty when
// errno is 0 or has no text.
std::wstring GetLastErrorText();
// A new random GUID as 36 upper-case characters 8-4-4-4-12; empty when no random bytes came.
std::wstring CreateGuidString();
// True for exactly 8-4-4-4-12 hexadecimal digits (either case) without braces.
bool IsGuidString(std::wstring_view text);
// The value after "key=" up to the next semicolon or line break (or the end). The key counts
// only at the start of the text or right after a semicolon, line break, blank or tab; not
// found gives the default.
std::wstring GetKeyedValue(std::wstring_view text, std::wstring_view key,
                           std::wstring_view defaultValue);
std::wstring RemoveChar(std::wstring_view text, wchar_t character);
// The text without every character that is not in the allowed set.
std::wstring KeepOnlyChars(std::wstring_view text, std::wstring_view allowed);
// Formatted as a signed int ("%d"): values above INT_MAX come out negative.
std::wstring IntToText(unsigned value);
// Clears the face name and copies at most its first 31 characters into it.
fw::LogFont& SetLogFontFaceName(fw::LogFont& font, std::wstring_view faceName);

// A length of time in days (fractions for hours and minutes) and whether it lies within
// -kMaxDays ... kMaxDays.
struct DateTimeSpan {
  static constexpr double kMaxDays = 3615897.0;
  double days = 0.0;
  bool valid = true;
};
// Cuts the time-zone suffix, the text from its last "(" on, off the end of the text and reads
// it as [-+]hours[:minutes] into the span (the sign of the hours counts for both; unreadable
// parts read as 0, so "(GMT)" gives 0). The text keeps what stood before the "(", trimmed on
// the right. 1 when the text held "(", else 0 with the text unchanged and a zero span; a span
// out of range is given as read and invalid.
int TakeTimeZoneSuffix(std::wstring& text, DateTimeSpan& span);
