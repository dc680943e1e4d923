// Reading at a given size: the result matches a read followed by a resample, for every depth,
// for reductions and enlargements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/ISImageEx.h"
#include "foundation/ImageTestTools.h"
#include "support/TempTree.h"

namespace foundation_is_image_at_size_test {
namespace {

// The largest difference of two images' bytes; 256 when their size or depth differ.
int LargestDifference(const CISImageEx& a, const CISImageEx& b) {
  if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight ||
      a.m_nBitsPerPixel != b.m_nBitsPerPixel) {
    return 256;
  }
  const std::size_t size = CISImageEx::GetBufferSize(a.m_nWidth, a.m_nHeight, a.m_nBitsPerPixel);
  int most = 0;
  for (std::size_t i = 0; i < size; ++i)
    most = std::max(most, std::abs(a.GetBits()[i] - b.GetBits()[i]));
  return most;
}

TEST(ISImageAtSize, MatchesAReadFollowedByAResample) {
  test::TempTree tree;
  CISImageEx picture;
  imagetest::FillColourful(picture, 640, 480);
  // Noise over the gradients, so the filters differ where they can.
  std::uint8_t* p = picture.GetBits();
  std::uint32_t seed = 7;
  for (std::size_t i = 0; i < std::size_t{640} * 480 * 3; ++i) {
    seed = seed * 1664525u + 1013904223u;
    p[i] = static_cast<std::uint8_t>(p[i] / 2 + (seed >> 25));
  }
  // Palette reads reduce the colours of the file: a small picture keeps them quick.
  CISImageEx small;
  imagetest::FillColourful(small, 64, 48);
  struct Case {
    const char* file;
    unsigned kind;
    const CISImageEx* picture;
    std::uint32_t width, height;
    int tolerance;  // the read rounds once, the resample of read pixels twice
  };
  const Case cases[] = {
      {"a.jpg", CISImageEx::kKindJpeg, &picture, 200, 150, 1},   // the decoder scales first
      {"a.jpg", CISImageEx::kKindJpeg, &picture, 1000, 700, 1},  // enlarged
      {"a.png", CISImageEx::kKindPng, &picture, 333, 100, 1},    // each side its own factor
      {"a.png", CISImageEx::kKindPng32, &picture, 160, 120, 1},
      {"a.bmp", CISImageEx::kKindBmp8, &small, 40, 30, 0},  // palette: resampled after the read
      {"a.tif", CISImageEx::kKindTiff, &small, 40, 30, 0},
      {"a.png", CISImageEx::kKindPng1, &small, 90, 70, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.file << " kind " << c.kind << " at " << c.width << "x" << c.height);
    const std::wstring path = tree.Path(c.file);
    CISImageEx written;
    ASSERT_EQ(written.Copy(*c.picture), 0u);
    written.m_nJpegQuality = 90;
    ASSERT_EQ(written.SaveToFile(path, CISImageEx::GetFileTypeFromExtension(path)), 0u);

    CISImageEx expected;
    ASSERT_EQ(expected.LoadFromFile(path, c.kind, c.width, c.height), 0u);
    ASSERT_EQ(expected.Resize(c.width, c.height), 0u);
    CISImageEx atSize;
    ASSERT_EQ(atSize.LoadFromFileAtSize(path, c.kind, c.width, c.height), 0u);
    EXPECT_EQ(atSize.m_nFileType, c.kind);
    EXPECT_EQ(atSize.m_nColors, expected.m_nColors);
    EXPECT_LE(LargestDifference(atSize, expected), c.tolerance);
  }
}

TEST(ISImageAtSize, RefusalsLeaveTheImageEmpty) {
  test::TempTree tree;
  CISImageEx picture;
  imagetest::FillColourful(picture, 32, 32);
  const std::wstring path = tree.Path("a.png");
  ASSERT_EQ(picture.SaveToFile(path, CISImageEx::kKindPng), 0u);
  struct Case {
    std::wstring path;
    std::uint32_t width, height;
    unsigned code;
  };
  const Case cases[] = {
      {path, 0, 10, 5},
      {path, 10, 0, 5},
      {L"", 10, 10, 2},
      {tree.Path("missing.png"), 10, 10, 2},
  };
  for (const Case& c : cases) {
    CISImageEx image;
    ASSERT_EQ(image.Allocate(4, 4, 24), 0u);
    EXPECT_EQ(image.LoadFromFileAtSize(c.path, CISImageEx::kKindPng, c.width, c.height), c.code);
    EXPECT_FALSE(image.HasBuffer());
  }
}

}  // namespace
}  // namespace foundation_is_image_at_size_test
