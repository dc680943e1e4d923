// The reader of the dates and times users type in their own way.
#include "forms/formula/LocaleDate.h"

#include <langinfo.h>

#include <cwctype>
#include <string>

#include "fw/core/Text.h"

namespace {

// A reading position over the text.
class Cursor {
 public:
  explicit Cursor(std::wstring_view text) : text_(text) {}

  [[nodiscard]] bool AtEnd() const { return at_ == text_.size(); }
  // At the end this gives a NUL, which matches neither a digit range nor a separator, so callers
  // can test the next character without a bounds check of their own.
  [[nodiscard]] wchar_t Peek() const { return AtEnd() ? L'\0' : text_[at_]; }

  // Moves on only when the character matches. A failed try costs nothing, which is how optional
  // parts such as the seconds are probed.
  bool Take(wchar_t c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }

  // Between min and max decimal digits.
  bool Digits(int min, int max, int& value) {
    // On failure the digits read so far stay consumed, so a caller has to give up on its form
    // instead of trying another on the same cursor. Reading stops at max: "123" with max 2 gives
    // 12, and the left-over "3" then fails the separator that follows.
    value = 0;
    int count = 0;
    while (count < max && Peek() >= L'0' && Peek() <= L'9') {
      value = value * 10 + (Peek() - L'0');
      ++at_;
      ++count;
    }
    return count >= min;
  }

  // "AM" or "PM" in any case; 1 for AM, 2 for PM, 0 when neither.
  int Meridiem() {
    // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (text_.size() - at_ < 2) return 0;
    const wchar_t first = static_cast<wchar_t>(std::towupper(text_[at_]));
    const wchar_t second = static_cast<wchar_t>(std::towupper(text_[at_ + 1]));
    if (second != L'M' || (first != L'A' && first != L'P')) return 0;
    at_ += 2;
    return first == L'A' ? 1 : 2;
  }

 private:
  std::wstring_view text_;
  std::size_t at_ = 0;
};

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table directly, so it must already be 1 to 12; FieldsValid checks that
  // before it calls here.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The shared last check of every form. The digit readers bound only the number of digits, so
// "2023-02-29" or "25:00" gets this far and is refused here.
bool FieldsValid(const std::tm& tm) {
  const int year = tm.tm_year + 1900;
  const int month = tm.tm_mon + 1;
  if (month < 1 || month > 12) return false;
  if (tm.tm_mday < 1 || tm.tm_mday > DaysInMonth(year, month)) return false;
  return tm.tm_hour >= 0 && tm.tm_hour <= 23 && tm.tm_min >= 0 && tm.tm_min <= 59 &&
         tm.tm_sec >= 0 && tm.tm_sec <= 59;
}

// Clears the whole structure, so a date without a time means midnight. It must run before any time
// is stored, or it would wipe it.
void SetDate(std::tm& out, int year, int month, int day) {
  out = std::tm{};
  out.tm_year = year - 1900;
  out.tm_mon = month - 1;
  out.tm_mday = day;
  out.tm_isdst = -1;
}

// "HH:MM" with optional ":SS".
bool ReadTime(Cursor& cursor, std::tm& out) {
  // The hour may have one digit, the minute needs two. Ranges are left to FieldsValid, and out is
  // touched only on success.
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!cursor.Digits(1, 2, hour) || !cursor.Take(L':') || !cursor.Digits(2, 2, minute)) {
    return false;
  }
  // A second colon commits to seconds: "10:30" passes, "10:30:" fails.
  if (cursor.Take(L':') && !cursor.Digits(2, 2, second)) return false;
  out.tm_hour = hour;
  out.tm_min = minute;
  out.tm_sec = second;
  return true;
}

bool ParseIso(std::wstring_view text, std::tm& out) {
  Cursor cursor(text);
  int year = 0;
  int month = 0;
  int day = 0;
  if (!cursor.Digits(4, 4, year) || !cursor.Take(L'-') || !cursor.Digits(2, 2, month) ||
      !cursor.Take(L'-') || !cursor.Digits(2, 2, day)) {
    return false;
  }
  SetDate(out, year, month, day);
  if (!cursor.AtEnd()) {
    // A separator promises a time, so a date followed by a bare "T" is refused. The hour needs two
    // digits here, unlike in ReadTime.
    if (!cursor.Take(L'T') && !cursor.Take(L' ')) return false;
    if (cursor.Peek() < L'0' || cursor.Peek() > L'9') return false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!cursor.Digits(2, 2, hour) || !cursor.Take(L':') || !cursor.Digits(2, 2, minute)) {
      return false;
    }
    if (cursor.Take(L':') && !cursor.Digits(2, 2, second)) return false;
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
  }
  // Left-over text, such as a zone letter after the time, refuses the form.
  return cursor.AtEnd() && FieldsValid(out);
}

