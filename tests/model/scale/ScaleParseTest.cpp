// Tests of typed lengths and font sizes read with the drawing scale: unit words as whole words,
// feet and inches, two-part lengths, zero texts, clamping, nudges and the length settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_scale_scale_parse_test {
namespace {

// Checks how typed text becomes model units, and which texts and unit kind are handed back with
// them. ParseLength takes a nudge, the text and a default unit, finds unit words from a list the
// settings supply, converts to the scale's real unit and formats the result again. ParsePointSize
// does the same for font sizes but returns texts alone. The last tests reach the parser through
// the profile and through the short calls for user text. Outputs are preset to odd values where a
// failure must be seen to overwrite them.
constexpr std::int32_t kNoUnit = 0;
constexpr std::int32_t kFoot = kScale::kRealFoot;
constexpr std::int32_t kMetre = kScale::kRealMetre;
constexpr std::int32_t kInch = kScale::kRealInch;
constexpr std::int32_t kCm = kScale::kRealCentimetre;
constexpr std::int32_t kPoint = kScale::kRealPoint;

// 1 inch of paper is 10 feet, 100 model units per foot.
const kScale kFootScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
const kScale kMetreScale(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 100);
// Not one-to-one: points are an ordinary unit.
const kScale kInchScale(kScale::kPaperInch, kScale::kRealInch, 2.0, 16);
// One-to-one: points are font sizes.
const kScale kPaperScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);

class ScaleParseTest : public ::testing::Test {
 protected:
  void TearDown() override { fw::Profile::SetPath(L""); }
  void UseProfile(const std::string& content) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
  }
  // Must hand out a reference to one list that lives in settings_, since a caller below takes
  // begin() and end() from two separate calls.
  const kScale::UnitWords& Words() const { return settings_.UnitNames(); }

  test::TempTree tree_;
  CKVSettings settings_;
};

struct ParseCase {
  const wchar_t* text;
  std::int32_t defaultUnit;
  // When set, a negative length becomes 0 and still counts as success: "-3 ft" gives 0 with it and
  // -300 without.
  bool clamp;
  bool ok;
  // Filled in on failure too: "1e400 ft" is refused because the number overflows, yet foot is
  // reported. Where no unit word is found, the default unit comes back.
  std::int32_t unit;  // the kind reported back
  std::int32_t lu;    // on the foot scale, 100 per foot
};

