// Pixels copied onto PDF pages: a JPEG attached to an image context is stored in place of its
// pixels (once per id, dropped when the context is drawn into); other pixels are reduced to the
// device rectangle they fill, never enlarged; the page keeps no hold on the source's pixels, so
// the source may go before the page's links and its close.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw/draw/DeviceContextImpl.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/PdfDocument.h"
#include "support/OutsideTool.h"
#include "support/PdfImages.h"
#include "support/TempTree.h"

namespace fw_draw_pdf_image_test {
namespace {

// The markers a PDF writer reads from a JPEG: start of image, a baseline frame of 8 x 8
// pixels with three components, end of image.
const std::vector<std::uint8_t> kJpeg8x8 = {
    0xFF, 0xD8,                                      // SOI
    0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00,  // SOF0, length 17, 8 bits, height 8
    0x08, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01,  // width 8, 3 components
    0x03, 0x11, 0x01,                                //
    0xFF, 0xD9,                                      // EOI
};

// A 72 dpi page of 400 x 400 points: device pixels are points.
std::unique_ptr<fw::PdfDocument> Page(const std::filesystem::path& file) {
  return fw::PdfDocument::Create(file, 400, 400, 72);
}

TEST(PdfImageTest, AttachedJpegIsStoredInPlaceOfThePixelsOncePerId) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  test::TempTree tree;
  const auto file = tree.Root() / "page.pdf";
  const auto jpeg = std::make_shared<const std::vector<std::uint8_t>>(kJpeg8x8);
  struct Case {
    const char* name;
    int draws;             // blits of the attached source
    bool drawnInto;        // the source is drawn into after attaching
    int size;              // device size of each blit
    const char* encoding;  // as pdfimages lists it
    std::size_t objects;
  };
  const Case cases[] = {
      {"one to one", 1, false, 8, "jpeg", 1},
      {"reduced: the page still takes the JPEG", 1, false, 4, "jpeg", 1},
      {"three times", 3, false, 8, "jpeg", 1},
      {"drawn into after attaching", 1, true, 8, "image", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto pdf = Page(file);
      ASSERT_NE(pdf, nullptr);
      fw::ImageBuffer pixels(8, 8, 0xFF336699u);
      auto source = fw::DeviceContext::ForImage(pixels);
      ASSERT_TRUE(source->AttachJpeg(jpeg, 7));
      if (c.drawnInto) {
        ASSERT_TRUE(source->FillSolidRect({0, 0, 2, 2}, fw::MakeColor(255, 0, 0)));
      }
      for (int i = 0; i < c.draws; ++i) {
        ASSERT_TRUE(pdf->Context().StretchBlt(i * 10, 0, c.size, c.size, source.get(), 0, 0, 8, 8,
                                              fw::kSrcCopy));
      }
      ASSERT_TRUE(pdf->Close());
    }
    const auto images = test::ListPdfImages(pdfimages, file);
    ASSERT_EQ(images.size(), static_cast<std::size_t>(c.draws));
    std::set<int> objects;
    for (const test::PdfImage& image : images) {
      EXPECT_EQ(image.encoding, c.encoding);
      EXPECT_EQ(image.width, 8);
      objects.insert(image.object);
    }
    EXPECT_EQ(objects.size(), c.objects);
  }
  // The stored stream is the attached bytes.
  const std::string prefix = (tree.Root() / "out").string();
  {
    auto pdf = Page(file);
    fw::ImageBuffer pixels(8, 8, 0xFF336699u);
    auto source = fw::DeviceContext::ForImage(pixels);
    ASSERT_TRUE(source->AttachJpeg(jpeg, 8));
    ASSERT_TRUE(pdf->Context().BitBlt(0, 0, 8, 8, source.get(), 0, 0, fw::kSrcCopy));
    ASSERT_TRUE(pdf->Close());
  }
  ASSERT_EQ(test::RunTool({pdfimages, "-j", file.string(), prefix}).status, 0);
  std::ifstream stored(prefix + "-000.jpg", std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stored), {}), kJpeg8x8);
}

TEST(PdfImageTest, AttachingNeedsAnImageContextAndBytes) {
  test::TempTree tree;
  auto pdf = Page(tree.Root() / "page.pdf");
  ASSERT_NE(pdf, nullptr);
  const auto jpeg = std::make_shared<const std::vector<std::uint8_t>>(kJpeg8x8);
  EXPECT_FALSE(pdf->Context().AttachJpeg(jpeg, 1));
  fw::ImageBuffer pixels(8, 8);
  auto source = fw::DeviceContext::ForImage(pixels);
  EXPECT_FALSE(source->AttachJpeg(nullptr, 1));
  EXPECT_FALSE(source->AttachJpeg(std::make_shared<const std::vector<std::uint8_t>>(), 1));
}

