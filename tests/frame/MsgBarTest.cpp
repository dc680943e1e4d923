// Tests of the frame's message bar (buttons per notice kind from the English library, the
// geocode scheme's effect, empty texts) and of the tool message window (font, patterned
// background, text layout and the image in the corner, mirrored for right-to-left), drawn into
// image buffers on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/EnglishLibrary.h"
#include "frame/MsgBar.h"
#include "frame/ToolMsgsWnd.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"
#include "settings/SettingKeysMaps.h"

namespace frame_msg_bar_test {
namespace {

namespace msg = fw::ui::msg;
using Button = fw::ui::MessageBar::Button;

constexpr unsigned kClose = fw::ui::MessageBar::kCloseId;

// ---- Message bar ----

class MsgBarTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    owner_ = std::make_unique<fw::ui::MainWindow>(L"Owner");
    owner_->Commands().OnRange(1, 0xFFFF, [this](unsigned id) { commands_.push_back(id); });
    bar_ = std::make_unique<CMsgBar>(*owner_);
  }
  void TearDown() override {
    bar_.reset();
    owner_.reset();
    test::EnglishLibraryTest::TearDown();
  }
  void SetGeoCodeScheme(bool set) {
    ASSERT_TRUE(settings_->Set(setting::kGeoCodeSchemeSet, set ? 1 : 0));
  }
  std::vector<unsigned> Ids() const {
    std::vector<unsigned> ids;
    for (const Button& button : bar_->GetButtons()) ids.push_back(button.id);
    return ids;
  }

  std::unique_ptr<fw::ui::MainWindow> owner_;
  std::unique_ptr<CMsgBar> bar_;
  std::vector<unsigned> commands_;
};

