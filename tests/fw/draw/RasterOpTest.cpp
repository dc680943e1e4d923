// Tests of the raster operation truth tables.
#include <gtest/gtest.h>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/RasterOp.h"

namespace fw_draw_raster_op_test {
namespace {

using fw::RasterOp;

// The two top bytes differ, 0x00 here and 0xFF in kDst, while each expected result has 0xFF there,
// so a top byte leaking from an operand into the result shows up as a failure.
constexpr std::uint32_t kPen = 0x00F0CC33u;
constexpr std::uint32_t kDst = 0xFF5A0FA5u;
constexpr std::uint32_t kRgb = 0x00FFFFFFu;

TEST(RasterOpTest, BinaryOperationsFollowTheirFormulas) {
  // The formulas work on the 24 colour bits alone. A complement such as ~p sets the top byte
  // again, which is why the comparison masks with kRgb once more.
  const std::uint32_t p = kPen & kRgb;
  const std::uint32_t d = kDst & kRgb;
  struct Case {
    int rop;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {fw::kR2Black, 0},
      {fw::kR2NotMergePen, ~(p | d)},
      {fw::kR2MaskNotPen, ~p & d},
      {fw::kR2NotCopyPen, ~p},
      {fw::kR2MaskPenNot, p & ~d},
      {fw::kR2Not, ~d},
      {fw::kR2XorPen, p ^ d},
      {fw::kR2NotMaskPen, ~(p & d)},
      {fw::kR2MaskPen, p & d},
      {fw::kR2NotXorPen, ~(p ^ d)},
      {fw::kR2Nop, d},
      {fw::kR2MergeNotPen, ~p | d},
      {fw::kR2CopyPen, p},
      {fw::kR2MergePenNot, p | ~d},
      {fw::kR2MergePen, p | d},
      {fw::kR2White, kRgb},
  };
  // For kR2XorPen, 0xF0CC33 ^ 0x5A0FA5 is 0xAAC396, so the call must return 0xFFAAC396. The
  // unmasked constants are passed in, and the streamed code tells which of the cases failed.
  for (const Case& c : cases) {
    EXPECT_EQ(RasterOp::Binary(c.rop, kPen, kDst), 0xFF000000u | (c.expected & kRgb)) << c.rop;
  }
}

TEST(RasterOpTest, TernaryOperationsFollowTheirFormulas) {
  const std::uint32_t p = 0x00123456u, s = 0x00ABCDEFu, d = 0xFF0F0F0Fu;
  struct Case {
    std::uint32_t rop;
    std::uint32_t expected;
    bool usesSource;
    bool usesPattern;
  };
  // The two flags follow from the formula: an operand counts as used only when it can change the
  // result. kDstInvert, kBlackness and kWhiteness therefore need neither. For kSrcErase, 0xABCDEF
  // & ~0x0F0F0F gives 0xA0C0E0, expected back as 0xFFA0C0E0.
  const Case cases[] = {
      {fw::kSrcCopy, s, true, false},         {fw::kSrcInvert, s ^ d, true, false},
      {fw::kSrcAnd, s & d, true, false},      {fw::kSrcPaint, s | d, true, false},
      {fw::kNotSrcCopy, ~s, true, false},     {fw::kSrcErase, s & ~d, true, false},
      {fw::kMergePaint, ~s | d, true, false}, {fw::kDstInvert, ~d, false, false},
      {fw::kBlackness, 0, false, false},      {fw::kWhiteness, kRgb, false, false},
      {fw::kPatCopy, p, false, true},         {fw::kPatInvert, p ^ d, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rop);
    EXPECT_EQ(RasterOp::Ternary(c.rop, p, s, d), 0xFF000000u | (c.expected & kRgb));
    EXPECT_EQ(RasterOp::UsesSource(c.rop), c.usesSource);
    EXPECT_EQ(RasterOp::UsesPattern(c.rop), c.usesPattern);
  }
}

TEST(RasterOpTest, ApplyBinaryTouchesOnlyCoveredPixelsInsideTheDestination) {
  fw::ImageBuffer layer(3, 1, 0u);
  layer.SetPixel(0, 0, 0xFFFFFFFFu);
  layer.SetPixel(1, 0, 0x40FFFFFFu);  // under half covered: left alone
  layer.SetPixel(2, 0, 0xFFFFFFFFu);
  fw::ImageBuffer image(2, 1, 0xFF000000u);
  // The layer is one pixel wider than the image, so its third pixel falls outside here and must be
  // skipped. White XOR black turns pixel 0 white.
  RasterOp::ApplyBinary(fw::kR2XorPen, layer, image, 0, 0);
  EXPECT_EQ(image.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(1, 0), 0xFF000000u);
  // Placed partly outside: only the overlapping pixel changes.
  RasterOp::ApplyBinary(fw::kR2XorPen, layer, image, -2, 0);
  // At offset -2, layer pixel 2 lands on image pixel 0, where white XOR white gives black again.
  EXPECT_EQ(image.Pixel(0, 0), 0xFF000000u);
}

}  // namespace
}  // namespace fw_draw_raster_op_test
