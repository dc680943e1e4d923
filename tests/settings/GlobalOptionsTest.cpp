// Tests of the refresh of INI settings into the globals on a real profile file: clamps,
// defaults by locale, durations, the message-display flag, colours and brushes, localised
// table names and the image export lists.
#include "settings/GlobalOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "settings/ConfigMgr.h"
#include "settings/Globals.h"
#include "settings/NamedTables.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_global_options_test {
namespace {

class GlobalOptionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fw::Profile::SetPath(L"");
    fw::StringTable::SetProvider(nullptr);
  }

  // A fresh store and globals over a profile of this content; the refresh runs once.
  kGlobals& Refresh(const std::string& ini, const wchar_t* locale = L"en-US") {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ini));
    config_.emplace();
    kGlobals& globals = config_->Globals();
    globals.uiLocaleName = locale;
    globals.RefreshIniSettings();
    return globals;
  }

  test::TempTree tree_;
  std::optional<CConfigMgr> config_;
};

TEST_F(GlobalOptionsTest, HandleRadiusStartsAtThree) { EXPECT_EQ(GetHandleRadius(), 3); }

TEST_F(GlobalOptionsTest, HandleRadiusIsClampedToThreeToFive) {
  struct Case {
    const char* ini;
    int current;
    int radius;
  };
  const Case cases[] = {
      {"[Visual]\nHandleRadius=1\n", 4, 3},
      {"[Visual]\nHandleRadius=9\n", 4, 5},
      {"[Visual]\nHandleRadius=4\n", 3, 4},
      {"", 4, 4},  // absent: the current radius
      {"", 7, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    SetHandleRadius(c.current);
    Refresh(c.ini);
    EXPECT_EQ(GetHandleRadius(), c.radius);
  }
}

TEST_F(GlobalOptionsTest, MeasurementSystemDefaultsByLocale) {
  struct Case {
    const char* ini;
    const wchar_t* locale;
    int system;
  };
  const Case cases[] = {
      {"", L"en-US", 0},
      {"", L"de-DE", 1},
      {"", L"en-us", 1},  // exactly "en-US"
      {"[User]\nMeasurementSystem=0\n", L"de-DE", 0},
      {"[User]\nMeasurementSystem=1\n", L"en-US", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    EXPECT_EQ(Refresh(c.ini, c.locale).measurementSystem, c.system);
  }
}

TEST_F(GlobalOptionsTest, PlainSettingsAndTheirDefaults) {
  const kGlobals& fresh = Refresh("");
  EXPECT_EQ(fresh.usLinearUnit, 0);
  EXPECT_EQ(fresh.metricLinearUnit, 0);
  EXPECT_EQ(fresh.lockGrid, 0);
  EXPECT_EQ(fresh.squareGridDim, 2);

  const kGlobals& set = Refresh(
      "[WorldSettings]\nUomUsLinear=1\nUomMetricLinear=1\n[Visual]\nLockGrid=1\nSquareGridDim=5\n");
  EXPECT_EQ(set.usLinearUnit, 1);
  EXPECT_EQ(set.metricLinearUnit, 1);
  EXPECT_EQ(set.lockGrid, 1);
  EXPECT_EQ(set.squareGridDim, 5);
}

TEST_F(GlobalOptionsTest, MessageDisplayIsNeverSwitchedOnAgain) {
  struct Case {
    int before;
    const char* ini;
    int after;
  };
  const Case cases[] = {
      {0, "[Visual]\nMessageDisplay=1\n", 0},
      {0, "", 0},
      {1, "[Visual]\nMessageDisplay=0\n", 0},
      {1, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    fw::Profile::SetPath(tree_.WriteFile("app.ini", c.ini));
    config_.emplace();
    kGlobals& globals = config_->Globals();
    globals.uiLocaleName = L"en-US";
    globals.messageDisplay = c.before;
    globals.RefreshIniSettings();
    EXPECT_EQ(globals.messageDisplay, c.after);
  }
}

TEST_F(GlobalOptionsTest, TempFileLifetimesAreDdhhmmDurations) {
  {
    CConfigMgr untouched;
    EXPECT_EQ(untouched.Globals().tempLifetimeShort.count(), 300);
    EXPECT_EQ(untouched.Globals().tempLifetimeMedium.count(), 14400);
    EXPECT_EQ(untouched.Globals().tempLifetimeLong.count(), 172800);
  }
  struct Case {
    const char* ini;
    std::int64_t shortLife, mediumLife, longLife;
  };
  const Case cases[] = {
      {"", 300, 14400, 172800},
      {"[TempFiles]\nLifetimeMinutes=000130\n", 5400, 14400, 172800},
      {"[TempFiles]\nLifetimeMinutes=130\n", 300, 14400, 172800},
      {"[TempFiles]\nLifetimeHours=000200\nLifetimeDays=070000\n", 300, 7200, 604800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    const kGlobals& globals = Refresh(c.ini);
    EXPECT_EQ(globals.tempLifetimeShort.count(), c.shortLife);
    EXPECT_EQ(globals.tempLifetimeMedium.count(), c.mediumLife);
    EXPECT_EQ(globals.tempLifetimeLong.count(), c.longLife);
  }
}

TEST_F(GlobalOptionsTest, FormItemColoursGetSolidBrushes) {
  const kGlobals& defaults = Refresh("");
  EXPECT_EQ(defaults.formItemFgPrompt, 0x336699u);
  const std::pair<const kFormItemBackground*, std::uint32_t> expected[] = {
      {&defaults.formItemBgActive, 0xE1FFFF},
      {&defaults.formItemBgRequiredNo, 0xF0F0F0},
      {&defaults.formItemBgRequiredYes, 0xF0F0F0},
      {&defaults.formItemBgValidationErr, 0xCC99FF},
      {&defaults.formItemBgIfInvalidWarning, 0xF0F0F0},
      {&defaults.formItemBgIfInvalidError, 0x99FFFF},
      {&defaults.formItemBgRequiredForSave, 0x99FFFF},
  };
  for (const auto& [background, colour] : expected) {
    EXPECT_EQ(background->colour, colour);
    EXPECT_EQ(background->brush, BrushStyle::Solid(colour));
  }

  kGlobals& set = Refresh("[Colors]\nFormItemFgPrompt=255\nFormItemBgRequiredYes=65280\n");
  EXPECT_EQ(set.formItemFgPrompt, 255u);
  EXPECT_EQ(set.formItemBgRequiredYes.brush, BrushStyle::Solid(65280));
  // A second refresh replaces the brushes made by the first.
  fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Colors]\nFormItemBgRequiredYes=16711680\n"));
  CKVSettings rereading;
  set.RefreshIniSettings();
  EXPECT_EQ(set.formItemBgRequiredYes.brush, BrushStyle::Solid(16711680));
}

TEST_F(GlobalOptionsTest, HyphenIsTheFirstCharacterOfTheLocaleText) {
  struct Case {
    const char* text;  // null: no such key
    wchar_t hyphen;
  };
  const Case cases[] = {{nullptr, L'-'}, {"", L'-'}, {"\xE2\x80\x90x", L'\x2010'}, {"~=", L'~'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "none");
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    config_.emplace();
    kGlobals& globals = config_->Globals();
    globals.uiLocaleName = L"de-DE";
    const std::string content =
        c.text ? std::string("[SpecialChars]\nHyphen=") + c.text + "\n" : std::string("[X]\n");
    globals.uiTextFile = tree_.WriteFile("de-DE.ini", content);
    globals.englishTextFile = tree_.WriteFile("en-US.ini", "[X]\n");
    globals.hyphen = L'?';
    globals.RefreshIniSettings();
    EXPECT_EQ(globals.hyphen, c.hyphen);
  }
}

// String resources of the test: a long colour-depth name, one unchanged name, one colour name.
std::optional<std::wstring> TestStrings(unsigned id) {
  switch (id) {
    case 6671:
      return std::wstring(70, L'J');
    case 6675:
      return L"PNG Image (*.png)";
    case 6686:
      return L"Echtfarben mit sehr vielen Farben und noch mehr";
    default:
      return std::nullopt;
  }
}

TEST_F(GlobalOptionsTest, ImageExportListsHoldTheLocalisedRows) {
  fw::StringTable::SetProvider(TestStrings);
  kGlobals& globals = Refresh("");
  globals.RefreshIniSettings();

  ASSERT_EQ(globals.imageFileTypes.size(), 2u);
  ASSERT_EQ(globals.imageColorDepths.size(), 2u);
  EXPECT_EQ(globals.imageFileTypes[0], &ImageExportFilterTable()[0]);
  EXPECT_EQ(globals.imageFileTypes[1], &ImageExportFilterTable()[1]);
  EXPECT_EQ(globals.imageColorDepths[0], &ImageColorBitsTable()[0]);
  EXPECT_EQ(globals.imageColorDepths[1], &ImageColorBitsTable()[1]);

  const kImageExportFilter& jpeg = *globals.imageFileTypes[0];
  EXPECT_EQ(jpeg.name, std::wstring(59, L'J'));
  EXPECT_EQ(jpeg.pattern, L"*.jpg");
  EXPECT_EQ(jpeg.mimeType, L"image/jpeg");
  EXPECT_EQ(globals.imageFileTypes[1]->name, L"PNG Image (*.png)");

  EXPECT_EQ(globals.imageColorDepths[0]->name, L"256 Colors");  // no resource: unchanged
  EXPECT_EQ(globals.imageColorDepths[0]->bitsPerPixel, 8u);
  EXPECT_EQ(globals.imageColorDepths[1]->name, L"Echtfarben mit sehr vielen Fa");
  EXPECT_EQ(globals.imageColorDepths[1]->bitsPerPixel, 24u);
}

TEST_F(GlobalOptionsTest, NamedTableNamesFollowTheStringResources) {
  const std::vector<kNamedColor> colours = NamedColors();
  ASSERT_FALSE(colours.empty());
  const kNamedColor first = colours.front();
  fw::StringTable::SetProvider([&first](unsigned id) -> std::optional<std::wstring> {
    if (id == first.stringId) return L"Localised " + first.name;
    return std::nullopt;
  });
  Refresh("");
  EXPECT_EQ(NamedColors().front().name, L"Localised " + first.name);
}

TEST_F(GlobalOptionsTest, RefreshLogsTheFormDesignerStateAndEmptiesThePropBarCache) {
  test::LogCapture capture;
  fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
  config_.emplace();
  kGlobals& globals = config_->Globals();
  globals.propBarXml = L"<cached/>";
  globals.RefreshIniSettings();
  EXPECT_TRUE(globals.propBarXml.empty());
  EXPECT_EQ(capture.Count(10, "kGlobals::RefreshIniSettings", "Form Designer Enabled: 0"), 1);

  globals.formDesignerEnabled = [] { return true; };
  globals.RefreshIniSettings();
  EXPECT_EQ(capture.Count(10, "kGlobals::RefreshIniSettings", "Form Designer Enabled: 1"), 1);
}

}  // namespace
}  // namespace settings_global_options_test
