// Small text routines.
#include "foundation/TextRoutines.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "foundation/GlobalUtil.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"

namespace {

// Builds, checks and takes apart short texts, keeping no state between calls. GUID creation and
// the GUID check agree on one 36-character layout. Most routines return a new string, but the
// face-name and time-zone routines change the objects passed to them.
constexpr std::size_t kGuidLength = 36;

bool IsHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsKeySeparator(wchar_t c) {
  return c == L';' || c == L'\r' || c == L'\n' || c == L' ' || c == L'\t';
}

bool FillRandom(std::array<std::uint8_t, 16>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // The call may deliver fewer bytes than asked for, so the loop continues behind those already
    // filled; an interruption by a signal is simply retried.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

std::wstring GetLastErrorText() {
  // Read before anything else, since a later library call could change errno.
  const int code = errno;
  if (code <= 0) return {};
  return GlobalUtil::FormatSystemMessage(static_cast<std::uint32_t>(code));
}

std::wstring CreateGuidString() {
  std::array<std::uint8_t, 16> bytes{};
  if (!FillRandom(bytes)) return {};
  // Only the high half is replaced: 0xB7 becomes 0x47, so the third group starts with 4.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become 10: 0xF3 becomes 0xB3, so the fourth group starts with 8, 9, A or B.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring text;
  text.reserve(kGuidLength);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Counted in bytes, not characters: these four put the hyphens at text positions 8, 13, 18 and
    // 23, where IsGuidString expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back(L'-');
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

bool IsGuidString(std::wstring_view text) {
  if (text.size() != kGuidLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHyphenPosition(i) ? text[i] != L'-' : !IsHexDigit(text[i])) return false;
  }
  return true;
}

std::wstring GetKeyedValue(std::wstring_view text, std::wstring_view key,
                           std::wstring_view defaultValue) {
  const std::wstring pattern = std::wstring(key) + L'=';
  for (std::size_t at = text.find(pattern); at != std::wstring_view::npos;
       at = text.find(pattern, at + 1)) {
    // Skips a hit inside a longer key. Looking up Name in "FileName=a;Name=b" passes over the
    // first hit, which follows an e, and returns b.
    if (at != 0 && !IsKeySeparator(text[at - 1])) continue;
    const std::size_t start = at + pattern.size();
    // A blank may precede a key but does not end a value: in "A=x B=y", A gives "x B=y" and B
    // gives "y".
    const std::size_t end = text.find_first_of(L";\r\n", start);
    return std::wstring(text.substr(start, end == std::wstring_view::npos ? end : end - start));
  }
  return std::wstring(defaultValue);
}

std::wstring RemoveChar(std::wstring_view text, wchar_t character) {
  std::wstring out(text);
  std::erase(out, character);
  return out;
}

std::wstring KeepOnlyChars(std::wstring_view text, std::wstring_view allowed) {
  std::wstring out(text);
  std::erase_if(out, [allowed](wchar_t c) { return allowed.find(c) == std::wstring_view::npos; });
  return out;
}

std::wstring IntToText(unsigned value) { return std::to_wstring(static_cast<int>(value)); }

fw::LogFont& SetLogFontFaceName(fw::LogFont& font, std::wstring_view faceName) {
  std::fill(std::begin(font.faceName), std::end(font.faceName), L'\0');
  const std::size_t count =
      std::min(faceName.size(), static_cast<std::size_t>(fw::LogFont::kFaceNameSize - 1));
  // At least the last place keeps its null from the fill above, so a cut name stays terminated.
  std::copy_n(faceName.begin(), count, font.faceName);
  return font;
}

int TakeTimeZoneSuffix(std::wstring& text, DateTimeSpan& span) {
  span = DateTimeSpan{};
  const std::size_t open = text.rfind(L'(');
  if (open == std::wstring::npos) return 0;
  // A copy of its own, because the next line replaces the text while value still views the suffix.
  const std::wstring suffix = fw::TrimRight(std::wstring_view(text).substr(open));
  text = fw::TrimRight(std::wstring_view(text).substr(0, open));
  std::wstring_view value = suffix;
  const auto outer = [](wchar_t c) { return c == L'(' || c == L')' || c == L' ' || c == L'\t'; };
  while (!value.empty() && outer(value.front())) value.remove_prefix(1);
  while (!value.empty() && outer(value.back())) value.remove_suffix(1);
  const std::size_t colon = value.find(L':');
  const std::wstring hoursPart = fw::TrimLeft(value.substr(0, colon));
  std::wstring_view minutesPart;
  if (colon != std::wstring_view::npos) {
    minutesPart = value.substr(colon + 1);
    // Drops anything from a second colon on: 5:30:15 reads as 5 hours 30 minutes.
    minutesPart = minutesPart.substr(0, minutesPart.find(L':'));
  }
  // The sign is taken from the characters because the number loses it when the hours are zero:
  // "(-0:30)" must give -30/1440 of a day.
  const bool negative = !hoursPart.empty() && hoursPart.front() == L'-';
  double hours = std::fabs(static_cast<double>(fw::LeadingIntSaturated(hoursPart)));
  double minutes = std::fabs(static_cast<double>(fw::LeadingIntSaturated(minutesPart)));
  if (negative) {
    hours = -hours;
    minutes = -minutes;
  }
  span.days = hours / 24 + minutes / 1440;
  span.valid = span.days >= -DateTimeSpan::kMaxDays && span.days <= DateTimeSpan::kMaxDays;
  return 1;
}
