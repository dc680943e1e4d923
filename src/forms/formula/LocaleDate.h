// The one reader of dates and times that users type in their own way. Accepted, with blanks
// around the text ignored:
//   ISO 8601: "2026-12-19", "2026-12-19T10:30:00", "2026-12-19 10:30" (seconds optional);
//   month/day/year: "12/19/2026", "12/19/2026 10:30", "12/19/2026 10:30:00", each time with an
//   optional "AM" or "PM" (any case, a blank before it optional; the hour then 1 to 12);
//   with the English month abbreviation (any case): "2026-Dec-19" and "19-Dec-2026", each with
//   an optional time "10:30" or "10:30:00";
//   the locale's forms: strptime with nl_langinfo(D_T_FMT), then D_FMT, then T_FMT, each
//   consuming the whole text (a time alone gives the date 1900-01-01).
// Nothing else. Fields are checked: month 1-12, the day within its month, hour 0-23, minute
// and second 0-59.
#pragma once

#include <ctime>
#include <string_view>

// True with the fields in out (tm_year from 1900, tm_mon from 0, tm_isdst -1); false leaves out
// unspecified.
bool ParseLocaleDateTime(std::wstring_view text, std::tm& out);
