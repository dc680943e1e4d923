// Numbers read and written in the C locale: std::from_chars and std::to_chars never look at the
// process locale, and blanks, signs and digits are tested here rather than by the C library.
#include "fw/core/CNumber.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace fw {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The C locale's white space.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

std::size_t SkipBlanks(std::wstring_view text, std::size_t i = 0) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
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

// Blanks, sign and decimal digits from the start of the text; the magnitude saturates just past
// the int range. digits receives how many digits there were; end, when given, the end position.
long long SignedDigits(std::wstring_view text, std::size_t& digits, std::size_t* end = nullptr) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    value = std::min<long long>(value * 10 + (text[i] - L'0'), static_cast<long long>(INT_MAX) + 2);
  }
  if (end) *end = i;
  return negative ? -value : value;
}

bool InIntRange(long long value) { return value >= INT_MIN && value <= INT_MAX; }

int HexDigit(wchar_t c) {
  if (IsDigit(c)) return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

double LeadingDecimalSaturated(std::wstring_view text, std::size_t* consumed) {
  if (consumed) *consumed = 0;
  std::size_t i = SkipBlanks(text);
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

double LeadingFloatOrZero(std::wstring_view text) {
  std::size_t i = SkipBlanks(text);
  if (i < text.size() && text[i] == L'+') ++i;
  std::string ascii;
  for (; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i) ascii += static_cast<char>(text[i]);
  double value = 0.0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc{} ? value : 0.0;
}

std::optional<double> FirstDecimalInText(std::wstring_view text) {
  std::size_t start = 0;
  while (start < text.size() && !IsDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  if (start > 0 && text[start - 1] == L'.') --start;
  if (start > 0 && text[start - 1] == L'-') --start;
  std::string ascii;
  for (std::size_t i = start;
       i < text.size() && (IsDigit(text[i]) || text[i] == L'.' || (i == start && text[i] == L'-'));
       ++i) {
    ascii += static_cast<char>(text[i]);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc{}) return std::nullopt;
  return value;
}

int LeadingIntSaturated(std::wstring_view text) {
  std::size_t digits = 0;
  return static_cast<int>(std::clamp<long long>(SignedDigits(text, digits), INT_MIN, INT_MAX));
}

int LeadingIntWrapping(std::wstring_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::uint32_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - L'0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

int LeadingDigits(std::wstring_view text) {
  long long value = 0;
  for (const wchar_t c : text) {
    if (!IsDigit(c)) break;
    value = std::min<long long>(value * 10 + (c - L'0'), INT_MAX);
  }
  return static_cast<int>(value);
}

std::optional<int> ParseIntExact(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseIntAfterBlanks(std::wstring_view text) {
  std::size_t digits = 0;
  std::size_t end = 0;
  const long long value = SignedDigits(text, digits, &end);
  if (digits == 0 || end != text.size() || !InIntRange(value)) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ParseIntPadded(std::wstring_view text) {
  std::size_t digits = 0;
  std::size_t end = 0;
  const long long value = SignedDigits(text, digits, &end);
  if (digits == 0 || !InIntRange(value)) return std::nullopt;
  while (end < text.size() && (text[end] == L' ' || text[end] == L'\t')) ++end;
  if (end != text.size()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::uint32_t> ParseUnsignedExact(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

unsigned long long LeadingHexSaturated(std::wstring_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  if (i + 2 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X') &&
      HexDigit(text[i + 2]) >= 0) {
    i += 2;
  }
  unsigned long long value = 0;
  bool overflow = false;
  for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
    if (value > (ULLONG_MAX >> 4)) overflow = true;
    value = (value << 4) | static_cast<unsigned>(HexDigit(text[i]));
  }
  if (overflow) return ULLONG_MAX;
  return negative ? 0ull - value : value;
}

std::wstring FormatFixed(double value, int decimals) {
  char buffer[512];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return L"0";
  return std::wstring(buffer, end);
}

}  // namespace fw
