// The bitmap drawn whole at the origin of a context, and its kept size.
#include "fw/ui/TransBmp.h"

#include <gtest/gtest.h>

#include <memory>

#include "fw/draw/Color.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"

namespace fw_ui_trans_bmp_test {
namespace {

constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kGrey = 0xFF808080u;

TEST(TransBmpTest, CopiesTheWholeBitmapToTheOrigin) {
  fw::ui::CTransBmp bitmap(fw::ImageBuffer(6, 4, kBlue));
  EXPECT_EQ(bitmap.GetWidth(), 6);
  EXPECT_EQ(bitmap.GetHeight(), 4);
  fw::ImageBuffer target(10, 10, kGrey);
  std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(target);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(bitmap.Rira(*dc));
  dc->Flush();
  EXPECT_EQ(target.Pixel(0, 0), kBlue);
  EXPECT_EQ(target.Pixel(5, 3), kBlue);
  EXPECT_EQ(target.Pixel(6, 3), kGrey);
  EXPECT_EQ(target.Pixel(5, 4), kGrey);
}

TEST(TransBmpTest, SizeIsReadAgainAfterANewBitmap) {
  fw::ui::CTransBmp bitmap;
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.GetWidth(), 0);
  fw::ImageBuffer target(4, 4, kGrey);
  std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(target);
  EXPECT_FALSE(bitmap.Rira(*dc));
  bitmap.Attach(fw::ImageBuffer(3, 2, kBlue));
  EXPECT_EQ(bitmap.GetWidth(), 3);
  EXPECT_EQ(bitmap.GetHeight(), 2);
  bitmap.Attach(fw::ImageBuffer(5, 7, kBlue));
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.GetHeight(), 7);
}

}  // namespace
}  // namespace fw_ui_trans_bmp_test
