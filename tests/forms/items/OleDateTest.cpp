// OLE dates of the date buttons: the time-zone suffix of target names (in a zone 5 hours behind
// UTC and in others), the calendar fields on both sides of 30 December 1899, spans, the
// reading of the texts the buttons write, the minutes of the year and formatting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/ZoneScope.h"
#include "forms/items/OleDate.h"

namespace forms_items_ole_date_test {
namespace {

using test::ZoneScope;

// OLE dates count in days, so an hour is 1/24 and a minute 1/1440 of the unit.
constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = 1.0 / 1440.0;

// Builds the value through OleDateFromFields, which the field tests check as well. tm counts years
// from 1900 and months from 0, hence the shifts. A refused date is reported with its year, month
// and day, and the calling test goes on.
double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  double date = 0.0;
  EXPECT_TRUE(OleDateFromFields(fields, date)) << year << "-" << month << "-" << day;
  return date;
}

OleDate Valid(double value) { return OleDate{value, OleDate::Status::kValid}; }

TEST(OleDateSuffix, NamesLoseTheirSuffixAndGiveItsSpan) {
  const ZoneScope zone("EST5");
  struct Case {
    const wchar_t* name;
    // The name after the call. A name without a suffix keeps its trailing spaces; one that is
    // split loses the spaces before the bracket too.
    const wchar_t* rest;
    bool split;
    double days;
    // The span's own state, apart from the split: "(soon)" is cut off and gives a valid span of 0,
    // while "(99999999:00)" is cut off and gives an invalid one.
    bool valid;
  } const cases[] = {
      {L"Incident (gmt)", L"Incident", true, 5 * kHour, true},
      {L"Incident   (GMT)  ", L"Incident", true, 5 * kHour, true},
      {L"Start (-05:30)", L"Start", true, -(5 * kHour + 30 * kMinute), true},
      {L"Start (+5:30)", L"Start", true, 5 * kHour + 30 * kMinute, true},
      {L"Start ( -2:15 )", L"Start", true, -(2 * kHour + 15 * kMinute), true},
      // The sign of the hours rules both parts.
      {L"Start (-1:-30)", L"Start", true, -(1 * kHour + 30 * kMinute), true},
      {L"Start (1:-30)", L"Start", true, 1 * kHour + 30 * kMinute, true},
      {L"Start (3)", L"Start", true, 3 * kHour, true},
      {L"Start (soon)", L"Start", true, 0.0, true},
      // The first "(" cuts the name; what follows the minutes is not read.
      {L"Arrival (1:30) (2:00)", L"Arrival", true, 1 * kHour + 30 * kMinute, true},
      {L"Far (99999999:00)", L"Far", true, 99999999 * kHour, false},
      {L"Start  ", L"Start  ", false, 0.0, true},
  };
  for (const Case& c : cases) {
    std::wstring name = c.name;
    // Starts with values no row expects together, so a row passes only if the call writes both
    // members, even for a name without a suffix.
    OleSpan span{42.0, false};
    EXPECT_EQ(SplitTimeZoneSuffix(name, span), c.split) << c.name;
    EXPECT_EQ(name, c.rest) << c.name;
    EXPECT_NEAR(span.days, c.days, 1e-9) << c.name;
    EXPECT_EQ(span.valid, c.valid) << c.name;
  }
}

// POSIX zone strings count hours west of Greenwich as positive: "EST5" gives +5 hours, "JST-9"
// gives -9 hours, which is -0.375 days. None of the zones has a daylight-saving rule, so the
// result does not depend on the day the test runs.
TEST(OleDateSuffix, GmtIsUtcMinusTheLocalZone) {
  const struct {
    const char* zone;
    double days;
  } cases[] = {
      {"EST5", 5 * kHour}, {"UTC0", 0.0}, {"JST-9", -9 * kHour}, {"IST-5:30", -5.5 * kHour}};
  for (const auto& c : cases) {
    const ZoneScope zone(c.zone);
    std::wstring name = L"Arrival (gmt)";
    OleSpan span;
    ASSERT_TRUE(SplitTimeZoneSuffix(name, span));
    EXPECT_NEAR(span.days, c.days, 1e-9) << c.zone;
  }
}

// Below zero the whole part counts days back but the fraction still counts the time forward. So
// -1.25 is 29 December at 06:00, not 28 December at 18:00, and -2.75 is 28 December at 18:00.
TEST(OleDateFields, DaysCountFromTheEpochWithTheTimeForwardOnBothSides) {
  struct Case {
    const char* what;
    double value;
    const wchar_t* text;  // "%Y-%m-%d %H:%M:%S %a %j", null: no fields
  } const cases[] = {
      {"the epoch", 0.0, L"1899-12-30 00:00:00 Sat 364"},
      {"a day and a quarter later", 1.25, L"1899-12-31 06:00:00 Sun 365"},
      {"the day before, a quarter in", -1.25, L"1899-12-29 06:00:00 Fri 363"},
      {"two days before, three quarters in", -2.75, L"1899-12-28 18:00:00 Thu 362"},
      {"1 March 2021", 44256.4375, L"2021-03-01 10:30:00 Mon 060"},
      {"half a second rounds up", 44256.0 + 0.5 / 86400.0, L"2021-03-01 00:00:01 Mon 060"},
      {"the first day that has fields", -657434.0, L"100-01-01 00:00:00 Fri 001"},
      {"the last day that has fields", 2958465.0, L"9999-12-31 00:00:00 Fri 365"},
      {"before year 100", -657435.0, nullptr},
      {"after year 9999", 2958466.0, nullptr},
      {"no number", std::nan(""), nullptr},
  };
  for (const Case& c : cases) {
    std::tm fields{};
    // True means that the value could be broken down into fields; the rows with a null text expect
    // false.
    const bool broken = OleDateToFields(c.value, fields);
    ASSERT_EQ(broken, c.text != nullptr) << c.what;
    if (!broken) continue;
    // %a and %j make the comparison cover the weekday and the day of the year, which
    // OleDateToFields has to fill in as well. The 64 leaves ample room for the longest text here,
    // 27 characters.
    EXPECT_EQ(FormatTimeFields(L"%Y-%m-%d %H:%M:%S %a %j", fields, 64), c.text) << c.what;
    // And back.
    double again = 0.0;
    ASSERT_TRUE(OleDateFromFields(fields, again)) << c.what;
    // One second of tolerance, because fields hold whole seconds: the half-second row comes back
    // as 00:00:01, half a second from where it started.
    EXPECT_NEAR(again, c.value, 1.0 / 86400.0) << c.what;
  }
}

TEST(OleDateFields, FieldsOutOfRangeGiveNoDate) {
  std::tm fields{};
  fields.tm_year = 121;
  fields.tm_mon = 1;
  fields.tm_mday = 29;
  double date = 0.0;
  EXPECT_FALSE(OleDateFromFields(fields, date)) << "29 February 2021";
  // 28 February exists, so the hour is now the only field that can be refused.
  fields.tm_mday = 28;
  fields.tm_hour = 24;
  EXPECT_FALSE(OleDateFromFields(fields, date)) << "hour 24";
  // The hour is put right again before the year is spoilt; 1900 - 1801 is 99, one year below the
  // first that has a date.
  fields.tm_hour = 0;
  fields.tm_year = -1801;
  EXPECT_FALSE(OleDateFromFields(fields, date)) << "year 99";
}

// A span moves along the time line, not along the raw number. From -1.25 (29 December, 06:00) half
// a day on is 18:00 the same day, which is -1.75; plain addition would give -0.75, which is 18:00
// on 30 December.
TEST(OleDateSpan, SpansMoveTheClockAcrossTheEpochAndKeepTheStatus) {
  struct Case {
    const char* what;
    OleDate date;
    OleSpan span;
    OleDate::Status status;
    // Null where the result is not valid; only its status is compared then.
    const wchar_t* text;
  } const cases[] = {
      {"back five hours",
       Valid(Date(2021, 2, 3, 14, 5)),
       {-5 * kHour, true},
       OleDate::Status::kValid,
       L"2021-02-03 09:05:00"},
      {"over midnight",
       Valid(Date(2021, 3, 1, 22, 0)),
       {5 * kHour + 30 * kMinute, true},
       OleDate::Status::kValid,
       L"2021-03-02 03:30:00"},
      {"over the epoch forward",
       Valid(-1.25),
       {1.0, true},
       OleDate::Status::kValid,
       L"1899-12-30 06:00:00"},
      {"before the epoch",
       Valid(-1.25),
       {0.5, true},
       OleDate::Status::kValid,
       L"1899-12-29 18:00:00"},
      {"over the epoch back",
       Valid(0.25),
       {-0.5, true},
       OleDate::Status::kValid,
       L"1899-12-29 18:00:00"},
      {"an invalid span",
       Valid(Date(2021, 3, 1)),
       {0.0, false},
       OleDate::Status::kInvalid,
       nullptr},
      {"past year 9999",
       Valid(Date(9999, 12, 31)),
       {1.0, true},
       OleDate::Status::kInvalid,
       nullptr},
      {"null stays null",
       OleDate{0.0, OleDate::Status::kNull},
       {1.0, true},
       OleDate::Status::kNull,
       nullptr},
  };
  for (const Case& c : cases) {
    const OleDate moved = AddSpan(c.date, c.span);
    EXPECT_EQ(moved.status, c.status) << c.what;
    if (c.text != nullptr) {
      EXPECT_EQ(FormatOleDate(L"%Y-%m-%d %H:%M:%S", moved), c.text) << c.what;
    }
  }
  // An hour has no exact binary value, so the round trip is compared as text to the second and not
  // as a double.
  const OleDate back =
      SubtractSpan(AddSpan(Valid(Date(2021, 2, 3, 14, 5)), {kHour, true}), {kHour, true});
  EXPECT_EQ(FormatOleDate(L"%H:%M:%S", back), L"14:05:00");
}

// A date with slashes is read month first: "02/03/2021" is 3 February. Month names match in either
// case, missing seconds or a missing time count as zero, and a day the month does not have makes
// the whole text fail.
TEST(OleDateParse, TheButtonsTextsAndUsersFormsAreRead) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expected;  // null: not a date
  } const cases[] = {
      {L"03-Feb-2021 14:05:00", L"2021-02-03 14:05:00"},
      {L"  03-feb-2021 14:05  ", L"2021-02-03 14:05:00"},
      {L"02/03/2021", L"2021-02-03 00:00:00"},
      {L"2021-02-03T14:05:09", L"2021-02-03 14:05:09"},
      {L"31-Feb-2021 10:00:00", nullptr},
      {L"no date", nullptr},
      {L"", nullptr},
  };
  for (const Case& c : cases) {
    double date = 0.0;
    const bool parsed = VarDateFromStr(c.text, date);
    ASSERT_EQ(parsed, c.expected != nullptr) << c.text;
    if (parsed) {
      EXPECT_EQ(FormatOleDate(L"%Y-%m-%d %H:%M:%S", Valid(date)), c.expected) << c.text;
    }
  }
}

