// Merged print pages: the rows of a run of banded form pages poured into the "MERGEHOST" area of
// copies of a host form, with each form's headers and footers, page breaks, continuation pages
// of a rich-text row and the pages' overflow anchor.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "print/DynRowContentOutputBuilder.h"
#include "print/PrintContext.h"
#include "settings/Globals.h"
#include "support/FormsetServicesStub.h"
#include "support/ObjectRecord.h"
#include "print/WrkBkPrint.h"

namespace print_merged_print_pages_test {
namespace {

// The tests here build small banded forms in memory, pour them into copies of a host form, and
// read back which named shapes landed on which page and at what height. MakeForm and MakeHost
// supply the pages, the MergedPages fixture runs print::AddMergedPrintPages into book_, and Tops
// and RowsOn turn a finished page into names and y values to compare. RichTextRows goes one level
// lower and drives a row's output builder page by page with a scripted text layout. Nearly all
// expected numbers follow from the band heights and the MERGEHOST area set just below, so changing
// one of those constants shifts literals in several tests.
constexpr std::uint16_t kPropLinkItem = 84;
constexpr std::uint16_t kPropFormsetName = 1003;
constexpr std::uint16_t kPropNavLabel = 1015;
constexpr std::uint16_t kPropOverflowAnchor = 1020;
constexpr std::uint16_t kPropStartChar = 1201;
constexpr std::uint16_t kPropPageBreakBefore = 11003;
constexpr std::uint16_t kPropPageBreakAfter = 11004;

// The bands use different heights so that a wrong or missing section moves what follows by a
// recognizable amount. Y grows upwards: a band placed at top t leaves the next one at t minus its
// height.
constexpr std::int32_t kWidth = 1000;
constexpr std::int32_t kPageHeader = 100;
constexpr std::int32_t kInitialHeader = 60;
constexpr std::int32_t kRowHeader = 40;
constexpr std::int32_t kRowHeight = 200;
constexpr std::int32_t kRowFooter = 30;
constexpr std::int32_t kPageFooter = 50;

// The host form's MERGEHOST area.
constexpr std::int32_t kAreaTop = 5000;
// The area is 1000 high. On a form's first page the three headers take 200 and the page footer 50,
// which leaves 750: three rows of 200 fit and a fourth does not.
constexpr std::int32_t kAreaBottom = 4000;

struct Row {
  std::wstring value;  // empty: an empty row
  // Zero asks for no break. As the PageBreaks cases show, 1 counts before a form's first row or
  // after its last, while 2 also breaks between two rows of the same form.
  std::int32_t breakBefore = 0;
  std::int32_t breakAfter = 0;
};

// A banded form page: its sections from y 0 down (page header, initial header, row header, the
// rows, row footer, page footer). Each section has a line "<form>:<section>" covering it; each
// row a line "<form>:row<i>" and a text item "<form>:val<i>" holding its value; the page header
// an item linked to "ContinuedFromPageNumber".
struct Form {
  std::wstring name;
  std::vector<Row> rows;
  // With this set, value is ignored and the text item stays without content.
  bool richText = false;  // each row holds one rich-text item instead of its line and text
};

// Takes the top edge, although kRect wants the centre: Box(L"line", 100, 50) is centred at y 75,
// spans y 100 down to 50 and has its left edge at x 0.
std::unique_ptr<kCfWrap> Box(const std::wstring& name, std::int32_t top, std::int32_t height) {
  auto box =
      std::make_unique<kCfWrap>(kRect(SPoint{kWidth / 2, top - height / 2}, kWidth, height, 0.0));
  box->SetProperty(kShape::kPropName, name);
  return box;
}

// The item is half as high as its band and centred in it, so its top lies a quarter of the band
// height below the band's top: 50 lower in a row of 200, 25 lower in the page header of 100. The
// expected item tops rest on this.
kRect ItemRect(std::int32_t top, std::int32_t height) {
  return kRect(SPoint{200, top - height / 2}, 100, height / 2, 0.0);
}

// Builds the bands from y 0 downwards by lowering one running top, so the order of the calls is
// the order of the bands on the page.
std::unique_ptr<kDrawing> MakeForm(const Form& form) {
  auto page = std::make_unique<kDrawing>(form.name, kScale{});
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  // The three texts end differently, so a test can tell which property of the source form a host
  // page took over.
  page->SetProperty(kPropFormsetName, form.name + L" form");
  page->SetProperty(kDrawing::kPropLabel, form.name + L" label");
  page->SetProperty(kPropNavLabel, form.name + L" nav");
  kLayer* lines = page->AddLayer(L"Form Lines");
  kLayer* entry = page->AddLayer(L"Form Entry");
  kLayer* rows = page->AddLayer(L"Form Rows");
  std::int32_t top = 0;
  // Adds a band twice at the same place: under its DYN name on "Form Rows", and as a line named
  // after the form on "Form Lines", which is what the tests look for afterwards. It captures top
  // by reference and moves it past the band.
  const auto section = [&](const wchar_t* band, const std::wstring& part, std::int32_t height) {
    rows->AddShape(Box(band, top, height), 0);
    lines->AddShape(Box(form.name + L":" + part, top, height), 0);
    top -= height;
  };
  // Has to be built before the first section call: top is still 0 here, so the item falls inside
  // the page header. One call later it would sit in the initial header.
  auto continued = std::make_unique<fiText>(ItemRect(top, kPageHeader), form.name + L":cont");
  continued->SetProperty(kPropLinkItem, L"ContinuedFromPageNumber");
  entry->AddShape(std::move(continued), 0);
  section(L"DYNPAGEHEADER", L"pagehead", kPageHeader);
  section(L"DYNINITIALHEADER", L"inithead", kInitialHeader);
  section(L"DYNROWHEADER", L"rowhead", kRowHeader);
  for (std::size_t i = 0; i < form.rows.size(); ++i) {
    const std::wstring n = std::to_wstring(i);
    auto anchor = Box(L"DYNROWCONTENT", top, kRowHeight);
    // The break settings go on the row's DYNROWCONTENT shape, not on its line or its text item.
    anchor->SetPropertyInt(kPropPageBreakBefore, form.rows[i].breakBefore);
    anchor->SetPropertyInt(kPropPageBreakAfter, form.rows[i].breakAfter);
    rows->AddShape(std::move(anchor), 0);
    if (form.richText) {
      auto text = std::make_unique<fiRichText>(ItemRect(top, kRowHeight), form.name + L":rich" + n);
      entry->AddShape(std::move(text), 0);
    } else {
      lines->AddShape(Box(form.name + L":row" + n, top, kRowHeight), 0);
      auto text = std::make_unique<fiText>(ItemRect(top, kRowHeight), form.name + L":val" + n);
      text->SetItemText(form.rows[i].value);
      entry->AddShape(std::move(text), 0);
    }
    top -= kRowHeight;
  }
  section(L"DYNROWFOOTER", L"rowfoot", kRowFooter);
  section(L"DYNPAGEFOOTER", L"pagefoot", kPageFooter);
  return page;
}

// Frame and MERGEHOST have no colon in their names, which keeps them out of what Tops returns.
// Without mergeHost the page is still a valid form, only with no area to pour into.
std::unique_ptr<kDrawing> MakeHost(bool mergeHost, std::int32_t areaBottom = kAreaBottom) {
  auto host = std::make_unique<kDrawing>(L"Host", kScale{});
  host->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  kLayer* lines = host->AddLayer(L"Form Lines");
  host->AddLayer(L"Form Entry");
  lines->AddShape(Box(L"Frame", 6000, 3000), 0);
  if (mergeHost) lines->AddShape(Box(L"MERGEHOST", kAreaTop, kAreaTop - areaBottom), 0);
  return host;
}

// The formset answers fresh copies of the host form while it has one.
class HostFormsets : public test::FormsetServicesStub {
 public:
  // Builds a new page per call, so pages filled earlier are not touched by later requests. The
  // name must be exactly "Host"; clearing hasHost makes the formset answer null from then on.
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring& name) override {
    if (!hasHost || name != L"Host") return nullptr;
    return std::shared_ptr<kDrawing>(MakeHost(true, areaBottom));
  }
  bool hasHost = true;
  std::int32_t areaBottom = kAreaBottom;
};

// The tops of a layer's named shapes (the host's own ones left out).
std::map<std::wstring, std::int32_t> Tops(kDrawing& page, const wchar_t* layerName) {
  std::map<std::wstring, std::int32_t> tops;
  kLayer* layer = page.FindLayerByName(layerName);
  for (const auto& member : layer->Manager().Members()) {
    const std::wstring name = member->Qry_Property(kShape::kPropName);
    if (name.find(L':') != std::wstring::npos) tops[name] = RowFigureRect(*member).top;
  }
  return tops;
}

// The row lines of a page, top first.
std::vector<std::wstring> RowsOn(kDrawing& page) {
  // Sorted by falling y, which is reading order from the top. A multimap keeps rows that share a
  // top, so wrongly overlapping rows would still both be reported.
  std::multimap<std::int32_t, std::wstring, std::greater<>> byTop;
  for (const auto& [name, top] : Tops(page, L"Form Lines")) {
    // The row header and row footer lines also contain ":row" and have to be excluded by name.
    if (name.find(L":row") != std::wstring::npos && name.find(L"rowhead") == std::wstring::npos &&
        name.find(L"rowfoot") == std::wstring::npos) {
      byTop.emplace(top, name);
    }
  }
  std::vector<std::wstring> rows;
  for (const auto& entry : byTop) rows.push_back(entry.second);
  return rows;
}

// The source forms live in caseBook_ and the output goes to book_. Tests that run several cases
// replace only book_, so caseBook_ keeps gathering the forms of earlier cases; the run handed to
// the merge names just the new ones.
class MergedPages : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormItems();
    globals_.SetFormsetServices(formsets_);
    context_.document = &doc_;
    context_.workbook = &caseBook_;
    printer_ = fw::DeviceContext::ForImage(image_, 96);
  }

  // Takes the raw pointer before the page is moved into caseBook_, which owns it from then on. The
  // pointers come back in the order of the forms, which is the order they are poured in.
  std::vector<kDrawing*> AddForms(const std::vector<Form>& forms) {
    std::vector<kDrawing*> run;
    for (const Form& form : forms) {
      std::unique_ptr<kDrawing> page = MakeForm(form);
      run.push_back(page.get());
      caseBook_.AppendScene(std::move(page));
    }
    return run;
  }

  // With firstHost false the merge gets a null first page and has to ask the formset for it. Both
  // sources use formsets_->areaBottom, so a test that changes the area changes it for the first
  // page and the later ones alike.
  std::vector<kDrawing*> Compose(const std::vector<Form>& forms, bool firstHost = true) {
    print::AddMergedPrintPages(caseBook_, context_, *printer_, L"Host", AddForms(forms),
                               firstHost ? MakeHost(true, formsets_->areaBottom) : nullptr, *book_);
    return Pages();
  }

  // Looks the pages up by name in the book's order, so it relies on the scene names being unique.
  // The pointers last only as long as the current book_.
  std::vector<kDrawing*> Pages() {
    std::vector<kDrawing*> pages;
    for (const std::wstring& name : book_->Qry_SceneNames()) {
      pages.push_back(book_->FindSceneByName(name));
    }
    return pages;
  }

  kGlobals globals_;
  // Shared with globals_, so a test can change hasHost or areaBottom after SetUp.
  std::shared_ptr<HostFormsets> formsets_ = std::make_shared<HostFormsets>();
  CDravelinDoc doc_;
  kWrkBk caseBook_;
  std::unique_ptr<kWrkBk> book_ = std::make_unique<kWrkBk>();
  kPrintContext context_;
  // Declared before printer_, which is created on it, so that it is destroyed after it.
  fw::ImageBuffer image_{16, 16};
  std::unique_ptr<fw::DeviceContext> printer_;
};

