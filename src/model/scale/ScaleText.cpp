// Text helpers of the drawing scale.
#include "model/scale/ScaleText.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"

namespace scale_text {
namespace {

// Finds unit words in a text and supplies the scale's labels, both resting on one test for
// letters. IsLetter decides in FindWord where a word ends and in SpacedLabel whether a space is
// needed. The locale behind it is created on first use and kept, so the answers do not follow the
// process's own locale.
locale_t UnicodeClasses() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}

}  // namespace

std::wstring TrimZeros(std::wstring text) {
  // Without this check "100" would shrink to "1".
  if (text.find(L'.') == std::wstring::npos) return text;
  while (!text.empty() && text.back() == L'0') text.pop_back();
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}

bool OnlyZerosAndPoints(std::wstring_view text) {
  return text.find_first_not_of(L"0.") == std::wstring_view::npos;
}

bool IsLetter(wchar_t c) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
  const locale_t loc = UnicodeClasses();
  // If the locale could not be created, characters beyond ASCII count as no letters.
  return loc != static_cast<locale_t>(0) && iswalpha_l(static_cast<wint_t>(c), loc) != 0;
}

bool HasLetter(std::wstring_view text) {
  for (wchar_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

std::size_t FindWord(std::wstring_view text, std::wstring_view word, std::size_t from,
                     std::size_t* length) {
  if (word.empty()) return std::wstring_view::npos;
  const bool letterFirst = IsLetter(word.front());
  const bool letterLast = IsLetter(word.back());
  for (std::size_t pos = text.find(word, from); pos != std::wstring_view::npos;
       pos = text.find(word, pos + 1)) {
    if (letterFirst && pos > 0 && IsLetter(text[pos - 1])) continue;
    std::size_t end = pos + word.size();
    if (letterLast && end < text.size() && IsLetter(text[end])) {
      std::size_t plural = 0;
      // "INCH" matches "INCHES" with a length of 6, while the two-letter "CM" does not match
      // "CMS". The suffixes are capitals, so the text must be in upper case.
      if (word.size() > 2) {
        if (text.substr(end, 1) == L"S") plural = 1;
        if (text.substr(end, 2) == L"ES") plural = 2;
      }
      if (plural == 0) continue;
      end += plural;
      // The plural must end the word as well: "INCHEST" is passed over.
      if (end < text.size() && IsLetter(text[end])) continue;
    }
    if (length) *length = end - pos;
    return pos;
  }
  return std::wstring_view::npos;
}

std::wstring Label(unsigned id, std::wstring_view english) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(english) : text;
}

std::wstring SpacedLabel(unsigned id, std::wstring_view english) {
  std::wstring text = Label(id, english);
  // Appended to a number this gives "5 ft", but 5' without a gap.
  if (!text.empty() && IsLetter(text.front())) text.insert(0, L" ");
  return text;
}

std::wstring FeetMark() { return Label(ids::strings::kScaleFeetMark, L"'"); }
std::wstring InchMark() { return Label(ids::strings::kScaleInchMark, L"\""); }

void ReportZeroDivisor(std::atomic<bool>& reported, int line) {
  // The caller owns one flag per check site; exchange sets it and tells whether it was set before.
  if (reported.exchange(true)) return;
  KLOG(Log::kErr, "kScale", "Divisor is 0 at SCALE " << line);
}

}  // namespace scale_text
