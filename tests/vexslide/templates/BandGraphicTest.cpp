// The band emblem: a white ring and diamond with smoothed edges on transparency, the same at
// every size; sizes out of range and files that cannot be written are refused.
#include "vexslide/templates/BandGraphic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/VexError.h"

namespace vexslide_templates_band_graphic_test {
namespace {

// Checks the emblem by writing it to a PNG, loading that file as 32-bit pixels and sampling points
// given as fractions of its size, so one probe table serves several sizes. A second test passes
// bad sizes and an unwritable path, and expects a VexError and no file left behind.
struct Pixel {
  int r, g, b, a;
};

Pixel At(CISImageEx& image, double fx, double fy) {
  // Fractions must stay below 1: at width 64, 0.5 gives column 32 and 0.99 column 63, but 1.0
  // would give 64, past the row. Rows are stepped by the stride, pixels by four bytes.
  const auto x = static_cast<std::size_t>(fx * image.GetWidth());
  const auto y = static_cast<std::size_t>(fy * image.GetHeight());
  const std::uint8_t* p = image.GetBits() + y * image.GetRowStride() + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

TEST(BandGraphic, DrawsTheEmblemOnTransparencyAtEverySize) {
  struct Probe {
    const char* where;
    double x, y;  // fractions of the size
    int alpha;    // -1: partly covered
  };
  const Probe probes[] = {
      {"corner", 0.01, 0.01, 0},         {"centre", 0.5, 0.5, 255},
      {"ring left", 0.1, 0.5, 255},      {"ring top", 0.5, 0.1, 255},
      {"between", 0.5, 0.25, 0},         {"diamond tip", 0.5, 0.35, 255},
      {"beside diamond", 0.36, 0.36, 0}, {"outside ring", 0.5, 0.02, 0},
  };
  for (const int size : {8, 64, 200}) {
    SCOPED_TRACE(size);
    test::TempTree tree;
    const std::wstring path = tree.Path("band.png");
    vex::BandGraphic::Write(path, size);
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(path, CISImageEx::kKindPng32), CISImageEx::kOk);
    ASSERT_EQ(image.GetWidth(), static_cast<std::uint32_t>(size));
    ASSERT_EQ(image.GetHeight(), static_cast<std::uint32_t>(size));
    ASSERT_EQ(image.GetBitsPerPixel(), 32u);
    // Size 8 is still written, loaded and checked for its dimensions and depth.
    if (size < 64) continue;  // too coarse for the probes
    for (const Probe& p : probes) {
      const Pixel pixel = At(image, p.x, p.y);
      EXPECT_EQ(pixel.a, p.alpha) << p.where;
      if (pixel.a > 0) {
        // The sum reaches 765 only when all three channels are 255, that is pure white; clear
        // pixels are left out, as their colour does not show.
        EXPECT_EQ(pixel.r + pixel.g + pixel.b, 3 * 255) << p.where;
      }
    }
    // The edges are smoothed: some pixels are neither clear nor opaque.
    int partial = 0;
    for (int y = 0; y < size; ++y) {
      // Walks down the middle column. The half aims at the centre of each row, so truncation
      // cannot slip to the row above: at size 64, y = 3 gives 3.5 and so row 3.
      const int a = At(image, 0.5, (y + 0.5) / size).a;
      if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GT(partial, 0);
  }
}

TEST(BandGraphic, RefusesSizesOutOfRangeAndUnwritableFiles) {
  struct Case {
    const char* name;
    int size;
    const char* file;  // below the temporary root
    std::int32_t number;
    std::wstring fault;
  };
  const Case cases[] = {
      {"too small", vex::BandGraphic::kMinSize - 1, "a.png", vex::kErrBadArgument, L"outside 8"},
      {"too large", vex::BandGraphic::kMaxSize + 1, "a.png", vex::kErrBadArgument, L"to 1024"},
      {"no such folder", 16, "missing/a.png", vex::kErrWriteFailed, L"cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a file left by one cannot disturb the existence check of
    // another that uses the same name.
    test::TempTree tree;
    try {
      vex::BandGraphic::Write(tree.Path(c.file), c.size);
      // Reached only when Write returns without throwing.
      ADD_FAILURE() << "no fault";
    } catch (const vex::VexError& error) {
      EXPECT_EQ(error.Number(), c.number);
      EXPECT_NE(error.Description().find(c.fault), std::wstring::npos)
          << fw::WideToUtf8(error.Description());
    }
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / c.file));
  }
}

}  // namespace
}  // namespace vexslide_templates_band_graphic_test
