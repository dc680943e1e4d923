// The banded rows of a form page: bands found on the page, rows added from the formset's copy of
// the page, moved, deleted and renumbered, their emptiness, remember files, edit tables over a
// row item, and the row commands on a row without a key.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/FormsetTables.h"
#include "model/cmd/BroadcastResources.h"
#include "forms/FormItemFixture.h"
#include "forms/FormsInstall.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/drawing/FormHelper.h"
#include "model/shape/CfWrap.h"
#include "settings/EditTable.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "shapes/formlayout/FormLayout.h"
#include "support/FormsetServicesStub.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace forms_form_banded_rows_test {
namespace {

// Runs the row handling of kFormHelper and its kFormRowHelper bands on a page that BuildPage lays
// out from a Layout. Page() gives the same layout to the formsets stub, fills the fixture's
// drawing and then builds the bands from the anchors, in that order; a new row later comes from
// the one-row page the stub makes. A row is recognised by its GUID wherever it moves, while item
// names and XML paths carry its current index. Bands hold shape ids, so shapes added by hand count
// after the next BuildRowHelpers. A test that lays out a second page has to clear the layers
// first.
constexpr std::uint16_t kPropGuid = 60;
constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropFormula = 1103;
constexpr std::uint16_t kPropRowIndex = 1108;
constexpr std::uint16_t kPropRowCount = 1109;
// Held by the row's items, in contrast to kPropAnchorMax on the anchor: Renumber brings the
// anchor's 5 over to the item.
constexpr std::uint16_t kPropRowMax = 1110;
constexpr std::uint16_t kPropRememberGroup = 1113;
// Action 6 makes the button the one that Qry_RowButtonId finds in these pages; with action 2
// Renumber also rewrites the button's position target.
constexpr std::uint16_t kPropBtnAction = 1301;
constexpr std::uint16_t kPropPositionTarget = 1315;
constexpr std::uint16_t kPropCode = 68;
constexpr std::uint16_t kPropFormsetName = 1003;
// The page's own row count, stored as text. Adding and deleting rows keep it up to date, and the
// edit table over the rows is not built while it is 0.
constexpr std::uint16_t kPropPageRows = 1017;
constexpr std::uint16_t kPropAnchorMax = 11005;

constexpr std::int32_t kWidth = 1000;
constexpr std::int32_t kHeaderHeight = 100;
constexpr std::int32_t kFooterHeight = 50;

// How a test page is laid out: a page header from y 0 down, the content rows under it, then the
// row footer and the page footer; every row holds a line, a text item and a row button.
struct Layout {
  // Heights from the top row down. The formset's page uses the first one alone, so an added row is
  // as tall as row 0.
  std::vector<std::int32_t> heights{200, 200};
  // Empty leaves the maximum off the anchors, which like 0 means that the number of rows has no
  // limit.
  std::wstring rowMax{};
  bool button = true;
  bool footers = true;
};

// Takes the top edge and turns it into the centre the rectangle needs: top -100 with height 200 is
// centred at -200 and ends at -300. The name tells the helper which kind of band the shape opens.
std::unique_ptr<kShape> Anchor(const std::wstring& name, std::int32_t top, std::int32_t height) {
  auto anchor =
      std::make_unique<kCfWrap>(kRect(SPoint{kWidth / 2, top - height / 2}, kWidth, height, 0.0));
  anchor->SetProperty(kShape::kPropName, name);
  return anchor;
}

kRect ItemRect(std::int32_t x, std::int32_t y) { return kRect(SPoint{x, y}, 100, 40, 0.0); }

// Fills the page's layers as the layout says.
void BuildPage(kDrawing& page, const Layout& layout) {
  // Looks for a layer before adding it, since the fixture's page may bring its own and a second
  // one of the same name would split the shapes.
  kLayer* lines = page.FindLayerByName(L"Form Lines");
  if (lines == nullptr) lines = page.AddLayer(L"Form Lines");
  kLayer* entry = page.FindLayerByName(L"Form Entry");
  if (entry == nullptr) entry = page.AddLayer(L"Form Entry");
  kLayer* rows = page.FindLayerByName(L"Form Rows");
  if (rows == nullptr) rows = page.AddLayer(L"Form Rows");
  // The name under which the helper asks the formset services for a template page; a test that
  // changes it cuts the page off from its template.
  page.SetProperty(kPropFormsetName, L"Crew");
  rows->AddShape(Anchor(L"DYNPAGEHEADER", 0, kHeaderHeight), 0);
  entry->AddShape(std::make_unique<fiText>(ItemRect(100, -kHeaderHeight / 2), L"Title"), 0);
  // y runs downwards into the negative. With two rows of 200 the bands are 0 to -100, -100 to
  // -300, -300 to -500, then the row footer to -550 and the page footer to -600.
  std::int32_t top = -kHeaderHeight;
  for (std::size_t i = 0; i < layout.heights.size(); ++i) {
    const std::int32_t h = layout.heights[i];
    const std::wstring n = std::to_wstring(i);
    auto anchor = Anchor(L"DYNROWCONTENT", top, h);
    if (!layout.rowMax.empty()) anchor->SetProperty(kPropAnchorMax, layout.rowMax);
    // Readable GUIDs make the expected order easy to state, and since they are no real GUID
    // strings a row made by the helper can be told apart with IsGuidString.
    anchor->SetProperty(kPropGuid, L"GUID-" + n);
    rows->AddShape(std::move(anchor), 0);
    // The line has the same rectangle as its anchor, so its centre falls inside the row and the
    // band collects it.
    lines->AddShape(Anchor(L"line" + n, top, h), 0);
    auto text = std::make_unique<fiText>(ItemRect(200, top - h / 2), L"Val[" + n + L"]");
    // Paths carry the index with a plus sign while names carry it bare, so renumbering has to
    // handle both forms.
    text->SetProperty(kPropXmlPath, L"/CASE/Crew/Member[+" + n + L"]/Val");
    text->SetProperty(kPropRememberGroup, L"Crew");
    text->SetProperty(kPropCode, L"C" + n);
    entry->AddShape(std::move(text), 0);
    if (layout.button) {
      auto button = std::make_unique<fiBtn>(ItemRect(700, top - h / 2), L"Add[" + n + L"]");
      button->SetPropertyInt(kPropBtnAction, 6);
      entry->AddShape(std::move(button), 0);
    }
    // Rows follow one another without a gap; the checks on moved and deleted rows rely on it.
    top -= h;
  }
  if (layout.footers) {
    rows->AddShape(Anchor(L"DYNROWFOOTER", top, kFooterHeight), 0);
    rows->AddShape(Anchor(L"DYNPAGEFOOTER", top - kFooterHeight, kFooterHeight), 0);
    entry->AddShape(
        std::make_unique<fiText>(ItemRect(100, top - kFooterHeight - kFooterHeight / 2), L"Sign"),
        0);
  }
}

// The formset answers a fresh page of the test layout for the page's formset name.
class PageFormsets : public test::FormsetServicesStub {
 public:
  int Qry_FormsetCount() override { return 0; }
  // Builds a new page at each call, so nothing done to a template reaches the next one. A name
  // other than Crew gets null, which is the case of a page without a template.
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring& name) override {
    if (name != L"Crew") return nullptr;
    auto page = std::make_shared<kDrawing>(L"Crew", kScale{});
    Layout one = layout;
    // The template needs a single row because it serves as the model for whichever row is added.
    one.heights = {layout.heights.front()};
    BuildPage(*page, one);
    return page;
  }

