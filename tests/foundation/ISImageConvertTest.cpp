// Tests of the image object's depth conversions, geometry, painting and pixel exchange with
// drawing contexts, bitmap objects and packed device-independent bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DeviceGrid.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageBitmapSink.h"
#include "foundation/ImageTestTools.h"
#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Recording.h"
#include "support/LogFile.h"

namespace foundation_is_image_convert_test {
namespace {

// Builds small images in memory, runs one operation of the image object on them and compares
// sizes, palettes, status codes and pixels with values worked out by hand. The Make helpers fill
// an image at a given depth, and Pixel reads one pixel back as a plain number through the row
// stride, so one comparison serves 1, 8, 24 and 32 bits. Rows and SamePixels are built on Pixel.
// Status 0 means success, 5 stands for missing pixels or unusable arguments, 6 for a malformed
// packed bitmap and 26 for a context whose pixels cannot be read. The painting and exchange tests
// also use a small device whose pixels are read back as letters.
constexpr ImagePaletteEntry kBlack{0, 0, 0, 0};
constexpr ImagePaletteEntry kWhite{255, 255, 255, 255};

// Images from rows of text: "rgb" triples, palette indexes, or '0'/'1' bits.
void MakeRgb(CISImageEx& image, std::uint32_t width, std::uint32_t height,
             const std::vector<std::uint8_t>& rgb) {
  // A failed ASSERT inside a helper returns from the helper alone, so the calling test carries on
  // with whatever the image then holds. The first failure reported is the one to look at.
  ASSERT_EQ(image.Allocate(width, height, 24), 0u);
  ASSERT_EQ(rgb.size(), std::size_t{width} * height * 3);
  // One copy for the whole image works because 24-bit rows are stored without padding: 5 pixels
  // take 15 bytes and the next row follows at once. Padded rows would shift the second row.
  std::memcpy(image.GetBits(), rgb.data(), rgb.size());
}

void Make8(CISImageEx& image, std::uint32_t width, std::uint32_t height,
           const std::vector<std::uint8_t>& indexes,
           const std::vector<ImagePaletteEntry>& palette) {
  ASSERT_EQ(image.Allocate(width, height, 8), 0u);
  ASSERT_EQ(indexes.size(), std::size_t{width} * height);
  std::memcpy(image.GetBits(), indexes.data(), indexes.size());
  // The colour count is set by hand because it decides which indexes count as lying inside the
  // palette. Entries are in the order blue, green, red, reserved, the reverse of the byte order in
  // 24-bit pixels.
  image.m_nColors = static_cast<std::uint32_t>(palette.size());
  std::copy(palette.begin(), palette.end(), image.m_palette.begin());
}

void Make1(CISImageEx& image, const std::vector<std::string>& rows, ImagePaletteEntry zero = kBlack,
           ImagePaletteEntry one = kWhite) {
  const auto width = static_cast<std::uint32_t>(rows[0].size());
  ASSERT_EQ(image.Allocate(width, static_cast<std::uint32_t>(rows.size()), 1), 0u);
  // Cleared first because the loop below can set bits but never clears one, and the padding bits
  // at the end of a row should be known as well.
  std::memset(image.GetBits(), 0, image.GetRowStride() * rows.size());
  for (std::uint32_t y = 0; y < rows.size(); ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      if (rows[y][x] == '1') {
        // The leftmost pixel is the highest bit of its byte. Column 9 falls in byte 1 with mask
        // 0x80 >> 1 = 0x40.
        image.GetBits()[y * image.GetRowStride() + x / 8] |=
            static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  image.m_palette[0] = zero;
  image.m_palette[1] = one;
}

// One pixel as a number: the bit, the index, 0xRRGGBB, or 0xRRGGBBAA.
std::uint32_t Pixel(const CISImageEx& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* row = image.GetBits() + std::size_t{y} * image.GetRowStride();
  switch (image.m_nBitsPerPixel) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1u;
    case 8:
      return row[x];
    case 24:
      return (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    default:
      return (static_cast<std::uint32_t>(row[x * 4]) << 24) | (row[x * 4 + 1] << 16) |
             (row[x * 4 + 2] << 8) | row[x * 4 + 3];
  }
}

// Text rows show the bit values, not black and white: what a '1' looks like depends on the
// palette. Any non-zero pixel of a deeper image would also read as '1'.
std::vector<std::string> Rows(const CISImageEx& image) {
  std::vector<std::string> rows;
  for (std::uint32_t y = 0; y < image.m_nHeight; ++y) {
    std::string row;
    for (std::uint32_t x = 0; x < image.m_nWidth; ++x) row += Pixel(image, x, y) ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

// An image of the depth whose pixels are all different (as far as the depth allows).
void MakeNumbered(CISImageEx& image, std::uint32_t width, std::uint32_t height,
                  std::uint32_t bits) {
  ASSERT_EQ(image.Allocate(width, height, bits), 0u);
  std::memset(image.GetBits(), 0, CISImageEx::GetBufferSize(width, height, bits));
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image.GetBits() + std::size_t{y} * image.GetRowStride();
    for (std::uint32_t x = 0; x < width; ++x) {
      // Numbers start at 1 in reading order. At 1 bit the pixels whose number divides by 3 are
      // set, since 7n and n leave the same remainder. At the other depths byte b holds n + b cut
      // to 8 bits, so pixel values repeat after 256 pixels.
      const std::uint32_t n = y * width + x + 1;
      if (bits == 1) {
        if ((n * 7) % 3 == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      } else {
        for (std::uint32_t b = 0; b < bits / 8; ++b)
          row[x * (bits / 8) + b] = static_cast<std::uint8_t>(n + b);
      }
    }
  }
}

// Size and pixel numbers decide; depth, palette, file name, resolution and padding bits are not
// compared. A test that cares about those has to check them itself.
bool SamePixels(const CISImageEx& a, const CISImageEx& b) {
  if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight) return false;
  for (std::uint32_t y = 0; y < a.m_nHeight; ++y) {
    for (std::uint32_t x = 0; x < a.m_nWidth; ++x) {
      if (Pixel(a, x, y) != Pixel(b, x, y)) return false;
    }
  }
  return true;
}

// ---- depth conversions ----

TEST(ImageDepth, OneBitFromColourUsesTheWhiteTolerance) {
  // Tolerance 3 t^2 around white: with t = 128 a grey of 127 is still white, 126 is not.
  CISImageEx image;
  // The limit is 3 * 128 * 128 = 49152. Grey 127 is 128 away in three channels, exactly 49152, and
  // still counts as white; grey 126 gives 3 * 129 * 129 = 49923 and does not. Yellow misses by 255
  // in blue alone, 65025, and turns black.
  MakeRgb(image, 5, 1, {255, 255, 255, 127, 127, 127, 126, 126, 126, 0, 0, 0, 255, 255, 0});
  image.m_strFileName = L"photo";
  CISImageEx bits;
  ASSERT_EQ(image.ConvertTo1Bit(bits, 128), 0u);
  EXPECT_EQ(Rows(bits), std::vector<std::string>{"11000"});
  EXPECT_EQ(bits.m_nColors, 2u);
  EXPECT_EQ(bits.m_palette[0], kBlack);
  EXPECT_EQ(bits.m_palette[1], kWhite);
  EXPECT_EQ(bits.m_strFileName, L"photo");
  // With 255 the limit is 195075, which is exactly the distance from white to black, so the
  // comparison has to include the limit itself. The target already holds an image here and must be
  // replaced.
  ASSERT_EQ(image.ConvertTo1Bit(bits, 255), 0u);  // a wide tolerance takes yellow and black too
  EXPECT_EQ(Rows(bits), std::vector<std::string>{"11111"});
}

// The palette path uses a grey threshold rather than the distance from white: 127 falls below 128
// and gives 0, while 128 gives 1. The last entry is blue because blue comes first in an entry.
TEST(ImageDepth, OneBitFromPaletteThresholdsTheGreyValue) {
  CISImageEx image;
  Make8(image, 4, 1, {0, 1, 2, 3},
        {{0, 0, 0, 0}, {127, 127, 127, 0}, {128, 128, 128, 0}, {255, 0, 0, 0}});
  CISImageEx bits;
  ASSERT_EQ(image.ConvertTo1Bit(bits, 128), 0u);
  // Pure blue is grey 29.
  EXPECT_EQ(Rows(bits), std::vector<std::string>{"0010"});
}

TEST(ImageDepth, EightBitCopiesQuantisesAndUnpacks) {
  CISImageEx eight;
  Make8(eight, 3, 1, {2, 0, 1}, {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}});
  CISImageEx copy;
  ASSERT_EQ(eight.ConvertTo8Bit(copy), 0u);
  EXPECT_TRUE(SamePixels(copy, eight));
  EXPECT_EQ(copy.m_nColors, 3u);

  // A few colours come back exactly.
  CISImageEx rgb;
  MakeRgb(rgb, 4, 1, {10, 20, 30, 200, 0, 0, 10, 20, 30, 0, 0, 255});
  ASSERT_EQ(rgb.ConvertTo8Bit(copy), 0u);
  EXPECT_EQ(copy.m_nBitsPerPixel, 8u);
  // The quantiser reports a full table of 256 even though three colours are in use, whereas
  // copying an 8-bit image keeps its own count of 3 and unpacking 1-bit pixels gives 2.
  EXPECT_EQ(copy.m_nColors, 256u);
  // Which index a colour gets is left open; the test asks just that equal colours share one, then
  // turns the indexes back into colours to compare them.
  EXPECT_EQ(copy.GetBits()[0], copy.GetBits()[2]);
  CISImageEx again;
  ASSERT_EQ(copy.CopyAs24Bit(again), 0u);
  EXPECT_TRUE(SamePixels(again, rgb));

  // One bit: values 0 and 1 with the true count of colours.
  CISImageEx bits;
  // Ten pixels reach into a second byte, so the unpacking must go on past the first eight. The odd
  // palette colours show that the entries are carried over and not replaced by black and white.
  Make1(bits, {"0110010011"}, {1, 2, 3, 0}, {4, 5, 6, 0});
  ASSERT_EQ(bits.ConvertTo8Bit(copy), 0u);
  EXPECT_EQ(copy.m_nColors, 2u);
  EXPECT_EQ(copy.m_palette[0], (ImagePaletteEntry{1, 2, 3, 0}));
  EXPECT_EQ(copy.m_palette[1], (ImagePaletteEntry{4, 5, 6, 0}));
  const std::uint8_t expected[] = {0, 1, 1, 0, 0, 1, 0, 0, 1, 1};
  EXPECT_EQ(std::memcmp(copy.GetBits(), expected, 10), 0);
}

TEST(ImageDepth, ManyColoursQuantiseToAtMost256) {
  CISImageEx rgb;
  imagetest::FillColourful(rgb, 64, 48);
  CISImageEx eight;
  ASSERT_EQ(rgb.ConvertTo8Bit(eight), 0u);
  EXPECT_EQ(eight.m_nColors, 256u);
  // Every pixel stays near its colour.
  CISImageEx back;
  ASSERT_EQ(eight.CopyAs24Bit(back), 0u);
  // The largest error in a single channel over the whole image, on a scale of 0 to 255. It is a
  // loose bound that leaves the choice of palette free but catches a wrong index or swapped
  // channels.
  int worst = 0;
  for (std::size_t i = 0; i < 64 * 48 * 3; ++i) {
    worst = std::max(worst, std::abs(back.GetBits()[i] - rgb.GetBits()[i]));
  }
  EXPECT_LT(worst, 48);
}

TEST(ImageDepth, BilevelEightHoldsOnlyZeroAndOne) {
  struct Case {
    std::uint8_t value;
    std::uint8_t expected;
  } cases[] = {{255, 1}, {0, 0}};
  for (const auto& c : cases) {
    CISImageEx rgb;
    // Six equal bytes make two grey pixels, so both columns of the result must agree.
    MakeRgb(rgb, 2, 1, std::vector<std::uint8_t>(6, c.value));
    CISImageEx two;
    ASSERT_EQ(rgb.ConvertToBilevel8(two, 128), 0u);
    EXPECT_EQ(two.GetBits()[0], c.expected);
    EXPECT_EQ(two.GetBits()[1], c.expected);
    EXPECT_EQ(two.m_nColors, 2u);
    EXPECT_EQ(two.m_palette[0], kBlack);
    EXPECT_EQ(two.m_palette[1], kWhite);
  }
  CISImageEx eight;
  // The palette is reversed, with index 0 white, so a plain copy of the indexes would fail. White
  // becomes 1 and black 0, and the index without an entry counts as black.
  Make8(eight, 3, 1, {0, 1, 5}, {kWhite, kBlack});  // index 5 lies past the palette
  CISImageEx two;
  ASSERT_EQ(eight.ConvertToBilevel8(two, 128), 0u);
  const std::uint8_t expected[] = {1, 0, 0};
  EXPECT_EQ(std::memcmp(two.GetBits(), expected, 3), 0);
  CISImageEx bits;
  // Bits go through the palette too: with entry 0 white, a zero bit comes out as 1.
  Make1(bits, {"0101"}, kWhite, kBlack);
  ASSERT_EQ(bits.ConvertToBilevel8(two, 128), 0u);
  const std::uint8_t fromBits[] = {1, 0, 1, 0};
  EXPECT_EQ(std::memcmp(two.GetBits(), fromBits, 4), 0);
}

TEST(ImageDepth, GreyValuesCutTowardZero) {
  CISImageEx eight;
  Make8(eight, 2, 1, {1, 0}, {{0, 0, 0, 0}, {50, 100, 200, 0}});  // blue 50, green 100, red 200
  CISImageEx grey;
  ASSERT_EQ(eight.ConvertToGrayscale(grey), 0u);
  // The weights give 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 59.8 + 58.7 + 5.7 = 124.2, and the
  // fraction is dropped. Taking red for blue would give about 96, so the byte order of the palette
  // is checked as well.
  EXPECT_EQ(grey.GetBits()[0], 124);  // 124.2
  EXPECT_EQ(grey.GetBits()[1], 0);
  EXPECT_EQ(grey.m_nColors, 256u);
  EXPECT_EQ(grey.m_palette[124], (ImagePaletteEntry{124, 124, 124, 0}));
  CISImageEx rgb;
  // The same colour as red, green, blue bytes must give the same grey as the palette entry above,
  // which lists it as blue, green, red.
  MakeRgb(rgb, 1, 1, {200, 100, 50});
  ASSERT_EQ(rgb.ConvertToGrayscale(grey), 0u);
  EXPECT_EQ(grey.GetBits()[0], 124);
}

TEST(ImageDepth, TwentyFourBitFromEveryDepth) {
  CISImageEx bits;
  Make1(bits, {"01"}, {1, 2, 3, 0}, {4, 5, 6, 0});
  CISImageEx rgb;
  ASSERT_EQ(bits.CopyAs24Bit(rgb), 0u);
  // The entry {1, 2, 3} has blue 1, green 2 and red 3, so the pixel reads 0x030201: the channels
  // change order on the way from palette to pixel.
  EXPECT_EQ(Pixel(rgb, 0, 0), 0x030201u);
  EXPECT_EQ(Pixel(rgb, 1, 0), 0x060504u);
  EXPECT_EQ(rgb.m_nColors, 0u);
  CISImageEx rgba;
  ASSERT_EQ(rgba.Allocate(2, 1, 32), 0u);
  // One alpha is 0 and the other 255, yet both colours come through unchanged: alpha is dropped,
  // not blended in.
  const std::uint8_t px[] = {9, 8, 7, 0, 1, 2, 3, 255};
  std::memcpy(rgba.GetBits(), px, 8);
  ASSERT_EQ(rgba.CopyAs24Bit(rgb), 0u);
  EXPECT_EQ(Pixel(rgb, 0, 0), 0x090807u);
  EXPECT_EQ(Pixel(rgb, 1, 0), 0x010203u);
  // The form without a target changes the image itself, so its depth must now read 24 and the
  // pixel must still sit in the right place.
  ASSERT_EQ(rgba.ConvertTo24Bit(), 0u);
  EXPECT_EQ(rgba.m_nBitsPerPixel, 24u);
  EXPECT_EQ(Pixel(rgba, 1, 0), 0x010203u);
}

// 32-bit images are converted first, never left with an unfilled target.
TEST(ImageDepth, ThirtyTwoBitSourcesAreConverted) {
  CISImageEx rgba;
  ASSERT_EQ(rgba.Allocate(2, 1, 32), 0u);
  // The first pixel is white with alpha 0 and must still count as white. The second is 3025 +
  // 24025 + 42025 = 69075 from white, above the limit of 49152 for tolerance 128, so it becomes 0.
  const std::uint8_t px[] = {255, 255, 255, 0, 200, 100, 50, 255};
  std::memcpy(rgba.GetBits(), px, 8);
  CISImageEx out;
  ASSERT_EQ(rgba.ConvertTo1Bit(out, 128), 0u);
  EXPECT_EQ(Rows(out), std::vector<std::string>{"10"});
  ASSERT_EQ(rgba.ConvertToGrayscale(out), 0u);
  EXPECT_EQ(out.GetBits()[0], 255);
  EXPECT_EQ(out.GetBits()[1], 124);
  ASSERT_EQ(rgba.ConvertToBilevel8(out, 128), 0u);
  EXPECT_EQ(out.GetBits()[0], 1);
  EXPECT_EQ(out.GetBits()[1], 0);
  ASSERT_EQ(rgba.ConvertTo8Bit(out), 0u);
  // Looks the colour up through the index, since the place of an entry in the quantised palette is
  // not fixed.
  EXPECT_EQ(out.m_palette[out.GetBits()[1]], (ImagePaletteEntry{50, 100, 200, 0}));
}

TEST(ImageDepth, MissingPixelsOrSelfTargetAreRefused) {
  CISImageEx empty;
  CISImageEx target;
  EXPECT_EQ(empty.ConvertTo1Bit(target, 128), 5u);
  EXPECT_EQ(empty.ConvertTo8Bit(target), 5u);
  EXPECT_EQ(empty.ConvertToBilevel8(target, 128), 5u);
  EXPECT_EQ(empty.ConvertToGrayscale(target), 5u);
  EXPECT_EQ(empty.CopyAs24Bit(target), 5u);
  EXPECT_EQ(empty.ConvertTo24Bit(), 5u);
  CISImageEx image;
  imagetest::FillColourful(image, 3, 3);
  // Source and target are the same object here, and preparing the target would destroy the pixels
  // still to be read. The refusal must come before that, so the buffer is still there afterwards.
  EXPECT_EQ(image.ConvertTo8Bit(image), 5u);
  EXPECT_TRUE(image.HasBuffer());
}

// ---- geometry ----

TEST(ImageGeometry, RotateQuarterTurnsClockwise) {
  // a b c        d a
  // d e f   ->   e b
  //              f c
  CISImageEx image;
  Make8(image, 3, 2, {'a', 'b', 'c', 'd', 'e', 'f'}, {});
  image.m_strFileName = L"keep";
  image.m_dXResolution = 96;
  // A pixel at (x, y) moves to (height - 1 - y, x) in a quarter turn: 'a' goes from (0, 0) to (1,
  // 0), giving the rows "da", "eb", "fc". Angles are not reduced to one turn, so -90 and 360 are
  // refused and the image keeps its size and pixels.
  struct Case {
    int angle;
    unsigned code;
    std::uint32_t width, height;
    const char* pixels;
  } cases[] = {
      {90, 0, 2, 3, "daebfc"},  {180, 0, 3, 2, "fedcba"}, {270, 0, 2, 3, "cfbead"},
      {0, 0, 3, 2, "abcdef"},   {45, 5, 3, 2, "abcdef"},  {-90, 5, 3, 2, "abcdef"},
      {360, 5, 3, 2, "abcdef"},
  };
  for (const auto& c : cases) {
    CISImageEx turned;
    ASSERT_EQ(turned.Copy(image), 0u);
    EXPECT_EQ(turned.Rotate(c.angle), c.code) << c.angle;
    EXPECT_EQ(turned.m_nWidth, c.width) << c.angle;
    EXPECT_EQ(turned.m_nHeight, c.height) << c.angle;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(turned.GetBits()), 6), c.pixels) << c.angle;
    EXPECT_EQ(turned.m_strFileName, L"keep");
    EXPECT_EQ(turned.m_dXResolution, 96.0);
  }
  CISImageEx wide;
  ASSERT_EQ(wide.Allocate(100, 50, 24), 0u);
  ASSERT_EQ(wide.Rotate(90), 0u);
  EXPECT_EQ(wide.m_nWidth, 50u);
  EXPECT_EQ(wide.m_nHeight, 100u);
}

TEST(ImageGeometry, OddSizesTurnAndMirrorAtEveryDepth) {
  struct Size {
    // Widths such as 3, 11 and 17 end inside a byte at 1 bit, where mistakes with bit order and
    // row padding show up. The 1 by 1 image covers the smallest case.
    std::uint32_t width, height;
  } sizes[] = {{1, 1}, {3, 5}, {11, 3}, {17, 9}};
  for (std::uint32_t bits : {1u, 8u, 24u, 32u}) {
    for (const auto& s : sizes) {
      CISImageEx original;
      MakeNumbered(original, s.width, s.height, bits);
      CISImageEx image;
      ASSERT_EQ(image.Copy(original), 0u);
      // 90 then 270, and four times 90, give the original back; 180 twice as well.
      ASSERT_EQ(image.Rotate(90), 0u);
      EXPECT_EQ(image.m_nWidth, s.height);
      ASSERT_EQ(image.Rotate(270), 0u);
      EXPECT_TRUE(SamePixels(image, original)) << bits << " " << s.width;
      // After these four turns the image equals the original again, and the half turn below relies
      // on that as its starting point.
      for (int i = 0; i < 4; ++i) ASSERT_EQ(image.Rotate(90), 0u);
      EXPECT_TRUE(SamePixels(image, original)) << bits << " " << s.width;
      // 180 is two quarter turns.
      CISImageEx twice;
      // Two quarter turns run through different code sizes than one half turn, first swapping
      // width and height and then swapping them back, so the two results check each other.
      ASSERT_EQ(twice.Copy(original), 0u);
      ASSERT_EQ(twice.Rotate(90), 0u);
      ASSERT_EQ(twice.Rotate(90), 0u);
      ASSERT_EQ(image.Rotate(180), 0u);
      EXPECT_TRUE(SamePixels(image, twice)) << bits << " " << s.width;
      // Mirroring moves column x to width - 1 - x.
      ASSERT_EQ(image.Copy(original), 0u);
      ASSERT_EQ(image.FlipHorizontal(), 0u);
      for (std::uint32_t y = 0; y < s.height; ++y) {
        for (std::uint32_t x = 0; x < s.width; ++x) {
          ASSERT_EQ(Pixel(image, x, y), Pixel(original, s.width - 1 - x, y)) << bits;
        }
      }
    }
  }
}

TEST(ImageGeometry, OneBitTurnKeepsPaletteAndResolution) {
  CISImageEx bits;
  Make1(bits, {"100", "000"}, kWhite, kBlack);
  bits.m_dXResolution = 204;
  bits.m_dYResolution = 196;
  ASSERT_EQ(bits.Rotate(90), 0u);
  // The one set pixel at (0, 0) moves to (1, 0) in an image 2 wide and 3 high.
  EXPECT_EQ(Rows(bits), (std::vector<std::string>{"01", "00", "00"}));
  EXPECT_EQ(bits.m_nColors, 2u);
  EXPECT_EQ(bits.m_palette[0], kWhite);
  // Width and height change places but the two resolutions do not: the vertical one stays 196.
  EXPECT_EQ(bits.m_dYResolution, 196.0);
  CISImageEx target;
  // RotateTo refuses angle 0, although Rotate accepts it as a turn that changes nothing. It also
  // refuses to write into its own source.
  EXPECT_EQ(bits.RotateTo(0, target), 5u);
  EXPECT_EQ(bits.RotateTo(90, bits), 5u);
}

TEST(ImageGeometry, CropNormalisesAndChecksItsRectangle) {
  // The rectangle goes in with its right and bottom sides included and comes back ordered, with
  // those sides excluded. {19, 29, 10, 10} becomes {10, 10, 20, 30}, which is 10 wide and 20 high.
  // A refused rectangle is still rewritten in this way.
  struct Case {
    CISImageEx::Rect in;
    unsigned code;
    CISImageEx::Rect after;
    std::uint32_t width, height;
  } cases[] = {
      {{10, 10, 19, 29}, 0, {10, 10, 20, 30}, 10, 20},
      {{19, 29, 10, 10}, 0, {10, 10, 20, 30}, 10, 20},
      {{0, 0, 39, 49}, 0, {0, 0, 40, 50}, 40, 50},
      {{39, 49, 39, 49}, 0, {39, 49, 40, 50}, 1, 1},
      // Reaching outside the image: refused, the image stays.
      {{0, 0, 40, 49}, 5, {0, 0, 41, 50}, 40, 50},
      {{-1, 0, 5, 5}, 5, {-1, 0, 6, 6}, 40, 50},
      {{0, 45, 5, 55}, 5, {0, 45, 6, 56}, 40, 50},
      {{100, 100, 120, 120}, 5, {100, 100, 121, 121}, 40, 50},
      {{0, 0, INT32_MAX, 5}, 5, {0, 0, INT32_MAX, 5}, 40, 50},
  };
  for (std::uint32_t bits : {1u, 8u, 24u, 32u}) {
    CISImageEx original;
    // At 1 bit a crop that begins at column 10 starts in the middle of a byte, so whole bytes
    // cannot simply be copied; the pixel check below covers this.
    MakeNumbered(original, 40, 50, bits);
    for (const auto& c : cases) {
      CISImageEx image;
      ASSERT_EQ(image.Copy(original), 0u);
      CISImageEx::Rect rect = c.in;
      EXPECT_EQ(image.Crop(rect), c.code) << c.in.left << "," << c.in.right;
      EXPECT_EQ(rect.left, c.after.left);
      EXPECT_EQ(rect.top, c.after.top);
      EXPECT_EQ(rect.right, c.after.right);
      EXPECT_EQ(rect.bottom, c.after.bottom);
      EXPECT_EQ(image.m_nWidth, c.width);
      EXPECT_EQ(image.m_nHeight, c.height);
      if (c.code != 0) continue;
      for (std::uint32_t y = 0; y < c.height; ++y) {
        for (std::uint32_t x = 0; x < c.width; ++x) {
          // The offsets come from the rectangle the call handed back, which is ordered, so the
          // swapped input is checked against the right corner too.
          ASSERT_EQ(Pixel(image, x, y), Pixel(original, rect.left + x, rect.top + y)) << bits;
        }
      }
    }
  }
  CISImageEx empty;
  CISImageEx::Rect rect{0, 0, 1, 1};
  EXPECT_EQ(empty.Crop(rect), 5u);
}

TEST(ImageGeometry, ResizeToOwnSizeCopiesAndOtherSizesResample) {
  CISImageEx image;
  imagetest::FillColourful(image, 30, 20);
  // Set before the call so that the copying path meets an image with a fractional resolution; the
  // comparison below concerns just its pixel bytes.
  image.m_dXResolution = 96.7;
  image.m_nFileType = 3;
  CISImageEx same;
  ASSERT_EQ(same.ResizeTo(image, 30, 20), 0u);
  EXPECT_EQ(std::memcmp(same.GetBits(), image.GetBits(), 30 * 20 * 3), 0);

  CISImageEx uniform;
  // With one value everywhere the result does not depend on the resampling filter. It may differ
  // by 1 through rounding, but a larger difference means that weights do not add up or that pixels
  // outside the image were mixed in.
  MakeRgb(uniform, 4, 4, std::vector<std::uint8_t>(48, 77));
  uniform.m_dXResolution = 96.7;
  uniform.m_nFileType = 3;
  // The sizes cover shrinking, enlarging to odd dimensions and reduction to a single pixel.
  for (auto size : {std::array<std::uint32_t, 2>{2, 2}, {9, 5}, {1, 1}}) {
    CISImageEx resized;
    ASSERT_EQ(resized.ResizeTo(uniform, size[0], size[1]), 0u);
    EXPECT_EQ(resized.m_nWidth, size[0]);
    EXPECT_EQ(resized.m_nHeight, size[1]);
    for (std::size_t i = 0; i < std::size_t{size[0]} * size[1] * 3; ++i) {
      ASSERT_NEAR(resized.GetBits()[i], 77, 1);
    }
    // Resampling cuts the resolution to a whole number, 96.7 to 96.0, and does not scale it with
    // the new size. The file type is carried over.
    EXPECT_EQ(resized.m_dXResolution, 96.0);
    EXPECT_EQ(resized.m_nFileType, 3u);
  }
  CISImageEx resized;
  EXPECT_EQ(resized.ResizeTo(uniform, 0, 5), 5u);
  EXPECT_FALSE(resized.HasBuffer());
  CISImageEx empty;
  EXPECT_EQ(resized.ResizeTo(empty, 5, 5), 5u);
  ASSERT_EQ(uniform.Resize(8, 2), 0u);
  EXPECT_EQ(uniform.m_nWidth, 8u);
}

TEST(ImageGeometry, PaletteResizeKeepsThePalette) {
  CISImageEx eight;
  std::vector<std::uint8_t> indexes(8 * 8);
  // The left half uses index 0 and the right half index 2. Index 1 is an unrelated green, so
  // averaging indexes as if they were colours would bring in a colour that the image never shows.
  for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = (i % 8) < 4 ? 0 : 2;
  Make8(eight, 8, 8, indexes, {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}});
  CISImageEx half;
  ASSERT_EQ(half.ResizeTo(eight, 4, 4), 0u);
  EXPECT_EQ(half.m_nColors, 3u);
  EXPECT_EQ(half.m_palette[2], (ImagePaletteEntry{255, 0, 0, 0}));
  EXPECT_EQ(half.GetBits()[0], 0);
  // Byte 3 is the last pixel of the first row. The checks keep to the outer columns and leave the
  // choice at the boundary open.
  EXPECT_EQ(half.GetBits()[3], 2);
}

TEST(ImageGeometry, OneBitShrinkKeepsTheRarerValue) {
  // A thin line of ones on zeros survives a halving, and so does a thin line of zeros on ones.
  struct Case {
    char background, line;
  } cases[] = {{'0', '1'}, {'1', '0'}};
  for (const auto& c : cases) {
    std::vector<std::string> rows(16, std::string(16, c.background));
    // Column 7 shares its pair with column 6, so the line fills half of the area that becomes
    // column 3. Taking column 6 alone would lose it.
    for (auto& row : rows) row[7] = c.line;
    CISImageEx bits;
    Make1(bits, rows);
    CISImageEx half;
    ASSERT_EQ(half.ResizeTo(bits, 8, 8), 0u);
    EXPECT_EQ(half.m_nBitsPerPixel, 1u);
    int lineCount = 0;
    for (const auto& row : Rows(half))
      lineCount += static_cast<int>(std::count(row.begin(), row.end(), c.line));
    // Eight rows with one line pixel each give 8, and a line widened to two columns gives 16.
    // Fewer means gaps in the line, more means that it spread further.
    EXPECT_GE(lineCount, 8) << c.line;
    EXPECT_LE(lineCount, 16) << c.line;
  }
}

TEST(ImageGeometry, ThirtyTwoBitGeometryKeepsAlpha) {
  CISImageEx rgba;
  ASSERT_EQ(rgba.Allocate(4, 4, 32), 0u);
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint8_t px[] = {10, 20, 30, 128};
    std::memcpy(rgba.GetBits() + i * 4, px, 4);
  }
  ASSERT_EQ(rgba.Resize(2, 2), 0u);
  EXPECT_EQ(rgba.m_nBitsPerPixel, 32u);
  EXPECT_NEAR(rgba.GetBits()[3], 128, 1);
  ASSERT_EQ(rgba.Rotate(90), 0u);
  ASSERT_EQ(rgba.FlipHorizontal(), 0u);
  // Right and bottom are included in a crop, so four zeros select one pixel rather than an empty
  // area.
  CISImageEx::Rect rect{0, 0, 0, 0};
  ASSERT_EQ(rgba.Crop(rect), 0u);
  EXPECT_NEAR(rgba.GetBits()[3], 128, 1);
  ASSERT_EQ(rgba.FillWhite(), 0u);
  // White at 32 bits includes alpha 255, even though the pixels held 128 before.
  EXPECT_EQ(Pixel(rgba, 0, 0), 0xFFFFFFFFu);
}