// Page 1 has room for three rows: after A's two rows and row footer the position is 4370, B's two
// headers bring it to 4270 and its first row to 4070. The page footer begins at 4050, so B's
// second row has to move to page 2.
TEST_F(MergedPages, TwoFormsOverTwoPagesWithTheirOwnSections) {
  const std::vector<kDrawing*> pages =
      Compose({{L"A", {{L"a0"}, {L"a1"}}}, {L"B", {{L"b0"}, {L"b1"}}}});
  ASSERT_EQ(pages.size(), 2u);
  // Page 1: A from the top with its page footer at the bottom, then B's first row under its
  // initial and row headers; B's page footer stays off the page A's footer is on.
  const std::map<std::wstring, std::int32_t> first{
      {L"A:pagehead", 5000}, {L"A:inithead", 4900}, {L"A:rowhead", 4840},  {L"A:row0", 4800},
      {L"A:row1", 4600},     {L"A:rowfoot", 4400},  {L"A:pagefoot", 4050}, {L"B:inithead", 4370},
      {L"B:rowhead", 4310},  {L"B:row0", 4270},
  };
  EXPECT_EQ(Tops(*pages[0], L"Form Lines"), first);
  // Page 2: B's second row under its page and row headers, its footers.
  const std::map<std::wstring, std::int32_t> second{
      {L"B:pagehead", 5000}, {L"B:rowhead", 4900},  {L"B:row1", 4860},
      {L"B:rowfoot", 4660},  {L"B:pagefoot", 4050},
  };
  // Without the initial header the first row of this page starts at 5000 - 100 - 40 = 4860. The
  // page footer does not follow the rows but stands on the area's bottom, with its top at 4000 +
  // 50.
  EXPECT_EQ(Tops(*pages[1], L"Form Lines"), second);
  // The row items move with their rows; the continuation marker shows on no first page.
  const std::map<std::wstring, std::int32_t> items{
      {L"A:val0", 4750}, {L"A:val1", 4550}, {L"B:val0", 4220}};
  EXPECT_EQ(Tops(*pages[0], L"Form Entry"), items);
  // B goes on over page 2: its page header shows the marker there.
  EXPECT_EQ(Tops(*pages[1], L"Form Entry"),
            (std::map<std::wstring, std::int32_t>{{L"B:cont", 4975}, {L"B:val1", 4810}}));

  // A page is named and labelled after the form that opens it: page 1 also holds a row of B but
  // remains A's.
  EXPECT_EQ(pages[0]->GetName(), L"A form");
  EXPECT_EQ(pages[1]->GetName(), L"B form");
  EXPECT_EQ(pages[0]->Qry_Property(kDrawing::kPropLabel), L"A label");
  EXPECT_EQ(pages[1]->Qry_Property(kDrawing::kPropLabel), L"B label");
  // Both pages carry the id of the last page, the last page itself included, so the value can only
  // be known once the run is finished.
  const std::wstring lastId = std::to_wstring(pages[1]->Qry_Id());
  EXPECT_EQ(pages[0]->Qry_Property(kPropOverflowAnchor), lastId);
  EXPECT_EQ(pages[1]->Qry_Property(kPropOverflowAnchor), lastId);
}