bool ParseMonthDayYear(std::wstring_view text, std::tm& out) {
  Cursor cursor(text);
  int month = 0;
  int day = 0;
  int year = 0;
  if (!cursor.Digits(1, 2, month) || !cursor.Take(L'/') || !cursor.Digits(1, 2, day) ||
      !cursor.Take(L'/') || !cursor.Digits(4, 4, year)) {
    return false;
  }
  SetDate(out, year, month, day);
  if (!cursor.AtEnd()) {
    if (!cursor.Take(L' ') || !ReadTime(cursor, out)) return false;
    if (!cursor.AtEnd()) {
      // The result is ignored because the blank before the meridiem is optional.
      cursor.Take(L' ');
      const int meridiem = cursor.Meridiem();
      // With a meridiem the clock has twelve hours, so "0:30 AM" and "13:00 PM" fail. Then 12:15
      // AM becomes 0:15, 12:15 PM stays, and 1:15 PM becomes 13:15.
      if (meridiem == 0 || out.tm_hour < 1 || out.tm_hour > 12) return false;
      if (meridiem == 1 && out.tm_hour == 12) out.tm_hour = 0;
      if (meridiem == 2 && out.tm_hour != 12) out.tm_hour += 12;
    }
  }
  return cursor.AtEnd() && FieldsValid(out);
}

// "Jan" to "Dec" in any case; 0 when neither.
int MonthAbbreviation(Cursor& cursor) {
  static constexpr const wchar_t* kMonths[] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                               L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};
  std::wstring word;
  for (int i = 0; i < 3; ++i) {
    // Stops at the end of the text too, since the NUL from Peek is not a letter.
    if (!std::iswalpha(cursor.Peek())) return 0;
    word += static_cast<wchar_t>(std::towupper(cursor.Peek()));
    cursor.Take(cursor.Peek());
  }
  for (int month = 1; month <= 12; ++month) {
    if (word == kMonths[month - 1]) return month;
  }
  return 0;
}

// "2023-Jun-15" or "15-Jun-2023", each with an optional time.
bool ParseMonthName(std::wstring_view text, std::tm& out) {
  Cursor cursor(text);
  int first = 0;
  int last = 0;
  // The fifth character tells the two orders apart: it is "-" in "2023-Jun-15" but a letter in
  // "15-Jun-2023" and "5-Jun-2023".
  const bool yearFirst = text.size() > 4 && text[4] == L'-';
  if (!cursor.Digits(yearFirst ? 4 : 1, yearFirst ? 4 : 2, first) || !cursor.Take(L'-')) {
    return false;
  }
  const int month = MonthAbbreviation(cursor);
  if (month == 0 || !cursor.Take(L'-') ||
      !cursor.Digits(yearFirst ? 1 : 4, yearFirst ? 2 : 4, last)) {
    return false;
  }
  SetDate(out, yearFirst ? first : last, month, yearFirst ? last : first);
  if (!cursor.AtEnd() && (!cursor.Take(L' ') || !ReadTime(cursor, out))) return false;
  return cursor.AtEnd() && FieldsValid(out);
}

bool ParseWithLocaleFormat(const std::string& text, nl_item item, std::tm& out) {
  const char* format = nl_langinfo(item);
  if (format == nullptr || *format == '\0') return false;
  std::tm fields{};
  // strptime sets only the fields its format names. Day 1 here, with year and month zero, makes a
  // time alone a valid 1900-01-01 instead of day 0.
  fields.tm_mday = 1;
  const char* end = strptime(text.c_str(), format, &fields);
  if (end == nullptr) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // strptime stops where its format ends, so text after that means the format did not describe the
  // whole input.
  if (*end != '\0') return false;
  fields.tm_isdst = -1;
  if (!FieldsValid(fields)) return false;
  out = fields;
  return true;
}

}  // namespace

bool ParseLocaleDateTime(std::wstring_view text, std::tm& out) {
  const std::wstring trimmed = fw::Trim(text);
  if (trimmed.empty()) return false;
  // The fixed forms come before the locale's, so "01/02/2026" is January 2 even where the locale
  // puts the day first. A failed form may leave fields in out; each later one overwrites them when
  // it succeeds.
  if (ParseIso(trimmed, out) || ParseMonthDayYear(trimmed, out) || ParseMonthName(trimmed, out)) {
    return true;
  }
  const std::string narrow = fw::WideToUtf8(trimmed);
  // strptime reads up to the first NUL, so an embedded one would let the text behind it go
  // unnoticed.
  if (narrow.find('\0') != std::string::npos) return false;
  return ParseWithLocaleFormat(narrow, D_T_FMT, out) || ParseWithLocaleFormat(narrow, D_FMT, out) ||
         ParseWithLocaleFormat(narrow, T_FMT, out);
}
