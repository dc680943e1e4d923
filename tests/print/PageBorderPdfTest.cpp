// A form of forty dynamic rows poured onto the pages of a host form whose page border is a short
// frame at the top of its "Form Lines": every output page stretches the border to what the page
// holds, so the short last page's border ends just below its last row instead of reaching the
// bottom as on the full pages. Checked on the print book's pages and on the PDF's last page
// rendered by pdftoppm against its reviewed golden.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PdfBookTest.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"

namespace print_page_border_pdf_test {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 40;
// Page units are thousandths of an inch; the host's body takes rows from y -1000 to -10000,
// eleven rows of 800 a page: pages of 11, 11, 11 and 7 rows.
constexpr std::int32_t kLeft = 500;
constexpr std::int32_t kWidth = 7500;
constexpr std::int32_t kBodyTop = -1000;
constexpr std::int32_t kBodyBottom = -10000;
constexpr std::int32_t kRowHeight = 800;
constexpr int kRowsPerPage = 11;
constexpr std::int32_t kBorderWeight = 40;
constexpr int kPages = 4;

class PageBorderPdf : public test::PdfBookTest {
 protected:
  void SetUp() override {
    PdfBookTest::SetUp();
    // The host form: the border framed around its title strip, the body below it.
    auto host = NewPage(L"Rows Host", kDrawing::kKindForm);
    host->AddLayer(L"Form Lines");
    host->AddLayer(L"Form Entry");
    kShape* border =
        AddBox(*host, L"Form Lines", SPoint(kLeft + kWidth / 2, -750), kWidth + 200, 500);
    border->SetProperty(kShape::kPropClass, L"PageBorder");
    border->GetStyle().SetLineWeight(kBorderWeight);
    kShape* body =
        AddBox(*host, L"Form Entry", SPoint(kLeft + kWidth / 2, (kBodyTop + kBodyBottom) / 2),
               kWidth, kBodyTop - kBodyBottom);
    body->SetProperty(kShape::kPropName, L"Body");
    AddFormsetForm(std::move(host));

    auto page = NewPage(L"Rows", kDrawing::kKindForm);
    page->SetProperty(kWrkBk::kPropNameInFormset, L"Rows");
    page->SetProperty(kPropMergePrtHost, L"Rows Host");
    page->AddLayer(L"Form Lines");
    page->AddLayer(L"Form Entry");
    std::int32_t top = kBodyTop;
    for (int i = 0; i < kRows; ++i, top -= kRowHeight) {
      const std::wstring key = std::to_wstring(i + 1);
      Row(*page, key, i, top);
      fiText* item = AddText(*page, L"Line", kRect(SPoint(kLeft + 1700, top - 400), 3000, 400, 0.0),
                             L"LINE-" + std::to_wstring(i + 1));
      Keep(*item, key, key);
    }
    AddForm(std::move(page));
  }
  // A dynamic row with its outline on "Form Lines"; every occurrence keeps the saved key of the
  // first, as a filled case has them.
  static void Row(kDrawing& page, const std::wstring& key, int index, std::int32_t top) {
    const kRect rect(SPoint(kLeft + kWidth / 2, top - kRowHeight / 2), kWidth, kRowHeight, 0.0);
    auto row = std::make_unique<fiFormRow>(rect, L"Line Row");
    row->SetPropertyInt(formItem::kPropFormRowType, fiFormRow::kTypeDynamic);
    row->SetPropertyInt(kPropRowIndex, index);
    Keep(*row, key, L"1");
    const std::wstring saved = row->Qry_Property(kShape::kPropRowKeyShadow);
    page.FindLayerByName(L"Form Entry")->AddShape(std::move(row), 0);
    auto outline = std::make_unique<kCfWrap>(SPoint(kLeft + kWidth / 2, top - kRowHeight / 2),
                                             kWidth, kRowHeight);
    outline->SetProperty(kShape::kPropRowKey, key);
    outline->SetProperty(kShape::kPropRowKeyShadow, saved);
    page.FindLayerByName(L"Form Lines")->AddShape(std::move(outline), 0);
  }
  static void Keep(formItem& item, const std::wstring& key, const std::wstring& saved) {
    item.SetProperty(kShape::kPropRowKey, key);
    item.Exec_SaveOriginalProps();
    item.SetProperty(kShape::kPropRowKeyShadow, saved);
  }
  // The bounding rectangle of the page's border; all zero when it has none.
  static LRect BorderOf(kDrawing& page) {
    kLayer* lines = page.FindLayerByName(L"Form Lines");
    if (lines == nullptr) return {};
    for (const auto& member : lines->Manager().Members()) {
      if (fw::EqualsNoCase(member->Qry_Property(kShape::kPropClass), L"pageborder"))
        return member->Qry_AsCfWrap()->Figure()->Qry_BoundRect();
    }
    return {};
  }

  static constexpr std::uint16_t kPropRowIndex = 1906;
  static constexpr std::uint16_t kPropMergePrtHost = 1016;
};

TEST_F(PageBorderPdf, EachPagesBorderEndsBelowItsLastRow) {
  ASSERT_EQ(Compose(), 1);
  ASSERT_NE(context_.printBook, nullptr);
  std::vector<kDrawing*> pages;
  for (const std::wstring& name : context_.printBook->Qry_FormSceneNames())
    if (name.rfind(L"Rows Host", 0) == 0)
      pages.push_back(context_.printBook->FindSceneByName(name));
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(kPages));
  const std::int32_t inset = kBorderWeight / 2;
  for (int n = 0; n < kPages; ++n) {
    SCOPED_TRACE(n + 1);
    const int rows = n + 1 < kPages ? kRowsPerPage : kRows - kRowsPerPage * (kPages - 1);
    const LRect border = BorderOf(*pages[n]);
    // From the host's frame at the top (its extent holds its line, which the fit takes off
    // again) down to the page's last row, inside the border's line.
    EXPECT_EQ(border.top, -500);
    EXPECT_EQ(border.bottom, kBodyTop - rows * kRowHeight + inset);
    EXPECT_EQ(border.left, kLeft - 100);
    EXPECT_EQ(border.right, kLeft + kWidth + 100);
  }
}

TEST_F(PageBorderPdf, ShortLastPageRendersAsTheReviewedGolden) {
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  const fs::path pdf = WritePdf("border.pdf");
  ExpectPageTexts(pdftotext, pdf, {{kPages, {"LINE-34", "LINE-40"}, {"LINE-33"}}});
  ExpectPagesMatchGoldens(pdftoppm, pdf, kPages, "row-border", kPages);
}

}  // namespace
}  // namespace print_page_border_pdf_test