// Five rows need two pages, three rows on the first and two on the second. The name "A form" is
// already taken in the book, so numbering starts at 2 for the first page poured.
TEST_F(MergedPages, HostPagesGetUniqueNames) {
  book_->AppendScene(std::make_unique<kDrawing>(L"A form", kScale{}));
  Compose({{L"A", {{L"a0"}, {L"a1"}, {L"a2"}, {L"a3"}, {L"a4"}}}});
  EXPECT_EQ(book_->Qry_SceneNames(),
            (std::vector<std::wstring>{L"A form", L"A form 2", L"A form 3"}));
}

// Row A:row0 never asks for a break; each case varies the settings of the other three rows and
// lists the rows expected per page.
TEST_F(MergedPages, PageBreaks) {
  struct Case {
    const char* what;
    Row a1, b0, b1;
    std::vector<std::vector<std::wstring>> pages;
  };
  const std::vector<std::wstring> all{L"A:row0", L"A:row1", L"B:row0", L"B:row1"};
  const Case cases[] = {
      {"none", {L"a1"}, {L"b0"}, {L"b1"}, {all}},
      {"before 1 on a first row",
       {L"a1"},
       {L"b0", 1},
       {L"b1"},
       {{L"A:row0", L"A:row1"}, {L"B:row0", L"B:row1"}}},
      {"before 1 on a later row", {L"a1"}, {L"b0"}, {L"b1", 1}, {all}},
      {"before 2 on a later row",
       {L"a1"},
       {L"b0"},
       {L"b1", 2},
       {{L"A:row0", L"A:row1", L"B:row0"}, {L"B:row1"}}},
      {"after 1 on a last row",
       {L"a1", 0, 1},
       {L"b0"},
       {L"b1"},
       {{L"A:row0", L"A:row1"}, {L"B:row0", L"B:row1"}}},
      {"after 1 on an earlier row", {L"a1"}, {L"b0", 0, 1}, {L"b1"}, {all}},
      {"after 2 on an earlier row",
       {L"a1"},
       {L"b0", 0, 2},
       {L"b1"},
       {{L"A:row0", L"A:row1", L"B:row0"}, {L"B:row1"}}},
  };
  // A host area that holds all four rows.
  formsets_->areaBottom = kAreaTop - 3000;
  // The area is now 3000 high and the two forms need about 1200, so a second page can only come
  // from a break setting, not from lack of room.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book_ = std::make_unique<kWrkBk>();
    std::vector<std::vector<std::wstring>> got;
    for (kDrawing* page : Compose({{L"A", {{L"a0"}, c.a1}}, {L"B", {c.b0, c.b1}}})) {
      got.push_back(RowsOn(*page));
    }
    EXPECT_EQ(got, c.pages);
  }
}

