// Tests of lengths formatted by the drawing scale: feet and inches, decimal feet, metres and
// centimetres, inches, centimetres and points, and the forms that follow the user's settings.
#include <gtest/gtest.h>

#include <string>

#include "fw/core/Profile.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_scale_scale_format_test {
namespace {

// Pins the texts a scale gives for a length, from calls that take a plain number to calls that
// take model units. Model units are first divided by the scale's last constructor argument, so 550
// on the foot scale is formatted as 5.5 feet. The first two tests pass their choices as arguments
// and run through tables. The fixture tests write an ini file before they format, because the unit
// system and the US style are then looked up through the shared profile path.
const kScale kFootScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
const kScale kInchScale(kScale::kPaperInch, kScale::kRealInch, 2.0, 16);
const kScale kMetreScale(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 100);
// Differs from the metre scales around it just in model units per metre, to show how finely
// centimetres are written: here 0.353 m gives 35 cm and 0.0054 m gives 0.5 cm.
const kScale kFineMetreScale(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 1000);
const kScale kCoarseMetreScale(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 10000);
const kScale kPaperScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);

TEST(ScaleFormatLength, FeetAndInchesDecimalFeetAndMetres) {
  struct Case {
    const kScale& scale;
    // Counted in the scale's own real unit, not in model units: 66.0 on the inch scale is 5' 6",
    // and 10.0 on the foot scale is 3.05 m when metric.
    double value;
    bool metric;
    // Without marks both numbers must stay, so half a foot is "0  6" and not "6". Metric text then
    // stays in metres, 0.35 instead of 35.
    bool withUnit;
    int usStyle;
    const wchar_t* text;
  };
  // Rounding must carry into the larger unit: 5.999 ft is 11.988 inches past 5 ft and becomes 6',
  // never 5' 12". A remainder of 0.36 inch shows as 0.4, while 0.12 inch is dropped.
  const Case cases[] = {
      {kFootScale, 5.5, false, true, 0, L"5' 6\""},
      {kFootScale, 5.5, false, false, 0, L"5  6"},
      {kFootScale, 0.5, false, true, 0, L"6\""},
      {kFootScale, 0.5, false, false, 0, L"0  6"},
      {kFootScale, 5.0, false, true, 0, L"5'"},
      {kFootScale, -5.5, false, true, 0, L"-5' 6\""},
      {kFootScale, -0.5, false, true, 0, L"-6\""},
      {kFootScale, 5.999, false, true, 0, L"6'"},
      {kFootScale, 5.03, false, true, 0, L"5' 0.4\""},
      {kFootScale, 5.01, false, true, 0, L"5'"},
      {kInchScale, 66.0, false, true, 0, L"5' 6\""},
      {kMetreScale, 3.048, false, true, 0, L"10'"},
      {kFootScale, 5.6, false, true, 1, L"5.6'"},
      {kFootScale, 5.0, false, true, 1, L"5'"},
      {kFootScale, 5.6, false, false, 1, L"5.6"},
      {kFootScale, 5.5, false, true, 2, L""},
      {kFootScale, 10.0, true, true, 0, L"3.05 m"},
      {kMetreScale, 2.5, true, true, 0, L"2.5 m"},
      {kMetreScale, 0.35, true, true, 0, L"35 cm"},
      {kMetreScale, 0.35, true, false, 0, L"0.35"},
      {kMetreScale, -0.35, true, true, 0, L"-35 cm"},
      {kMetreScale, 0.004, true, true, 0, L"0.004 m"},
      {kMetreScale, 0.999, true, true, 0, L"1 m"},
      {kMetreScale, 12.0, true, true, 0, L"12 m"},
      {kFineMetreScale, 0.353, true, true, 0, L"35 cm"},
      {kFineMetreScale, 0.0054, true, true, 0, L"0.5 cm"},
      {kCoarseMetreScale, 0.125, true, true, 0, L"12 cm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << (c.metric ? " metric" : " US") << " style "
                                    << c.usStyle << (c.withUnit ? " with unit" : ""));
    EXPECT_EQ(c.scale.FormatLength(c.value, c.metric, c.withUnit, c.usStyle), c.text);
  }
}