TEST_F(MsgBarTest, EachKindGetsItsButtons) {
  struct Case {
    const char* name;
    int kind;
    bool geoCodeScheme;
    std::vector<unsigned> ids;
  };
  const Case cases[] = {
      {"retry", 3, false, {35001}},
      {"retry with a geocode scheme", 3, true, {35001}},
      {"remove", 4, false, {40956}},
      {"remove with a geocode scheme", 4, true, {}},
      {"the frame's kind without notice", 5, false, {kClose}},
      {"zero", 0, true, {kClose}},
      {"negative", -1, false, {kClose}},
      {"another", 6, false, {kClose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetGeoCodeScheme(c.geoCodeScheme);
    bar_->ShowMessage(c.kind, L"Notice of the map");
    EXPECT_EQ(bar_->GetKind(), c.kind);
    EXPECT_EQ(bar_->GetMessage(), L"Notice of the map");
    EXPECT_EQ(Ids(), c.ids);
  }
}

TEST_F(MsgBarTest, ButtonTextsComeFromTheStringTable) {
  SetGeoCodeScheme(false);
  bar_->ShowMessage(3, L"Map service failed");
  ASSERT_EQ(bar_->GetButtons().size(), 1u);
  EXPECT_EQ(bar_->GetButtons()[0].caption, L"Try Again");
  EXPECT_EQ(bar_->GetButtons()[0].tooltip, L"Refresh map.");

  bar_->ShowMessage(4, L"Map shown");
  ASSERT_EQ(bar_->GetButtons().size(), 1u);
  EXPECT_EQ(bar_->GetButtons()[0].caption, L"Remove");
  EXPECT_EQ(bar_->GetButtons()[0].tooltip, L"");
}

TEST_F(MsgBarTest, ANewMessageReplacesTheButtonsOfTheLast) {
  SetGeoCodeScheme(false);
  bar_->ShowMessage(3, L"First");
  bar_->ShowMessage(4, L"Second");
  EXPECT_EQ(Ids(), std::vector<unsigned>{40956});
  bar_->ShowMessage(7, L"Third");
  EXPECT_EQ(Ids(), std::vector<unsigned>{kClose});
  SetGeoCodeScheme(true);
  bar_->ShowMessage(4, L"Fourth");
  EXPECT_TRUE(Ids().empty());
  EXPECT_EQ(bar_->GetMessage(), L"Fourth");
}

TEST_F(MsgBarTest, AnEmptyTextChangesNothing) {
  SetGeoCodeScheme(false);
  bar_->ShowMessage(3, L"Map service failed");
  bar_->ShowMessage(5, L"");
  EXPECT_EQ(bar_->GetKind(), 3);
  EXPECT_EQ(bar_->GetMessage(), L"Map service failed");
  EXPECT_EQ(Ids(), std::vector<unsigned>{35001});
}

TEST_F(MsgBarTest, ClickingTryAgainSendsItsCommandToTheOwner) {
  owner_->Widget()->resize(600, 100);
  owner_->Widget()->show();
  bar_->Move(0, 0, 600, fw::ui::MessageBar::kHeight);
  bar_->Show();
  bar_->ShowMessage(3, L"Map service failed");
  const fw::Rect rect = bar_->ButtonRect(0);
  const std::intptr_t point =
      msg::MakeLParam((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  bar_->SendMessage(msg::kLButtonDown, msg::kMkLButton, point);
  bar_->SendMessage(msg::kLButtonUp, 0, point);
  EXPECT_EQ(commands_, std::vector<unsigned>{35001});
  EXPECT_TRUE(bar_->IsVisible());
}

// ---- Tool message window ----

constexpr int kWidth = 320;
constexpr int kHeight = 64;
constexpr int kInset = kToolMsgsWnd::kTextInset;

// What the window draws over its background, as the rows and columns that differ from it.
struct Ink {
  int top = -1;
  int bottom = -1;  // exclusive
  int left = -1;
  int right = -1;  // exclusive
  [[nodiscard]] bool None() const { return top < 0; }
};

class ToolMsgsWndTest : public test::EnglishLibraryTest {
 protected:
  std::unique_ptr<kToolMsgsWnd> MakeWindow() {
    auto window = std::make_unique<kToolMsgsWnd>();
    window->Move(0, 0, kWidth, kHeight);
    return window;
  }
  // The background alone, and the background with the window's drawing.
  static fw::ImageBuffer Background(kToolMsgsWnd& window) {
    fw::ImageBuffer image(kWidth, kHeight, 0);
    const auto dc = fw::DeviceContext::ForImage(image);
    window.RiraBackground(*dc, {0, 0, kWidth, kHeight});
    dc->Flush();
    return image;
  }
  static fw::ImageBuffer Drawn(kToolMsgsWnd& window) {
    fw::ImageBuffer image(kWidth, kHeight, 0);
    const auto dc = fw::DeviceContext::ForImage(image);
    window.RiraBackground(*dc, {0, 0, kWidth, kHeight});
    window.Rira(*dc);
    dc->Flush();
    return image;
  }
  static Ink InkOf(kToolMsgsWnd& window) {
    const fw::ImageBuffer back = Background(window);
    const fw::ImageBuffer drawn = Drawn(window);
    Ink ink;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (drawn.Pixel(x, y) == back.Pixel(x, y)) continue;
        if (ink.None()) ink = {y, y + 1, x, x + 1};
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y + 1);
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x + 1);
      }
    return ink;
  }
  // The height of one line of the window's font.
  static int LineHeight(kToolMsgsWnd& window) {
    fw::ImageBuffer image(1, 1);
    const auto dc = fw::DeviceContext::ForImage(image);
    dc->SelectFont(window.GetMessageFont());
    fw::TextMetrics metrics;
    EXPECT_TRUE(dc->GetTextMetrics(metrics));
    return metrics.height;
  }
};

TEST_F(ToolMsgsWndTest, FontHeightFollowsPointsAndScreenResolution) {
  struct Case {
    int points;
    int dpi;
    int height;
  };
  for (const Case& c : {Case{8, 96, -11}, Case{8, 120, -13}, Case{9, 96, -12}, Case{10, 96, -13},
                        Case{12, 144, -24}, Case{7, 96, -9}}) {
    SCOPED_TRACE(testing::Message() << c.points << " points at " << c.dpi);
    EXPECT_EQ(kToolMsgsWnd::MakeFontDescription(c.points, c.dpi).height, c.height);
  }
  const fw::LogFont font = kToolMsgsWnd::MakeFontDescription(8, 96);
  EXPECT_STREQ(font.faceName, L"MS Sans Serif");
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.pitchAndFamily, 0x22);
  EXPECT_EQ(font.charSet, 1);
  EXPECT_EQ(font.italic, 0);

  auto window = MakeWindow();
  ASSERT_TRUE(window->GetMessageFont());
  EXPECT_EQ(window->GetMessageFont()->Family(), "Liberation Sans");
  EXPECT_LT(window->GetMessageFont()->Description().height, 0);
}