TEST_F(MergedPages, EmptyRowsAndFormsWithoutRows) {
  // A form whose rows are all empty still gives its first row; one without rows gives nothing.
  const std::vector<kDrawing*> pages =
      Compose({{L"A", {{L""}, {L" \t\r\n"}}}, {L"C", {}}, {L"B", {{L""}, {L"b1"}}}});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(RowsOn(*pages[0]), (std::vector<std::wstring>{L"A:row0", L"B:row1"}));
  const std::map<std::wstring, std::int32_t> tops = Tops(*pages[0], L"Form Lines");
  EXPECT_EQ(tops.count(L"C:pagehead"), 0u);
  // B's only row is its first and its last: initial header and row footer come with it.
  EXPECT_EQ(tops.count(L"B:inithead"), 1u);
  EXPECT_EQ(tops.count(L"B:rowfoot"), 1u);
}

// Four rows need two pages, so the page count tells where the run stopped: 0 when the first host
// page is missing or has no area, 1 when only the second copy cannot be had, 2 when nothing is
// missing.
TEST_F(MergedPages, StopsWithoutHostFormOrMergeArea) {
  struct Case {
    const char* what;
    bool firstHost;
    bool mergeHost;
    bool formsetHost;
    std::size_t pages;
  };
  const Case cases[] = {
      {"no host at all", false, true, false, 0},
      {"first copy from the formset", false, true, true, 2},
      {"first copy without MERGEHOST", true, false, true, 0},
      {"formset loses the host form", true, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book_ = std::make_unique<kWrkBk>();
    formsets_->hasHost = c.formsetHost;
    // A first copy without MERGEHOST ends the run even though the formset could supply a usable
    // one.
    std::unique_ptr<kDrawing> host = c.firstHost ? MakeHost(c.mergeHost) : nullptr;
    print::AddMergedPrintPages(caseBook_, context_, *printer_, L"Host",
                               AddForms({{L"A", {{L"a0"}, {L"a1"}, {L"a2"}, {L"a3"}}}}),
                               std::move(host), *book_);
    EXPECT_EQ(Pages().size(), c.pages);
    for (kDrawing* page : Pages()) {
      // Also holds for a run that was cut short: its single page then points to itself.
      EXPECT_EQ(page->Qry_Property(kPropOverflowAnchor), std::to_wstring(Pages().back()->Qry_Id()));
    }
  }
}

// The merge must work on copies of the sections, since the source pages still belong to the case.
// Their stored records are compared byte for byte, and the break before B's second row makes the
// run cover a forced page change as well.
TEST_F(MergedPages, SourcePagesStayAsTheyWere) {
  const std::vector<kDrawing*> run =
      AddForms({{L"A", {{L"a0"}, {L"a1"}}}, {L"B", {{L"b0"}, {L"b1", 2}}}});
  std::vector<std::vector<std::uint8_t>> before;
  for (kDrawing* page : run) before.push_back(test::StoreRecord(*page));
  print::AddMergedPrintPages(caseBook_, context_, *printer_, L"Host", run, MakeHost(true), *book_);
  ASSERT_FALSE(Pages().empty());
  for (std::size_t i = 0; i < run.size(); ++i) {
    EXPECT_EQ(test::StoreRecord(*run[i]), before[i]) << i;
  }
}

// A layout whose text stops after `step` characters from any start, up to `length`.
class SteppedLayout : public kDynRowContentOutputBuilder {
 public:
  SteppedLayout(std::int32_t step, std::int32_t length) : step_(step), length_(length) {}

 protected:
  int LayoutRichText(kShape& /*text*/, fw::DeviceContext& /*printer*/,
                     std::int32_t start) override {
    return start + step_ < length_ ? start + step_ : -1;
  }

 private:
  std::int32_t step_;
  std::int32_t length_;
};

class RichTextRows : public MergedPages {
 protected:
  // The builder of the only row of a rich-text form.
  template <typename Builder, typename... Args>
  std::unique_ptr<Builder> RichRow(Args... args) {
    // The form has one row, so the front row helper is the one wanted. EnsureRowHelpers is called
    // before the list is read, because front() on an empty list would be undefined.
    source_ = AddForms({{L"R", {{L""}}, true}}).front();
    kFormHelper& helper = source_->GetFormHelper();
    helper.EnsureRowHelpers();
    auto builder = std::make_unique<Builder>(args...);
    builder->Init(*source_, *printer_, *helper.RowHelpers().front(), 1, 1);
    return builder;
  }

  // Places the row on fresh host pages until it stops continuing.
  std::vector<std::unique_ptr<kDrawing>> PlaceAll(kDynRowContentOutputBuilder& builder) {
    std::vector<std::unique_ptr<kDrawing>> hosts;
    int again = 1;
    while (again != 0 && hosts.size() < 200) {
      hosts.push_back(MakeHost(true));
      LRect out;
      again = builder.OutputOnPage(*hosts.back(), *printer_, 1, 1, 1,
                                   {0, kAreaTop, kWidth, kAreaBottom}, out);
    }
    return hosts;
  }

  kDrawing* source_ = nullptr;
};

TEST_F(RichTextRows, ContinuationPagesShowTheContinuedMarker) {
  auto builder = RichRow<SteppedLayout>(100, 250);
  EXPECT_EQ(builder->singleRichText, 1);
  // The row's content has no height of its own, so what comes after the text is not pushed down by
  // the item's height in the source form.
  EXPECT_EQ(builder->content.rect.top, builder->content.rect.bottom);
  const std::vector<std::unique_ptr<kDrawing>> hosts = PlaceAll(*builder);
  ASSERT_EQ(hosts.size(), 3u);
  const std::int32_t textTop = kAreaTop - kPageHeader - kInitialHeader - kRowHeader;
  struct Expect {
    bool continued;
    bool initialHeader;
    std::int32_t start;  // the start character of the part the page shows
  };
  const Expect expected[] = {{false, true, 0}, {true, false, 100}, {true, false, 200}};
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    SCOPED_TRACE(i);
    const std::map<std::wstring, std::int32_t> items = Tops(*hosts[i], L"Form Entry");
    EXPECT_EQ(items.count(L"R:cont"), expected[i].continued ? 1u : 0u);
    const std::map<std::wstring, std::int32_t> lines = Tops(*hosts[i], L"Form Lines");
    EXPECT_EQ(lines.count(L"R:pagehead"), 1u);
    EXPECT_EQ(lines.count(L"R:inithead"), expected[i].initialHeader ? 1u : 0u);
    EXPECT_EQ(lines.count(L"R:rowhead"), 1u);
    EXPECT_EQ(lines.count(L"R:pagefoot"), 1u);
    // The row footer comes once the text is done.
    EXPECT_EQ(lines.count(L"R:rowfoot"), i + 1 == hosts.size() ? 1u : 0u);
    kShape* text = nullptr;
    for (const auto& member : hosts[i]->FindLayerByName(L"Form Entry")->Manager().Members()) {
      if (member->Qry_Property(kShape::kPropName) == L"R:rich0") text = member.get();
    }
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetStateFlags() & 0x1000u, 0u);
    // The first page starts the text at 5000 - 100 - 60 - 40 = 4800. Later pages lack the initial
    // header, so it starts 60 higher, at 4860. The text begins at the row's very top, not a
    // quarter of the band lower as in the source form.
    EXPECT_EQ(RowFigureRect(*text).top, i == 0 ? textTop : kAreaTop - kPageHeader - kRowHeader);
    // Clones show the continuing parts; the last page holds the item itself, which started
    // where the previous page stopped.
    if (i + 1 < hosts.size()) {
      EXPECT_EQ(text->Qry_PropertyInt(kPropStartChar), expected[i].start);
      EXPECT_EQ(text->GetStateFlags() & 0x800u, 0u);
    } else {
      EXPECT_EQ(text->Qry_PropertyInt(kPropStartChar), expected[i].start);
    }
  }
  EXPECT_EQ(builder->outputCount, 3);
  // The last page received the item itself rather than a clone, so the builder has none left.
  EXPECT_TRUE(builder->content.entries.empty());
}

