// OLE Automation dates: calendar fields, spans, parsing, the minutes of the year and formatting.
#include "forms/items/OleDate.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "forms/formula/LocaleDate.h"
#include "forms/formula/ValueFormat.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"

namespace {

namespace chr = std::chrono;

constexpr double kSecondsPerDay = 86400.0;
// Half a second as a fraction of a day, used to absorb rounding before a truncation.
constexpr double kHalfSecond = 5.787037037037037e-6;
constexpr double kMaxSpanDays = 3615897.0;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// In wide characters, with the terminating null that wcsftime writes included.
constexpr std::size_t kMaxFormatted = 256;
constexpr wchar_t kInvalidText[] = L"Invalid DateTime";

// Day 0 of an OLE date.
constexpr chr::sys_days kEpoch = chr::sys_days(chr::year(1899) / chr::December / 30);

// The date on a straight line of days: the time of day counted forward also before the epoch.
double Linear(double date) {
  // Before the epoch the whole part counts days backward but the fraction still counts forward in
  // the day: -1.25 is 1899-12-29 06:00. Here that is 2 * -1 + 1.25 = -0.75, which can be added to
  // and compared.
  if (date >= 0.0) return date;
  const double day = std::trunc(date);
  return 2.0 * day - date;
}

// The inverse of Linear: -0.75 has floor -1 and time 0.25, and gives -1.25 again.
double FromLinear(double linear) {
  const double day = std::floor(linear);
  const double time = linear - day;
  return day >= 0.0 ? day + time : day - time;
}

// Takes a linear day count, not an OLE value. The conversion to fields serves only as the range
// check; the value is kept even when the status becomes invalid.
OleDate Checked(double linear) {
  OleDate out;
  out.value = FromLinear(linear);
  std::tm fields{};
  if (!OleDateToFields(out.value, fields)) out.status = OleDate::Status::kInvalid;
  return out;
}

// True when the format holds one conversion of the forms' formatter and it is an integer one.
bool HoldsOneIntegerConversion(std::wstring_view format) {
  // Follows the same grammar as ParseConversion in the value formatter, limits included, so the
  // two must change together or a format accepted here would come out as literal text there.
  int integers = 0;
  int others = 0;
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (format[at] != L'%') continue;
    std::size_t end = at + 1;
    if (end < format.size() && format[end] == L'%') {
      at = end;
      continue;
    }
    while (end < format.size() && std::wcschr(L"-+ #0", format[end]) != nullptr) ++end;
    const auto bounded = [&]() {
      int value = 0;
      while (end < format.size() && format[end] >= L'0' && format[end] <= L'9') {
        value = value * 10 + (format[end++] - L'0');
        if (value > 100) return false;
      }
      return true;
    };
    // Leaves the position at the percent sign, so the scan resumes right behind it as it does in
    // the formatter.
    if (!bounded()) continue;
    if (end < format.size() && format[end] == L'.') {
      ++end;
      if (!bounded()) continue;
    }
    if (end >= format.size()) continue;
    if (std::wcschr(L"diuxX", format[end]) != nullptr) {
      ++integers;
    } else if (std::wcschr(L"feEgG", format[end]) != nullptr) {
      ++others;
    } else {
      continue;
    }
    at = end;
  }
  // "%05d" and "about %d min" qualify; "%d %d", "%f" and text without a conversion do not.
  return integers == 1 && others == 0;
}

// Seconds since 1970 of the calendar fields read as UTC.
std::int64_t FieldSeconds(std::tm fields) { return static_cast<std::int64_t>(timegm(&fields)); }

}  // namespace

bool OleDateFromFields(const std::tm& fields, double& date) {
  const int year = fields.tm_year + 1900;
  // The month is checked before it is turned into an unsigned calendar month below.
  if (year < kMinYear || year > kMaxYear || fields.tm_mon < 0 || fields.tm_mon > 11) return false;
  const chr::year_month_day day{chr::year(year),
                                chr::month(static_cast<unsigned>(fields.tm_mon + 1)),
                                chr::day(static_cast<unsigned>(fields.tm_mday))};
  // ok() knows the length of each month, so 30 February ends here.
  if (fields.tm_mday < 1 || !day.ok()) return false;
  if (fields.tm_hour < 0 || fields.tm_hour > 23 || fields.tm_min < 0 || fields.tm_min > 59 ||
      fields.tm_sec < 0 || fields.tm_sec > 59)
    return false;
  const double days = static_cast<double>((chr::sys_days(day) - kEpoch).count());
  const double time =
      (fields.tm_hour * 3600.0 + fields.tm_min * 60.0 + fields.tm_sec) / kSecondsPerDay;
  // Days and time add up on the linear scale. 1899-12-29 06:00 is -1 + 0.25 = -0.75 and is stored
  // as -1.25; without the conversion it would read as 18:00 on the 30th.
  date = FromLinear(days + time);
  return true;
}