TEST_F(ScaleParseTest, UnitWordsNumbersAndFailures) {
  // Results are rounded to whole units: 10 cm is 0.328 ft, so 32.8 becomes 33, and 5 inches are
  // 41.67, so 42. A bare second number counts as inches after feet ("5 6" is 550) but adds nothing
  // after inches. One unknown word spoils the whole text, even with a good length behind it, as in
  // "5 mm 3 ft".
  const ParseCase cases[] = {
      {L"10 FEET", kNoUnit, true, true, kFoot, 1000},
      {L"10 ft", kNoUnit, true, true, kFoot, 1000},
      {L"10 foot", kNoUnit, true, true, kFoot, 1000},
      {L"10'", kNoUnit, true, true, kFoot, 1000},
      {L"10FT", kNoUnit, true, true, kFoot, 1000},
      {L"  12.5 ft  ", kNoUnit, true, true, kFoot, 1250},
      {L"12 PTS", kNoUnit, true, true, kPoint, 1},
      {L"10 CM", kNoUnit, true, true, kCm, 33},
      {L"5 inches", kNoUnit, true, true, kInch, 42},
      {L"3 meters", kNoUnit, true, true, kMetre, 984},
      {L"1.5e1 in", kNoUnit, true, true, kInch, 125},
      {L"5'6\"", kNoUnit, true, true, kFoot, 550},
      {L"5 ft 6 in", kNoUnit, true, true, kFoot, 550},
      {L"3 m 20 cm", kNoUnit, true, true, kMetre, 1050},
      {L"5 6", kFoot, true, true, kFoot, 550},
      {L"5 6", kInch, true, true, kInch, 42},
      {L"7", kFoot, true, true, kFoot, 700},
      {L"0", kFoot, true, true, kFoot, 0},
      {L"0.00 in", kNoUnit, true, true, kInch, 0},
      {L"-3 ft", kNoUnit, true, true, kFoot, 0},
      {L"-3 ft", kNoUnit, false, true, kFoot, -300},
      // Not lengths.
      {L"ft", kFoot, true, false, kFoot, 0},
      {L"abc", kFoot, true, false, kFoot, 0},
      {L"", kFoot, true, false, kFoot, 0},
      {L"0.5", kNoUnit, true, false, kNoUnit, 0},
      {L"FT 10", kNoUnit, true, false, kFoot, 0},
      {L"1e400 ft", kNoUnit, true, false, kFoot, 0},
      // Unknown unit words are errors, never a unit hidden inside them.
      {L"10 MINUTES", kNoUnit, true, false, kNoUnit, 0},
      {L"10 MINUTES", kFoot, true, false, kFoot, 0},
      {L"5 mm", kNoUnit, true, false, kNoUnit, 0},
      {L"5 mm", kFoot, true, false, kFoot, 0},
      {L"5 mm 3 ft", kNoUnit, true, false, kFoot, 0},
      {L"0 abc", kFoot, true, false, kFoot, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "'" << std::wstring(c.text) << "' default " << c.defaultUnit);
    // Starting values that no row expects, so an output the parser failed to write shows up as a
    // mismatch.
    std::wstring withUnit = L"old";
    std::wstring withoutUnit = L"old";
    std::int32_t lu = 99;
    std::int32_t unit = -1;
    EXPECT_EQ(kFootScale.ParseLength(0, c.text, c.defaultUnit, withUnit, withoutUnit, lu, c.clamp,
                                     &unit, Words(), false, 0),
              c.ok);
    EXPECT_EQ(lu, c.lu);
    EXPECT_EQ(unit, c.unit);
    // A refused text must clear both strings as well as the length, so a caller cannot go on
    // showing the old ones.
    if (!c.ok) {
      EXPECT_EQ(withUnit, L"");
      EXPECT_EQ(withoutUnit, L"");
    }
  }
}

TEST_F(ScaleParseTest, UnitOfTextMatchesWholeWords) {
  struct Case {
    const wchar_t* text;
    std::int32_t unit;
  };
  // A digit may touch a unit word but a letter may not: "10ft" is feet, "xft" and "ftx" are
  // nothing. With two units the first in the text decides, so "5 in 6 ft" is inches.
  const Case cases[] = {
      {L"10 m", kMetre},        {L"10 mm", kNoUnit},    {L"10 cm", kCm},
      {L"10 minutes", kNoUnit}, {L"5 inches", kInch},   {L"5'", kFoot},
      {L"5\"", kInch},          {L"2 meters", kMetre},  {L"2 centimeters", kCm},
      {L"12 pts", kPoint},      {L"12 points", kPoint}, {L"ftx", kNoUnit},
      {L"xft", kNoUnit},        {L"10ft", kFoot},       {L"5 ft 6 in", kFoot},
      {L"5 in 6 ft", kInch},    {L"5 ins", kNoUnit},    {L"5 ms", kNoUnit},
      {L"", kNoUnit},
  };
  const std::vector<std::wstring> pointWords = settings_.PointNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text));
    EXPECT_EQ(kScale::Qry_UnitOfText(c.text, Words(), pointWords), c.unit);
  }
  // Point words count only when no unit word is found.
  const kScale::UnitWords noPoints(Words().begin(), Words().end() - 3);
  // The cut takes the last three entries off the unit words, so this relies on the point words
  // standing at the end of that list. With them gone, "pt" can be found through the second list
  // alone.
  EXPECT_EQ(kScale::Qry_UnitOfText(L"12 pt", noPoints, pointWords), kPoint);
  EXPECT_EQ(kScale::Qry_UnitOfText(L"12 ptx", noPoints, pointWords), kNoUnit);
  EXPECT_EQ(kScale::Qry_UnitOfText(L"12 pt", noPoints, {}), kNoUnit);
}

