// Photos on PDF pages: an unchanged JPEG read into the image object reaches the page as its own
// bytes, stored once however often it is drawn; any change to the pixels makes the page store
// pixels again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageTestTools.h"
#include "fw/draw/PdfDocument.h"
#include "support/OutsideTool.h"
#include "support/PdfImages.h"
#include "support/TempTree.h"

namespace foundation_is_image_pdf_test {
namespace {

// Each test gets a freshly encoded noisy JPEG in its own temporary folder, reads it back into
// image objects, draws them on PDF pages and asks the outside tool pdfimages how the pictures were
// stored. The image's original JPEG and its id link the two halves: while an image still has them,
// the page should hold JPEG data, otherwise plain pixels. WritePdf reuses one path, so a PDF has
// to be inspected before the next one is written.
constexpr std::uint32_t kWidth = 1800;
constexpr std::uint32_t kHeight = 1200;
constexpr int kDpi = 300;  // the photo fills a 6 x 4 inch page, one pixel per device pixel

// A photo-like picture: gradients under noise, so the JPEG is as hard to squeeze as a photo.
void FillNoisy(CISImageEx& image) {
  // ASSERT macros return from the enclosing function, so this helper has to be void, and a failure
  // here does not by itself stop the caller.
  ASSERT_EQ(image.Allocate(kWidth, kHeight, 24), 0u);
  std::uint32_t seed = 12345;
  std::uint8_t* p = image.GetBits();
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c, ++p) {
        // The unsigned arithmetic wraps at 32 bits, so the same seed gives the same picture on
        // each run.
        seed = seed * 1664525u + 1013904223u;
        const int base = c == 0 ? x * 200 / kWidth : c == 1 ? y * 200 / kHeight : 128;
        *p = static_cast<std::uint8_t>(base + (seed >> 27));
      }
    }
  }
}

class ImagePdf : public ::testing::Test {
 protected:
  void SetUp() override {
    CISImageEx photo;
    FillNoisy(photo);
    // The quality has to be set before the save, which does the encoding.
    photo.m_nJpegQuality = 90;
    ASSERT_EQ(photo.SaveToFile(Jpeg(), CISImageEx::kKindJpeg), 0u);
    jpegBytes_ = imagetest::ReadBytes(tree_.Root() / "photo.jpg");
    // The size matters later: the file size limit allows 10 percent extra, which here is at least
    // 100,000 bytes for the PDF's own structure.
    ASSERT_GT(jpegBytes_.size(), 1000000u);  // noisy: over a megabyte
  }

  std::wstring Jpeg() const { return tree_.Path("photo.jpg"); }
  std::filesystem::path Pdf() const { return tree_.Root() / "page.pdf"; }

  // Writes one page per entry of pages, room for two photos side by side, drawing the listed
  // images from the left.
  void WritePdf(const std::vector<std::vector<const CISImageEx*>>& pages) {
    // Page sizes are in points, 72 to the inch: 2 * 1800 * 72 / 300 = 864 wide and 1200 * 72 / 300
    // = 288 high.
    const double width = 2 * kWidth * 72.0 / kDpi;
    const double height = kHeight * 72.0 / kDpi;
    auto pdf = fw::PdfDocument::Create(Pdf(), width, height, kDpi);
    ASSERT_NE(pdf, nullptr);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Create already opens the first page, so only the later entries ask for a new one.
      if (i > 0) {
        ASSERT_TRUE(pdf->NewPage(width, height));
      }
      std::int32_t x = 0;
      for (const CISImageEx* image : pages[i]) {
        ASSERT_EQ(image->Rira(pdf->Context(), x, 0), 0u);
        // Positions are in device pixels, so the second photo starts at 1800 on a page 3600 wide.
        x += static_cast<std::int32_t>(kWidth);
      }
    }
    // The file is read by path after this function returns, so it has to be finished here.
    ASSERT_TRUE(pdf->Close());
  }

  test::TempTree tree_;
  std::vector<std::uint8_t> jpegBytes_;
};