  Layout layout;
};

// Keeps the posted messages in order instead of handling them, so a test can look at the target
// button without a click taking place.
class FormMessages : public test::RecordingEditorWindow {
 public:
  void PostFormMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    posted.push_back({message, wParam, lParam});
  }
  struct Message {
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::vector<Message> posted;
};

class BandedRows : public test::FormItemTest {
 protected:
  // The base set-up runs first because the page and context used below belong to it. The stub is
  // registered once and shared, so Page() can still change its layout afterwards.
  void SetUp() override {
    FormItemTest::SetUp();
    InstallFormItems();
    // Remember files are written under this folder, which keeps them in the temporary tree and
    // lets a test place or read them there.
    globals_.userDataFolder = tree_.Path();
    globals_.SetFormsetServices(formsets_);
    context_.document = &doc_;
    context_.window = &messages_;
  }

  // The test page as the layout says; the formset's page has the same first row.
  kFormHelper& Page(const Layout& layout = {}) {
    formsets_->layout = layout;
    BuildPage(*page_, layout);
    kFormHelper& helper = page_->GetFormHelper();
    // Has to come after the shapes are placed, because the bands are worked out from where the
    // anchors and items lie at this moment.
    helper.BuildRowHelpers();
    return helper;
  }

  // A wrong index throws from at() instead of reading past the rows. The reference belongs to the
  // current helpers and should be fetched again after rows are rebuilt, added or removed.
  kFormRowHelper& Row(std::size_t i) { return *page_->GetFormHelper().RowHelpers().at(i); }

  // The entry item of the row with the name prefix ("Val", "Add").
  kShape* Item(std::size_t row, const std::wstring& prefix) {
    // Searches the ids of this band alone, so the result depends on the row's place and not on the
    // number in the item's name. It is null when no name starts with the prefix; SetValue, Value
    // and Run use it unchecked and need an item that exists.
    kLayer* entry = page_->FindLayerByName(L"Form Entry");
    for (const std::uint32_t id : Row(row).entryIds) {
      kShape* item = nullptr;
      if (entry->Manager().Lookup(static_cast<std::int32_t>(id), item) &&
          item->Qry_Property(kShape::kPropName).rfind(prefix, 0) == 0) {
        return item;
      }
    }
    return nullptr;
  }

  void SetValue(std::size_t row, const std::wstring& text) {
    static_cast<formItem*>(Item(row, L"Val"))->SetItemText(text);
  }

  std::wstring Value(std::size_t row) {
    kParentResources resources = Values();
    return static_cast<formItem*>(Item(row, L"Val"))->Qry_ValueText(&resources, L"");
  }

  // Each row's top and bottom, in row order.
  std::vector<std::pair<std::int32_t, std::int32_t>> Spans() {
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (const auto& row : page_->GetFormHelper().RowHelpers()) {
      spans.emplace_back(row->rect.top, row->rect.bottom);
    }
    return spans;
  }

  // The rows' GUIDs in row order.
  std::vector<std::wstring> Guids() {
    // Read from the row anchors, so the list shows which row stands where even when the items have
    // been renamed.
    std::vector<std::wstring> guids;
    for (const auto& row : page_->GetFormHelper().RowHelpers()) {
      guids.push_back(row->Qry_RowGuid(*page_));
    }
    return guids;
  }

  // The page's resources; the fixture's entry layer goes when a test rebuilds the page.
  kParentResources Values() {
    kParentResources resources = Resources();
    resources.layer = page_->FindLayerByName(L"Form Entry");
    resources.document = &doc_;
    return resources;
  }

  // The command gets the path of an item, layer id first and then item id, and finds the row from
  // it; the text item serves as well as the button.
  int Run(std::int32_t command, std::size_t row, const std::wstring& prefix = L"Val") {
    kCmdRecalcFormRows cmd(
        page_, {page_->FindLayerByName(L"Form Entry")->Qry_Id(), Item(row, prefix)->Qry_Id()},
        command);
    return cmd.Do(context_);
  }

  // A file that is not there reads as an empty text, which one of the remember tests uses to show
  // that nothing was stored.
  std::wstring ReadFile(const std::wstring& path) {
    std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return fw::Utf8ToWide(text.str());
  }

