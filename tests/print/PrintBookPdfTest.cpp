// A small case end to end: composed into its print book, written to PDF, and read back with the
// poppler tools: the page count and size, the texts (values, page numbers, the overflow note) and
// each page rendered against a reviewed golden image.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PdfBookTest.h"
#include "forms/items/fiText.h"
#include "model/drawing/WrkBk.h"

namespace print_print_book_pdf_test {
namespace {

namespace fs = std::filesystem;

// The length matters: the text has to overrun the 800-unit box on the report and the one on the
// first continuation page, then end on the second, to give the three pages the tests expect. Page
// 1 is searched for its opening words and page 3 for "reopened.", so an edit here can change
// texts, page count and goldens.
const wchar_t kNarrative[] =
    L"The northbound car braked late at the junction, slid across the wet surface and struck "
    L"the rear of the van waiting at the lights. The van was pushed forward into the crossing, "
    L"where it came to rest against the kerb on the far side. Both drivers left their vehicles "
    L"unaided. The driver of the car said the lights had changed as he approached and that he "
    L"had not seen the van until it was too late to stop. The driver of the van said she had "
    L"been stationary for some seconds before the impact. A witness on the corner confirmed "
    L"that the van was stationary and that the lights were red for northbound traffic. The road "
    L"was wet after heavy rain and the street lights were on. Debris from the front of the car "
    L"lay across both northbound lanes and was cleared before the road reopened.";

class PrintBookPdf : public test::PdfBookTest {
 protected:
  // The base SetUp runs first because it installs the form items and the formset services used
  // below. The diagram is seen only through the Sketch view: the tests expect the report as page 1
  // and two continuation pages after it.
  void SetUp() override {
    PdfBookTest::SetUp();
    AddDiagram(L"Scene");
    // This form goes into the formset, not the case, so it reaches the book only as clones handed
    // out by name.
    std::unique_ptr<kDrawing> continued = NewForm(L"Report Continued");
    AddText(*continued, L"Title", kRect(SPoint(4250, -700), 7000, 400, 0.0),
            L"Incident report (continued)");
    // Naming its own form here lets a continuation page continue on another one, which page 3
    // depends on.
    AddText(*continued, L"Narrative", kRect(SPoint(4250, -1600), 7000, 800, 0.0), L"")
        ->SetProperty(formItem::kPropOverflowFrmNam, L"Report Continued");
    AddPageNumber(*continued);
    AddFormsetForm(std::move(continued));

    std::unique_ptr<kDrawing> report = NewForm(L"Report");
    AddText(*report, L"Title", kRect(SPoint(4250, -700), 7000, 400, 0.0), L"Incident report");
    AddText(*report, L"Unit", kRect(SPoint(2250, -1400), 3000, 400, 0.0), L"Unit 12");
    AddText(*report, L"Officer", kRect(SPoint(6250, -1400), 3000, 400, 0.0), L"Officer Example");
    AddView(*report, L"Sketch", kRect(SPoint(4250, -4000), 7000, 3000, 0.0), L"Scene");
    AddText(*report, L"Narrative", kRect(SPoint(4250, -6400), 7000, 800, 0.0), kNarrative)
        ->SetProperty(formItem::kPropOverflowFrmNam, L"Report Continued");
    AddPageNumber(*report);
    AddForm(std::move(report));
  }
  // The box has no text of its own: its link supplies the numbers and the format places them, so
  // the second of three pages reads "Page 2 of 3".
  static void AddPageNumber(kDrawing& page) {
    fiText* number = AddText(page, L"PageNumber", kRect(SPoint(7000, -10400), 2400, 400, 0.0), L"");
    number->SetProperty(formItem::kPropLinkItem, L"PrintPageNumber");
    number->SetProperty(formItem::kPropFormat, L"Page # of #");
  }
};

// The absent texts pin down where things stop: "Unit 12" belongs to the report alone, and the last
// page carries no continuation note because the narrative ends there.
TEST_F(PrintBookPdf, ThreeLetterPagesWithValuesPageNumbersAndTheOverflowNote) {
  PYR_REQUIRE_TOOL(pdfinfo, "pdfinfo");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  const fs::path pdf = WritePdf("book.pdf");
  ExpectLetterPages(pdfinfo, pdf, 3);
  ExpectPageTexts(pdftotext, pdf,
                  {
                      {1,
                       {"Incident report", "Unit 12", "Officer Example", "The northbound car",
                        "Page 1 of 3", "(continued on next page)"},
                       {"Page 2 of 3"}},
                      {2,
                       {"Incident report (continued)", "Page 2 of 3", "(continued on next page)"},
                       {"Unit 12"}},
                      {3,
                       {"Incident report (continued)", "reopened.", "Page 3 of 3"},
                       {"(continued on next page)"}},
                  });
}

// At 30 dpi a Letter page is 255 by 330 pixels, compared with book-page-1.png to book-page-3.png.
TEST_F(PrintBookPdf, PagesRenderAsTheReviewedGoldens) {
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const fs::path pdf = WritePdf("book.pdf");
  ExpectPagesMatchGoldens(pdftoppm, pdf, 3, "book-page");
}

}  // namespace
}  // namespace print_print_book_pdf_test
