// Tests of the date reader: the ISO forms, month/day/year with times and AM/PM, the forms with
// the month's abbreviation, the locale's own forms, and the texts it refuses.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "forms/formula/LocaleDate.h"
#include "fw/core/Text.h"

namespace forms_formula_locale_date_test {
namespace {

struct DateCase {
  const wchar_t* text;
  bool accepted;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

const DateCase kDateCases[] = {
    {L"2026-12-19", true, 2026, 12, 19, 0, 0, 0},
    {L"2026-12-19T10:30:00", true, 2026, 12, 19, 10, 30, 0},
    {L"2026-12-19 10:30", true, 2026, 12, 19, 10, 30, 0},
    {L"  2024-02-29  ", true, 2024, 2, 29, 0, 0, 0},
    {L"12/19/2026 10:30:00", true, 2026, 12, 19, 10, 30, 0},
    {L"12/19/2026", true, 2026, 12, 19, 0, 0, 0},
    {L"1/2/2026 9:05", true, 2026, 1, 2, 9, 5, 0},
    {L"12/19/2026 10:30:15 PM", true, 2026, 12, 19, 22, 30, 15},
    {L"12/19/2026 12:00 am", true, 2026, 12, 19, 0, 0, 0},
    {L"12/19/2026 12:00PM", true, 2026, 12, 19, 12, 0, 0},
    // With the month's abbreviation, year first or last.
    {L"2023-Jun-15 14:30:00", true, 2023, 6, 15, 14, 30, 0},
    {L"2023-jun-15", true, 2023, 6, 15, 0, 0, 0},
    {L"15-Jun-2023 14:30", true, 2023, 6, 15, 14, 30, 0},
    {L"1-DEC-2026", true, 2026, 12, 1, 0, 0, 0},
    // The locale's forms (the C locale's here): date and time, date, time.
    {L"Sat Dec 19 10:30:00 2026", true, 2026, 12, 19, 10, 30, 0},
    {L"12/19/26", true, 2026, 12, 19, 0, 0, 0},
    {L"10:30:00", true, 1900, 1, 1, 10, 30, 0},
    // Refused.
    {L"", false},
    {L"hello", false},
    {L"2026-13-01", false},
    {L"2026-02-30", false},
    {L"2023-02-29", false},
    {L"2026-12-19T25:00", false},
    {L"2026-12-19T10:60", false},
    {L"2026-12-19Z", false},
    {L"2026-12-19T10:30:00Z", false},
    {L"2026/12/19", false},
    {L"12/19/2026 13:00 PM", false},
    {L"12/19/2026 10:30 XM", false},
    {L"12/19/2026 10:30 trailing", false},
    {L"19.12.2026", false},
    {L"2023-Jux-15", false},
    {L"2023-Feb-30", false},
    {L"2023-June-15", false},
    {L"15-Jun-23", false},
    {L"15-Jun-2023 14", false},
};

TEST(LocaleDateTest, ReadsTheAcceptedFormsOnly) {
  for (const DateCase& test : kDateCases) {
    SCOPED_TRACE(fw::WideToUtf8(test.text));
    std::tm out{};
    ASSERT_EQ(ParseLocaleDateTime(test.text, out), test.accepted);
    if (!test.accepted) continue;
    EXPECT_EQ(out.tm_year + 1900, test.year);
    EXPECT_EQ(out.tm_mon + 1, test.month);
    EXPECT_EQ(out.tm_mday, test.day);
    EXPECT_EQ(out.tm_hour, test.hour);
    EXPECT_EQ(out.tm_min, test.minute);
    EXPECT_EQ(out.tm_sec, test.second);
    EXPECT_EQ(out.tm_isdst, -1);
  }
}

}  // namespace
}  // namespace forms_formula_locale_date_test
