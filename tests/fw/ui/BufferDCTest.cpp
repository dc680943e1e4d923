// Tests of the buffered drawing context's areas and devices: the clip box as the default area,
// the window's background behind the drawing, and a printer context drawn on straight.
#include "fw/ui/BufferDC.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>
#include <memory>
#include <optional>

#include "UiTestApp.h"
#include "fw/draw/Brush.h"
#include "fw/ui/Window.h"

namespace fw_ui_buffer_dc_test {
namespace {

// Draws through a CBufferDC onto a 20 by 20 image and reads single pixels back to see where the
// drawing and the window's background landed. The buffer lives in an inner scope and the target
// context is flushed after it ends, since off-screen drawing reaches the image only then. Pixel
// steps down by the stride in bytes and then across in 32-bit values, so x and y must lie inside
// the image.
std::uint32_t Pixel(const fw::ImageBuffer& image, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(image.Data() + y * image.Stride())[x];
}

class BufferDCDevices : public ::testing::Test {
 protected:
  BufferDCDevices() {
    // Gives the window an opaque background of its own, so kBackground in the image can only come
    // from the window.
    QPalette colours = window_.Widget()->palette();
    colours.setColor(window_.Widget()->backgroundRole(), QColor(0x20, 0x40, 0x60));
    window_.Widget()->setPalette(colours);
  }
  static constexpr std::uint32_t kBackground = 0xFF204060u;
  static constexpr std::uint32_t kRed = 0xFFFF0000u;

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::Window window_;
  fw::ImageBuffer target_{20, 20, 0};
  std::unique_ptr<fw::DeviceContext> dc_ = fw::DeviceContext::ForImage(target_);
};

TEST_F(BufferDCDevices, TheClipBoxIsTheAreaAndTheWindowsBackgroundFillsIt) {
  struct Case {
    const char* name;
    std::optional<fw::Rect> area;
    bool withWindow;
    fw::Rect expectedArea;
    std::uint32_t filled;
  };
  const std::vector<Case> cases = {
      {"clip box, window background", std::nullopt, true, {4, 5, 12, 10}, kBackground},
      {"given area, window background", fw::Rect{6, 6, 9, 8}, true, {6, 6, 9, 8}, kBackground},
      {"clip box, no window", std::nullopt, false, {4, 5, 12, 10}, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target_ = fw::ImageBuffer(20, 20, 0);
    // The context is made anew over the fresh image, which also drops the clip of the case before.
    dc_ = fw::DeviceContext::ForImage(target_);
    ASSERT_TRUE(dc_->IntersectClipRect(fw::Rect{4, 5, 12, 10}));
    {
      fw::ui::CBufferDC buffer(*dc_, c.withWindow ? &window_ : nullptr, c.area);
      ASSERT_TRUE(buffer.IsValid());
      EXPECT_TRUE(buffer.IsOffScreen());
      EXPECT_EQ(buffer.Area(), c.expectedArea);
      EXPECT_NE(&buffer.DC(), dc_.get());
      // The buffer's origin is the area's top left corner: with area {4, 5, 12, 10} this square
      // lands on pixel (4, 5).
      buffer.DC().FillRect(fw::Rect{0, 0, 1, 1}, *fw::Brush::Solid(255));
    }
    dc_->Flush();
    const fw::Rect& area = c.expectedArea;
    EXPECT_EQ(Pixel(target_, area.left, area.top), kRed);
    // Right and bottom are exclusive: (11, 9) is the last pixel filled, and (12, 10) keeps its 0.
    EXPECT_EQ(Pixel(target_, area.right - 1, area.bottom - 1), c.filled);
    EXPECT_EQ(Pixel(target_, area.right, area.bottom), 0u);
  }
}

TEST_F(BufferDCDevices, OnAPrinterTheDrawingGoesStraightThrough) {
  dc_->SetPrinting(true);
  {
    fw::ui::CBufferDC buffer(*dc_, &window_, fw::Rect{2, 2, 8, 8});
    ASSERT_TRUE(buffer.IsValid());
    EXPECT_FALSE(buffer.IsOffScreen());
    EXPECT_EQ(&buffer.DC(), dc_.get());
    EXPECT_TRUE(buffer.Picture().IsEmpty());
    // The printer's coordinates, at once: no copy waits for the flush.
    buffer.DC().FillRect(fw::Rect{3, 3, 4, 4}, *fw::Brush::Solid(255));
    dc_->Flush();
    EXPECT_EQ(Pixel(target_, 3, 3), kRed);
    // Inside the area but not drawn on: the window's background was laid there directly, before
    // the buffer's end.
    EXPECT_EQ(Pixel(target_, 7, 7), kBackground);
    buffer.Flush();
    // Drawn after the flush: still straight onto the printer.
    buffer.DC().FillRect(fw::Rect{5, 5, 6, 6}, *fw::Brush::Solid(255));
  }
  dc_->Flush();
  EXPECT_EQ(Pixel(target_, 5, 5), kRed);
  // The background from the start is still there after the later drawing, while (0, 0) lies
  // outside the area and stays untouched.
  EXPECT_EQ(Pixel(target_, 2, 2), kBackground);
  EXPECT_EQ(Pixel(target_, 0, 0), 0u);
}

}  // namespace
}  // namespace fw_ui_buffer_dc_test