bool OleDateToFields(double date, std::tm& fields) {
  // Has to come first: NaN would pass the comparison below and then reach the cast to an integer.
  if (!std::isfinite(date)) return false;
  const double linear = Linear(date);
  // Beyond 9999 the check of the year below answers; this keeps the seconds in range.
  if (std::fabs(linear) > 4.0e6) return false;
  // Rounds to the nearest second, since a binary fraction of a day seldom hits one exactly.
  // 23:59:59.6 thus moves to midnight of the next day, and the date follows because days are split
  // off afterwards.
  const auto seconds = static_cast<std::int64_t>(std::floor(linear * kSecondsPerDay + 0.5));
  std::int64_t days = seconds / 86400;
  std::int64_t ofDay = seconds % 86400;
  // Integer division truncates toward zero, so times before the epoch need a borrow: -64800
  // seconds give day 0 and -64800, corrected to day -1 and 21600, which is 06:00.
  if (ofDay < 0) {
    ofDay += 86400;
    --days;
  }
  const chr::sys_days when = kEpoch + chr::days(days);
  const chr::year_month_day day{when};
  const int year = static_cast<int>(day.year());
  if (year < kMinYear || year > kMaxYear) return false;
  // Reached only once the year has passed, so a failure leaves the caller's fields untouched.
  fields = std::tm{};
  fields.tm_year = year - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
  fields.tm_hour = static_cast<int>(ofDay / 3600);
  fields.tm_min = static_cast<int>(ofDay / 60 % 60);
  fields.tm_sec = static_cast<int>(ofDay % 60);
  fields.tm_wday = static_cast<int>(chr::weekday(when).c_encoding());
  fields.tm_yday = static_cast<int>((when - chr::sys_days(day.year() / chr::January / 1)).count());
  fields.tm_isdst = 0;
  return true;
}

OleDate AddSpan(const OleDate& date, const OleSpan& span) {
  // Null is tested before the span, so a null date stays null even with an invalid span.
  if (date.status == OleDate::Status::kNull) return date;
  if (date.status == OleDate::Status::kInvalid || !span.valid)
    return OleDate{date.value, OleDate::Status::kInvalid};
  // Added on the linear scale: -1.25 plus half a day is -0.75 + 0.5 = -0.25, stored as -1.75,
  // 18:00 on the same day. Adding to the raw value would land a day later.
  return Checked(Linear(date.value) + span.days);
}

OleDate SubtractSpan(const OleDate& date, const OleSpan& span) {
  return AddSpan(date, OleSpan{-span.days, span.valid});
}

bool VarDateFromStr(std::wstring_view text, double& date) {
  std::tm fields{};
  if (!ParseLocaleDateTime(text, fields)) return false;
  // A second gate: the reader accepts a year such as 0050, but this range starts at 100. A time
  // alone comes back as 1900-01-01, so noon gives 2.5.
  return OleDateFromFields(fields, date);
}

std::int64_t ElapsedMinutesOfYear(double date) {
  std::tm fields{};
  if (!OleDateToFields(date, fields)) return 0;
  std::tm start{};
  // The month stays 0, so this is midnight of January 1. The year comes from the rounded fields
  // and can lie just ahead of the raw date.
  start.tm_year = fields.tm_year;
  start.tm_mday = 1;
  double first = 0.0;
  if (!OleDateFromFields(start, first)) return 0;
  double span = Linear(date) - Linear(first);
  // Keeps a whole minute from dropping by one when its fraction falls slightly short. Midnight of
  // January 2 gives 1440. The nudge goes away from zero because the cast truncates toward it.
  span += span < 0.0 ? -kHalfSecond : kHalfSecond;
  return static_cast<std::int64_t>(span * 1440.0);
}