  test::TempTree tree_;
  kGlobals globals_;
  std::shared_ptr<PageFormsets> formsets_ = std::make_shared<PageFormsets>();
  CDravelinDoc doc_;
  FormMessages messages_;
};

TEST_F(BandedRows, BandsAndTheirShapes) {
  // Starting under the header at -100, the heights 200, 300 and 200 put the lower edges at -300,
  // -600 and -800.
  kFormHelper& helper = Page({{200, 300, 200}});
  ASSERT_EQ(helper.RowHelpers().size(), 3u);
  EXPECT_EQ(Spans(), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                         {-100, -300}, {-300, -600}, {-600, -800}}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Row(i).rowIndex, static_cast<std::int32_t>(i));
    EXPECT_EQ(Row(i).lineIds.size(), 1u);
    EXPECT_EQ(Row(i).entryIds.size(), 2u);
    EXPECT_NE(Row(i).Qry_RowButtonId(*page_), 0u);
  }
  ASSERT_NE(helper.Qry_PageHeader(), nullptr);
  // Header and footer bands have fixed indexes outside the run of content rows, which counts from
  // 0, so they cannot be taken for one of the rows.
  EXPECT_EQ(helper.Qry_PageHeader()->rowIndex, -3);
  EXPECT_EQ(helper.Qry_PageHeader()->entryIds.size(), 1u);
  ASSERT_NE(helper.Qry_RowFooter(), nullptr);
  EXPECT_EQ(helper.Qry_RowFooter()->rowIndex, 32767);
  EXPECT_TRUE(helper.Qry_RowFooter()->entryIds.empty());
  ASSERT_NE(helper.Qry_PageFooter(), nullptr);
  EXPECT_EQ(helper.Qry_PageFooter()->rowIndex, 32768);
  EXPECT_EQ(helper.Qry_PageFooter()->entryIds.size(), 1u);
  // The layout has no anchor for these two kinds, and a band without an anchor is a null pointer
  // that callers have to check.
  EXPECT_EQ(helper.Qry_RowHeader(), nullptr);
  EXPECT_EQ(helper.Qry_InitialHeader(), nullptr);
}

TEST_F(BandedRows, ShapesGoToTheFirstBandHoldingTheirCentre) {
  Page();
  kLayer* entry = page_->FindLayerByName(L"Form Entry");
  struct Case {
    std::int32_t y;
    std::int32_t band;  // row index of the band; 99 for none
  };
  // A centre on a shared edge belongs to two bands and must go to the upper one: -300 is the
  // bottom of row 0 and the top of row 1, and the probe is expected in row 0.
  const Case cases[] = {
      {-100, -3},  // on the header's bottom edge and row 0's top: the header comes first
      {-300, 0},   // between rows 0 and 1
      {-500, 1},   // row 1's bottom edge, the row footer's top
      {-520, 32767}, {-550, 32767},  // the row footer's bottom, the page footer's top
      {-580, 32768}, {-700, 99},     // under every band: static content
  };
  std::vector<std::int32_t> ids;
  for (const Case& c : cases) {
    auto item = std::make_unique<fiText>(ItemRect(400, c.y), L"probe");
    ids.push_back(entry->AddShape(std::move(item), 0));
  }
  kFormHelper& helper = page_->GetFormHelper();
  // The probes were added after the bands had been built, so they belong to no band until this
  // second build.
  helper.BuildRowHelpers();
  std::vector<kFormRowHelper*> bands{helper.Qry_PageHeader(), &Row(0), &Row(1),
                                     helper.Qry_RowFooter(), helper.Qry_PageFooter()};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].y);
    std::int32_t found = 99;
    // The search goes on after a hit, so a probe listed in two bands would report the lower one
    // and fail the edge cases.
    for (const kFormRowHelper* band : bands) {
      for (const std::uint32_t id : band->entryIds) {
        if (static_cast<std::int32_t>(id) == ids[i]) found = band->rowIndex;
      }
    }
    EXPECT_EQ(found, cases[i].band);
  }
}