// ---- painting ----

TEST(ImagePainting, OverlayBlendsAndClips) {
  CISImageEx base;
  MakeRgb(base, 3, 2, std::vector<std::uint8_t>(18, 0));
  CISImageEx over;
  MakeRgb(over, 2, 2, std::vector<std::uint8_t>(12, 200));
  struct Case {
    std::int32_t x, y;
    double blend;
    std::vector<std::uint32_t> pixels;
  } cases[] = {
      {0, 0, 1.0, {0xC8C8C8, 0xC8C8C8, 0, 0xC8C8C8, 0xC8C8C8, 0}},
      {2, 1, 1.0, {0, 0, 0, 0, 0, 0xC8C8C8}},
      {-1, -1, 0.5, {0x646464, 0, 0, 0, 0, 0}},
      {5, 0, 1.0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    CISImageEx image;
    ASSERT_EQ(image.Copy(base), 0u);
    ASSERT_EQ(image.Overlay(over, c.x, c.y, c.blend), 0u);
    for (std::uint32_t i = 0; i < 6; ++i) EXPECT_EQ(Pixel(image, i % 3, i / 3), c.pixels[i]) << i;
  }
  CISImageEx image;
  ASSERT_EQ(image.Copy(base), 0u);
  // A blend above 1 is refused rather than cut down to 1.
  EXPECT_EQ(image.Overlay(over, 0, 0, 1.5), 5u);
  CISImageEx rgba;
  ASSERT_EQ(rgba.Allocate(2, 2, 32), 0u);
  EXPECT_EQ(rgba.Overlay(over, 0, 0, 1.0), 5u);  // 32-bit targets are refused
}

TEST(ImagePainting, OverlayOntoPaletteAndOneBitImages) {
  CISImageEx eight;
  Make8(eight, 2, 1, {0, 0}, {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}});
  CISImageEx red;
  MakeRgb(red, 1, 1, {250, 5, 5});
  // The target keeps its palette, so the colour has to be matched to an entry. {0, 0, 255, 0} is
  // red in blue, green, red order.
  ASSERT_EQ(eight.Overlay(red, 1, 0, 1.0), 0u);
  EXPECT_EQ(eight.GetBits()[0], 0);
  EXPECT_EQ(eight.GetBits()[1], 1);  // nearest entry: red

  CISImageEx bits;
  Make1(bits, {"0000"}, kWhite, kBlack);  // 0 is white here
  CISImageEx ink;
  Make1(ink, {"00"}, kBlack, kWhite);  // 0 is black there
  // The two palettes are opposite. Black ink is stored as 0 in the source and must be written as 1
  // here; copying the raw bits would leave the row at "0000".
  ASSERT_EQ(bits.Overlay(ink, 1, 0, 1.0), 0u);
  EXPECT_EQ(Rows(bits), std::vector<std::string>{"0110"});
}

