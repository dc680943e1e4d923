// Text helpers of the drawing scale: whole-word search of unit words, the scale's labels, and
// the once-only report of a zero divisor. Numbers are read and written by fw/core/CNumber.h.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace scale_text {

// Trailing zeros and then a trailing point removed (only when there is a point).
[[nodiscard]] std::wstring TrimZeros(std::wstring text);
// The text consists of "0" and "." only (an empty text does too).
[[nodiscard]] bool OnlyZerosAndPoints(std::wstring_view text);

// A letter of any script (decides where a word ends).
[[nodiscard]] bool IsLetter(wchar_t c);
// The text holds a letter.
[[nodiscard]] bool HasLetter(std::wstring_view text);
// Position of the first whole-word occurrence of the word in the text at or after from, npos
// when none. A word beginning (ending) with a letter must not be joined by a letter before
// (after) it; after a word of more than two letters a plural "S" or "ES" may follow.
// length receives the characters matched, plural included.
[[nodiscard]] std::size_t FindWord(std::wstring_view text, std::wstring_view word, std::size_t from,
                                   std::size_t* length = nullptr);

// A string resource, or the built-in English text when the resource library lacks it.
[[nodiscard]] std::wstring Label(unsigned id, std::wstring_view english);
// The label with one space in front when it begins with a letter.
[[nodiscard]] std::wstring SpacedLabel(unsigned id, std::wstring_view english);
[[nodiscard]] std::wstring FeetMark();
[[nodiscard]] std::wstring InchMark();

// Logs "Divisor is 0 at SCALE <line>" the first time a given check site fails.
void ReportZeroDivisor(std::atomic<bool>& reported, int line);

}  // namespace scale_text
