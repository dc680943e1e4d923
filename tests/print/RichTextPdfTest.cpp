// A rich-text box in a PDF export, read back by the PDF tools: its text without control words
// and the continuation note under a text too long for the box (`pdftotext`), and its bold face
// among the page's fonts (`pdffonts`, poppler-utils); the printed page against its golden.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PdfBookTest.h"
#include "forms/items/fiRichText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "support/OutsideTool.h"

namespace print_rich_text_pdf_test {
namespace {

class RichTextPdf : public test::PdfBookTest {
 public:
  // A form with a narrative box of 6 x 2 inches.
  void Build(const std::wstring& rtf) {
    auto form = NewForm(L"Narrative Form");
    auto item =
        std::make_unique<fiRichText>(kRect(SPoint(4250, -2500), 6000, 2000, 0.0), L"Narrative");
    item->SetItemText(rtf);
    form->FindLayerByName(L"Form Entry")->AddShape(std::move(item), 0);
    AddForm(std::move(form));
  }
};

std::wstring LongNarrative() {
  std::wstring rtf =
      L"{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 {\\b Statement} of the driver.\\par ";
  for (int i = 0; i < 40; ++i) rtf += L"Sentence " + std::to_wstring(i) + L" of the report.\\par ";
  return rtf + L"}";
}

TEST_F(RichTextPdf, TextWithoutControlWordsAndTheContinuationNote) {
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  PYR_REQUIRE_TOOL(pdffonts, "pdffonts");
  Build(LongNarrative());
  if (HasFatalFailure()) return;
  const std::filesystem::path pdf = WritePdf("narrative.pdf");
  ExpectPageTexts(
      pdftotext, pdf,
      {{1,
        {"Statement of the driver.", "Sentence 0 of the report.", "(continued on next page)"},
        {"\\rtf", "\\par", "fonttbl", "Sentence 39 of the report."}}});
  const test::ToolResult fonts = test::RunTool({pdffonts, pdf.string()});
  ASSERT_EQ(fonts.status, 0);
  EXPECT_NE(fonts.out.find("Bold"), std::string::npos) << fonts.out;
}

TEST_F(RichTextPdf, PrintedBoxRendersAsTheReviewedGolden) {
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  Build(LongNarrative());
  if (HasFatalFailure()) return;
  ExpectPagesMatchGoldens(pdftoppm, WritePdf("golden.pdf"), 1, "rich-text");
}

TEST_F(RichTextPdf, ShortTextHasNoNote) {
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  Build(L"{\\rtf1 Only {\\i one} line.}");
  if (HasFatalFailure()) return;
  const std::filesystem::path pdf = WritePdf("short.pdf");
  ExpectPageTexts(pdftotext, pdf, {{1, {"Only one line."}, {"continued", "\\i"}}});
}

}  // namespace
}  // namespace print_rich_text_pdf_test