// %EM(...) writes the whole minutes since 1 January 00:00 with the number format in its brackets.
// 1 March 2020 follows 31 + 29 days, so 60 * 1440 = 86400. 01:02:59 gives 62, as the seconds are
// dropped, but 59.6 seconds round to a full minute first and give 1.
TEST(OleDateFormat, FormatsWithMinutesOfTheYearAndTheStatus) {
  struct Case {
    const char* what;
    const wchar_t* format;
    OleDate date;
    const wchar_t* expected;
  } const cases[] = {
      {"minutes at 2 January 00:00", L"%EM(%d)", Valid(Date(2021, 1, 2)), L"1440"},
      {"minutes at the year's start", L"%EM(%d)", Valid(Date(2021, 1, 1)), L"0"},
      {"minutes padded, with text round", L"%Y: %EM(%06d) min", Valid(Date(2021, 1, 1, 1, 2, 59)),
       L"2021: 000062 min"},
      {"minutes in a leap year's March", L"%EM(%d)", Valid(Date(2020, 3, 1)), L"86400"},
      {"half a second short of a minute counts it", L"%EM(%d)",
       Valid(Date(2021, 1, 1) + (59.6 / 86400.0)), L"1"},
      {"a float format writes the plain number", L"%EM(%.1f)", Valid(Date(2021, 1, 1, 0, 3)), L"3"},
      {"the dialog's full form", L"%d-%b-%Y %H:%M:%S", Valid(Date(2021, 2, 3, 14, 5)),
       L"03-Feb-2021 14:05:00"},
      {"the month's name", L"%b", Valid(Date(2021, 3, 1)), L"Mar"},
      {"null is empty", L"%d-%b-%Y", OleDate{0.0, OleDate::Status::kNull}, L""},
      {"invalid", L"%d-%b-%Y", OleDate{Date(2021, 3, 1), OleDate::Status::kInvalid},
       L"Invalid DateTime"},
      {"without fields", L"%d-%b-%Y", Valid(3.0e6), L"Invalid DateTime"},
  };
  // The status goes before the value: the row with the invalid status holds a date that could be
  // formatted, and still gives the error text.
  for (const Case& c : cases) EXPECT_EQ(FormatOleDate(c.format, c.date), c.expected) << c.what;
}

TEST(OleDateFormat, TextsThatDoNotFitAreEmpty) {
  std::tm fields{};
  ASSERT_TRUE(OleDateToFields(Date(2021, 3, 1, 10, 30), fields));
  // The limit includes the terminating null: "10:30" has five characters and needs 6. With 5 the
  // text is empty, not cut short.
  EXPECT_EQ(FormatTimeFields(L"%H:%M", fields, 6), L"10:30");
  EXPECT_EQ(FormatTimeFields(L"%H:%M", fields, 5), L"");
  // FormatOleDate has a limit of its own: 255 characters come through whole, 300 give an empty
  // text.
  EXPECT_EQ(FormatOleDate(std::wstring(300, L'x'), Valid(Date(2021, 3, 1))), L"");
  EXPECT_EQ(FormatOleDate(std::wstring(255, L'x'), Valid(Date(2021, 3, 1))),
            std::wstring(255, L'x'));
}

}  // namespace
}  // namespace forms_items_ole_date_test
