// A case whose form pours its rows over several pages, end to end: composed into its print book,
// written to PDF and read back with the poppler tools. The page header (title and "Page # of #")
// and footer frame every page, the vehicle rows fill the pages in order, and the notes row's
// text continues from the second page onto the third with the continuation note.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PdfBookTest.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "support/ObjectRecord.h"

namespace print_row_book_pdf_test {
namespace {

namespace fs = std::filesystem;

// The count fits the expected page breaks. Page one holds ten vehicles between header and footer:
// 1000 + 10 x 800 + 600 = 9600 units. The other eight take 6400 on page two, which leaves room
// there for the start of the notes but not for their end.
constexpr int kVehicles = 18;
// Page units are thousandths of an inch; the rows span x 500 to 8000 from y -500 down.
constexpr std::int32_t kLeft = 500;
constexpr std::int32_t kWidth = 7500;
constexpr std::int32_t kHeaderHeight = 1000;
constexpr std::int32_t kVehicleHeight = 800;
constexpr std::int32_t kNotesHeight = 1200;
constexpr std::int32_t kFooterHeight = 600;

// The text must be too long for the rest of page two and end on page three. The tests look for its
// opening words and for "drainage" near its end, so each of these may occur only once, with this
// capitalisation.
const wchar_t kNotes[] =
    L"The first vehicle was found on its roof in the ditch on the east side of the road, about "
    L"forty metres past the bend. Skid marks began before the bend and ran across both lanes. "
    L"The second and third vehicles had stopped on the verge to help and were struck by the "
    L"fourth, which came round the bend too fast for the wet surface. Further vehicles were "
    L"held at the cordon and are listed with their registration numbers for the record. Fuel "
    L"from the first vehicle had spread across the northbound lane and was treated before the "
    L"road reopened. The fire crew stood by while the first vehicle was made safe and lifted. "
    L"Statements were taken from every driver listed here, and from two witnesses who had "
    L"walked along the verge shortly before the collision. Photographs of the skid marks, the "
    L"debris field and the final positions were taken from both ends of the bend. The road "
    L"was closed for three hours and reopened in both directions once the debris was cleared "
    L"and the surface had been inspected by the highways authority, who placed warning signs "
    L"before the bend in both directions and asked for the drainage to be checked again.";

// The form is laid out as one long page: its rows add up to 1000 + 18 x 800 + 1200 + 600 = 17200
// units, more than the 11000 of a letter page. Breaking it up is left to the composition of the
// book.
class RowBookPdf : public test::PdfBookTest {
 protected:
  void SetUp() override {
    PdfBookTest::SetUp();
    auto page = NewPage(L"Vehicles", kDrawing::kKindForm);
    page->SetProperty(kWrkBk::kPropNameInFormset, L"Vehicles");
    // Both layers must exist before the first row is added, since Row uses what it finds by name
    // without a check.
    page->AddLayer(L"Form Lines");
    page->AddLayer(L"Form Entry");
    // The top edge of the next row. It goes down with each row: -1500 after the header and -15900
    // after the last vehicle.
    std::int32_t top = -500;
    Row(*page, L"Header", L"0", 0, fiFormRow::kAffinityPageHeader, 0, top, kHeaderHeight);
    Text(*page, L"Title", L"0", kLeft + 200, top - 300, 4000, L"Vehicles at the scene");
    fiText* number = Text(*page, L"PageNumber", L"0", kLeft + 5000, top - 300, 2200, L"");
    // The item has no text of its own. The link supplies the numbers and the format places them,
    // so the two # become "Page 1 of 3".
    number->SetProperty(formItem::kPropLinkItem, L"PrintPageNumber");
    number->SetProperty(formItem::kPropFormat, L"Page # of #");
    top -= kHeaderHeight;
    // The index counts from 0 and the key from 1, because key 0 belongs to the header. The
    // vehicles take keys 1 to 18, the notes 19 and the footer 20.
    for (int i = 0; i < kVehicles; ++i, top -= kVehicleHeight) {
      const std::wstring key = std::to_wstring(i + 1);
      Row(*page, L"Vehicle", key, fiFormRow::kTypeDynamic, 0, i, top, kVehicleHeight);
      Text(*page, L"Plate", key, kLeft + 200, top - 200, 3000, L"PLATE-" + std::to_wstring(i + 1));
    }
    const std::wstring notesKey = std::to_wstring(kVehicles + 1);
    fiFormRow* notes = Row(*page, L"Notes", notesKey, 0, 0, 0, top, kNotesHeight);
    // The row and the text in it both carry the automatic flag; the text is multiline besides.
    notes->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
    fiText* story = Text(*page, L"Story", notesKey, kLeft + 200, top - 100, kWidth - 400, kNotes,
                         kNotesHeight - 200);
    story->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto | formItem::kTextMultiline,
                   true);
    top -= kNotesHeight;
    const std::wstring footerKey = std::to_wstring(kVehicles + 2);
    Row(*page, L"Footer", footerKey, 0, fiFormRow::kAffinityPageFooter, 0, top, kFooterHeight);
    Text(*page, L"Printed", footerKey, kLeft + 200, top - 100, 4000, L"Printed for Unit 12");
    AddForm(std::move(page));
  }
  // A row with its outline on "Form Lines"; keys are saved as a filled case has them (every
  // occurrence of a dynamic row shares the saved key of its first).
  static fiFormRow* Row(kDrawing& page, const std::wstring& name, const std::wstring& key, int type,
                        int affinity, int index, std::int32_t top, std::int32_t height) {
    // The rectangle is given by its centre, and y goes up, so half the height is subtracted: the
    // header from -500, 1000 high, has its centre at -1000.
    const kRect rect(SPoint(kLeft + kWidth / 2, top - height / 2), kWidth, height, 0.0);
    auto row = std::make_unique<fiFormRow>(rect, name);
    // The pointer is taken before the layer receives the row, after which the unique_ptr is empty.
    // The layer owns the row, so the pointer is good only while the row stays there.
    fiFormRow* raw = row.get();
    // A type or affinity of 0 is not written at all, so a plain row does not carry the property.
    if (type != 0) raw->SetPropertyInt(formItem::kPropFormRowType, type);
    if (affinity != 0) raw->SetPropertyInt(fiFormRow::kPropRowAffinity, affinity);
    raw->SetPropertyInt(kPropRowIndex, index);
    // Vehicle 5 thus has the key 5 but the saved key 1, while the header, notes and footer save
    // their own.
    Keep(*raw, key, type == fiFormRow::kTypeDynamic ? L"1" : key);
    page.FindLayerByName(L"Form Entry")->AddShape(std::move(row), 0);
    auto outline =
        std::make_unique<kCfWrap>(SPoint(kLeft + kWidth / 2, top - height / 2), kWidth, height);
    outline->SetProperty(kShape::kPropRowKey, key);
    // The saved key is read back from the row, so this has to come after Keep has set it. Row and
    // outline then agree in both keys.
    outline->SetProperty(kShape::kPropRowKeyShadow, raw->Qry_Property(kShape::kPropRowKeyShadow));
    page.FindLayerByName(L"Form Lines")->AddShape(std::move(outline), 0);
    return raw;
  }
  static fiText* Text(kDrawing& page, const std::wstring& name, const std::wstring& key,
                      std::int32_t left, std::int32_t top, std::int32_t width,
                      const std::wstring& text, std::int32_t height = 400) {
    fiText* item = AddText(
        page, name, kRect(SPoint(left + width / 2, top - height / 2), width, height, 0.0), text);
    // Unlike its dynamic row, an item saves its own key: the plate of vehicle 5 has 5 in both
    // places.
    Keep(*item, key, key);
    return item;
  }
  static void Keep(formItem& item, const std::wstring& key, const std::wstring& saved) {
    item.SetProperty(kShape::kPropRowKey, key);
    item.Exec_SaveOriginalProps();
    // The saved key is written last, so it stands whatever the call before it stored.
    item.SetProperty(kShape::kPropRowKeyShadow, saved);
  }

