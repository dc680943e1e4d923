// Tests of the screen resolution, the symbol-label font, the label measurement and the icon
// cell width. The resolution is kept for the whole process, and every test runs in a process
// of its own.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Log.h"
#include "fw/core/Display.h"
#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "settings/KVSettings.h"
#include "settings/ScreenMetrics.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_screen_metrics_test {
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

TEST_F(ScreenMetricsTest, ResolutionIsReadOnceKeptAndLogged) {
  UseDpi(120);
  EXPECT_EQ(GetScreenDpiY(), 120);
  UseDpi(144);  // the display settings change
  EXPECT_EQ(GetScreenDpiY(), 120);
  EXPECT_EQ(log_.Count(Log::kInf, "GetScreenDpiY", "Screen resolution: 120 dots per inch"), 1);
  EXPECT_EQ(log_.Count(Log::kWrn, "GetScreenDpiY", ""), 0);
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

// The width of the text in the label font, measured apart from the routine under test.
int LabelWidth(const std::wstring& text) {
  fw::ImageBuffer pixel(1, 1);
  const auto dc = fw::DeviceContext::ForImage(pixel, GetScreenDpiY());
  dc->SelectFont(fw::Font::Create(MakeSymbolLabelFont()));
  fw::Size extent{};
  EXPECT_TRUE(dc->GetTextExtent(text, extent));
  return extent.cx;
}

TEST_F(ScreenMetricsTest, MeasuredLabelWidthSetsTheExpansion) {
  UseDpi(96);
  const std::string big = "[Fonts]\nSymbolNameHeight=12\n";
  UseProfile(big);
  const int cx = LabelWidth(L"2 Way Left_");  // about 85 pixels in 16-pixel Liberation Sans
  UseProfile("");
  const int small = LabelWidth(L"2 Way Left_");
  ASSERT_GT(small, 20);
  ASSERT_GT(cx, small);
  ASSERT_GT(cx, 62);
  struct Case {
    std::string profile;
    int expansion;
  };
  const Case cases[] = {
      {"", 0},  // IconTextWidth defaults to 1000: never an expansion
      {"[Symbols]\nIconTextExpansion=19\n", 0},  // a stale expansion is reset
      {big + "[Symbols]\nIconTextWidth=60\n", cx - 60 + 4},
      {big + "[Symbols]\nIconTextWidth=" + std::to_string(cx - 1) + "\n", 5},
      {big + "[Symbols]\nIconTextWidth=" + std::to_string(cx) + "\n", 0},  // fits exactly
      {big + "[Symbols]\nIconTextWidth=60\nMaxFitText=Wi\n", 0},           // a short label fits
      {"[Symbols]\nIconTextWidth=10\nIconCellWidth=70\n", small - 10 + 4},
  };
  for (const Case& c : cases) {
    UseProfile(c.profile);
    MeasureSymbolLabelWidth();
    EXPECT_EQ(IniReadInt(L"Symbols", L"IconTextExpansion", -1), c.expansion) << c.profile;
    const int cell = IniReadInt(L"Symbols", L"IconCellWidth", 62) + c.expansion;
    EXPECT_EQ(GetSymbolIconCellWidth(), static_cast<unsigned>(cell)) << c.profile;
  }
  EXPECT_EQ(log_.Count(Log::kInf, "MeasureSymbolLabelWidth",
                       "Symbol label width: " + std::to_string(cx) + " pixels for \"2 Way Left_\""),
            3);
  EXPECT_EQ(log_.Count(Log::kErr, "MeasureSymbolLabelWidth", ""), 0);
}

// The expansion is written once: a profile that already holds the measured one is not
// replaced, and a stale one is replaced by a single write.
TEST_F(ScreenMetricsTest, MeasurementWritesTheProfileOnlyWhenTheExpansionChanges) {
  UseDpi(96);
  UseProfile("");
  const int expansion = LabelWidth(L"2 Way Left_") - 10 + 4;
  ASSERT_GT(expansion, 4);
  struct Case {
    const char* name;
    int stored;  // -1: none
    int replacements;
  };
  const Case cases[] = {
      {"measured expansion stored", expansion, 0},
      {"stale expansion", 0, 1},
      {"no expansion stored", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string profile = "[Symbols]\nIconTextWidth=10\n";
    if (c.stored >= 0) profile += "IconTextExpansion=" + std::to_string(c.stored) + "\n";
    UseProfile(profile);
    int replacements = 0;
    fw::IniFile::SetTestHookBeforeRename([&](const std::wstring&) {
      ++replacements;
      return true;
    });
    MeasureSymbolLabelWidth();
    fw::IniFile::SetTestHookBeforeRename({});
    EXPECT_EQ(replacements, c.replacements);
    EXPECT_EQ(IniReadInt(L"Symbols", L"IconTextExpansion", -1), expansion);
  }
}

TEST_F(ScreenMetricsTest, NoSymbolsKeysGiveNoExpansionAndCellWidth62) {
  UseDpi(120);
  UseProfile("");
  MeasureSymbolLabelWidth();
  EXPECT_EQ(IniReadInt(L"Symbols", L"IconTextExpansion", -1), 0);
  EXPECT_EQ(GetSymbolIconCellWidth(), 62u);
  EXPECT_EQ(log_.Count(Log::kInf, "MeasureSymbolLabelWidth", "at 120 dots per inch"), 1);
}

TEST_F(ScreenMetricsTest, LabelWidthFollowsTheResolution) {
  UseDpi(192);  // twice 96: the label font and so the label are about twice as wide
  UseProfile("[Symbols]\nIconTextWidth=0\n");
  MeasureSymbolLabelWidth();
  const int expansion = IniReadInt(L"Symbols", L"IconTextExpansion", -1);
  EXPECT_EQ(expansion, LabelWidth(L"2 Way Left_") + 4);
  EXPECT_GT(expansion, 2 * 40);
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
}  // namespace settings_screen_metrics_test
