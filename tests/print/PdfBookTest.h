// The print book tests that go through PDF: the continuation note's text installed, the book
// composed and written to a Letter PDF, and the checks the poppler tools (poppler-utils) make of
// it: the page count and size (`pdfinfo`), each page's texts (`pdftotext`) and each page rendered
// by `pdftoppm` against a reviewed golden image in tests/fixtures/print.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PrintBookFixture.h"
#include "forms/items/fiText.h"
#include "fw/core/StringTable.h"
#include "fw/draw/ImageBuffer.h"
#include "print/PrintContext.h"
#include "print/ReferencePrinter.h"
#include "support/GoldenImage.h"
#include "support/OutsideTool.h"
#include "TestTreePaths.h"

namespace test {

// The texts a page (from 1) shows and must not show.
struct PdfPageTexts {
  int page;
  std::vector<std::string> shown;
  std::vector<std::string> absent;
};

// The PNG file's pixels; an empty image when it cannot be read.
inline fw::ImageBuffer ReadPng(const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.string().c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  fw::ImageBuffer image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.Row(y), data + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(width) * 4);
  }
  cairo_surface_destroy(surface);
  return image;
}

class PdfBookTest : public PrintBookTest {
 public:
  // Page renders at this resolution; this many pixels may differ from the golden (text
  // rasterising varies a little).
  static constexpr int kRenderDpi = 30;
  static constexpr int kAllowedPixels = 120;

  void SetUp() override {
    PrintBookTest::SetUp();
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == fiText::kStrContinued) return L"(continued on next page)";
      return std::nullopt;
    });
  }
  void TearDown() override {
    fw::StringTable::SetProvider(nullptr);
    PrintBookTest::TearDown();
  }

  // The composed book written to a file of the name in the test's tree.
  std::filesystem::path WritePdf(const std::string& name) {
    EXPECT_EQ(Compose(), 1);
    const std::filesystem::path pdf = tree_.Root() / name;
    EXPECT_NE(context_.printBook, nullptr);
    if (!context_.printBook) return pdf;
    const print::PaperSize paper = print::CasePaperSize(&document_);
    context_.paperWidth = paper.widthInches;
    context_.paperHeight = paper.heightInches;
    std::wstring error;
    EXPECT_TRUE(context_.PrintToPdfFile(pdf.wstring(), false, false, error)) << error;
    return pdf;
  }

  static void ExpectLetterPages(const std::string& pdfinfo, const std::filesystem::path& pdf,
                                int count) {
    const ToolResult info = RunTool({pdfinfo, pdf.string()});
    ASSERT_EQ(info.status, 0);
    const std::string pages = "Pages:           " + std::to_string(count) + "\n";
    EXPECT_NE(info.out.find(pages), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       612 x 792 pts"), std::string::npos) << info.out;
  }

  static void ExpectPageTexts(const std::string& pdftotext, const std::filesystem::path& pdf,
                              const std::vector<PdfPageTexts>& pages) {
    for (const PdfPageTexts& want : pages) {
      const std::string n = std::to_string(want.page);
      const ToolResult text = RunTool({pdftotext, "-raw", "-f", n, "-l", n, pdf.string(), "-"});
      ASSERT_EQ(text.status, 0);
      for (const std::string& shown : want.shown) {
        EXPECT_NE(text.out.find(shown), std::string::npos) << "page " << n << ": " << shown << "\n"
                                                           << text.out;
      }
      for (const std::string& absent : want.absent) {
        EXPECT_EQ(text.out.find(absent), std::string::npos)
            << "page " << n << ": " << absent << "\n"
            << text.out;
      }
    }
  }

  // Pages first to count against the goldens <stem>-<page>.png.
  void ExpectPagesMatchGoldens(const std::string& pdftoppm, const std::filesystem::path& pdf,
                               int count, const std::string& stem, int first = 1) {
    const std::filesystem::path goldens =
        std::filesystem::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "print";
    for (int page = first; page <= count; ++page) {
      const std::string n = std::to_string(page);
      const std::filesystem::path prefix = tree_.Root() / ("page-" + n);
      ASSERT_EQ(RunTool({pdftoppm, "-png", "-r", std::to_string(kRenderDpi), "-f", n, "-l", n,
                         "-singlefile", pdf.string(), prefix.string()})
                    .status,
                0);
      const fw::ImageBuffer image = ReadPng(prefix.string() + ".png");
      ASSERT_GT(image.Width(), 0);
      const std::string name = stem + "-" + n + ".png";
      EXPECT_TRUE(ImageMatchesGolden(image, goldens / name, tree_.Root() / ("rendered-" + name),
                                     kAllowedPixels));
    }
  }
};

}  // namespace test