  static constexpr std::uint16_t kPropRowIndex = 1906;
};

TEST_F(RowBookPdf, RowsFillThreePagesWithHeadersPageNumbersAndTheContinuedNotes) {
  PYR_REQUIRE_TOOL(pdfinfo, "pdfinfo");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  const fs::path pdf = WritePdf("rows.pdf");
  ExpectLetterPages(pdfinfo, pdf, 3);
  // The newline after PLATE-1 keeps it from being found in PLATE-10. Page two therefore rules out
  // PLATE-10 but not PLATE-1, which its own PLATE-11 contains. The continuation note belongs to
  // page two alone, the one page on which the notes break off.
  ExpectPageTexts(
      pdftotext, pdf,
      {
          {1,
           {"Vehicles at the scene", "Page 1 of 3", "PLATE-1\n", "PLATE-10", "Printed for Unit 12"},
           {"PLATE-11", "The first vehicle", "(continued on next page)"}},
          {2,
           {"Vehicles at the scene", "Page 2 of 3", "PLATE-11", "PLATE-18", "The first vehicle",
            "(continued on next page)", "Printed for Unit 12"},
           {"PLATE-10", "drainage"}},
          {3,
           {"Vehicles at the scene", "Page 3 of 3", "drainage to be checked again.",
            "Printed for Unit 12"},
           {"PLATE-", "The first vehicle", "(continued on next page)"}},
      });
}

TEST_F(RowBookPdf, RowPagesRenderAsTheReviewedGoldens) {
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const fs::path pdf = WritePdf("rows.pdf");
  ExpectPagesMatchGoldens(pdftoppm, pdf, 3, "row-page");
}

TEST_F(RowBookPdf, TheCasePageStoresTheSameBytesAfterPrinting) {
  kDrawing* page = Case().FindSceneByName(L"Vehicles");
  ASSERT_NE(page, nullptr);
  // The record is taken from the case's own page, not from the book's. Equal bytes afterwards show
  // that composing and numbering the output left no trace in the case.
  const std::vector<std::uint8_t> before = test::WriteObjectRecord(*page);
  WritePdf("rows.pdf");
  EXPECT_EQ(test::WriteObjectRecord(*page), before);
}

}  // namespace
}  // namespace print_row_book_pdf_test