TEST_F(RichTextRows, AFittingTextTakesNoHeight) {
  // Without a print layout the text counts as fitting.
  auto builder = RichRow<kDynRowContentOutputBuilder>();
  const std::vector<std::unique_ptr<kDrawing>> hosts = PlaceAll(*builder);
  ASSERT_EQ(hosts.size(), 1u);
  const std::int32_t textTop = kAreaTop - kPageHeader - kInitialHeader - kRowHeader;
  const std::map<std::wstring, std::int32_t> lines = Tops(*hosts[0], L"Form Lines");
  // The row footer starts at 4800, the same height as the text, because the row added nothing to
  // the position.
  EXPECT_EQ(lines.at(L"R:rowfoot"), textTop);
  EXPECT_EQ(Tops(*hosts[0], L"Form Entry"),
            (std::map<std::wstring, std::int32_t>{{L"R:rich0", textTop}}));
}

// The layout advances one character per page through a text of 2^30 characters, so it would
// practically never finish; the end comes from the builder's page limit alone.
TEST_F(RichTextRows, ARowEndsAfterItsHundredthPage) {
  auto builder = RichRow<SteppedLayout>(1, 1 << 30);
  EXPECT_EQ(PlaceAll(*builder).size(), 100u);
  EXPECT_EQ(builder->outputCount, 100);
}