TEST_F(BandedRows, AFormLayoutMakesNoBandedPage) {
  RegisterShapeClasses();
  // BuildPage finds this layer and puts its anchors beside the form layout, so the page has
  // everything a banded page needs and the layout alone keeps it from becoming one.
  page_->AddLayer(L"Form Rows")->AddShape(std::make_unique<kFormLayout>(), 0);
  kFormHelper& helper = Page();
  EXPECT_FALSE(helper.Qry_HasFormRows());
  EXPECT_FALSE(helper.Qry_CanAddRow());
  helper.Clear();
  std::vector<kFormRowHelper*> rows;
  helper.AppendRowHelpers(rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(BandedRows, CanAddRowByMaximumAndButton) {
  struct Case {
    std::vector<std::int32_t> heights;
    std::wstring max;
    bool button;
    bool can;
  };
  // With a maximum of 3 the third row closes the page and the second does not. An empty maximum
  // and 0 both mean no limit, and without a row button no row can be added even then.
  const Case cases[] = {
      {{200, 200, 200}, L"3", true, false}, {{200, 200}, L"3", true, true},
      {{200, 200, 200}, L"", true, true},   {{200, 200, 200}, L"0", true, true},
      {{200, 200, 200}, L"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.max) + (c.button ? " button" : " no button"));
    // BuildPage adds to layers it finds, so without this the rows of the previous case would still
    // be on the page.
    page_->ClearLayers();
    kFormHelper& helper = Page({c.heights, c.max, c.button});
    EXPECT_EQ(helper.Qry_CanAddRow(), c.can);
  }
}

TEST_F(BandedRows, AddRowClonesTheFormsetBandUnderTheLastRow) {
  kFormHelper& helper = Page();
  // Taken before the row is added, since the page footer's item is expected to move down by the
  // new row's height of 200.
  const std::int32_t signTop =
      page_->FindFormEntryItem(formItem::StaticClass(), kShape::kPropName, L"Sign")
          ->Qry_BoundRect()
          .top;
  helper.AddRow(&doc_);
  ASSERT_EQ(helper.RowHelpers().size(), 3u);
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"3");
  kFormRowHelper& added = Row(2);
  EXPECT_EQ(added.rowIndex, 2);
  // The new row takes the place where the row footer began, at -500, and pushes both footers down
  // by its own height.
  EXPECT_EQ(added.rect.top, -500);
  EXPECT_EQ(added.rect.bottom, -700);
  EXPECT_EQ(added.lineIds.size(), 1u);
  EXPECT_EQ(added.entryIds.size(), 2u);
  EXPECT_TRUE(IsGuidString(added.Qry_RowGuid(*page_)));
  EXPECT_NE(added.Qry_RowGuid(*page_), Row(0).Qry_RowGuid(*page_));
  // The clones moved by the distance of the formset row's top to the new row's top.
  EXPECT_EQ(Item(2, L"Val")->Qry_BoundRect().top, Item(0, L"Val")->Qry_BoundRect().top - 400);
  EXPECT_EQ(helper.Qry_RowFooter()->rect.top, -700);
  EXPECT_EQ(helper.Qry_PageFooter()->rect.top, -750);
  // The page footer's item went along.
  kShape* sign = page_->FindFormEntryItem(formItem::StaticClass(), kShape::kPropName, L"Sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->Qry_BoundRect().top, signTop - 200);
  // A fresh build finds the same rows.
  helper.BuildRowHelpers();
  // Shows that the anchors and items really were placed on the page and that the new band does not
  // exist in the helper's list alone.
  EXPECT_EQ(helper.RowHelpers().size(), 3u);
  EXPECT_EQ(Row(2).entryIds.size(), 2u);
}

TEST_F(BandedRows, AddRowIsBlockedByTheMaximumAndTheMissingTemplate) {
  kFormHelper& helper = Page({{200, 200}, L"2"});
  helper.AddRow(&doc_);
  EXPECT_EQ(helper.RowHelpers().size(), 2u);
  page_->ClearLayers();
  kFormHelper& other = Page();
  // Changed after Page(), because BuildPage sets the name to Crew. The stub then has no template
  // to offer, and the page must stay as it is.
  page_->SetProperty(kPropFormsetName, L"Unknown");
  other.AddRow(&doc_);
  EXPECT_EQ(other.RowHelpers().size(), 2u);
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"2");
}

TEST_F(BandedRows, MoveRowKeepsRowsOfAnyHeightTogether) {
  struct Case {
    std::vector<std::int32_t> heights;
    std::int32_t from;
    std::int32_t to;
    std::vector<std::wstring> order;
  };
  // The target is the row's index after the move. Moving row 0 of 100, 300 and 50 to 2 gives the
  // order 1, 2, 0; a source of 3 lies past the last row and changes nothing.
  const Case cases[] = {
      {{200, 200, 200, 200}, 0, 2, {L"GUID-1", L"GUID-2", L"GUID-0", L"GUID-3"}},
      {{100, 300, 50}, 0, 2, {L"GUID-1", L"GUID-2", L"GUID-0"}},
      {{100, 300, 50}, 2, 0, {L"GUID-2", L"GUID-0", L"GUID-1"}},
      {{100, 300, 50}, 1, 2, {L"GUID-0", L"GUID-2", L"GUID-1"}},
      {{100, 300, 50}, 1, 1, {L"GUID-0", L"GUID-1", L"GUID-2"}},
      {{100, 300, 50}, 3, 0, {L"GUID-0", L"GUID-1", L"GUID-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    page_->ClearLayers();
    kFormHelper& helper = Page({c.heights});
    // Each row's item keeps its place in the row.
    std::map<std::wstring, std::int32_t> offsets;
    // The offsets are stored by GUID before the move, as the same row will be found under another
    // index afterwards.
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      offsets[Row(i).Qry_RowGuid(*page_)] = Item(i, L"Val")->Qry_BoundRect().top - Row(i).rect.top;
    }
    helper.MoveRow(c.from, c.to);
    EXPECT_EQ(Guids(), c.order);
    std::int32_t top = -kHeaderHeight;
    // Rows must close up whatever their heights: after the move from 0 to 2 the tops are -100,
    // -400 and -450, since the rows are now 300, 50 and 100 tall.
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(Row(i).rowIndex, static_cast<std::int32_t>(i));
      EXPECT_EQ(Row(i).rect.top, top) << i;
      EXPECT_EQ(Item(i, L"Val")->Qry_BoundRect().top - top, offsets[c.order[i]]) << i;
      top = Row(i).rect.bottom;
    }
    // The entry layer's order follows the rows.
    std::vector<std::wstring> names;
    // MoveRow leaves the names alone, so they still show each item's old row and can reveal the
    // order of the layer's members.
    for (const auto& member : page_->FindLayerByName(L"Form Entry")->Manager().Members()) {
      const std::wstring name = member->Qry_Property(kShape::kPropName);
      if (name.rfind(L"Val", 0) == 0) names.push_back(name);
    }
    std::vector<std::wstring> expected;
    // The first five characters are the GUID- prefix, which leaves the row's original number.
    for (const std::wstring& guid : c.order) expected.push_back(L"Val[" + guid.substr(5) + L"]");
    EXPECT_EQ(names, expected);
  }
}

TEST_F(BandedRows, DeleteRowPullsTheLaterRowsAndFootersUp) {
  kFormHelper& helper = Page({{200, 300, 100}});
  const std::size_t entries = page_->FindLayerByName(L"Form Entry")->Manager().GetCount();
  // The deleted row is 300 tall, so the last row moves from -600 up to -300 and the footers follow
  // to -400 and -450.
  EXPECT_TRUE(helper.DeleteRow(1));
  EXPECT_EQ(Guids(), (std::vector<std::wstring>{L"GUID-0", L"GUID-2"}));
  EXPECT_EQ(Row(1).rowIndex, 1);
  EXPECT_EQ(Row(1).rect.top, -300);
  EXPECT_EQ(Row(1).rect.bottom, -400);
  EXPECT_EQ(helper.Qry_RowFooter()->rect.top, -400);
  EXPECT_EQ(helper.Qry_PageFooter()->rect.top, -450);
  // Two entries go with the row, its text item and its button.
  EXPECT_EQ(page_->FindLayerByName(L"Form Entry")->Manager().GetCount(), entries - 2);
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"2");

  EXPECT_FALSE(helper.DeleteRow(5));
  EXPECT_EQ(helper.RowHelpers().size(), 2u);
  EXPECT_TRUE(helper.DeleteRow(0));
  // Emptied on purpose: the next call is refused because one row has to remain, and the still
  // empty property shows that a refusal does not write the count.
  page_->SetProperty(kPropPageRows, L"");
  EXPECT_FALSE(helper.DeleteRow(0));
  EXPECT_EQ(helper.RowHelpers().size(), 1u);
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"");
}