TEST(ScaleFormatShort, InchesCentimetresAndPoints) {
  struct Case {
    double value;
    const wchar_t* inches;
    const wchar_t* centimetres;
    const wchar_t* points;
  };
  // The same number goes through three formatters that round differently: 6.07 becomes 6.1 inches
  // but 6 points, and 6.3 points takes two decimals. Zero and negative inches keep their ".0".
  const Case cases[] = {
      {6.0, L"6\"", L"6 cm", L"6 Pts"},         {6.04, L"6\"", L"6 cm", L"6 Pts"},
      {6.07, L"6.1\"", L"6.1 cm", L"6 Pts"},    {6.3, L"6.3\"", L"6.3 cm", L"6.30 Pts"},
      {0.0, L"0.0\"", L"0.0 cm", L"0 Pts"},     {0.001, L"0.0\"", L"0.0 cm", L"0 Pts"},
      {-2.0, L"-2.0\"", L"-2.0 cm", L"-2 Pts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(kScale::FormatInches(c.value), c.inches);
    EXPECT_EQ(kScale::FormatCentimetres(c.value), c.centimetres);
    EXPECT_EQ(kScale::FormatPoints(c.value, true), c.points);
  }
  EXPECT_EQ(kScale::FormatPoints(12.5, false), L"12.50");
}

class ScaleUserFormatTest : public ::testing::Test {
 protected:
  // The path is set by a static call and would outlast the test, so it is replaced while tree_,
  // which holds the ini file, still exists.
  void TearDown() override { fw::Profile::SetPath(L""); }
  void UseProfile(const std::string& content) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
  }

  test::TempTree tree_;
  CKVSettings settings_;
};

TEST_F(ScaleUserFormatTest, MetricWithoutSettings) {
  UseProfile("");
  EXPECT_TRUE(kScale::UserIsMetric());
  EXPECT_EQ(kScale::UserUsLinearStyle(), 0);
  EXPECT_EQ(kMetreScale.FormatLuForUser(250), L"2.5 m");
  EXPECT_EQ(kMetreScale.FormatLuCompact(35), L"35 cm");
  // The compact form stays in centimetres up to and including one metre; 250 units are past that
  // and switch to metres.
  EXPECT_EQ(kMetreScale.FormatLuCompact(100), L"100 cm");
  EXPECT_EQ(kMetreScale.FormatLuCompact(250), L"2.5 m");
  EXPECT_EQ(kFootScale.FormatLu(550, false), L"5' 6\"");
}

TEST_F(ScaleUserFormatTest, UsSystemAndDecimalFeet) {
  UseProfile("[User]\nMeasurementSystem=0\n[WorldSettings]\nUomUsLinear=1\n");
  EXPECT_FALSE(kScale::UserIsMetric());
  EXPECT_EQ(kScale::UserUsLinearStyle(), 1);
  EXPECT_EQ(kFootScale.FormatLuForUser(550), L"5.5'");
  // Half a foot is written in inches by the compact form even though the profile asks for decimal
  // feet; 2.5 feet follows the profile.
  EXPECT_EQ(kFootScale.FormatLuCompact(50), L"6\"");
  EXPECT_EQ(kFootScale.FormatLuCompact(250), L"2.5'");
  EXPECT_EQ(kFootScale.FormatLu(250, true), L"76 cm");
}

TEST_F(ScaleUserFormatTest, OneToOneScaleShowsPoints) {
  UseProfile("");
  // At one-to-one 1440 units make an inch, or 72 points, so a point is 20 units and 200 units are
  // 10 points.
  EXPECT_EQ(kPaperScale.FormatLuCompact(1440), L"72 Pts");
  EXPECT_EQ(kPaperScale.FormatLuCompact(200), L"10 Pts");
}

}  // namespace
}  // namespace model_scale_scale_format_test