TEST(ImagePainting, FillWhiteFindsTheWhiteEntry) {
  CISImageEx bits;
  Make1(bits, {"0101"}, kWhite, kBlack);
  ASSERT_EQ(bits.FillWhite(), 0u);
  EXPECT_EQ(Rows(bits), std::vector<std::string>{"0000"});
  // Filling the same object again replaces size, pixels and palette, so nothing from the first
  // half of the test stays behind.
  Make1(bits, {"0101"}, kBlack, kWhite);
  ASSERT_EQ(bits.FillWhite(), 0u);
  EXPECT_EQ(Rows(bits), std::vector<std::string>{"1111"});
  CISImageEx eight;
  Make8(eight, 2, 1, {0, 1}, {{0, 0, 0, 0}, {10, 10, 10, 0}, {250, 250, 240, 0}});
  ASSERT_EQ(eight.FillWhite(), 0u);
  // No entry is pure white, so the nearest one is used: {250, 250, 240} at index 2.
  EXPECT_EQ(eight.GetBits()[0], 2);
  EXPECT_EQ(eight.GetBits()[1], 2);
  CISImageEx empty;
  EXPECT_EQ(empty.FillWhite(), 5u);
}

// ---- exchange ----

using devicetest::Device;

// Colours a to f as 0xRRGGBB, and the three images that show them: "abc" over "def" at 24 and
// 8 bits, "bab" over "aba" at 1 bit (entry 0 is a, entry 1 is b).
const std::vector<std::uint32_t> kLegend = {0x102030, 0x405060, 0x708090,
                                            0xA0B0C0, 0xD0E0F0, 0xF01008};