TEST_F(ScaleParseTest, TextsOfTheParsedLength) {
  struct Case {
    const kScale& scale;
    const wchar_t* text;
    bool metric;
    int usStyle;
    const wchar_t* withUnit;
    const wchar_t* withoutUnit;
  };
  // The texts are built from the parsed length, not from what was typed: "66 in" and 5'6" both
  // come back as 5' 6" on the foot scale.
  const Case cases[] = {
      {kFootScale, L"5'6\"", false, 0, L"5' 6\"", L"5  6"},
      {kFootScale, L"66 in", false, 0, L"5' 6\"", L"5  6"},
      {kFootScale, L"5'6\"", false, 1, L"5.5'", L"5.5"},
      {kMetreScale, L"0.35 m", true, 0, L"35 cm", L"0.35"},
      {kMetreScale, L"3 m 20 cm", true, 0, L"3.2 m", L"3.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text));
    std::wstring withUnit;
    std::wstring withoutUnit;
    std::int32_t lu = 0;
    // Passes null for the unit kind, which the parser must accept from callers that don't need it.
    // A failed parse ends the test here, as the texts would mean nothing.
    ASSERT_TRUE(c.scale.ParseLength(0, c.text, kNoUnit, withUnit, withoutUnit, lu, true, nullptr,
                                    Words(), c.metric, c.usStyle));
    EXPECT_EQ(withUnit, c.withUnit);
    EXPECT_EQ(withoutUnit, c.withoutUnit);
  }
}

TEST_F(ScaleParseTest, Nudges) {
  struct Case {
    const kScale& scale;
    const wchar_t* text;
    int nudge;
    bool metric;
    int usStyle;
    std::int32_t lu;
    const wchar_t* withUnit;
  };
  // Nudges 1 and 2 move 5.5 ft to the whole feet on either side, 600 and 500. Nudges 3 and 4 step
  // by an inch, 1/12 of 100 units, so 550 becomes 558 or 542; with decimal feet they step by a
  // tenth of a foot instead, unless the text is metric. On the metre scale that step is a
  // centimetre. Nudge 5 lands on a tenth, so 5.55 ft goes to 5.6 and not 5.65. At one-to-one a
  // point is 20 units, so a tenth of a point moves 200 to 202.
  const Case cases[] = {
      {kFootScale, L"5 ft 6 in", 0, false, 0, 550, L"5' 6\""},
      {kFootScale, L"5 ft 6 in", 1, false, 0, 600, L"6'"},
      {kFootScale, L"5 ft 6 in", 2, false, 0, 500, L"5'"},
      {kFootScale, L"5 ft 6 in", 3, false, 0, 558, L"5' 7\""},
      {kFootScale, L"5 ft 6 in", 3, false, 1, 560, L"5.6'"},
      {kFootScale, L"5 ft 6 in", 3, true, 1, 558, L"1.7 m"},
      {kFootScale, L"5 ft 6 in", 4, false, 0, 542, L"5' 5\""},
      {kFootScale, L"5 ft 6 in", 4, false, 1, 540, L"5.4'"},
      {kFootScale, L"5 ft 6 in", 5, false, 1, 560, L"5.6'"},
      {kFootScale, L"5 ft 6 in", 6, false, 1, 540, L"5.4'"},
      {kFootScale, L"5.55 ft", 5, false, 1, 560, L"5.6'"},
      {kMetreScale, L"2 m", 3, true, 0, 201, L"2.01 m"},
      {kMetreScale, L"2 m", 4, true, 0, 199, L"1.99 m"},
      {kInchScale, L"3 in", 3, false, 0, 64, L"4\""},
      {kInchScale, L"3 in", 4, false, 0, 32, L"2\""},
      {kInchScale, L"10 pt", 3, false, 0, 2, L"0.2\""},
      {kPaperScale, L"10 pt", 3, false, 0, 202, L"10.10 Pts"},
      {kPaperScale, L"10 pt", 4, false, 0, 198, L"9.90 Pts"},
      {kPaperScale, L"10 pt", 1, false, 0, 220, L"11 Pts"},
      {kFootScale, L"0.5 ft", 2, false, 0, 0, L"0'"},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text) << " nudge " << c.nudge << " style "
                                    << c.usStyle << (c.metric ? " metric" : ""));
    std::wstring withUnit;
    std::wstring withoutUnit;
    std::int32_t lu = 0;
    ASSERT_TRUE(c.scale.ParseLength(c.nudge, c.text, kNoUnit, withUnit, withoutUnit, lu, true,
                                    nullptr, Words(), c.metric, c.usStyle));
    EXPECT_EQ(lu, c.lu);
    EXPECT_EQ(withUnit, c.withUnit);
  }
}

