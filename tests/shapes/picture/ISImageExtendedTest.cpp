// The picture's image object: thumbnails, border, stretched drawing onto image contexts and PDF
// pages, fitting into a box and the packed bitmap for the clipboard.
#include "shapes/picture/ISImageExtended.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/PdfDocument.h"
#include "support/OutsideTool.h"
#include "support/PdfImages.h"
#include "support/TempTree.h"
#include "shapes/support/ImagePixels.h"
#include "shapes/support/PictureFiles.h"

namespace shapes_picture_is_image_extended_test {
namespace {

// Colours are written 0xRRGGBB with the top byte clear, so they compare equal to what ColourAt
// returns, but to a device buffer's pixel only after Rgb has masked it.
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080;

using test::ColourAt;

// Compares channel by channel, since one difference over the whole number would weigh red far
// above blue. The limit is inclusive: with 40, a red of 0xD7 (215) still passes for 0xFF (255) and
// 0xD6 does not. It serves pixels that went through scaling or JPEG, which need not come back
// exact.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 40) {
  for (int shift : {16, 8, 0}) {
    // Both channels become int before the subtraction; as unsigned values a smaller minus a larger
    // one would wrap instead of going negative.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

// A 24-bit image whose pixels are the colours, row by row.
void Fill24(CISImageEx& image, std::uint32_t width, std::uint32_t height,
            std::initializer_list<std::uint32_t> colours) {
  // The list is indexed without a bounds check, so it must hold width x height entries. In an
  // image 3 wide, pixel (1, 1) takes entry 1 * 3 + 1 = 4.
  test::Fill24(image, static_cast<int>(width), static_cast<int>(height), [&](int x, int y) {
    return colours.begin()[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
  });
}

// Drops the alpha byte, so that a buffer pixel of 0xFFFFFFFF compares equal to kWhite.
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

// Every pixel of the outermost ring is the border grey.
void ExpectGreyBorder(const CISImageEx& image) {
  // An image without pixels runs neither loop and passes unchecked, which is why the thumbnail
  // tests assert the width before they call this. The corners are looked at by both loops.
  const std::uint32_t w = image.GetWidth(), h = image.GetHeight();
  for (std::uint32_t x = 0; x < w; ++x) {
    EXPECT_EQ(ColourAt(image, x, 0), kGrey) << "top " << x;
    EXPECT_EQ(ColourAt(image, x, h - 1), kGrey) << "bottom " << x;
  }
  for (std::uint32_t y = 0; y < h; ++y) {
    EXPECT_EQ(ColourAt(image, 0, y), kGrey) << "left " << y;
    EXPECT_EQ(ColourAt(image, w - 1, y), kGrey) << "right " << y;
  }
}

TEST(ISImageExtendedThumbnailTest, WidePhotoLiesCentredBetweenWhiteBands) {
  PYR_REQUIRE_TOOL(gm, "gm");
  test::TempTree tree;
  const auto photo = tree.Root() / "wide.jpg";
  ASSERT_TRUE(test::MakePicture(photo, test::PictureRecipe(400, 200, "red")));
  kISImageExtended image;
  // The start values are not zero, so the zeros expected below can only have been written by
  // MakeThumbnail.
  std::uint32_t size[2] = {7, 7};
  ASSERT_EQ(image.MakeThumbnail(photo.wstring(), size), 0u);
  EXPECT_EQ(size[0], 0u);  // no EXIF pixel size
  EXPECT_EQ(size[1], 0u);
  ASSERT_EQ(image.GetWidth(), 100u);
  ASSERT_EQ(image.GetHeight(), 100u);
  EXPECT_EQ(image.GetBitsPerPixel(), 24u);
  ExpectGreyBorder(image);
  // 100 x 50 at rows 25 to 74.
  EXPECT_EQ(ColourAt(image, 50, 24), kWhite);
  // 400 x 200 shrinks by four to 100 x 50, which leaves 50 rows, 25 on each side. The red is
  // compared loosely because it was scaled and came from a JPEG; the white bands belong to the
  // canvas and must be exact.
  EXPECT_TRUE(Near(ColourAt(image, 50, 25), kRed));
  EXPECT_TRUE(Near(ColourAt(image, 50, 74), kRed));
  EXPECT_EQ(ColourAt(image, 50, 75), kWhite);
  // Column 1 is the first one inside the grey ring; column 0 belongs to the border even where the
  // picture spans the full width.
  EXPECT_TRUE(Near(ColourAt(image, 1, 50), kRed));
}

TEST(ISImageExtendedThumbnailTest, SmallTallAndTransparentPicturesKeepTheirSizeOnTheCanvas) {
  PYR_REQUIRE_TOOL(gm, "gm");
  test::TempTree tree;
  struct Case {
    const char* file;
    int width, height;
    const char* format;
    std::uint32_t insideX, outsideX;  // a column inside the picture and one beside it
  };
  const Case cases[] = {
      // 50 x 400 becomes 12 x 100 (12.5: halves go toward zero), laid at column 44.
      {"tall.png", 50, 400, "", 50, 43},
      // 60 x 30 stays as it is at (20, 35).
      {"small.png", 60, 30, "", 20, 19},
      // A 32-bit PNG comes out as 24 bits.
      {"alpha.png", 60, 30, "png32", 20, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = tree.Root() / c.file;
    ASSERT_TRUE(
        test::MakePicture(path, test::PictureRecipe(c.width, c.height, "blue").As(c.format)));
    kISImageExtended image;
    // The caller may pass null when it does not want the EXIF pixel size.
    ASSERT_EQ(image.MakeThumbnail(path.wstring(), nullptr), 0u);
    ASSERT_EQ(image.GetWidth(), 100u);
    EXPECT_EQ(image.GetBitsPerPixel(), 24u);
    ExpectGreyBorder(image);
    // Row 50 crosses all three pictures: the tall one fills the height and the small ones cover
    // rows 35 to 64. The tall one starts at (100 - 12) / 2 = 44 and the small ones at (100 - 60) /
    // 2 = 20, so each outside column is the last white one before the picture.
    EXPECT_TRUE(Near(ColourAt(image, c.insideX, 50), kBlue));
    EXPECT_EQ(ColourAt(image, c.outsideX, 50), kWhite);
  }
}

TEST(ISImageExtendedThumbnailTest, EmbeddedThumbnailAndPixelSizeComeFromTheExif) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(exiftool, "exiftool");
  test::TempTree tree;
  const auto photo = tree.Root() / "photo.jpg";
  const auto thumb = tree.Root() / "thumb.jpg";
  ASSERT_TRUE(test::MakePicture(photo, test::PictureRecipe(400, 200, "red")));
  ASSERT_TRUE(test::MakePicture(thumb, test::PictureRecipe(160, 120, "blue")));
  // The embedded thumbnail is blue and the photo red, so the colour tells which one was used. The
  // tagged size is ten times the real 400 x 200, so the numbers tell the same for the size. With
  // "<=" exiftool reads a tag's value from the named file.
  ASSERT_TRUE(test::TagExif(photo, {"-ThumbnailImage<=" + thumb.string(), "-ExifImageWidth=4000",
                                    "-ExifImageHeight=2000"}));
  kISImageExtended image;
  std::uint32_t size[2] = {};
  ASSERT_EQ(image.MakeThumbnail(photo.wstring(), size), 0u);
  EXPECT_EQ(size[0], 4000u);
  EXPECT_EQ(size[1], 2000u);
  ASSERT_EQ(image.GetWidth(), 100u);
  // The blue thumbnail, 100 x 75 at rows 12 to 86, not the red photo.
  EXPECT_TRUE(Near(ColourAt(image, 50, 50), kBlue));
  // 160 x 120 fits as 100 x 75. Of the 25 rows left over, 12 go above and 13 below, so row 11 is
  // the last white one at the top.
  EXPECT_EQ(ColourAt(image, 50, 11), kWhite);
  EXPECT_TRUE(Near(ColourAt(image, 50, 12), kBlue));
  ExpectGreyBorder(image);
}

TEST(ISImageExtendedThumbnailTest, UnreadableFileGivesFive) {
  test::TempTree tree;
  kISImageExtended image;
  std::uint32_t size[2] = {7, 7};
  // A failed call still clears the size it was given, so a caller never reads old numbers beside
  // the error code.
  EXPECT_EQ(image.MakeThumbnail(tree.Path("missing.jpg"), size), 5u);
  EXPECT_EQ(size[0], 0u);
  EXPECT_EQ(image.MakeThumbnail(tree.WriteFile("text.jpg", "not a picture"), nullptr), 5u);
}

TEST(ISImageExtendedBorderTest, EdgesTurnGreyAndTheInsideStays) {
  kISImageExtended image;
  // A 4 x 3 image has just two pixels off the edge, (1, 1) and (2, 1). They differ in colour, so a
  // shifted or swapped inside would show, and the ring starts black so that the grey must come
  // from RiraBorder.
  Fill24(image, 4, 3,
         {kBlack, kBlack, kBlack, kBlack, kBlack, kRed, kBlue, kBlack, kBlack, kBlack, kBlack,
          kBlack});
  ASSERT_EQ(image.RiraBorder(), 0u);
  ExpectGreyBorder(image);
  EXPECT_EQ(ColourAt(image, 1, 1), kRed);
  EXPECT_EQ(ColourAt(image, 2, 1), kBlue);
}

TEST(ISImageExtendedBorderTest, PaletteImageTakesTheNearestEntry) {
  kISImageExtended image;
  ASSERT_EQ(image.Allocate(3, 3, 8), 0u);
  image.m_nColors = 3;
  image.m_palette[0] = {0, 0, 0, 0};
  image.m_palette[1] = {0x80, 0x80, 0x80, 0};
  image.m_palette[2] = {0xFF, 0xFF, 0xFF, 0};
  // Every pixel starts at entry 2, white. The border can only be written as an index here, and
  // entry 1 matches the grey 0x808080.
  std::fill_n(image.GetBits(), 9, std::uint8_t{2});
  ASSERT_EQ(image.RiraBorder(), 0u);
  const std::uint8_t* bits = image.GetBits();
  // The 3 x 3 pixels are read as nine bytes in a run, so index 4 is the centre and the other eight
  // are the border.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bits[i], i == 4 ? 2 : 1) << i;
}

TEST(ISImageExtendedBorderTest, NoPixelsGiveFive) {
  kISImageExtended image;
  EXPECT_EQ(image.RiraBorder(), 5u);
}

// A 2 x 2 image: red, blue over green, black.
void Quad(CISImageEx& image) { Fill24(image, 2, 2, {kRed, kBlue, kGreen, kBlack}); }

TEST(ISImageExtendedStretchTest, PixelsFillTheLogicalRectangleMirroredWhenSidesRunOpposite) {
  struct Case {
    const char* name;
    fw::Rect rect;  // logical, two logical units a device pixel
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  // Device rectangle 10, 10 to 50, 30 in every case.
  const Case cases[] = {
      {"in order", {20, 20, 100, 60}, kRed, kBlue, kGreen, kBlack},
      {"right before left", {100, 20, 20, 60}, kBlue, kRed, kBlack, kGreen},
      {"bottom before top", {20, 60, 100, 20}, kGreen, kBlack, kRed, kBlue},
  };
  kISImageExtended image;
  Quad(image);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::ImageBuffer buffer(64, 48, 0xFFFFFFFFu);
    auto dc = fw::DeviceContext::ForImage(buffer);
    // A window extent of 2 over a viewport extent of 1 halves logical coordinates: 20, 20, 100, 60
    // becomes 10, 10, 50, 30 on the device.
    dc->SetMapMode(fw::kMmAnisotropic);
    dc->SetWindowExt(2, 2);
    dc->SetViewportExt(1, 1);
    ASSERT_EQ(image.StretchRira(*dc, c.rect), 0u);
    // The pixels are read straight from the buffer, past the context, so pending drawing has to be
    // flushed first.
    dc->Flush();
    // The 40 x 20 device rectangle gives each source pixel a block of 20 x 10: columns 10 to 29
    // and 30 to 49, rows 10 to 19 and 20 to 29. The probes sit at block corners and must match
    // exactly, so blending between colours or a shift by one pixel fails.
    EXPECT_EQ(Rgb(buffer.Pixel(10, 10)), c.topLeft);
    EXPECT_EQ(Rgb(buffer.Pixel(29, 19)), c.topLeft);
    EXPECT_EQ(Rgb(buffer.Pixel(30, 10)), c.topRight);
    EXPECT_EQ(Rgb(buffer.Pixel(49, 19)), c.topRight);
    EXPECT_EQ(Rgb(buffer.Pixel(10, 20)), c.bottomLeft);
    EXPECT_EQ(Rgb(buffer.Pixel(49, 29)), c.bottomRight);
    // The left and top edges belong to the rectangle, the right and bottom ones do not: column 50
    // and row 30 keep the background.
    EXPECT_EQ(Rgb(buffer.Pixel(9, 10)), kWhite);
    EXPECT_EQ(Rgb(buffer.Pixel(50, 29)), kWhite);
    EXPECT_EQ(Rgb(buffer.Pixel(10, 30)), kWhite);
  }
}

TEST(ISImageExtendedStretchTest, PaletteAndTwoColourPixelsUseThePalette) {
  for (std::uint32_t bits : {8u, 1u}) {
    SCOPED_TRACE(bits);
    kISImageExtended image;
    ASSERT_EQ(image.Allocate(2, 1, bits), 0u);
    image.m_nColors = 2;
    // Palette entries hold blue first and red third, so this one is red and the next is blue.
    image.m_palette[0] = {0, 0, 0xFF, 0};
    image.m_palette[1] = {0xFF, 0, 0, 0};
    if (bits == 8) {
      image.GetBits()[0] = 0;
      image.GetBits()[1] = 1;
    } else {
      // One-bit pixels are packed from the highest bit down: 0x40 is 01000000, so pixel 0 takes
      // entry 0 and pixel 1 takes entry 1, the same picture as in the 8-bit branch.
      image.GetBits()[0] = 0x40;  // pixel 0 clear, pixel 1 set
    }
    fw::ImageBuffer buffer(8, 4, 0xFFFFFFFFu);
    auto dc = fw::DeviceContext::ForImage(buffer);
    ASSERT_EQ(image.StretchRira(*dc, fw::Rect{0, 0, 8, 4}), 0u);
    dc->Flush();
    // Each of the two pixels is stretched to 4 x 4, so column 1 lies in the first and column 6 in
    // the second.
    EXPECT_EQ(Rgb(buffer.Pixel(1, 1)), kRed);
    EXPECT_EQ(Rgb(buffer.Pixel(6, 2)), kBlue);
  }
}

TEST(ISImageExtendedStretchTest, NoPixelsGiveFive) {
  fw::ImageBuffer buffer(8, 8);
  auto dc = fw::DeviceContext::ForImage(buffer);
  kISImageExtended image;
  EXPECT_EQ(image.StretchRira(*dc, fw::Rect{0, 0, 8, 8}), 5u);
}

TEST(ISImageExtendedStretchTest, UnchangedJpegLandsOnAPdfPageAsItsOwnBytes) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  test::TempTree tree;
  const auto photo = tree.Root() / "photo.jpg";
  ASSERT_TRUE(
      test::MakePicture(photo, test::PictureRecipe(64, 32, "red").WithBox("blue", 32, 0, 63, 31)));
  struct Case {
    const char* name;
    bool changed;  // the pixels were changed after loading
    const char* encoding;
  };
  const Case cases[] = {{"unchanged", false, "jpeg"}, {"bordered", true, "image"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kISImageExtended image;
    ASSERT_EQ(image.LoadFromFile(photo.wstring(), 0), 0u);
    // Once the pixels differ from the loaded file, its bytes no longer describe the picture, so
    // the PDF must hold the pixels ("image") and not the JPEG stream.
    if (c.changed) {
      ASSERT_EQ(image.RiraBorder(), 0u);
    }
    const auto pdfPath = tree.Root() / "page.pdf";
    {
      // The document lives in its own block, so it is closed and destroyed before pdfimages opens
      // the file. Both cases write to the same path.
      auto pdf = fw::PdfDocument::Create(pdfPath, 400, 400, 72);
      ASSERT_NE(pdf, nullptr);
      // Stretched to twice the size.
      ASSERT_EQ(image.StretchRira(pdf->Context(), fw::Rect{10, 10, 138, 74}), 0u);
      ASSERT_TRUE(pdf->Close());
    }
    const auto images = test::ListPdfImages(pdfimages, pdfPath);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].encoding, c.encoding);
    if (c.changed) continue;
    EXPECT_EQ(images[0].width, 64);
    EXPECT_EQ(images[0].height, 32);
    // pdfimages -j writes the stored JPEG stream as it is.
    const auto prefix = tree.Root() / "out";
    // pdfimages appends a number and an extension to the prefix, so the first image becomes
    // out-000.jpg. Equal bytes prove that nothing was decoded and compressed again.
    ASSERT_EQ(test::RunTool({pdfimages, "-j", pdfPath.string(), prefix.string()}).status, 0);
    EXPECT_EQ(test::FileBytes(tree.Root() / "out-000.jpg"), test::FileBytes(photo));
  }
}

// The fitted size is what the image must report after the call, whether it succeeds or not, so a
// refused case repeats the original size there.
struct FitCase {
  const char* name;
  std::uint32_t width, height;  // 0: no pixels
  std::uint32_t maxWidth, maxHeight;
  unsigned code;
  std::uint32_t fittedWidth, fittedHeight;
};

class ISImageExtendedFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ISImageExtendedFitTest, FitsKeepingTheAspect) {
  const FitCase& c = GetParam();
  kISImageExtended image;
  // A zero width leaves the image as constructed, which is how the case without pixels is made.
  if (c.width != 0) {
    ASSERT_EQ(image.Allocate(c.width, c.height, 24), 0u);
    ASSERT_EQ(image.FillWhite(), 0u);
  }
  EXPECT_EQ(image.FitInto(c.maxWidth, c.maxHeight), c.code);
  EXPECT_EQ(image.GetWidth(), c.fittedWidth);
  EXPECT_EQ(image.GetHeight(), c.fittedHeight);
}

// The smaller of the two ratios scales both sides: 400 x 400 into 200 x 50 takes 50 / 400 and
// gives 50 x 50. The ratio may exceed one, so 10 x 5 grows to 100 x 50. The names become part of
// the test names and must be unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ISImageExtendedFitTest,
    testing::Values(FitCase{"Wide", 400, 200, 100, 100, 0, 100, 50},
                    FitCase{"Tall", 200, 400, 100, 100, 0, 50, 100},
                    // 200 x 2/3 = 66.67 rounds up.
                    FitCase{"Rounded", 300, 200, 100, 100, 0, 100, 67},
                    // The box's narrower side rules.
                    FitCase{"FlatBox", 400, 400, 200, 50, 0, 50, 50},
                    FitCase{"Enlarged", 10, 5, 100, 100, 0, 100, 50},
                    FitCase{"ZeroWidthBound", 400, 200, 0, 100, 5, 400, 200},
                    FitCase{"ZeroHeightBound", 400, 200, 100, 0, 5, 400, 200},
                    // 1000 x 1 into 10 x 10 would be 10 x 0: refused, the image unchanged.
                    FitCase{"NothingLeft", 1000, 1, 10, 10, 5, 1000, 1},
                    FitCase{"NoPixels", 0, 0, 100, 100, 5, 0, 0}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(ISImageExtendedClipboardTest, PackedBitmapReadsBackToTheSamePixels) {
  kISImageExtended image;
  // Three 24-bit pixels make 9 bytes, which a DIB pads to 12, and the two rows differ, so wrong
  // padding or an upside-down copy would show.
  Fill24(image, 3, 2, {kRed, kGreen, kBlue, kBlack, kWhite, kGrey});
  std::vector<ClipboardItem> items;
  ASSERT_EQ(image.CopyToDataSource(items), 0u);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].format, EditorServices::kDibFormat);
  CISImageEx back;
  ASSERT_EQ(back.LoadFromDIB(items[0].data), 0u);
  ASSERT_EQ(back.GetWidth(), 3u);
  ASSERT_EQ(back.GetHeight(), 2u);
  CISImageEx back24;
  // The bitmap may come back in another depth, so both sides are compared as 24-bit images.
  ASSERT_EQ(back.CopyAs24Bit(back24), 0u);
  for (std::uint32_t y = 0; y < 2; ++y) {
    for (std::uint32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(ColourAt(back24, x, y), ColourAt(image, x, y)) << x << "," << y;
    }
  }
}

TEST(ISImageExtendedClipboardTest, NoPixelsGiveFiveAndOfferNothing) {
  kISImageExtended image;
  std::vector<ClipboardItem> items;
  EXPECT_EQ(image.CopyToDataSource(items), 5u);
  // A refused copy must not leave a half-made item that would be offered on the clipboard.
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace shapes_picture_is_image_extended_test