TEST_F(BandedRows, ReplaceBracketIndexChangesTheLastPairOnly) {
  struct Case {
    std::wstring before;
    std::wstring index;
    std::wstring after;
  };
  // The sign is part of the new index and not added by the routine, hence +2 for paths and 2 for
  // names. In nested paths the inner pair belongs to this page's row, so the outer index must
  // stay. Without a closing bracket after the last opening one, the text is left as it was.
  const Case cases[] = {
      {L"Val[0]", L"2", L"Val[2]"},
      {L"A[0].B[0]", L"2", L"A[0].B[2]"},
      {L"/CASE/Row[+0]/Val", L"+2", L"/CASE/Row[+2]/Val"},
      {L"/A[+0]/B[+0]/C", L"+2", L"/A[+0]/B[+2]/C"},
      {L"Plain", L"2", L"Plain"},
      {L"Open[", L"2", L"Open["},
      {L"X]y[", L"2", L"X]y["},
      {L"Empty[]", L"3", L"Empty[3]"},
  };
  fiText item;
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.before));
    item.SetProperty(kPropXmlPath, c.before);
    ReplaceBracketIndex(item, kPropXmlPath, c.index);
    EXPECT_EQ(item.Qry_Property(kPropXmlPath), c.after);
  }
}

TEST_F(BandedRows, RenumberSetsTheRowOnItsItems) {
  Page({{200, 200}, L"5"});
  kShape* button = Item(0, L"Add");
  button->SetProperty(kPropPositionTarget, L"Pos[0]");
  // Gives the row index 2 of 4. Its place in the helper's list does not change, so Item(0, ...)
  // still finds the items by their prefix although their names now end in [2].
  Row(0).Renumber(*page_, 2, 4);
  kShape* value = Item(0, L"Val");
  EXPECT_EQ(value->Qry_Property(kShape::kPropName), L"Val[2]");
  EXPECT_EQ(value->Qry_Property(kPropXmlPath), L"/CASE/Crew/Member[+2]/Val");
  EXPECT_EQ(value->Qry_Property(kPropRowIndex), L"2");
  EXPECT_EQ(value->Qry_Property(kPropRowCount), L"4");
  // The 5 comes from the row's anchor; the call itself passes the index and the count.
  EXPECT_EQ(value->Qry_Property(kPropRowMax), L"5");
  EXPECT_NE(value->Qry_Flag(1, kFormRowHelper::kFlagRowMember), 0u);
  EXPECT_NE(Row(0).Qry_RowShape(*page_)->Qry_Flag(1, kFormRowHelper::kFlagRowMember), 0u);
  // The row button's action has no position targets.
  EXPECT_EQ(button->Qry_Property(kPropPositionTarget), L"Pos[0]");
  // With this action the position target counts as a reference into the row and has to follow the
  // index, or the button would point at another row's item.
  button->SetPropertyInt(kPropBtnAction, 2);
  Row(0).Renumber(*page_, 3, 4);
  EXPECT_EQ(button->Qry_Property(kPropPositionTarget), L"Pos[3]");
  EXPECT_EQ(button->Qry_Property(kShape::kPropName), L"Add[3]");
}

TEST_F(BandedRows, RowEmptiness) {
  struct Case {
    std::wstring value;
    std::wstring formula;
    int empty;
  };
  // White space counts as empty, but 0 is a value. An item with a formula does not fill a row,
  // since its text is calculated and would be there without an entry.
  const Case cases[] = {
      {L"", L"", 1}, {L"   \t\r\n", L"", 1}, {L" a", L"", 0}, {L"x", L"1+1", 1}, {L"0", L"", 0},
  };
  Page();
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.value));
    SetValue(0, c.value);
    // Set in every round, also to an empty text, so the formula of one case does not reach the
    // next.
    Item(0, L"Val")->SetProperty(kPropFormula, c.formula);
    kParentResources resources = Values();
    EXPECT_EQ(Row(0).Qry_RowIsEmpty(*page_, &resources), c.empty);
  }
}

