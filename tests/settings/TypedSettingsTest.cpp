// Tests of the typed accessors of the settings store on a real profile file: lengths, box
// sizes, form labels, durations, unit names, the measurement-system migration and the image
// export page.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "settings/ConfigMgr.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace settings_typed_settings_test {
namespace {

using namespace std::chrono_literals;

// Writes a small ini text into a temporary tree, makes it the process-wide profile and reads it
// back through the typed accessors. UseProfile must run before the read it is meant for. Loops
// that read through CKVSettings build a new object for each row after that call, so nothing read
// for one row can answer for the next.
class TypedSettingsTest : public ::testing::Test {
 protected:
  // The profile path is static state that outlives the fixture, so it is emptied before tree_ is
  // destroyed; otherwise the next test would start on this test's file.
  void TearDown() override { fw::Profile::SetPath(L""); }

  void UseProfile(const std::string& content) {
    profile_ = tree_.WriteFile("app.ini", content);
    fw::Profile::SetPath(profile_);
  }
  // Looks in the file itself, past the settings object, and tells a missing key (nullopt) from an
  // empty value.
  std::optional<std::wstring> InFile(const wchar_t* section, const wchar_t* key) const {
    return fw::IniFile::Find(profile_, section, key);
  }

  test::TempTree tree_;
  std::wstring profile_;
  CConfigMgr config_;
  // Refers into config_, which must therefore be declared first.
  CKVSettings& settings_ = config_.Settings();
};

TEST_F(TypedSettingsTest, TextBoxSizeReadsInchesAndCentimetresWithLowerBound) {
  struct Case {
    const char* ini;
    double width;
    double height;
  };
  // A missing key and an unusable text fall back differently: 7.5 by 7.5 against 6.5 by 9.0. The
  // 0.5 in of the third row is raised to the lower bound of 1.5, and 20 cm is about 7.874 inches.
  const Case cases[] = {
      {"", 7.5, 7.5},
      {"[TextOptimize]\nPrtBoxWidth=1 in\nPrtBoxHeight=20 cm\n", 1.5, 20 / 2.54},
      {"[TextOptimize]\nPrtBoxWidth=3.25\"\nPrtBoxHeight=0.5 in\n", 3.25, 1.5},
      // No inch or centimetre unit: the start values stay.
      {"[TextOptimize]\nPrtBoxWidth=12\nPrtBoxHeight=abc\n", 6.5, 9.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    UseProfile(c.ini);
    CKVSettings settings;
    double width = 0;
    double height = 0;
    settings.GetTextBoxSize(width, height);
    EXPECT_NEAR(width, c.width, 1e-9);
    EXPECT_NEAR(height, c.height, 1e-9);
  }
}

TEST_F(TypedSettingsTest, LengthInchesReadsUnitWords) {
  struct Case {
    const char* value;
    bool ok;
    double inches;
  };
  // Results are whole steps of 1/1440 inch: 10 cm is 5669.29 of them and gives 5669, while 2.54 cm
  // is exactly 1440 and gives 1.0.
  const Case cases[] = {
      {"6 in", true, 6.0},
      {".1 in", true, 0.1},
      {"8", true, 8.0},  // no unit: inches
      {"5 Inch", true, 5.0},
      {"3\"", true, 3.0},
      {"2 ft", true, 24.0},
      {"1'", true, 12.0},
      {"2 feet", true, 24.0},
      {"2.54 cm", true, 1.0},
      {"10CM", true, 5669 / 1440.0},  // the earlier "CM" wins over the "M" inside it
      {"72 pt", true, 1.0},
      {"1 m", true, 56692 / 1440.0},  // whole twips, truncated
      {"5 minutes", true, 5.0},       // "M" and "IN" inside a word are no unit
      {"in", false, 0},
      {"abc", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    UseProfile(std::string("[Export]\nWidth=") + c.value + "\n");
    CKVSettings settings;
    // No row expects this start value, so it shows that a failed read leaves the output alone.
    double inches = -42;
    // The default text is for a missing key only: Width=abc must fail and not turn into 8 inches.
    EXPECT_EQ(settings.GetLengthInches(L"Export", L"Width", L"8 in", inches), c.ok);
    EXPECT_NEAR(inches, c.ok ? c.inches : -42, 1e-9);
  }
}

TEST_F(TypedSettingsTest, LengthInchesTakesTheDefaultTextWhenAbsent) {
  UseProfile("");
  double inches = 0;
  ASSERT_TRUE(settings_.GetLengthInches(L"Export", L"Margin", L".5 ft", inches));
  EXPECT_DOUBLE_EQ(inches, 6.0);
}

TEST_F(TypedSettingsTest, FormLabelFallsBackThroughHeadingAndDefaults) {
  struct Case {
    const char* ini;
    const wchar_t* key;
    const wchar_t* label;
  };
  // An overflow heading without a setting of its own is derived: trailing blanks and colons are
  // cut from the configured heading and " (Continued):" is added, so "Story  : :" gives "Story
  // (Continued):". Without a configured heading it stays empty, like an unknown key.
  const Case cases[] = {
      {"[SystemForm_Label]\nLOCATION=Place:\n", L"LOCATION", L"Place:"},
      {"", L"LOCATION", L"Location:"},
      {"", L"location", L"Location:"},
      {"", L"NO_SUCH_LABEL", L""},
      {"[SystemForm_Label]\nNARRATIVE_HEADING=Story  : :\n", L"NARRATIVE_HEADING_OVERFLOW",
       L"Story (Continued):"},
      {"[SystemForm_Label]\nNARRATIVE_HEADING=Story\nNARRATIVE_HEADING_OVERFLOW=More\n",
       L"NARRATIVE_HEADING_OVERFLOW", L"More"},
      {"", L"NARRATIVE_HEADING_OVERFLOW", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    UseProfile(c.ini);
    CKVSettings settings;
    EXPECT_EQ(settings.GetFormLabel(c.key), c.label);
  }
}

TEST_F(TypedSettingsTest, FormLabelTakesTheLocalisedTextBeforeTheBuiltInCaption) {
  UseProfile("[SystemForm_Label]\nCASE_NUMBER=File:\n");
  // CASE_NUMBER stands in both files with different texts, LOCATION only in this one and DATE_FULL
  // in neither, so the three reads show the order: setting, localised text, built-in caption.
  config_.Globals().uiTextFile =
      tree_.WriteFile("de-DE.ini", "[SystemForm_Label]\nLOCATION=Ort:\nCASE_NUMBER=Akte:\n");
  EXPECT_EQ(settings_.GetFormLabel(L"LOCATION"), L"Ort:");
  EXPECT_EQ(settings_.GetFormLabel(L"CASE_NUMBER"), L"File:");  // the setting comes first
  EXPECT_EQ(settings_.GetFormLabel(L"DATE_FULL"), L"Date:");
}

TEST_F(TypedSettingsTest, TimeSpanReadsSixCharacterDdhhmmOnly) {
  struct Case {
    const char* value;
    std::int64_t seconds;
  };
  // 010230 is 1 day, 2 hours and 30 minutes: 86400 + 7200 + 1800 = 95400. "9Z 0 5" splits into
  // "9Z", " 0" and " 5"; a leading blank ends the digits at once, so the last pair adds no
  // minutes. A length other than six gives the default.
  const Case cases[] = {
      {"010230", 95400},     {"000130", 5400}, {"0a0130", 5400},  // each pair by its leading digits
      {"9Z 0 5", 9 * 86400}, {"0102", 77},     {"130", 77},      {"0102300", 77}, {"", 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    UseProfile(std::string("[TempFiles]\nLifetimeDays=") + c.value + "\n");
    EXPECT_EQ(IniReadTimeSpan(L"TempFiles", L"LifetimeDays", 77s).count(), c.seconds);
  }
  EXPECT_EQ(IniReadTimeSpan(L"TempFiles", L"Missing", 77s), 77s);
}

TEST_F(TypedSettingsTest, TimeSpanReadsTheFileNotTheCache) {
  UseProfile("[TempFiles]\nLifetimeDays=000001\n");
  // This read must come before the rewrite, so that settings_ has already seen the old value of 60
  // seconds.
  EXPECT_EQ(settings_.GetString(L"TempFiles", L"LifetimeDays", L""), L"000001");
  tree_.WriteFile("app.ini", "[TempFiles]\nLifetimeDays=000002\n");
  EXPECT_EQ(IniReadTimeSpan(L"TempFiles", L"LifetimeDays", 0s), 120s);
}

TEST_F(TypedSettingsTest, LinearUnitNameFollowsSystemAndLocale) {
  struct Case {
    const wchar_t* locale;
    const char* ini;
    const wchar_t* name;
  };
  // A stored MeasurementSystem beats the locale: 1 is metric, while 0 and 7 both give feet. The
  // linear index belongs to the chosen system, and one without a name, such as 5 for US or 2 for
  // metric, gives an empty text.
  const Case cases[] = {
      {L"de-DE", "", L"meters"},
      {L"en-US", "", L"feetAndInches"},
      {L"en-GB", "", L"meters"},
      {L"en-US", "[WorldSettings]\nUomUsLinear=1\n", L"feetAndTenths"},
      {L"en-US", "[WorldSettings]\nUomUsLinear=5\n", L""},
      {L"en-US", "[User]\nMeasurementSystem=1\n[WorldSettings]\nUomMetricLinear=1\n",
       L"metersAndHundredths"},
      {L"de-DE", "[WorldSettings]\nUomMetricLinear=2\n", L""},
      {L"de-DE", "[User]\nMeasurementSystem=0\n", L"feetAndInches"},
      {L"de-DE", "[User]\nMeasurementSystem=7\n", L"feetAndInches"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    UseProfile(c.ini);
    config_.Globals().uiLocaleName = c.locale;
    CKVSettings settings;
    EXPECT_EQ(settings.GetLinearUnitName(), c.name);
  }
}

TEST_F(TypedSettingsTest, UpgradeMeasurementSystemWritesThePairOnce) {
  struct Case {
    const char* unitType;  // null: no old setting
    int system;
    const wchar_t* linearKey;
    int linear;
  };
  // Old types 0 and 2 become the US system with linear 0 and 1; types 1 and 3 both become metric
  // with linear 0. A missing old type is treated like 0.
  const Case cases[] = {
      {nullptr, 0, L"UomUsLinear", 0}, {"0", 0, L"UomUsLinear", 0},     {"2", 0, L"UomUsLinear", 1},
      {"1", 1, L"UomMetricLinear", 0}, {"3", 1, L"UomMetricLinear", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unitType ? c.unitType : "none");
    UseProfile(c.unitType ? std::string("[WorldSettings]\nUnitType=") + c.unitType + "\n" : "");
    CKVSettings settings;
    settings.UpgradeMeasurementSystem();
    EXPECT_EQ(InFile(L"User", L"MeasurementSystem"), std::to_wstring(c.system));
    EXPECT_EQ(InFile(L"WorldSettings", c.linearKey), std::to_wstring(c.linear));
    const wchar_t* otherKey = c.system == 1 ? L"UomUsLinear" : L"UomMetricLinear";
    EXPECT_EQ(InFile(L"WorldSettings", otherKey), std::nullopt);
  }
}

TEST_F(TypedSettingsTest, UpgradeMeasurementSystemLeavesAnExistingSystemAlone) {
  UseProfile("[WorldSettings]\nUnitType=1\n");
  settings_.UpgradeMeasurementSystem();
  // The old type changes later; the second call must not migrate again.
  ASSERT_TRUE(settings_.WriteInt(L"WorldSettings", L"UnitType", 2));
  // A second migration would read type 2 and write system 0 with UomUsLinear 1.
  settings_.UpgradeMeasurementSystem();
  EXPECT_EQ(InFile(L"User", L"MeasurementSystem"), L"1");
  EXPECT_EQ(InFile(L"WorldSettings", L"UomUsLinear"), std::nullopt);

  UseProfile("[User]\nMeasurementSystem=0\n[WorldSettings]\nUnitType=1\n");
  // settings_ has already worked on the first profile, so the second one gets an object of its
  // own.
  CKVSettings fresh;
  fresh.UpgradeMeasurementSystem();
  EXPECT_EQ(InFile(L"User", L"MeasurementSystem"), L"0");
  EXPECT_EQ(InFile(L"WorldSettings", L"UomMetricLinear"), std::nullopt);
}

TEST_F(TypedSettingsTest, GeoCodeSchemeIsSetOnlyForOne) {
  // A missing key counts as set, and 2 does not count as true.
  const std::pair<const char*, bool> cases[] = {{"", true},
                                                {"[MapSettings]\nGeoCodeSchemeIDSet=1\n", true},
                                                {"[MapSettings]\nGeoCodeSchemeIDSet=0\n", false},
                                                {"[MapSettings]\nGeoCodeSchemeIDSet=2\n", false}};
  for (const auto& [ini, set] : cases) {
    SCOPED_TRACE(ini);
    UseProfile(ini);
    CKVSettings settings;
    EXPECT_EQ(settings.IsGeoCodeSchemeSet(), set);
  }
}

TEST_F(TypedSettingsTest, ExportPageSizeInPixelsOrLengths) {
  struct Case {
    const char* ini;
    int width, height, margin, resolution;
  };
  // A unit on Height switches all three values to lengths, with 8 in and 0.1 in as the defaults
  // for width and margin: at 300 ppi, 6 in is 1800 pixels and the missing keys give 2400 and 30.
  // In that form Width=abc gives 0, not the default. 10 cm at 150 ppi is 5669 / 1440 * 150 =
  // 590.5, rounded to 591.
  const Case cases[] = {
      {"", 1200, 1200, 10, 150},
      {"[Export]\nHeight=1000\n", 1200, 1000, 10, 150},
      {"[Export]\nWidth=640\nHeight=480\nMargin=4\nPPI=96\n", 640, 480, 4, 96},
      {"[Export]\nHeight=6 in\nPPI=300\n", 2400, 1800, 30, 300},
      // Halves go away from zero: 0.1 in at 75 ppi is 7.5 pixels.
      {"[Export]\nHeight=2 in\nPPI=75\n", 600, 150, 8, 75},
      {"[Export]\nHeight=10CM\nWidth=abc\nMargin=0 in\n", 0, 591, 0, 150},
      // Lower-case units without a blank are not recognised: the integer form.
      {"[Export]\nHeight=6in\n", 1200, 6, 10, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    UseProfile(c.ini);
    CKVSettings settings;
    int width = -1, height = -1, margin = -1, resolution = -1;
    settings.GetExportPageSize(width, height, margin, resolution);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(margin, c.margin);
    EXPECT_EQ(resolution, c.resolution);
  }
}

TEST_F(TypedSettingsTest, ExportQualityIndexForKnownResolutionsOnly) {
  // The unlisted 200 leaves the caller's value alone, which is why it starts at 7, outside the
  // indexes 0 to 2. An empty PPI gives the same index as 150.
  const std::pair<const char*, int> cases[] = {{"75", 2},  {"100", 2}, {"150", 1},
                                               {"300", 0}, {"200", 7}, {"", 1}};
  for (const auto& [ppi, index] : cases) {
    SCOPED_TRACE(ppi);
    UseProfile(std::string("[Export]\nPPI=") + ppi + "\n");
    CKVSettings settings;
    int value = 7;
    settings.GetExportQualityIndex(value);
    EXPECT_EQ(value, index);
  }
}

}  // namespace
}  // namespace settings_typed_settings_test
