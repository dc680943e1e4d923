// Tests of the screen resolution, the symbol-label font and the icon cell width. The resolution
// is kept for the whole process, and every test runs in a process of its own.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Log.h"
#include "fw/core/Display.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "settings/ScreenMetrics.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace {

// A profile with the given text, in a temporary tree; the display reports the given resolution.
class ScreenMetricsTest : public ::testing::Test {
 protected:
  ~ScreenMetricsTest() override {
    fw::Profile::SetPath(L"");
    fw::Display::SetDpiProvider({});
  }
  void UseProfile(const std::string& text) {
    fw::Profile::SetPath(tree_.WriteFile("profile" + std::to_string(++profiles_) + ".ini", text));
  }
  static void UseDpi(int dpi) {
    fw::Display::SetDpiProvider([dpi] { return dpi; });
  }

  test::LogCapture log_;
  test::TempTree tree_;
  int profiles_ = 0;
};

TEST_F(ScreenMetricsTest, ResolutionIsReadOnceAndKept) {
  UseDpi(96);
  EXPECT_EQ(GetScreenDpiY(), 96);
  UseDpi(144);  // the display settings change
  EXPECT_EQ(GetScreenDpiY(), 96);
  EXPECT_TRUE(log_.Empty());
}

TEST_F(ScreenMetricsTest, WithoutDisplay96IsAssumedForGood) {
  EXPECT_EQ(GetScreenDpiY(), 96);
  UseDpi(120);
  EXPECT_EQ(GetScreenDpiY(), 96);
  EXPECT_EQ(log_.Count(Log::kWrn, "GetScreenDpiY", "not available"), 1);
}

TEST_F(ScreenMetricsTest, LabelFontFollowsTheSettingsAt96Dpi) {
  UseDpi(96);
  struct Case {
    std::string profile;
    int height;
    std::wstring face;
  };
  const std::string longFace(40, 'F');
  const Case cases[] = {
      {"", -9, L"Arial"},  // 7 points: 9.33 pixels
      {"[Fonts]\nSymbolNameHeight=8\n", -11, L"Arial"},
      {"[Fonts]\nSymbolNameHeight=12\nSymbolNameTypeFace=Liberation Sans\n", -16,
       L"Liberation Sans"},
      {"[Fonts]\nSymbolNameHeight=-7\n", -9, L"Arial"},
      {"[Fonts]\nSymbolNameTypeFace=" + longFace + "\n", -9, std::wstring(31, L'F')},
  };
  for (const auto& c : cases) {
    UseProfile(c.profile);
    const fw::LogFont font = MakeSymbolLabelFont();
    EXPECT_EQ(font.height, c.height) << c.profile;
    EXPECT_EQ(std::wstring(font.faceName), c.face) << c.profile;
    EXPECT_EQ(font.charSet, 1) << c.profile;
    EXPECT_EQ(font.weight, 0) << c.profile;
  }
}

TEST_F(ScreenMetricsTest, LabelHeightRoundsHalvesTowardZero) {
  UseDpi(108);  // 7 points give 10.5 pixels
  UseProfile("");
  EXPECT_EQ(MakeSymbolLabelFont().height, -10);
}

TEST_F(ScreenMetricsTest, MeasurementResetsTheExpansionAndSaysItCannotMeasure) {
  UseDpi(96);
  UseProfile("[Symbols]\nIconTextExpansion=19\nIconTextWidth=60\n");
  EXPECT_EQ(GetSymbolIconCellWidth(), 81u);
  MeasureSymbolLabelWidth();
  EXPECT_EQ(IniReadInt(L"Symbols", L"IconTextExpansion", -1), 0);
  EXPECT_EQ(GetSymbolIconCellWidth(), 62u);
  EXPECT_EQ(log_.Count(Log::kWrn, "MeasureSymbolLabelWidth", "not available"), 1);
}

TEST_F(ScreenMetricsTest, IconCellWidth) {
  struct Case {
    std::string profile;
    unsigned width;
  };
  const Case cases[] = {
      {"", 62},
      {"[Symbols]\nIconCellWidth=70\n", 70},
      {"[Symbols]\nIconTextExpansion=19\n", 81},
      {"[Symbols]\nIconCellWidth=50\nIconTextExpansion=4\n", 54},
  };
  for (const auto& c : cases) {
    UseProfile(c.profile);
    EXPECT_EQ(GetSymbolIconCellWidth(), c.width) << c.profile;
  }
}

}  // namespace