TEST_F(ImagePdf, UnchangedJpegReachesThePageAsItsOwnBytesStoredOnce) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  CISImageEx photo;
  ASSERT_EQ(photo.LoadFromFile(Jpeg(), CISImageEx::kKindJpeg), 0u);
  ASSERT_NE(photo.GetOriginalJpeg(), nullptr);
  EXPECT_EQ(*photo.GetOriginalJpeg(), jpegBytes_);
  CISImageEx copy;
  ASSERT_EQ(copy.Copy(photo), 0u);
  // The id stands for one read of a file, not for its content: a copy keeps it, while reading
  // equal bytes again gives a new one. The object counts in the table below follow from this.
  EXPECT_EQ(copy.GetOriginalJpegId(), photo.GetOriginalJpegId());
  CISImageEx fromMemory;
  ASSERT_EQ(fromMemory.LoadFromMemory(jpegBytes_, CISImageEx::kKindJpeg, 0), 0u);
  ASSERT_NE(fromMemory.GetOriginalJpeg(), nullptr);
  EXPECT_NE(fromMemory.GetOriginalJpegId(), photo.GetOriginalJpegId());

  struct Case {
    const char* name;
    std::vector<std::vector<const CISImageEx*>> pages;
    // pdfimages lists a picture once for each draw, so draws counts rows, while objects counts the
    // different object numbers among them.
    std::size_t draws;
    std::size_t objects;  // distinct image objects in the file
  };
  const Case cases[] = {
      {"once", {{&photo}}, 1, 1},
      {"twice on one page", {{&photo, &photo}}, 2, 1},
      {"on two pages", {{&photo}, {&photo}}, 2, 1},
      {"with its copy", {{&photo}, {&copy}}, 2, 1},
      {"with the same bytes read again", {{&photo, &fromMemory}}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePdf(c.pages);
    const auto images = test::ListPdfImages(pdfimages, Pdf());
    ASSERT_EQ(images.size(), c.draws);
    std::set<int> objects;
    for (const test::PdfImage& image : images) {
      EXPECT_EQ(image.encoding, "jpeg");
      EXPECT_EQ(image.width, static_cast<int>(kWidth));
      EXPECT_EQ(image.height, static_cast<int>(kHeight));
      objects.insert(image.object);
    }
    EXPECT_EQ(objects.size(), c.objects);
    // A photo stored twice would double the size and break this limit. The multiplication comes
    // first because 11 / 10 alone is 1 in integers.
    EXPECT_LT(std::filesystem::file_size(Pdf()), jpegBytes_.size() * c.objects * 11 / 10);
  }

  // The stored stream is the file itself.
  WritePdf({{&photo}});
  // With -j, pdfimages writes JPEG streams out as they are and adds a number from 000 and the
  // extension to this prefix.
  const std::string prefix = (tree_.Root() / "out").string();
  ASSERT_EQ(test::RunTool({pdfimages, "-j", Pdf().string(), prefix}).status, 0);
  EXPECT_EQ(imagetest::ReadBytes(prefix + "-000.jpg"), jpegBytes_);
}

