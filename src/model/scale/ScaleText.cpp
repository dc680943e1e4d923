// Text helpers of the drawing scale.
#include "model/scale/ScaleText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cwctype>
#include <locale.h>
#include <system_error>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"

namespace scale_text {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// White space as the C library's number readers skip it.
bool IsCSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

locale_t UnicodeClasses() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}

// Appends the digits at i to out; returns how many there were.
std::size_t TakeDigits(std::wstring_view text, std::size_t& i, std::string& out) {
  std::size_t count = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++count) out += static_cast<char>(text[i]);
  return count;
}

// The exponent at i ("E", optional sign, digits), or nothing when no digit follows.
void TakeExponent(std::wstring_view text, std::size_t& i, std::string& out) {
  if (i >= text.size() || (text[i] != L'E' && text[i] != L'e')) return;
  std::size_t j = i + 1;
  std::string exponent = "e";
  if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) {
    exponent += static_cast<char>(text[j]);
    ++j;
  }
  if (TakeDigits(text, j, exponent) == 0) return;
  out += exponent;
  i = j;
}

}  // namespace

double LeadingNumber(std::wstring_view text, std::size_t* consumed) {
  if (consumed) *consumed = 0;
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  std::string ascii;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    if (text[i] == L'-') ascii += '-';
    ++i;
  }
  std::size_t digits = TakeDigits(text, i, ascii);
  if (i < text.size() && text[i] == L'.') {
    ascii += '.';
    ++i;
    digits += TakeDigits(text, i, ascii);
  }
  if (digits == 0) return 0.0;
  TakeExponent(text, i, ascii);
  if (consumed) *consumed = i;
  double value = 0.0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    const bool tiny = ascii.find("e-") != std::string::npos;
    value = tiny ? 0.0 : HUGE_VAL;
    if (ascii.front() == '-') value = -value;
  }
  return value;
}

int LeadingInteger(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = std::min<long long>(value * 10 + (text[i] - L'0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::wstring Fixed(double value, int decimals) {
  char buffer[512];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return L"0";
  return std::wstring(buffer, end);
}

std::wstring TrimZeros(std::wstring text) {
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
      if (word.size() > 2) {
        if (text.substr(end, 1) == L"S") plural = 1;
        if (text.substr(end, 2) == L"ES") plural = 2;
      }
      if (plural == 0) continue;
      end += plural;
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
  if (!text.empty() && IsLetter(text.front())) text.insert(0, L" ");
  return text;
}

std::wstring FeetMark() { return Label(6653, L"'"); }
std::wstring InchMark() { return Label(6656, L"\""); }

void ReportZeroDivisor(std::atomic<bool>& reported, int line) {
  if (reported.exchange(true)) return;
  KLOG(Log::kErr, "kScale", "Divisor is 0 at SCALE " << line);
}

}  // namespace scale_text
