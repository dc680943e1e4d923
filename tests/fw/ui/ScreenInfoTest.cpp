// The screen's depth and resolution: the choice between the desktop's and the X server's
// resolution, resolutions from pixel and millimetre extents, and the answers under Qt's
// offscreen platform and without a Qt application.
#include "fw/ui/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "UiTestApp.h"

namespace fw_ui_screen_info_test {
namespace {

using fw::ui::ScreenInfo;

TEST(ScreenInfo, TheDesktopsScalingWinsElseTheServersResolution) {
  struct Case {
    int desktop;
    int server;
    int expected;
  };
  const Case cases[] = {
      {96, 120, 120},  // Xvfb -dpi 120: Qt says 96, the server knows better
      {96, 0, 96},     // not X11, or no size in millimetres
      {144, 96, 144},  // Xft.dpi 144 (or QT_FONT_DPI): the desktop scales
      {120, 120, 120}, {96, 96, 96},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenInfo::ChooseVerticalDpi(c.desktop, c.server), c.expected)
        << c.desktop << " " << c.server;
  }
}

TEST(ScreenInfo, ResolutionOfAnExtentRoundsToTheNearestDot) {
  struct Case {
    int pixels;
    int millimetres;
    int expected;
  };
  const Case cases[] = {
      {768, 163, 120},  // Xvfb 1024x768 at -dpi 120
      {768, 203, 96},   // the same screen at 96
      {1080, 286, 96},  // 95.9
      {2160, 0, 0},     // no size in millimetres
      {0, 200, 0},     {768, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenInfo::DotsPerInch(c.pixels, c.millimetres), c.expected)
        << c.pixels << " px " << c.millimetres << " mm";
  }
}

TEST(ScreenInfo, WithoutAQtApplicationThereIsNoScreen) {
  const auto app = test::MakeTestApp(false);
  EXPECT_EQ(ScreenInfo::BitsPerPixel(), 0);
  EXPECT_EQ(ScreenInfo::VerticalDpi(), 0);
}

TEST(ScreenInfo, OffscreenPlatformAnswersItsScreen) {
  const auto app = test::MakeTestApp(true);
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ScreenInfo::BitsPerPixel(), screen->depth());
  EXPECT_GT(ScreenInfo::BitsPerPixel(), 0);
  // No X server: the desktop's resolution.
  EXPECT_EQ(ScreenInfo::VerticalDpi(), ScreenInfo::kUnscaledDpi);
}

}  // namespace
}  // namespace fw_ui_screen_info_test