TEST(PdfImageTest, PixelsAreReducedToTheDeviceRectangleNeverEnlarged) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  test::TempTree tree;
  const auto file = tree.Root() / "page.pdf";
  struct Case {
    int sourceWidth, sourceHeight;
    int deviceWidth, deviceHeight;
    int storedWidth, storedHeight;
  };
  const Case cases[] = {
      {400, 400, 100, 100, 100, 100},  // reduced
      {50, 50, 200, 200, 50, 50},      // enlarged by the reader, stored as it is
      {400, 50, 100, 200, 100, 50},    // each side on its own
      {120, 80, 120, 80, 120, 80},     // one to one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " on "
                                    << c.deviceWidth << "x" << c.deviceHeight);
    {
      auto pdf = Page(file);
      ASSERT_NE(pdf, nullptr);
      fw::ImageBuffer pixels(c.sourceWidth, c.sourceHeight, 0xFF204080u);
      for (int x = 0; x < c.sourceWidth; x += 2) pixels.SetPixel(x, 0, 0xFFFFFFFFu);
      auto source = fw::DeviceContext::ForImage(pixels);
      ASSERT_TRUE(pdf->Context().StretchBlt(10, 10, c.deviceWidth, c.deviceHeight, source.get(), 0,
                                            0, c.sourceWidth, c.sourceHeight, fw::kSrcCopy));
      ASSERT_TRUE(pdf->Close());
    }
    const auto images = test::ListPdfImages(pdfimages, file);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, c.storedWidth);
    EXPECT_EQ(images[0].height, c.storedHeight);
  }
}

TEST(PdfImageTest, ThePageLetsGoOfTheSourceAfterACopy) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  test::TempTree tree;
  const auto file = tree.Root() / "page.pdf";
  // Copied one to one (the source itself is drawn) and reduced (a copy of it is drawn).
  for (const int size : {50, 400}) {
    SCOPED_TRACE(size);
    auto pdf = Page(file);
    ASSERT_NE(pdf, nullptr);
    {
      fw::ImageBuffer pixels(size, size, 0xFF204080u);
      auto source = fw::DeviceContext::ForImage(pixels);
      ASSERT_TRUE(
          pdf->Context().StretchBlt(10, 10, 50, 50, source.get(), 0, 0, size, size, fw::kSrcCopy));
    }
    // A tag records the context's source with it: that must not be a pattern over the pixels
    // that just went.
    cairo_t* cr = pdf->Context().Impl().Cairo();
    EXPECT_NE(cairo_pattern_get_type(cairo_get_source(cr)), CAIRO_PATTERN_TYPE_SURFACE);
    EXPECT_TRUE(pdf->AddDestinationLink({10, 10, 60, 60}, L"photo"));
    ASSERT_TRUE(pdf->Close());
    EXPECT_EQ(test::ListPdfImages(pdfimages, file).size(), 1u);
  }
}

// The page's bytes without its creation date.
std::string PageBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  const std::size_t date = bytes.find("/CreationDate (");
  if (date != std::string::npos) bytes.erase(date, bytes.find(')', date) + 1 - date);
  return bytes;
}

// A JPEG painted from its bytes alone gives the page a blit of pixels with it attached gives:
// stretched, reduced, enlarged, repeated under one id and under two.
TEST(PdfImageTest, AJpegWithoutPixelsMakesThePageOfABlitWithTheJpegAttached) {
  test::TempTree tree;
  const auto jpeg = std::make_shared<const std::vector<std::uint8_t>>(kJpeg8x8);
  struct Blit {
    int x, y, width, height;
    std::uint64_t id;
  };
  struct Case {
    const char* name;
    std::vector<Blit> blits;
  };
  const Case cases[] = {
      {"one to one", {{0, 0, 8, 8, 1}}},
      {"reduced", {{20, 30, 4, 6, 1}}},
      {"enlarged", {{5, 5, 300, 200, 1}}},
      {"twice, one id", {{0, 0, 8, 8, 1}, {100, 100, 50, 50, 1}}},
      {"twice, two ids", {{0, 0, 8, 8, 1}, {100, 100, 50, 50, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto blitted = tree.Root() / "blitted.pdf";
    const auto alone = tree.Root() / "alone.pdf";
    {
      auto pdf = Page(blitted);
      ASSERT_NE(pdf, nullptr);
      for (const Blit& b : c.blits) {
        fw::ImageBuffer pixels(8, 8, 0xFF336699u);
        auto source = fw::DeviceContext::ForImage(pixels);
        ASSERT_TRUE(source->AttachJpeg(jpeg, b.id));
        ASSERT_TRUE(pdf->Context().StretchBlt(b.x, b.y, b.width, b.height, source.get(), 0, 0, 8, 8,
                                              fw::kSrcCopy));
      }
      ASSERT_TRUE(pdf->Close());
    }
    {
      auto pdf = Page(alone);
      ASSERT_NE(pdf, nullptr);
      for (const Blit& b : c.blits) {
        ASSERT_TRUE(pdf->Context().StretchJpeg(b.x, b.y, b.width, b.height, jpeg, b.id, 8, 8));
      }
      ASSERT_TRUE(pdf->Close());
    }
    EXPECT_EQ(PageBytes(alone), PageBytes(blitted));
  }
  // Only PDF pages take a JPEG without its pixels.
  fw::ImageBuffer pixels(8, 8);
  auto image = fw::DeviceContext::ForImage(pixels);
  EXPECT_FALSE(image->StretchJpeg(0, 0, 8, 8, jpeg, 3, 8, 8));
  auto pdf = Page(tree.Root() / "page.pdf");
  EXPECT_FALSE(pdf->Context().StretchJpeg(0, 0, 8, 8, nullptr, 3, 8, 8));
  EXPECT_FALSE(pdf->Context().StretchJpeg(0, 0, 8, 8, jpeg, 3, 0, 8));
}

}  // namespace
}  // namespace fw_draw_pdf_image_test