// The low byte of the number is blue and goes first: 0x102030 becomes {0x30, 0x20, 0x10, 0}.
ImagePaletteEntry Entry(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb >> 16), 0};
}

void MakeLettered(CISImageEx& image, std::uint32_t bits) {
  if (bits == 1) {
    // Entry 1 is b, so "101" shows as "bab" and "010" as "aba".
    Make1(image, {"101", "010"}, Entry(kLegend[0]), Entry(kLegend[1]));
    return;
  }
  std::vector<ImagePaletteEntry> palette;
  // The palette runs backwards, so an index taken for a colour shows as another letter.
  for (auto it = kLegend.rbegin(); it != kLegend.rend(); ++it) palette.push_back(Entry(*it));
  if (bits == 8) {
    // In the reversed palette a has index 5 and f index 0, which is why the indexes count down to
    // show "abc" over "def".
    Make8(image, 3, 2, {5, 4, 3, 2, 1, 0}, palette);
    return;
  }
  std::vector<std::uint8_t> rgb;
  for (std::uint32_t c : kLegend) {
    rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c)});
  }
  MakeRgb(image, 3, 2, rgb);
}

TEST(ImageExchange, PaintsOnePixelPerDevicePixelAtTheMappedPoint) {
  struct Case {
    const char* name;
    std::uint32_t bits;
    int x, y;
    // Runs on the fresh device context before painting, to set the clip or the mapping that the
    // case is about.
    std::function<void(fw::DeviceContext&)> prepare;
    std::vector<std::string> expected;
  };
  const auto none = [](fw::DeviceContext&) {};
  const Case cases[] = {
      {"24 bits inside", 24, 1, 1, none, {"....", ".abc", ".def"}},
      {"8 bits clipped at the top and right", 8, 2, -1, none, {"..de", "....", "...."}},
      {"1 bit clipped at the left and bottom", 1, -2, 2, none, {"....", "....", "b..."}},
      {"1 bit inside", 1, 0, 0, none, {"bab.", "aba.", "...."}},
      {"clip rectangle",
       24,
       0,
       0,
       [](fw::DeviceContext& dc) {
         dc.IntersectClipRect({0, 0, 2, 3});
       },
       {"ab..", "de..", "...."}},
      {"scaled mapping places the point, not the size",
       8,
       1,
       0,
       [](fw::DeviceContext& dc) {
         dc.SetMapMode(fw::kMmAnisotropic);
         // Logical x = 1 maps to device column 2. The image still takes one device pixel per image
         // pixel, so a and b fill columns 2 and 3 and c is cut off.
         dc.SetViewportExt(2, 2);
       },
       {"..ab", "..de", "...."}},
      {"y up from the bottom keeps the image upright",
       24,
       0,
       3,
       [](fw::DeviceContext& dc) {
         dc.SetMapMode(fw::kMmAnisotropic);
         dc.SetViewportExt(1, -1);
         // With y counted upward from device row 3, logical y = 3 lands on row 0. The first image
         // row still goes on top, although the axis is reversed.
         dc.SetViewportOrg(0, 3);
       },
       {"abc.", "def.", "...."}},
      {"off the device", 24, 4, 0, none, {"....", "....", "...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx image;
    MakeLettered(image, c.bits);
    Device device(4, 3);
    ASSERT_TRUE(device.dc);
    c.prepare(*device.dc);
    // Taken after the case has set its mapping, so the comparison at the end shows whether
    // painting put that mapping back, not the default one.
    const fw::Point logicalOrigin = device.dc->DPtoLP(fw::Point{0, 0});
    ASSERT_EQ(image.Rira(*device.dc, c.x, c.y), 0u);
    EXPECT_EQ(device.Grid(kLegend), c.expected);
    // The caller's mapping is back.
    EXPECT_EQ(device.dc->DPtoLP(fw::Point{0, 0}), logicalOrigin);
  }
  CISImageEx empty;
  Device device(1, 1);
  EXPECT_EQ(empty.Rira(*device.dc, 0, 0), 5u);
}

TEST(ImageExchange, PaintsIntoARecordingAndReadsOnlyImageContexts) {
  // Created before anything is painted or read, so that it is in place when the warning counted at
  // the end is logged.
  test::LogCapture log;
  CISImageEx image;
  MakeLettered(image, 24);
  auto recording = fw::Recording::Create(4, 3);
  ASSERT_TRUE(recording);
  ASSERT_EQ(image.Rira(recording->Context(), 1, 0), 0u);
  Device device(4, 3);
  // A recording holds drawing commands, so the result becomes visible once it is played onto a
  // device with pixels.
  ASSERT_TRUE(recording->PlayOnto(*device.dc, 0, 0));
  EXPECT_EQ(device.Grid(kLegend), (std::vector<std::string>{".abc", ".def", "...."}));

  CISImageEx copy;
  // Gives the object a buffer beforehand; otherwise the check that a failed read leaves none would
  // pass without proving anything.
  ASSERT_EQ(copy.Allocate(1, 1, 24), 0u);
  EXPECT_EQ(copy.ExtractRgb(recording->Context(), {0, 0, 1, 1}), 26u);
  EXPECT_FALSE(copy.HasBuffer());
  EXPECT_EQ(log.Count(Log::kWrn, "CISImageEx::ExtractRgb", "not available"), 1);
}

TEST(ImageExchange, ExtractsTheColoursUnderALogicalRectangle) {
  Device device(4, 3);
  device.pixels.SetPixel(1, 1, 0xFF102030u);
  device.pixels.SetPixel(2, 1, 0xFF405060u);
  // The colour is stored already multiplied by its alpha. Dividing it out gives 0x40 * 255 / 0x80
  // = 127.5, rounded up to 0x80, which is the red expected below. The uncovered pixel reads as
  // black.
  device.pixels.SetPixel(1, 2, 0x80400000u);  // half covered: premultiplied red 0x80
  device.pixels.SetPixel(2, 2, 0x00000000u);  // uncovered
  struct Case {
    const char* name;
    CISImageEx::Rect rect;
    std::function<void(fw::DeviceContext&)> prepare;
  };
  const Case cases[] = {
      {"device pixels", {1, 1, 3, 3}, [](fw::DeviceContext&) {}},
      {"sides the other way", {3, 3, 1, 1}, [](fw::DeviceContext&) {}},
      {"moved origin", {0, 0, 2, 2}, [](fw::DeviceContext& dc) { dc.SetViewportOrg(1, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one device, so the state is saved and put back; otherwise the moved origin
    // would carry over to whatever reads the device next.
    const int saved = device.dc->SaveDC();
    c.prepare(*device.dc);
    CISImageEx image;
    ASSERT_EQ(image.ExtractRgb(*device.dc, c.rect), 0u);
    device.dc->RestoreDC(saved);
    EXPECT_EQ(image.m_nWidth, 2u);
    EXPECT_EQ(image.m_nHeight, 2u);
    EXPECT_EQ(image.m_nBitsPerPixel, 24u);
    EXPECT_EQ(Pixel(image, 0, 0), 0x102030u);
    EXPECT_EQ(Pixel(image, 1, 0), 0x405060u);
    EXPECT_EQ(Pixel(image, 0, 1), 0x800000u);
    EXPECT_EQ(Pixel(image, 1, 1), 0x000000u);
  }
  // The four rectangles are too wide for the 4 by 3 device, empty, left of it and below it. They
  // are refused, not clipped, and unlike a refused Crop the call also drops the image held before.
  for (CISImageEx::Rect bad : {CISImageEx::Rect{0, 0, 5, 1}, CISImageEx::Rect{2, 0, 2, 1},
                               CISImageEx::Rect{-1, 0, 1, 1}, CISImageEx::Rect{0, 2, 1, 4}}) {
    CISImageEx image;
    MakeLettered(image, 24);
    EXPECT_EQ(image.ExtractRgb(*device.dc, bad), 5u);
    EXPECT_FALSE(image.HasBuffer());
  }
}

// Stands in for a bitmap object: it keeps the pixels handed to it, 4 bytes each in the order blue,
// green, red, filler, and counts the calls, so a test can tell a refusal from a replacement.
class FakeBitmap : public ImageBitmapSink {
 public:
  void TakeBitmap(std::uint32_t width, std::uint32_t height,
                  std::vector<std::uint8_t> pixels) override {
    ++taken;
    w = width;
    h = height;
    bgrx = std::move(pixels);
  }
  int taken = 0;
  std::uint32_t w = 0, h = 0;
  std::vector<std::uint8_t> bgrx;
};

TEST(ImageExchange, BitmapReplacesTheOneTheObjectHeld) {
  FakeBitmap bitmap;
  bitmap.bgrx = {1, 2, 3, 4};
  CISImageEx bits;
  Make1(bits, {"01"});
  ASSERT_EQ(bits.CreateBitmap(bitmap), 0u);
  EXPECT_EQ(bitmap.taken, 1);
  EXPECT_EQ(bitmap.w, 2u);
  // The filler byte is 255 for the black pixel too, although its palette entry has 0 there, so the
  // entry is not copied as it stands. The four old bytes are gone.
  EXPECT_EQ(bitmap.bgrx, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));
  CISImageEx empty;
  EXPECT_EQ(empty.CreateBitmap(bitmap), 5u);
  // A count still at 1 shows that the refusal came before the bitmap object was touched.
  EXPECT_EQ(bitmap.taken, 1);
}

// A packed DIB: 40-byte header, optional colour table, rows of 4-byte multiples.
std::vector<std::uint8_t> Dib(std::int32_t width, std::int32_t height, std::uint16_t bits,
                              const std::vector<std::uint8_t>& table,
                              const std::vector<std::uint8_t>& rows) {
  std::vector<std::uint8_t> out(40, 0);
  auto put = [&out](std::size_t at, std::uint32_t v, int bytes) {
    // Writes the low byte first, as the format stores its numbers. A negative height passed as an
    // unsigned value keeps its bit pattern and so still marks rows stored from the top down.
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(0, 40, 4);
  put(4, static_cast<std::uint32_t>(width), 4);
  put(8, static_cast<std::uint32_t>(height), 4);
  put(12, 1, 2);
  put(14, bits, 2);
  // The colour count follows from the table length at 4 bytes an entry. Header fields not written
  // here stay 0, the image size among them, so the reader must work out the size of the rows
  // itself.
  put(32, static_cast<std::uint32_t>(table.size() / 4), 4);
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

TEST(ImageExchange, DibsReadBottomUpAndTopDown) {
  // 2 x 2 at 24 bits, rows of 8 bytes (6 used), colours as blue, green, red.
  const std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  CISImageEx image;
  ASSERT_EQ(image.LoadFromDIB(Dib(2, 2, 24, {}, rows)), 0u);
  EXPECT_EQ(image.m_nBitsPerPixel, 24u);
  EXPECT_EQ(Pixel(image, 0, 0), 0x090807u);  // the last row stored is the top row
  EXPECT_EQ(Pixel(image, 1, 1), 0x060504u);
  ASSERT_EQ(image.LoadFromDIB(Dib(2, -2, 24, {}, rows)), 0u);
  EXPECT_EQ(Pixel(image, 0, 0), 0x030201u);

  // One pixel takes 3 bytes, padded to 4, for 40 rows. The height must come out as 40, not -40.
  std::vector<std::uint8_t> tall(4 * 40, 0);
  ASSERT_EQ(image.LoadFromDIB(Dib(1, -40, 24, {}, tall)), 0u);
  EXPECT_EQ(image.m_nHeight, 40u);
  // 8 bits with a two-entry table.
  ASSERT_EQ(image.LoadFromDIB(Dib(2, 1, 8, {0, 0, 255, 0, 255, 0, 0, 0}, {1, 0, 0, 0})), 0u);
  // Index 1 is {255, 0, 0, 0}, which is blue. Pixel gives a full colour and not an index, so the
  // 8-bit source has become a 24-bit image with its palette applied.
  EXPECT_EQ(Pixel(image, 0, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(image, 1, 0), 0xFF0000u);
}

TEST(ImageExchange, MalformedDibsAreRefusedBeforeAnyPixelIsRead) {
  const std::vector<std::uint8_t> rows(16, 0);
  auto cut = Dib(2, 2, 24, {}, rows);
  // The byte removed is padding in the last row, so no colour is missing, yet the length no longer
  // covers two full rows of 8 bytes.
  cut.resize(cut.size() - 1);
  auto badHeader = Dib(2, 2, 24, {}, rows);
  badHeader[0] = 39;
  // An 8-bit index reaches at most 256 entries, so a table of 257 cannot be right.
  auto tooManyColours = Dib(2, 2, 8, std::vector<std::uint8_t>(257 * 4, 0), rows);
  // The rows would need 3 * 2^20 * 2^20 bytes. That product is a multiple of 2^32 and wraps to 0
  // in 32 bits, so a length check done in 32 bits would let it through.
  auto huge = Dib(1 << 20, 1 << 20, 24, {}, rows);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> dib;
    unsigned code;
  } cases[] = {
      {"empty", {}, 5},
      {"short", {40, 0, 0}, 6},
      {"cut rows", cut, 6},
      {"header size", badHeader, 6},
      {"colour table", tooManyColours, 6},
      {"huge", huge, 6},
      {"zero width", Dib(0, 2, 24, {}, rows), 6},
      {"depth", Dib(2, 2, 7, {}, rows), 6},
  };
  for (const auto& c : cases) {
    CISImageEx image;
    EXPECT_EQ(image.LoadFromDIB(c.dib), c.code) << c.name;
    EXPECT_FALSE(image.HasBuffer()) << c.name;
  }
}

TEST(ImageExchange, CreatedDibsReadBack) {
  CISImageEx rgb;
  imagetest::FillColourful(rgb, 5, 3);
  CISImageEx eight;
  // Five by three pixels have at most 15 colours, few enough for the palette to hold them exactly,
  // so the 8-bit bitmap can be compared with the 24-bit original.
  ASSERT_EQ(rgb.ConvertTo8Bit(eight), 0u);
  for (const CISImageEx* image : {&rgb, &eight}) {
    std::vector<std::uint8_t> dib;
    ASSERT_EQ(image->CreateDIB(dib), 0u);
    CISImageEx back;
    ASSERT_EQ(back.LoadFromDIB(dib), 0u);
    // Both bitmaps load as 24-bit images, which is what makes the pixel numbers comparable. Rows
    // of 15 bytes are padded to 16 in the bitmap and must lose that byte again.
    EXPECT_TRUE(SamePixels(back, rgb)) << image->m_nBitsPerPixel;
  }
  // A 32-bit image makes a 24-bit DIB and paints without its alpha.
  CISImageEx rgba;
  ASSERT_EQ(rgba.Allocate(1, 1, 32), 0u);
  const std::uint8_t px[] = {1, 2, 3, 0};
  std::memcpy(rgba.GetBits(), px, 4);
  std::vector<std::uint8_t> fromRgba;
  ASSERT_EQ(rgba.CreateDIB(fromRgba), 0u);
  EXPECT_EQ(fromRgba[14], 24);
  // Without a colour table the pixels start right after the 40-byte header, and red, green, blue
  // 1, 2, 3 are stored in reverse order.
  EXPECT_EQ(std::vector<std::uint8_t>(fromRgba.begin() + 40, fromRgba.begin() + 43),
            (std::vector<std::uint8_t>{3, 2, 1}));
  Device device(1, 1);
  ASSERT_EQ(rgba.Rira(*device.dc, 0, 0), 0u);
  // The source alpha is 0, yet the device pixel is fully opaque with the colour unchanged.
  EXPECT_EQ(device.pixels.Pixel(0, 0), 0xFF010203u);

  CISImageEx bits;
  Make1(bits, {"01"});
  // The odd starting content shows that a refused 1-bit image leaves the output vector as it was,
  // neither cleared nor partly written.
  std::vector<std::uint8_t> dib{42};
  EXPECT_EQ(bits.CreateDIB(dib), 5u);
  EXPECT_EQ(dib, std::vector<std::uint8_t>{42});
}

}  // namespace
}  // namespace foundation_is_image_convert_test