std::wstring ReplaceElapsedMinutes(const std::wstring& format, std::int64_t minutes) {
  // Only the first such token is replaced; one without a closing parenthesis leaves the format as
  // it is.
  const std::size_t open = format.find(L"%EM(");
  if (open == std::wstring::npos) return format;
  const std::size_t close = format.find(L')', open + 4);
  if (close == std::wstring::npos) return format;
  const std::wstring inner = format.substr(open + 4, close - open - 4);
  const std::wstring number = std::to_wstring(minutes);
  std::wstring out = format;
  // The whole token goes, parentheses included: "%EM(%05d)" with 1440 becomes "01440". Inner text
  // that does not hold exactly one integer conversion is dropped for the plain number.
  out.replace(open, close + 1 - open,
              HoldsOneIntegerConversion(inner) ? FormatValueText(inner, number) : number);
  return out;
}

std::wstring FormatTimeFields(const std::wstring& format, const std::tm& fields,
                              std::size_t capacity) {
  if (format.empty() || capacity == 0) return {};
  std::vector<wchar_t> buffer(capacity);
  // wcsftime returns 0 when the result and its null do not fit, so text that is too long comes out
  // empty, not cut.
  const std::size_t length = std::wcsftime(buffer.data(), buffer.size(), format.c_str(), &fields);
  return std::wstring(buffer.data(), length);
}

std::wstring FormatOleDate(const std::wstring& format, const OleDate& date) {
  if (date.status == OleDate::Status::kNull) return {};
  std::tm fields{};
  if (date.status == OleDate::Status::kInvalid || !OleDateToFields(date.value, fields))
    return kInvalidText;
  // The token must be replaced before wcsftime runs, which would take "%E" as a modifier of its
  // own.
  const std::wstring expanded = ReplaceElapsedMinutes(format, ElapsedMinutesOfYear(date.value));
  return FormatTimeFields(expanded, fields, kMaxFormatted);
}

bool SplitTimeZoneSuffix(std::wstring& name, OleSpan& span) {
  span = OleSpan{};
  const std::size_t open = name.find(L'(');
  if (open == std::wstring::npos) return false;
  // Copied before the next line shortens the name it comes from.
  const std::wstring suffix = fw::TrimRight(std::wstring_view(name).substr(open));
  name = fw::TrimRight(std::wstring_view(name).substr(0, open));
  if (fw::EqualsNoCase(suffix, L"(gmt)")) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    if (localtime_r(&now, &local) != nullptr && gmtime_r(&now, &utc) != nullptr) {
      // Both as fields turned back into seconds the same way, so that only the zone differs.
      span.days = static_cast<double>(FieldSeconds(utc) - FieldSeconds(local)) / kSecondsPerDay;
    }
  } else {
    std::wstring_view value = suffix;
    // Peels parentheses and blanks off both ends, so "( -5:30 )" leaves "-5:30".
    const auto stripped = [](wchar_t c) { return c == L'(' || c == L')' || std::iswspace(c); };
    while (!value.empty() && stripped(value.front())) value.remove_prefix(1);
    while (!value.empty() && stripped(value.back())) value.remove_suffix(1);
    const std::size_t colon = value.find(L':');
    const std::wstring_view hoursPart = value.substr(0, colon);
    std::wstring_view minutesPart;
    if (colon != std::wstring_view::npos) {
      minutesPart = value.substr(colon + 1);
      // A third part is ignored: "5:30:15" counts as 5:30.
      minutesPart = minutesPart.substr(0, minutesPart.find(L':'));
    }
    const double hours = std::fabs(static_cast<double>(fw::LeadingIntSaturated(hoursPart)));
    const double minutes = std::fabs(static_cast<double>(fw::LeadingIntSaturated(minutesPart)));
    // The sign is read from the text because a number cannot carry it for hour zero: "-0:30" must
    // give minus 30 minutes. It covers hours and minutes alike, so "-5:30" is -(5/24 + 30/1440),
    // about -0.229 days.
    const bool negative = fw::TrimLeft(hoursPart).starts_with(L'-');
    span.days = (negative ? -1.0 : 1.0) * (hours / 24.0 + minutes / 1440.0);
  }
  // Too large a span is only marked invalid. The result is still true, since a suffix was found
  // and cut from the name.
  if (std::fabs(span.days) > kMaxSpanDays) span.valid = false;
  return true;
}