TEST_F(ScaleParseTest, PointSizes) {
  struct Case {
    const kScale& scale;
    const wchar_t* text;
    int nudge;
    bool ok;
    const wchar_t* withUnit;
    const wchar_t* withoutUnit;
  };
  // Sizes are held between 4 and 72 points, after a nudge as well. The foot scale answers in whole
  // points, so 12.7 nudged up is 13; the one-to-one scale keeps tenths, so 10.5 becomes 10.6. A
  // number without a point word is refused, as there is no default unit to fall back on.
  const Case cases[] = {
      {kFootScale, L"100 pt", 0, true, L"72 Pts", L"72"},
      {kFootScale, L"2 pt", 0, true, L"4 Pts", L"4"},
      {kFootScale, L"12 pt", 1, true, L"13 Pts", L"13"},
      {kFootScale, L"12 pts", 4, true, L"11 Pts", L"11"},
      {kFootScale, L"12 points", 0, true, L"12 Pts", L"12"},
      {kFootScale, L"12.7 pt", 3, true, L"13 Pts", L"13"},
      {kPaperScale, L"10.5 pt", 0, true, L"10.5 Pts", L"10.5"},
      {kPaperScale, L"10.5 pt", 3, true, L"10.6 Pts", L"10.6"},
      {kPaperScale, L"10.0 pt", 0, true, L"10 Pts", L"10"},
      {kPaperScale, L"80.5 pt", 2, true, L"72 Pts", L"72"},
      {kFootScale, L"12", 0, false, L"", L""},
      {kFootScale, L"12 ptx", 0, false, L"", L""},
      {kFootScale, L"  ", 0, false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text) << " nudge " << c.nudge);
    std::wstring withUnit = L"old";
    std::wstring withoutUnit = L"old";
    EXPECT_EQ(
        c.scale.ParsePointSize(c.nudge, c.text, withUnit, withoutUnit, settings_.PointNames()),
        c.ok);
    EXPECT_EQ(withUnit, c.withUnit);
    EXPECT_EQ(withoutUnit, c.withoutUnit);
  }
}

TEST_F(ScaleParseTest, LengthSettingsNeedAUnitWord) {
  UseProfile("[Print]\nGap=2 in\nWord=abc\nBare=5\nShort=5 mm\n");
  // Two inches are a sixth of a foot, 16.67 units, rounded to 17.
  EXPECT_EQ(kFootScale.ReadLengthSetting(L"Print", L"Gap", L"", -1), 17);
  EXPECT_EQ(kFootScale.ReadLengthSetting(L"Print", L"Missing", L"1 ft", -1), 100);
  EXPECT_EQ(kFootScale.ReadLengthSetting(L"Print", L"Missing", L"", -1), -1);
  // The default text stands in for a missing entry alone. An entry that is present but unreadable
  // gives the last argument, -1, and not the 100 units of "1 ft"; a bare number counts as
  // unreadable here.
  EXPECT_EQ(kFootScale.ReadLengthSetting(L"Print", L"Word", L"1 ft", -1), -1);
  EXPECT_EQ(kFootScale.ReadLengthSetting(L"Print", L"Bare", L"1 ft", -1), -1);
  EXPECT_EQ(kFootScale.ReadLengthSetting(L"Print", L"Short", L"1 ft", -1), -1);
}

TEST_F(ScaleParseTest, UserTextsReadFeetByDefault) {
  UseProfile("");
  std::int32_t lu = 0;
  EXPECT_TRUE(kFootScale.ParseLengthText(L"5 6", lu));
  EXPECT_EQ(lu, 550);
  EXPECT_TRUE(kFootScale.ParseLengthSettingText(L"-2 m", lu));
  // The negative text is accepted and clamped, and must overwrite the 550 left in lu by the call
  // before.
  EXPECT_EQ(lu, 0);
  EXPECT_FALSE(kFootScale.ParseLengthText(L"10 minutes", lu));
  EXPECT_EQ(lu, 0);
}

}  // namespace
}  // namespace model_scale_scale_parse_test