TEST_F(ToolMsgsWndTest, BackgroundIsThePatternInWhiteAndYellowAndKeepsTheColours) {
  auto window = MakeWindow();
  fw::ImageBuffer image(kWidth, kHeight, 0);
  const auto dc = fw::DeviceContext::ForImage(image);
  dc->SetTextColor(fw::MakeColor(1, 2, 3));
  dc->SetBkColor(fw::MakeColor(4, 5, 6));
  window->RiraBackground(*dc, {0, 0, kWidth, kHeight});
  dc->Flush();
  EXPECT_EQ(dc->GetTextColor(), fw::MakeColor(1, 2, 3));
  EXPECT_EQ(dc->GetBkColor(), fw::MakeColor(4, 5, 6));
  int white = 0;
  int yellow = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t pixel = image.Pixel(x, y);
      if (pixel == 0xFFFFFFFFu)
        ++white;
      else if (pixel == 0xFFFFFF00u)
        ++yellow;
      else
        ADD_FAILURE() << "pixel " << std::hex << pixel << " at " << std::dec << x << "," << y;
    }
  EXPECT_GT(white, 0);
  EXPECT_GT(yellow, 0);
}

TEST_F(ToolMsgsWndTest, WithoutAUsableBitmapTheBackgroundIsLightGrey) {
  struct Case {
    const char* name;
    std::optional<fw::ui::Resources::Bytes> bitmap;
  };
  const Case cases[] = {
      {"no bitmap", std::nullopt},
      {"not a bitmap", fw::ui::Resources::Bytes{'B', 'M', 1, 2, 3}},
      {"a truncated bitmap",
       fw::ui::Resources::Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::ui::Resources::SetProvider(
        [&c](std::wstring_view kind, std::wstring_view) -> std::optional<fw::ui::Resources::Bytes> {
          if (kind == L"bitmaps") return c.bitmap;
          return std::nullopt;
        });
    auto window = MakeWindow();
    const fw::ImageBuffer image = Background(*window);
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{5, 7}, std::pair{kWidth - 1, kHeight - 1}})
      EXPECT_EQ(image.Pixel(x, y), 0xFFC0C0C0u);
  }
}

TEST_F(ToolMsgsWndTest, AnEmptyTextDrawsNothingNotEvenTheImage) {
  auto window = MakeWindow();
  ASSERT_EQ(window->GetImage().Allocate(8, 8, 24), CISImageEx::kOk);
  EXPECT_TRUE(InkOf(*window).None());
}