TEST_F(BandedRows, RememberStoresTheFilledRowsWithoutGaps) {
  kFormHelper& helper = Page({{200, 200, 200}});
  SetValue(0, L"Anna");
  SetValue(2, L"Carl");
  kParentResources resources = Values();
  // The last argument chooses the direction: true stores the rows in the group's file, false loads
  // them.
  ASSERT_TRUE(helper.RememberRows(&resources, L"Crew", true));
  const std::wstring file = ReadFile(tree_.Path() + L"\\Crew.xml");
  EXPECT_NE(file.find(L"Anna"), std::wstring::npos) << fw::WideToUtf8(file);
  EXPECT_NE(file.find(L"Carl"), std::wstring::npos);
  // The stored rows go back to their own paths.
  EXPECT_EQ(Item(2, L"Val")->Qry_Property(kPropXmlPath), L"/CASE/Crew/Member[+2]/Val");

  page_->ClearLayers();
  // A page built anew has empty items, so the names found below can come from the file alone. Carl
  // was in row 2 and returns in row 1, because the empty row between was not stored.
  kFormHelper& restored = Page({{200, 200, 200}});
  ASSERT_TRUE(restored.RememberRows(&resources, L"Crew", false));
  // The page keeps its third row, which is left empty, and the count on the items and on the page
  // stays at 3.
  ASSERT_EQ(restored.RowHelpers().size(), 3u);
  EXPECT_EQ(Value(0), L"Anna");
  EXPECT_EQ(Value(1), L"Carl");
  EXPECT_EQ(Value(2), L"");
  EXPECT_EQ(Item(1, L"Val")->Qry_Property(kShape::kPropName), L"Val[1]");
  EXPECT_EQ(Item(2, L"Val")->Qry_Property(kPropRowCount), L"3");
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"3");
}

TEST_F(BandedRows, RememberOfEmptyRowsLeavesTheFileAlone) {
  // The content is no XML, so even a store that wrote an empty document would change it. Having
  // nothing to store still counts as success.
  const std::wstring path = tree_.WriteFile("Crew.xml", "kept");
  kFormHelper& helper = Page();
  kParentResources resources = Values();
  EXPECT_TRUE(helper.RememberRows(&resources, L"Crew", true));
  EXPECT_EQ(ReadFile(path), L"kept");
}

TEST_F(BandedRows, RememberRestoreOfAFileThatDoesNotParseChangesNoRow) {
  // Neither element is closed, so loading fails. The file has to be read before rows are touched,
  // otherwise Bert would be lost with nothing to replace him.
  tree_.WriteFile("Crew.xml", "<CASE><Crew>");
  kFormHelper& helper = Page({{200, 200}});
  SetValue(1, L"Bert");
  kParentResources resources = Values();
  std::wstring error;
  EXPECT_FALSE(helper.RememberRows(&resources, L"Crew", false, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_EQ(helper.RowHelpers().size(), 2u);
  EXPECT_EQ(Value(1), L"Bert");
}

TEST_F(BandedRows, RememberRestoreWithoutAFileLeavesOneFreshRow) {
  kFormHelper& helper = Page({{200, 200}});
  SetValue(1, L"Bert");
  kParentResources resources = Values();
  std::wstring error;
  // A file that does not exist is no error, in contrast to one that cannot be parsed: the call
  // succeeds with an empty error text, and the rows are cut back to a single empty one.
  EXPECT_TRUE(helper.RememberRows(&resources, L"Crew", false, &error));
  EXPECT_EQ(error, L"");
  ASSERT_EQ(helper.RowHelpers().size(), 1u);
  EXPECT_EQ(Value(0), L"");
  EXPECT_EQ(Item(0, L"Val")->Qry_Property(kShape::kPropName), L"Val[0]");
}

TEST_F(BandedRows, RememberRestoreStopsAtTheRowMaximum) {
  kFormHelper& helper = Page({{200, 200, 200}});
  SetValue(0, L"Anna");
  SetValue(1, L"Bert");
  SetValue(2, L"Carl");
  kParentResources resources = Values();
  ASSERT_TRUE(helper.RememberRows(&resources, L"Crew", true));
  page_->ClearLayers();
  // The page starts with one row and may have two, while the file holds three. The restore adds
  // the second row from the template and then has to stop.
  kFormHelper& restored = Page({{200}, L"2"});
  // Captured from before the restore on, so that the warning about the row left over is counted.
  const test::LogCapture log;
  EXPECT_TRUE(restored.RememberRows(&resources, L"Crew", false));
  ASSERT_EQ(restored.RowHelpers().size(), 2u);
  EXPECT_EQ(Value(0), L"Anna");
  // The third file row is not loaded over the last row; it is logged.
  EXPECT_EQ(Value(1), L"Bert");
  EXPECT_EQ(Item(1, L"Val")->Qry_Property(kShape::kPropName), L"Val[1]");
  EXPECT_EQ(log.Count(Log::kWrn, "kFormHelper::RememberRows", "are not restored"), 1);

  // A file of exactly the maximum restores without a log line.
  SetValue(0, L"Anna");
  SetValue(1, L"Bert");
  ASSERT_TRUE(restored.RememberRows(&resources, L"Crew", true));
  page_->ClearLayers();
  const test::LogCapture quiet;
  // The file now holds two rows for a maximum of two, which is the limit itself and must not be
  // taken for a row too many.
  EXPECT_TRUE(Page({{200}, L"2"}).RememberRows(&resources, L"Crew", false));
  EXPECT_EQ(Value(1), L"Bert");
  EXPECT_EQ(quiet.Count(Log::kWrn, "kFormHelper::RememberRows", "are not restored"), 0);
}

TEST_F(BandedRows, RememberPathsLoseSeparatorsAndParentSteps) {
  kFormHelper& helper = Page();
  SetValue(0, L"Anna");
  const std::wstring group = L"../a/b\\c:d*\x01";
  // The item carries the group as it was given, the same text the call uses; the cleaning concerns
  // the file name, where dots, slashes, the colon, the star and the control character drop out and
  // abcd remains.
  Item(0, L"Val")->SetProperty(kPropRememberGroup, group);
  kParentResources resources = Values();
  EXPECT_TRUE(helper.RememberRows(&resources, group, true));
  EXPECT_NE(ReadFile(tree_.Path() + L"\\abcd.xml").find(L"Anna"), std::wstring::npos);
  // Nothing is left of this group after cleaning. The call still returns true, and no content
  // appears in a file with a bare extension.
  EXPECT_TRUE(helper.RememberRows(&resources, L"../", true));
  EXPECT_TRUE(ReadFile(tree_.Path() + L"\\.xml").empty());
}

TEST_F(BandedRows, EditTableOverTheRowsOfAnItem) {
  kFormHelper& helper = Page();
  SetValue(0, L"Anna");
  SetValue(1, L"  ");
  page_->SetPropertyInt(kPropPageRows, 2);
  std::unique_ptr<kEditTable> table = helper.Qry_EditTable(L"Val[*]");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->name, L"Crew_Val");
  wchar_t key[32];
  // The code joins page id and item id, six digits each, with the row's GUID: ids 1 and 12 would
  // give 000001000012_GUID-0. The fixed width lets the parts be told apart again.
  std::swprintf(key, 32, L"%06d%06d_GUID-0", page_->GetId(), Item(0, L"Val")->GetId());
  EXPECT_EQ(table->codes, std::vector<std::wstring>{key});
  EXPECT_EQ(table->items, std::vector<std::wstring>{L"Anna"});
  EXPECT_EQ(table->groups, std::vector<std::wstring>{L"C0"});

  // With both rows blank the result is a null pointer and not a table without entries.
  SetValue(0, L"");
  EXPECT_EQ(helper.Qry_EditTable(L"Val[*]"), nullptr);
  page_->SetPropertyInt(kPropPageRows, 0);
  // The value is back, so the null result below is due to the page's row count of 0.
  SetValue(0, L"Anna");
  EXPECT_EQ(helper.Qry_EditTable(L"Val[*]"), nullptr);
}

TEST_F(BandedRows, EditTableLeavesOutIdsBeyondSixDigits) {
  kFormHelper& helper = Page();
  SetValue(0, L"Anna");
  SetValue(1, L"Bert");
  page_->SetPropertyInt(kPropPageRows, 2);
  // Seven digits would break the fixed width of the code, so this row is left out with one warning
  // while the other row still gets its entry.
  Item(1, L"Val")->SetId(1000000);
  test::LogCapture log;
  std::unique_ptr<kEditTable> table = helper.Qry_EditTable(L"Val[0]");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->items, std::vector<std::wstring>{L"Anna"});
  EXPECT_EQ(log.Count(Log::kWrn, "kFormHelper::Qry_EditTable", "do not fit"), 1);
}

