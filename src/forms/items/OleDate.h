// Dates as the date buttons' dialog keeps them: OLE Automation dates, days since 30 December
// 1899 as a double whose fraction is the time of day (taken positive also before that day, so
// -1.25 is 29 December 1899 06:00), with a status; spans are days. Also the reading of date
// texts, the "%EM(fmt)" minutes of the year, the wcsftime formatting of the buttons' Formats and
// the time-zone suffix of target names.
//
// Years 100 to 9999 can be broken into calendar fields; dates outside them format as
// "Invalid DateTime".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

struct OleDate {
  enum class Status { kValid, kInvalid, kNull };
  double value = 0.0;
  Status status = Status::kValid;
};

struct OleSpan {
  double days = 0.0;
  bool valid = true;
};

// The date of the calendar fields (tm_year from 1900, tm_mon from 0, tm_mday, tm_hour, tm_min,
// tm_sec); false for fields out of range or a year outside 100-9999.
[[nodiscard]] bool OleDateFromFields(const std::tm& fields, double& date);
// The calendar fields of the date rounded to the nearest second, with tm_wday and tm_yday and
// tm_isdst 0; false outside years 100-9999 (and for values that are no number).
[[nodiscard]] bool OleDateToFields(double date, std::tm& fields);
// The date moved by the span. A null date stays null; an invalid date or span, or a result that
// cannot be broken into fields, is invalid.
[[nodiscard]] OleDate AddSpan(const OleDate& date, const OleSpan& span);
[[nodiscard]] OleDate SubtractSpan(const OleDate& date, const OleSpan& span);

// The date of a text the way users and the buttons write them (ParseLocaleDateTime's forms,
// among them "%d-%b-%Y %H:%M:%S" and "%m/%d/%Y"); false when it is none.
[[nodiscard]] bool VarDateFromStr(std::wstring_view text, double& date);

// Whole minutes from 1 January 00:00 of the date's year to the date, half a second added away
// from zero before truncating; 0 for a date without fields.
[[nodiscard]] std::int64_t ElapsedMinutesOfYear(double date);
// The format with its first "%EM(inner)" (up to the first ")" after it) replaced by the minutes
// written with inner when inner holds one integer conversion (as "%d", "%08d", "%x"), else as a
// plain number; unchanged without the token.
[[nodiscard]] std::wstring ReplaceElapsedMinutes(const std::wstring& format, std::int64_t minutes);

// wcsftime of the fields into a buffer of capacity characters (the terminator included);
// empty when the text does not fit or the format is empty.
[[nodiscard]] std::wstring FormatTimeFields(const std::wstring& format, const std::tm& fields,
                                            std::size_t capacity);
// The date in the format: a null date empty, an invalid one (or one without fields) "Invalid
// DateTime"; else "%EM(...)" expanded and the rest through wcsftime into at most 255
// characters.
[[nodiscard]] std::wstring FormatOleDate(const std::wstring& format, const OleDate& date);

// Splits a target name from its time-zone suffix. span starts as 0 days (valid). Without "("
// the name stays and the answer is false. Else the name is cut before the first "(" and
// trimmed on the right, and the suffix (from "(" on, trimmed on the right) gives the span:
// "(gmt)" in any case is UTC minus local time now; any other is "(h:mm)" read as integers, all
// negative when the hours start with "-", else all positive. A span beyond 3615897 days either
// way is invalid. The answer is then true.
bool SplitTimeZoneSuffix(std::wstring& name, OleSpan& span);
