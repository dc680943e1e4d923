// Tests of a window's off-screen image outside its paint handler: drawing on it directly (XOR
// feedback), repainting a part, and moving its pixels by a scroll.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <memory>

#include "UiTestApp.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/Window.h"

namespace fw_ui_window_image_test {
namespace {

using fw::ui::PaintBuffer;
using fw::ui::Window;

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

// Premultiplied ARGB pixels.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kCyan = 0xFF00FFFFu;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

class WindowImageTest : public ::testing::Test {
 protected:
  // A 60 x 40 window whose handler fills what it is asked to paint with colour_ (or all of the
  // image when paintAll_).
  WindowImageTest() {
    window_.Move(0, 0, 60, 40);
    window_.SetPaintHandler([this](fw::DeviceContext& dc, const PaintBuffer& buffer) {
      ++paints_;
      painted_ = {buffer.dirtyLeft, buffer.dirtyTop, buffer.dirtyRight, buffer.dirtyBottom};
      const fw::Rect all{0, 0, buffer.width, buffer.height};
      dc.FillSolidRect(paintAll_ ? all : painted_, colour_);
    });
    window_.Widget()->installEventFilter(&counter_);
  }

  // The image's pixel, read without painting.
  std::uint32_t Pixel(int x, int y) {
    std::uint32_t pixel = 0;
    window_.DrawOnImage(
        [&](fw::DeviceContext&, const PaintBuffer& buffer) {
          std::memcpy(&pixel, buffer.pixels + y * buffer.stride + x * 4, 4);
        },
        fw::Rect{});
    return pixel;
  }

  void Invert(const fw::Rect& rect) {
    window_.DrawOnImage([&](fw::DeviceContext& dc, const PaintBuffer&) { dc.InvertRect(rect); },
                        rect);
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  Window window_;
  PaintCounter counter_;
  int paints_ = 0;
  fw::Rect painted_;
  std::uint32_t colour_ = 0x000000FFu;  // 0x00BBGGRR: red
  bool paintAll_ = false;
};

TEST_F(WindowImageTest, DrawingOnAHiddenWindowFirstPaintsAllOfTheImage) {
  fw::Rect given;
  window_.DrawOnImage(
      [&](fw::DeviceContext& dc, const PaintBuffer& buffer) {
        given = {buffer.dirtyLeft, buffer.dirtyTop, buffer.dirtyRight, buffer.dirtyBottom};
        EXPECT_EQ(dc.DeviceWidth(), 60);
      },
      fw::Rect{50, 30, 10, 20});  // sides in either order
  EXPECT_EQ(paints_, 1);
  EXPECT_EQ(painted_, (fw::Rect{0, 0, 60, 40}));
  EXPECT_EQ(given, (fw::Rect{10, 20, 50, 30}));
  EXPECT_EQ(Pixel(59, 39), kRed);
  EXPECT_EQ(paints_, 1);
}

TEST_F(WindowImageTest, XorFeedbackIsShownWithoutPaintingAndOutlivesPaintsOfOtherParts) {
  paintAll_ = true;  // a handler that paints everything must not wipe the feedback
  window_.Show();
  app_->PumpMessages();
  const int painted = paints_;
  const int shown = counter_.count;
  ASSERT_GE(painted, 1);

  Invert({0, 0, 20, 20});
  EXPECT_GT(counter_.count, shown);  // shown on screen at once
  EXPECT_EQ(paints_, painted);
  EXPECT_EQ(Pixel(5, 5), kCyan);
  EXPECT_EQ(Pixel(25, 5), kRed);

  window_.InvalidateRect({40, 0, 60, 40});
  app_->PumpMessages();
  EXPECT_EQ(paints_, painted + 1);
  EXPECT_EQ(painted_, (fw::Rect{40, 0, 60, 40}));
  EXPECT_EQ(Pixel(5, 5), kCyan);

  Invert({0, 0, 20, 20});
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(paints_, painted + 1);

  // A paint of that part ends the feedback.
  Invert({0, 0, 20, 20});
  window_.InvalidateRect({0, 0, 10, 10});
  app_->PumpMessages();
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(15, 15), kCyan);
}

TEST_F(WindowImageTest, ScrollingMovesThePixelsAndPaintsOnlyTheUncoveredStrips) {
  window_.Show();
  app_->PumpMessages();
  Invert({0, 0, 10, 10});
  colour_ = 0x00FF0000u;  // blue from now on
  const int painted = paints_;

  window_.ScrollContents(10, 5);
  EXPECT_EQ(Pixel(15, 10), kCyan);  // moved along
  window_.UpdateWindow();
  // The strips at the top and on the left.
  EXPECT_EQ(paints_, painted + 2);
  EXPECT_EQ(painted_, (fw::Rect{0, 5, 10, 40}));
  EXPECT_EQ(Pixel(15, 10), kCyan);
  EXPECT_EQ(Pixel(30, 2), kBlue);
  EXPECT_EQ(Pixel(5, 20), kBlue);
  EXPECT_EQ(Pixel(30, 20), kRed);

  const int before = paints_;
  window_.ScrollContents(0, -10);
  app_->PumpMessages();
  EXPECT_EQ(paints_, before + 1);
  EXPECT_EQ(painted_, (fw::Rect{0, 30, 60, 40}));
  EXPECT_EQ(Pixel(15, 0), kCyan);
  EXPECT_EQ(Pixel(30, 20), kRed);   // red moved, not painted
  EXPECT_EQ(Pixel(30, 35), kBlue);  // the strip uncovered
}

TEST_F(WindowImageTest, ScrollingWithoutAnImageOrFurtherThanTheWindowRepaintsAll) {
  window_.ScrollContents(5, 0);  // never painted: nothing to move
  window_.Show();
  app_->PumpMessages();
  colour_ = 0x00FF0000u;
  window_.ScrollContents(0, 40);
  app_->PumpMessages();
  EXPECT_EQ(painted_, (fw::Rect{0, 0, 60, 40}));
  EXPECT_EQ(Pixel(30, 20), kBlue);
}

}  // namespace
}  // namespace fw_ui_window_image_test