TEST_F(BandedRows, StarTablesComeFromTheScenesRows) {
  kFormHelper& helper = Page();
  SetValue(1, L"Bert");
  page_->SetPropertyInt(kPropPageRows, 2);
  static_cast<void>(helper);
  // Puts the formset tables behind the services, so the lookup goes the way from the table name
  // through the scene to the page's rows.
  globals_.SetEditTableServices(std::make_shared<kFormsetTables>(globals_));
  kParentResources resources = Values();
  std::shared_ptr<kEditTable> table;
  // The part between the star and the exclamation mark names the scene, the rest the item. The
  // index in brackets does not pick a row: Val[0] is asked for and the entry comes from row 1, the
  // one that is filled.
  const kResult result =
      globals_.EditTables().Qry_EditTableByName(resources, L"*Page!Val[0]", table);
  EXPECT_EQ(result.Code(), 1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->items, std::vector<std::wstring>{L"Bert"});
  EXPECT_NE(table->codes.front().find(L"_GUID-1"), std::wstring::npos);
  // table still holds Bert's entry here, so the null afterwards shows that a failed lookup resets
  // it.
  EXPECT_NE(globals_.EditTables().Qry_EditTableByName(resources, L"*Nowhere!Val[0]", table).Code(),
            1);
  EXPECT_EQ(table, nullptr);
}

// ---- The row commands ----