TEST_F(ImagePdf, ChangedPixelsDropTheOriginalAndReachThePageAsPixels) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  struct Case {
    const char* name;
    // Returns the image object's code, where 0 means success.
    std::function<unsigned(CISImageEx&)> change;
    // Whether the original survives, which decides both the pointer and the encoding expected on
    // the page.
    bool kept;
  };
  CISImageEx other;
  FillNoisy(other);
  const Case cases[] = {
      {"nothing", [](CISImageEx&) { return 0u; }, true},
      {"resize to its own size", [](CISImageEx& i) { return i.Resize(kWidth, kHeight); }, true},
      {"depth already 24", [](CISImageEx& i) { return i.ConvertTo24Bit(); }, true},
      {"hand-over",
       [](CISImageEx& i) {
         // The content moves out and back, so the original has to travel with the pixels both
         // times.
         CISImageEx moved;
         if (unsigned code = moved.TakeOver(i)) return code;
         return i.TakeOver(moved);
       },
       true},
      {"mirror", [](CISImageEx& i) { return i.FlipHorizontal(); }, false},
      {"turn twice",
       [](CISImageEx& i) {
         // Two half turns restore the pixel order, yet the original is gone: the operation counts,
         // not its result.
         if (unsigned code = i.Rotate(180)) return code;
         return i.Rotate(180);
       },
       false},
      {"white fill", [](CISImageEx& i) { return i.FillWhite(); }, false},
      {"overlay", [&](CISImageEx& i) { return i.Overlay(other, 10, 10, 0.5); }, false},
      {"writable pixels",
       [](CISImageEx& i) {
         // No call tells the image about a write through this pointer. The XOR flips the whole
         // byte, so its value surely changes.
         i.GetBits()[0] ^= 0xFF;
         return 0u;
       },
       false},
      {"resample and back",
       [](CISImageEx& i) {
         // The final size equals the first one, but the pixels went through 900 x 600, unlike a
         // resize to the size the image already has.
         if (unsigned code = i.Resize(kWidth / 2, kHeight / 2)) return code;
         return i.Resize(kWidth, kHeight);
       },
       false},
      {"crop to the whole",
       [](CISImageEx& i) {
         // The right and bottom edges are inclusive, so 1799 and 1199 name the last column and
         // row.
         CISImageEx::Rect all{0, 0, static_cast<std::int32_t>(kWidth) - 1,
                              static_cast<std::int32_t>(kHeight) - 1};
         return i.Crop(all);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh read for each case, because a dropped original does not come back.
    CISImageEx photo;
    ASSERT_EQ(photo.LoadFromFile(Jpeg(), CISImageEx::kKindJpeg), 0u);
    ASSERT_EQ(c.change(photo), 0u);
    EXPECT_EQ(photo.GetOriginalJpeg() != nullptr, c.kept);
    WritePdf({{&photo}});
    const auto images = test::ListPdfImages(pdfimages, Pdf());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].encoding, c.kept ? "jpeg" : "image");
  }
}

TEST_F(ImagePdf, ReadsThatDoNotGiveTheFullFileKeepNoOriginal) {
  struct Case {
    const char* name;
    std::function<unsigned(CISImageEx&)> read;
  };
  const Case cases[] = {
      {"scaled while decoding",
       [&](CISImageEx& i) { return i.LoadFromFile(Jpeg(), CISImageEx::kKindJpeg, 400, 300); }},
      {"resampled while decoding",
       [&](CISImageEx& i) {
         return i.LoadFromFileAtSize(Jpeg(), CISImageEx::kKindJpeg, 900, 600);
       }},
      {"as grey", [&](CISImageEx& i) { return i.LoadFromFile(Jpeg(), CISImageEx::kKindJpegGrey); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx image;
    ASSERT_EQ(c.read(image), 0u);
    EXPECT_EQ(image.GetOriginalJpeg(), nullptr);
    // An id of 0 means that there is no original.
    EXPECT_EQ(image.GetOriginalJpegId(), 0u);
  }
}

// JPEG bytes can only be stored whole, so a photo cut at the page edge goes in as pixels. At x =
// 600 on a page 1800 wide, 1200 columns remain.
TEST_F(ImagePdf, APhotoPartlyOffThePageIsCutToItsVisiblePixels) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  CISImageEx photo;
  ASSERT_EQ(photo.LoadFromFile(Jpeg(), CISImageEx::kKindJpeg), 0u);
  {
    auto pdf = fw::PdfDocument::Create(Pdf(), kWidth * 72.0 / kDpi, kHeight * 72.0 / kDpi, kDpi);
    ASSERT_NE(pdf, nullptr);
    ASSERT_EQ(photo.Rira(pdf->Context(), 600, 0), 0u);  // a page one photo wide
    ASSERT_TRUE(pdf->Close());
  }
  const auto images = test::ListPdfImages(pdfimages, Pdf());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].encoding, "image");
  EXPECT_EQ(images[0].width, static_cast<int>(kWidth) - 600);
}

}  // namespace
}  // namespace foundation_is_image_pdf_test