TEST_F(ToolMsgsWndTest, TextLayoutInTheArea) {
  auto probe = MakeWindow();
  const int line = LineHeight(*probe);
  ASSERT_GT(line, 0);
  ASSERT_LT(3 * line, kHeight - 2 * kInset);  // room for three lines
  struct Case {
    const char* name;
    std::wstring text;
    bool centred;  // one line centred vertically, else from the area's top
    int lines;     // at least this many lines
  };
  const Case cases[] = {
      {"short", L"Pick a point", true, 1},
      {"short with a line feed", L"Pick\na point", false, 2},
      {"short with a carriage return and line feed", L"Pick\r\na point", false, 2},
      {"wider than the area",
       L"Pick the first point of the line, then the next points, and end with a double click",
       false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = MakeWindow();
    window->SetMessage(c.text);
    const Ink ink = InkOf(*window);
    ASSERT_FALSE(ink.None());
    EXPECT_GE(ink.left, kInset);
    EXPECT_LT(ink.left, kInset + 4);  // left-aligned
    EXPECT_LE(ink.right, kWidth - kInset);
    EXPECT_GE(ink.top, kInset);
    EXPECT_LE(ink.bottom, kHeight - kInset);
    if (c.centred) {
      EXPECT_LE(ink.bottom - ink.top, line);
      EXPECT_NEAR((ink.top + ink.bottom) / 2, kHeight / 2, 3);
    } else {
      EXPECT_LT(ink.top, kInset + line / 2);
      EXPECT_GT(ink.bottom - ink.top, (c.lines - 1) * line);
    }
  }
}

TEST_F(ToolMsgsWndTest, TheImageSitsInTheAreasTopRightCorner) {
  auto window = MakeWindow();
  CISImageEx& image = window->GetImage();
  ASSERT_EQ(image.Allocate(10, 6, 24), CISImageEx::kOk);
  std::uint8_t* bits = image.GetBits();
  std::fill(bits, bits + image.GetRowStride() * image.GetHeight(), 0);  // black
  window->SetMessage(L"x");
  const fw::ImageBuffer drawn = Drawn(*window);
  const int right = kWidth - kInset;
  EXPECT_EQ(drawn.Pixel(right - 1, kInset), 0xFF000000u);
  EXPECT_EQ(drawn.Pixel(right - 10, kInset + 5), 0xFF000000u);
  EXPECT_NE(drawn.Pixel(right - 11, kInset + 2), 0xFF000000u);
  EXPECT_NE(drawn.Pixel(right, kInset + 2), 0xFF000000u);
  EXPECT_NE(drawn.Pixel(right - 5, kInset + 6), 0xFF000000u);
  EXPECT_NE(drawn.Pixel(right - 5, kInset - 1), 0xFF000000u);
}

TEST_F(ToolMsgsWndTest, RightToLeftMirrorsTextAndImage) {
  globals_.layoutRTL = 1;
  auto window = MakeWindow();
  EXPECT_TRUE(window->IsRightToLeft());
  EXPECT_EQ(window->Widget()->layoutDirection(), Qt::RightToLeft);

  window->SetMessage(L"Pick a point");
  Ink ink = InkOf(*window);
  ASSERT_FALSE(ink.None());
  EXPECT_GT(ink.right, kWidth - kInset - 4);
  EXPECT_GT(ink.left, kWidth / 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2, kHeight / 2, 3);

  window->SetMessage(L"Pick\na point");
  ink = InkOf(*window);
  ASSERT_FALSE(ink.None());
  EXPECT_GT(ink.right, kWidth - kInset - 4);
  EXPECT_LT(ink.top, kInset + LineHeight(*window) / 2);

  CISImageEx& image = window->GetImage();
  ASSERT_EQ(image.Allocate(10, 6, 24), CISImageEx::kOk);
  std::uint8_t* bits = image.GetBits();
  std::fill(bits, bits + image.GetRowStride() * image.GetHeight(), 0);
  const fw::ImageBuffer drawn = Drawn(*window);
  EXPECT_EQ(drawn.Pixel(kInset, kInset), 0xFF000000u);
  EXPECT_EQ(drawn.Pixel(kInset + 9, kInset + 5), 0xFF000000u);
  EXPECT_NE(drawn.Pixel(kInset + 10, kInset + 2), 0xFF000000u);
}

}  // namespace
}  // namespace frame_msg_bar_test