TEST_F(BandedRows, MoveCommandsStopAtTheEnds) {
  struct Case {
    std::int32_t command;
    std::size_t row;
    std::vector<std::wstring> order;
  };
  // 40110 moves a row up by one, 40111 down by one and 40114 to the top. At the end it is heading
  // for, a row stays where it is.
  const Case cases[] = {
      {40110, 0, {L"GUID-0", L"GUID-1", L"GUID-2"}}, {40110, 2, {L"GUID-0", L"GUID-2", L"GUID-1"}},
      {40111, 2, {L"GUID-0", L"GUID-1", L"GUID-2"}}, {40111, 0, {L"GUID-1", L"GUID-0", L"GUID-2"}},
      {40114, 0, {L"GUID-0", L"GUID-1", L"GUID-2"}}, {40114, 2, {L"GUID-2", L"GUID-0", L"GUID-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " on " + std::to_string(c.row));
    page_->ClearLayers();
    Page({{200, 200, 200}});
    // A command that finds nothing to move still returns 1, so the result does not tell whether
    // the order has changed.
    EXPECT_EQ(Run(c.command, c.row), 1);
    EXPECT_EQ(Guids(), c.order);
    // The items follow their new positions.
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(Item(i, L"Val")->Qry_Property(kShape::kPropName),
                L"Val[" + std::to_wstring(i) + L"]");
    }
  }
}

TEST_F(BandedRows, MoveToBottomStopsAboveTrailingEmptyRows) {
  struct Case {
    std::vector<std::wstring> values;
    std::size_t row;
    std::vector<std::wstring> order;
  };
  // In the first case row 0 goes to index 2, right above the two empty rows, and not to index 4. A
  // row that is already the last filled one stays, and so does an empty row at the end.
  const Case cases[] = {
      {{L"a", L"b", L"c", L"", L""}, 0, {L"GUID-1", L"GUID-2", L"GUID-0", L"GUID-3", L"GUID-4"}},
      {{L"a", L"b", L"c", L"d"}, 1, {L"GUID-0", L"GUID-2", L"GUID-3", L"GUID-1"}},
      {{L"a", L"", L""}, 0, {L"GUID-0", L"GUID-1", L"GUID-2"}},
      {{L"a", L"b", L""}, 2, {L"GUID-0", L"GUID-1", L"GUID-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.size());
    page_->ClearLayers();
    Page({std::vector<std::int32_t>(c.values.size(), 200)});
    for (std::size_t i = 0; i < c.values.size(); ++i) SetValue(i, c.values[i]);
    Run(40115, c.row);
    EXPECT_EQ(Guids(), c.order);
  }
}

TEST_F(BandedRows, InsertAndDeleteCommands) {
  Page({{200, 200, 200}});
  // Inserts above the row it is called on: the new row takes index 1 and GUID-1 moves to 2.
  Run(40116, 1);
  ASSERT_EQ(Guids().size(), 4u);
  EXPECT_EQ(Guids()[0], L"GUID-0");
  EXPECT_TRUE(IsGuidString(Guids()[1]));
  EXPECT_EQ(Guids()[2], L"GUID-1");
  EXPECT_EQ(Item(3, L"Val")->Qry_Property(kShape::kPropName), L"Val[3]");
  EXPECT_EQ(Item(1, L"Val")->Qry_Property(kShape::kPropName), L"Val[1]");
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"4");

  // Appends at the end although it is called on row 0. GUID-2 keeps index 3; a row inserted below
  // row 0 would have pushed it to 4.
  Run(40113, 0);
  ASSERT_EQ(Guids().size(), 5u);
  EXPECT_EQ(Guids()[3], L"GUID-2");

  // Removes GUID-0, so the row inserted first moves up to index 0 and its path has to change to
  // +0.
  Run(40112, 0);
  EXPECT_EQ(Guids().size(), 4u);
  EXPECT_EQ(Guids()[1], L"GUID-1");
  EXPECT_EQ(Item(0, L"Val")->Qry_Property(kPropXmlPath), L"/CASE/Crew/Member[+0]/Val");
  EXPECT_EQ(page_->Qry_Property(kPropPageRows), L"4");
}

TEST_F(BandedRows, RecalcOnTheLastRowPostsItsButton) {
  Page({{200, 200}});
  // The items learn their index and the row count from this; the command below needs them to tell
  // the last row from the others.
  Row(0).Renumber(*page_, 0, 2);
  Row(1).Renumber(*page_, 1, 2);
  page_->SetPropertyInt(kPropPageRows, 2);
  // Row 0 of two is not the last one, so no further row is needed and nothing is posted.
  Run(1, 0);
  EXPECT_TRUE(messages_.posted.empty());
  Run(1, 1);
  ASSERT_EQ(messages_.posted.size(), 1u);
  EXPECT_EQ(messages_.posted[0].message, 1794u);
  EXPECT_EQ(messages_.posted[0].wParam, 20u);
  EXPECT_EQ(messages_.posted[0].lParam, static_cast<std::intptr_t>(Row(1).Qry_RowButtonId(*page_)));
  // No message once the maximum is reached.
  messages_.posted.clear();
  // The maximum is set on the first row's anchor, and it holds for the command on row 1 as well:
  // two rows of at most two leave no room for another.
  Row(0).Qry_RowShape(*page_)->SetPropertyInt(kPropAnchorMax, 2);
  Run(1, 1);
  EXPECT_TRUE(messages_.posted.empty());
}

}  // namespace

namespace {

TEST_F(BandedRows, BriefingRowsLeaveOutEmptyBands) {
  Page();
  struct Case {
    const wchar_t* value;
    bool listed;
  } cases[] = {{L"", false}, {L"filled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.value));
    SetValue(0, c.value);
    formItem& item = *static_cast<formItem*>(Item(0, L"Val"));
    item.SetProperty(formItem::kPropLabel, L"L");
    item.SetProperty(formItem::kPropBriefingOutput, L"5");
    // Added to the flags already there, as assigning it alone would clear the item's other states.
    item.SetStateFlags(item.GetStateFlags() | formItem::kStateHelperRow);
    fw::XmlDocument xml;
    ASSERT_TRUE(xml.AddElem(L"B"));
    kParentResources values = Values();
    kBroadcastResources payload(values);
    payload.drawing = page_;
    // The broadcast returns nothing by itself; what the item reports is written into this
    // document, which is new in each round.
    payload.outputXml = &xml;
    item.Ntfy_broadcast(L"BRIEFING_ITEMS_GET", L"", &payload);
    // Back to the start before searching, because writing an item may have moved the position. The
    // Item element is then looked for inside B.
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem(L"B"));
    EXPECT_EQ(xml.FindChildElem(L"Item"), c.listed);
  }
}

}  // namespace

namespace {

TEST_F(BandedRows, TheEntryWindowAlwaysFindsAnEmptyRowAtTheEnd) {
  CDravelinDoc::InstallModelHooks();
  doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  context_.workbook = &workbook_;
  struct Case {
    const char* what;
    bool entryWindow;
    bool fillLast;
    std::size_t rows;
  } cases[] = {
      {"last row filled", true, true, 3},
      {"last row empty", true, false, 2},
      {"another window", false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page_->ClearLayers();
    kFormHelper& helper = Page();
    // Row 0 is filled in all cases, so the empty row the entry window looks for can only be the
    // last one.
    SetValue(0, L"first");
    if (c.fillLast) SetValue(1, L"second");
    context_.formEntry = c.entryWindow ? 1 : 0;
    // A third row appears when both conditions hold, the entry window and a filled last row. If
    // the last row is empty it already serves for the next entry, and another window leaves the
    // page unchanged.
    kDrawing::Form_PrepareEntry(*page_, context_);
    EXPECT_EQ(helper.RowHelpers().size(), c.rows);
  }
}

}  // namespace
}  // namespace forms_form_banded_rows_test