// The drop text names the link whose items are left out. Its case does not matter, as the second
// case shows, and an empty one drops nothing.
TEST(MergedPageSections, PlaceSectionShapesMovesOrClonesAndDropsLinkedItems) {
  InstallFormItems();
  struct Case {
    bool clone;
    const wchar_t* drop;
    std::vector<std::wstring> placed;
  };
  const Case cases[] = {
      {false, L"", {L"linked", L"plain"}},
      {false, L"CONTINUEDFROMPAGENUMBER", {L"plain"}},
      {true, L"ContinuedFromPageNumber", {L"plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clone);
    kDynRowContentOutputBuilder::Shapes lines;
    kDynRowContentOutputBuilder::Shapes entries;
    lines.push_back(Box(L"line", 100, 50));
    auto linked = std::make_unique<fiText>(ItemRect(100, 50), L"linked");
    linked->SetProperty(kPropLinkItem, L"ContinuedFromPageNumber");
    entries.push_back(std::move(linked));
    entries.push_back(std::make_unique<fiText>(ItemRect(100, 50), L"plain"));
    // Read before the call, since without clone the items leave this list.
    const std::int32_t itemTop = RowFigureRect(*entries.back()).top;
    std::unique_ptr<kDrawing> host = MakeHost(true);
    kDynRowContentOutputBuilder::PlaceSectionShapes(lines, entries, c.clone, c.drop, *host, 7, -30);
    std::vector<std::wstring> placed;
    for (const auto& member : host->FindLayerByName(L"Form Entry")->Manager().Members()) {
      placed.push_back(member->Qry_Property(kShape::kPropName));
      // The host's "Form Entry" starts out empty, so whatever is found there was placed by the
      // call, and all of it must have moved down by 30.
      EXPECT_EQ(RowFigureRect(*member).top, itemTop - 30);
    }
    EXPECT_EQ(placed, c.placed);
    kShape* line = nullptr;
    for (const auto& member : host->FindLayerByName(L"Form Lines")->Manager().Members()) {
      if (member->Qry_Property(kShape::kPropName) == L"line") line = member.get();
    }
    ASSERT_NE(line, nullptr);
    // The offsets 7 and -30 are added to the shape's own position: left 0 becomes 7 and top 100
    // becomes 70.
    EXPECT_EQ(RowFigureRect(*line).left, 7);
    EXPECT_EQ(RowFigureRect(*line).top, 70);
    // Clones leave the section whole for the next page; moved shapes belong to the host.
    EXPECT_EQ(lines.size(), c.clone ? 1u : 0u);
    // Without clone the list ends up empty even when an item was dropped, so a dropped item does
    // not stay behind for a later page.
    EXPECT_EQ(entries.size(), c.clone ? 2u : 0u);
  }
}

}  // namespace
}  // namespace print_merged_print_pages_test
