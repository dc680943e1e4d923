// The form rows of a page as a whole: collapsing and expanding them, the initial display state,
// emptiness and layout, the removal of empty further occurrences, the collapse of rows that are
// not printed, the banded and row-definition queries, the deletion of the rows and the members
// given the keys of the rows they lie in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"

#include "FormItemFixture.h"

namespace model_drawing_drawing_row_pages_test {
namespace {

using Texts = std::vector<std::wstring>;

// Builds small form pages in memory, runs one row operation of a page or layer on them and checks
// keys, collapse marks, tops and kept heights. Rows and items lie on "Form Entry", loose lines on
// "Form Lines". A dotted row key ties them together, 2.1 being part of row 2; only the last test
// derives keys from positions. The y axis grows upward, so a page runs down into negative values
// and closing a gap adds to the tops of what follows. Which items count as filled comes from the
// set of names in the services object, filled before emptiness is asked.
constexpr std::uint16_t kPropRowKey = kShape::kPropRowKey;
constexpr std::uint16_t kPropSavedKey = kShape::kPropRowKeyShadow;
constexpr std::uint16_t kPropCollapsedBy = kShape::kPropCollapsedBy;
// The height a collapse took away, needed to expand the row again. It is empty on an expanded row
// and also on one collapsed for printing, which is why Form_ExpandAllRows passes over the latter.
constexpr std::uint16_t kPropHeightExpanded = 1905;
constexpr std::uint16_t kPropRowIndex = 1906;
constexpr std::uint32_t kFlagStartCollapsed = 0x4000000;
constexpr std::uint32_t kFlagNotPrinted = 0x2000;
// Belongs to the row's own flag word, fiFormRow::kRowFlagWord, whereas the two flags above are set
// in kShape::kFlagWordMain. Mixing up the words would set an unrelated bit.
constexpr std::uint32_t kRowHideWhenEmpty = 0x8;

LRect Span(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  LRect rect;
  rect.left = left;
  rect.top = top;
  rect.right = right;
  rect.bottom = bottom;
  return rect;
}

// The shape's figure becomes a rectangle of the span.
void SetSpan(kShape& shape, const LRect& span) {
  shape.Qry_AsCfWrap()->SetFigureCopy(cfRect(span));
}

// The rectangle of the shape's figure.
LRect FigureRect(kShape& shape) { return shape.Qry_AsCfWrap()->Figure()->Qry_BoundRect(); }

std::int32_t TopOf(kShape& shape) { return FigureRect(shape).top; }

// Top minus bottom, because y grows upward: a span from 0 down to -720 gives 720.
std::int32_t HeightOf(kShape& shape) {
  const LRect rect = FigureRect(shape);
  return rect.top - rect.bottom;
}

// "name=key" of the layer's members in order.
Texts KeysOf(const kLayer& layer) {
  // Reads the current key, not the saved one. As names stay put while keys are renumbered, "row
  // 4=2" tells that the row made with key 4 now has key 2.
  Texts keys;
  for (const auto& member : layer.Manager().Members()) {
    keys.push_back(member->Qry_Property(kShape::kPropName) + L"=" +
                   member->Qry_Property(kPropRowKey));
  }
  return keys;
}

class RowPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
    lines_ = page_.AddLayer(L"Form Lines");
    entry_ = page_.AddLayer(L"Form Entry");
  }

  // A row named "row <key>" of the type over the span, its saved key its key.
  kShape* AddRow(const std::wstring& key, int type, const LRect& span, int affinity = 0) {
    // The row goes to the end of the entry layer, so the order of the AddRow and AddKeyed calls is
    // the member order that KeysOf reports.
    kShape* row = Add(*entry_, Row(key, type, affinity, key));
    row->SetProperty(kShape::kPropName, L"row " + key);
    SetSpan(*row, span);
    return row;
  }

  // A shape of the key (current and saved) with its top at top.
  kShape* AddKeyed(kLayer& layer, const std::wstring& name, const std::wstring& key,
                   std::int32_t top) {
    // A form item on the entry layer, a plain box on any other. The box is made without keys, so
    // both are set below for either kind.
    std::unique_ptr<kShape> shape =
        &layer == entry_ ? Named(name, {{kPropRowKey, key}, {kPropSavedKey, key}}) : Box(name);
    shape->SetProperty(kPropRowKey, key);
    shape->SetProperty(kPropSavedKey, key);
    kShape* added = Add(layer, std::move(shape));
    // Moves by the difference, so the shape's starting place does not matter. Only y changes; x
    // stays as made.
    added->Offset(0, top - TopOf(*added));
    return added;
  }

  // The shape of the name on either row layer.
  kShape* Find(const std::wstring& name) {
    // The entry layer is asked first, so a name present on both layers would give the entry
    // layer's shape.
    kShape* shape = page_.FindShapeByTag(L"Form Entry", name);
    return shape != nullptr ? shape : page_.FindShapeByTag(L"Form Lines", name);
  }

  // Never handed to the page: its mere existence provides the form item services, as RowEmptiness
  // shows by destroying such an object. Being declared before page_, it is destroyed after it.
  RecordingFormItemServices services_;
  kDrawing page_{L"Form", kScale()};
  kLayer* lines_ = nullptr;
  kLayer* entry_ = nullptr;
};

// ---- Collapse and expansion ----

struct MovedCase {
  std::wstring name;
  // Top before, top after the collapse, collapse mark after.
  std::int32_t top;
  std::int32_t collapsedTop;
  const wchar_t* collapsedBy;
};

// Row 2 is 720 high, so later keys gain 720: "after" goes from -800 to -80 and the line from -760
// to -40. Key order decides, not position, so the keyless shape at -850 stays though it lies below
// the row. Shapes inside keep their tops and are marked with the key of the collapsed row, so
// "nested" gets 2 and not its own 2.1.
TEST_F(RowPageTest, ACollapsedRowHidesItsShapesMovesTheLaterOnesUpAndExpandsBack) {
  kShape* row = AddRow(L"2", 0, Span(0, 0, 1000, -720));
  AddKeyed(*entry_, L"inside", L"2", -100);
  AddKeyed(*entry_, L"nested", L"2.1", -300);
  AddKeyed(*entry_, L"before", L"1", 200);
  AddKeyed(*entry_, L"after", L"3", -800);
  AddKeyed(*entry_, L"after nested", L"3.1", -900);
  AddKeyed(*entry_, L"no key", L"", -850);
  AddKeyed(*lines_, L"line after", L"3", -760);
  const std::vector<MovedCase> cases = {
      {L"inside", -100, -100, L"2"},      {L"nested", -300, -300, L"2"},
      {L"before", 200, 200, L""},         {L"after", -800, -80, L""},
      {L"after nested", -900, -180, L""}, {L"no key", -850, -850, L""},
      {L"line after", -760, -40, L""},
  };

  page_.Form_CollapseRow(*row, true);
  EXPECT_EQ(row->Qry_PropertyInt(kPropHeightExpanded), 720);
  EXPECT_EQ(row->Qry_Property(kPropCollapsedBy), L"2");
  for (const MovedCase& test : cases) {
    SCOPED_TRACE(fw::WideToUtf8(test.name));
    kShape* shape = Find(test.name);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(TopOf(*shape), test.collapsedTop);
    EXPECT_EQ(shape->Qry_Property(kPropCollapsedBy), test.collapsedBy);
  }

  // Must undo the collapse completely: marks and kept height are emptied, the row has its 720
  // again and the later shapes go back down by as much.
  page_.Form_ExpandAllRows();
  EXPECT_EQ(row->Qry_Property(kPropHeightExpanded), L"");
  EXPECT_EQ(row->Qry_Property(kPropCollapsedBy), L"");
  EXPECT_EQ(HeightOf(*row), 720);
  for (const MovedCase& test : cases) {
    SCOPED_TRACE(fw::WideToUtf8(test.name));
    kShape* shape = Find(test.name);
    EXPECT_EQ(TopOf(*shape), test.top);
    EXPECT_EQ(shape->Qry_Property(kPropCollapsedBy), L"");
  }
}

// Both rows are 100 high, so "after" rises from -250 to -150 and then to -50. Expanding gives back
// only the 100 of row 1, which has a kept height, and leaves "after" at -150 with row 2 still
// marked.
TEST_F(RowPageTest, ExpandingAllLeavesRowsCollapsedWithoutAKeptHeight) {
  kShape* kept = AddRow(L"1", 0, Span(0, 0, 1000, -100));
  kShape* unprinted = AddRow(L"2", 0, Span(0, -100, 1000, -200));
  kShape* after = AddKeyed(*entry_, L"after", L"3", -250);
  page_.Form_CollapseRow(*kept, false);
  // Collapsed without recording its height, as the print preparation does.
  page_.Form_RowRepositionAll(7, CRowKey(L"2"), 100, nullptr);
  ASSERT_EQ(TopOf(*after), -50);

  page_.Form_ExpandAllRows();
  EXPECT_EQ(kept->Qry_Property(kPropCollapsedBy), L"");
  EXPECT_EQ(unprinted->Qry_Property(kPropCollapsedBy), L"2");
  EXPECT_EQ(TopOf(*after), -150);
}

// ---- The initial display state ----

TEST_F(RowPageTest, RecalculationCollapsesPlaceholdersThenStartCollapsedRowsDeepestFirst) {
  // Two flags are set so that the check below can tell clearing the pending one from clearing the
  // whole word.
  page_.SetDrawingFlags(kDrawing::kFlagTextCalcPending | kDrawing::kFlagKeepTextHeight);
  Add(*page_.AddLayer(L"Form Rows"), Named<kFormLayout>(L"layout"));
  // Row 1 holds row 1.1; both start collapsed.
  kShape* outer = AddRow(L"1", 0, Span(0, 0, 1000, -400));
  kShape* inner = AddRow(L"1.1", 0, Span(0, -100, 1000, -200));
  kShape* innerItem = AddKeyed(*entry_, L"inner item", L"1.1", -120);
  // Row 2 starts collapsed with its placeholder 2.0 shown in its place.
  kShape* second = AddRow(L"2", 0, Span(0, -400, 1000, -700));
  kShape* placeholder = AddRow(L"2.0", 20, Span(0, -400, 1000, -450));
  AddKeyed(*entry_, L"second item", L"2.1", -500);
  // A kept height says the row is collapsed already.
  kShape* third = AddRow(L"3", 0, Span(0, -700, 1000, -800));
  // The row has the start-collapsed flag like the others, but the kept height must make the
  // recalculation skip it, so it ends without a collapse mark.
  third->SetPropertyInt(kPropHeightExpanded, 50);
  kShape* last = AddKeyed(*entry_, L"last", L"4", -800);
  for (kShape* row : {outer, inner, second, third}) {
    row->SetFlag(kShape::kFlagWordMain, kFlagStartCollapsed, true);
  }

  // Three steps in a fixed order: placeholders, then flagged rows from the deepest key up, then
  // the layout. Each collapse shortens the rows around it, so the order shows in the kept heights:
  // row 1 keeps 400 - 100 = 300 and row 2 keeps 300 - 50 = 250. Collapsing the outer row first
  // would record its full height.
  page_.Form_RecalcRows();

  EXPECT_FALSE(page_.HasLayer(L"Form Rows"));
  EXPECT_EQ(page_.GetDrawingFlags(), kDrawing::kFlagKeepTextHeight);
  // Deepest first: row 1.1 goes (100), then what is left of row 1 (300).
  EXPECT_EQ(inner->Qry_PropertyInt(kPropHeightExpanded), 100);
  EXPECT_EQ(outer->Qry_PropertyInt(kPropHeightExpanded), 300);
  EXPECT_EQ(outer->Qry_Property(kPropCollapsedBy), L"1");
  EXPECT_EQ(inner->Qry_Property(kPropCollapsedBy), L"1");
  // The inner row ends with the mark of the outer collapse, while its item keeps the mark of row
  // 1.1, the collapse that hid it first.
  EXPECT_EQ(innerItem->Qry_Property(kPropCollapsedBy), L"1.1");
  // The placeholder went first (50), row 2 then with the rest (250); the placeholder's height
  // stays in the row's place.
  EXPECT_EQ(placeholder->Qry_PropertyInt(kPropHeightExpanded), 50);
  EXPECT_EQ(second->Qry_PropertyInt(kPropHeightExpanded), 250);
  EXPECT_EQ(second->Qry_Property(kPropCollapsedBy), L"2");
  EXPECT_EQ(HeightOf(*placeholder), 50);
  EXPECT_EQ(HeightOf(*second), 50);
  EXPECT_EQ(TopOf(*second), 0);
  EXPECT_EQ(third->Qry_Property(kPropCollapsedBy), L"");
  // Row 1 gives up 100 + 300 and row 2 gives up 250, so "last" rises by 650 to -150. Above it
  // remain the 50 of the placeholder and the 100 of row 3. The 5/3 in the call below matches the
  // five rows and three items on the entry layer.
  EXPECT_EQ(TopOf(*last), -800 + 400 + 250);
  // The rows were laid out after.
  EXPECT_EQ(services_.calls.back(), L"qualify  5/3 -1");
}

TEST_F(RowPageTest, ABandedPageKeepsItsRowsLayerAndRows) {
  page_.SetDrawingFlags(kDrawing::kFlagTextCalcPending);
  // A box instead of a layout makes the page banded. The test before has a layout here and loses
  // the layer; this one must keep it, and its placeholder must stay uncollapsed, although the
  // pending flag is cleared in both.
  Add(*page_.AddLayer(L"Form Rows"), Box(L"band"));
  kShape* placeholder = AddRow(L"1.0", 20, Span(0, 0, 1000, -50));
  kShape* after = AddKeyed(*entry_, L"after", L"2", -100);

  page_.Form_RecalcRows();

  EXPECT_TRUE(page_.HasLayer(L"Form Rows"));
  EXPECT_EQ(page_.GetDrawingFlags(), 0U);
  EXPECT_EQ(placeholder->Qry_Property(kPropCollapsedBy), L"");
  EXPECT_EQ(TopOf(*after), -100);
}

// A new form page's set-up is the recalculation of its rows: the rows that start collapsed are
// collapsed and the page takes no diagram steps.
TEST_F(RowPageTest, SettingUpANewFormPageRecalculatesItsRows) {
  Add(*page_.AddLayer(L"Form Rows"), Named<kFormLayout>(L"layout"));
  kShape* row = AddRow(L"1", 0, Span(0, 0, 1000, -300));
  kShape* item = AddKeyed(*entry_, L"item", L"1", -100);
  kShape* last = AddKeyed(*entry_, L"last", L"2", -300);
  row->SetFlag(kShape::kFlagWordMain, kFlagStartCollapsed, true);

  // The rows and the flag have to be in place before this call, since the recalculation happens
  // inside it. Row 1 is 300 high, which brings "last" from -300 to 0.
  page_.InitAfterCreate(L"Form", 90);

  EXPECT_EQ(page_.Qry_SceneKind(), 1);
  EXPECT_FALSE(page_.HasLayer(L"Form Rows"));
  EXPECT_EQ(row->Qry_Property(kPropCollapsedBy), L"1");
  EXPECT_EQ(item->Qry_Property(kPropCollapsedBy), L"1");
  EXPECT_EQ(TopOf(*last), 0) << "the later rows move up over the collapsed one";
}

// A form read back without a "Form Lines" layer gets one, drawn first, with the shapes of its
// "Form Entry" layer that are no form items, in reverse order; a form that has one keeps it.
TEST(FormLinesOnLoad, LooseShapesOfTheEntryLayerMoveToANewLinesLayer) {
  RegisterModelClasses();
  RegisterFormItemClasses();
  for (const bool withLines : {false, true}) {
    SCOPED_TRACE(withLines ? "with a lines layer" : "without");
    kDrawing form(L"Form", kScale());
    if (withLines) form.AddLayer(L"Form Lines");
    kLayer* entry = form.AddLayer(L"Form Entry");
    form.AddLayer(L"Notes");
    Add(*entry, Box(L"first line"));
    // The only form item among the three, set between the boxes so that the result shows both the
    // sorting by kind and the order of what was moved.
    Add(*entry, Named(L"item"));
    Add(*entry, Box(L"second line"));
    fw::MemoryArchiveStream stored;
    {
      fw::Archive archive(stored, fw::Archive::Mode::kStore);
      form.Serialize(archive);
      archive.Close();
    }
    kDrawing loaded;
    // The span only points into the stored bytes, so the stream that owns them has to outlive the
    // loading.
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(stored.Data())};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    loaded.Serialize(archive);

    EXPECT_EQ(loaded.Qry_LayerNames(), (Texts{L"Form Lines", L"Form Entry", L"Notes"}));
    const Texts entryNames =
        withLines ? Texts{L"first line=", L"item=", L"second line="} : Texts{L"item="};
    EXPECT_EQ(KeysOf(*loaded.FindLayerByName(L"Form Entry")), entryNames);
    // With a lines layer already there nothing moves, so it stays empty and the boxes remain on
    // the entry layer.
    const Texts lineNames = withLines ? Texts{} : Texts{L"second line=", L"first line="};
    EXPECT_EQ(KeysOf(*loaded.FindLayerByName(L"Form Lines")), lineNames);
  }
}

// ---- Emptiness and layout ----

struct EmptyCase {
  const char* label;
  // The layer the row is on; none when empty.
  std::wstring layer;
  // True puts an item on the row's layer whose name the services list as filled.
  bool filled;
  bool services;
  int empty;
};

// The answer is 1 for empty and 0 for not empty. A page without a "Form Entry" layer answers 1
// whatever the row holds, and the name must match in case, so "form entry" does not count. Without
// form item services even an unfilled row answers 0.
TEST(RowEmptiness, AnswersOneWithoutRowsElseTheRowsOwnTest) {
  RegisterModelClasses();
  RegisterFormItemClasses();
  const std::vector<EmptyCase> cases = {
      {"no Form Entry layer", L"", true, true, 1},
      {"a layer named otherwise", L"form entry", true, true, 1},
      {"an empty row", L"Form Entry", false, true, 1},
      {"a filled row", L"Form Entry", true, true, 0},
      {"no form items", L"Form Entry", false, false, 0},
  };
  for (const EmptyCase& test : cases) {
    SCOPED_TRACE(test.label);
    auto services = std::make_unique<RecordingFormItemServices>();
    services->filled.insert(L"value");
    if (!test.services) services.reset();
    kDrawing page(L"Form", kScale());
    // The row is owned by this pointer until a layer takes it over. In the case without a layer it
    // stays here, so the query gets a row that lies on no page.
    std::unique_ptr<kShape> loose = Row(L"1", 0);
    kShape* row = loose.get();
    if (!test.layer.empty()) {
      kLayer* layer = page.AddLayer(test.layer);
      row = Add(*layer, std::move(loose));
      // Key 1.3 is below key 1, so a filled item deeper inside makes the outer row count as filled
      // too.
      if (test.filled) Add(*layer, Named(L"value", {{kPropRowKey, L"1.3"}}));
    }
    EXPECT_EQ(page.Form_QryRowIsEmpty(*row), test.empty);
  }
}

// The filled item has the key of the row asked about, yet the answer is 1: the row itself is loose
// and the layer holds no rows, which settles it before any item is looked at.
TEST_F(RowPageTest, AFormEntryLayerWithoutRowsCountsAsEmpty) {
  services_.filled.insert(L"value");
  Add(*entry_, Named(L"value", {{kPropRowKey, L"1"}}));
  std::unique_ptr<kShape> row = Row(L"1", 0);
  EXPECT_EQ(page_.Form_QryRowIsEmpty(*row), 1);
}

TEST_F(RowPageTest, LayoutNamesTheRowsUnderATemporaryRoot) {
  AddRow(L"1", 0, Span(0, 0, 100, -10));
  Add(*entry_, Named(L"item", {{kPropRowKey, L"1"}}));
  Add(*lines_, Box(L"line"));
  page_.Form_LayoutRows();
  // One row and one item are reported; the box on "Form Lines" is not counted.
  EXPECT_EQ(services_.calls, (Texts{L"qualify  1/1 -1"}));

  services_.calls.clear();
  kDrawing plain(L"Plain", kScale());
  // The row is on the lines layer and the page has no "Form Entry" layer, so there is nothing to
  // lay out and no call may be made.
  Add(*plain.AddLayer(L"Form Lines"), Row(L"1", 0));
  plain.Form_LayoutRows();
  EXPECT_TRUE(services_.calls.empty());
}

// ---- Empty occurrences ----

struct RowPlan {
  std::wstring key;
  // In the cases below 0 is a plain row and 10 a repeatable one; elsewhere in these tests 20 is a
  // placeholder.
  int type;
  // Number of the occurrence, 0 being the first. Only occurrences above 0 can go merely for being
  // empty.
  int index;
  int affinity;
  bool hideWhenEmpty;
  bool filled;
};

struct RemovalCase {
  const char* label;
  std::vector<RowPlan> rows;
  // "name=key" of the entry members left; each row named "row <key>" has an item "v<key>".
  Texts left;
};

// Each removal renumbers what follows, so candidates are looked for afresh: in the first case rows
// 2 and 3 go one after the other and key 4 becomes 3, then 2. A filled part keeps every occurrence
// around it, and an affinity keeps an occurrence even when it is empty and flagged to hide. The
// hide flag alone removes plain empty rows but not repeatable ones.
TEST_F(RowPageTest, EmptyFurtherOccurrencesGoOnePerPassWithTheirEnclosingOccurrences) {
  const std::vector<RemovalCase> cases = {
      {"three occurrences, the last two empty",
       {{L"1", 10, 0, 0, false, true},
        {L"2", 10, 1, 0, false, false},
        {L"3", 10, 2, 0, false, false},
        {L"4", 0, 0, 0, false, true}},
       {L"row 1=1", L"v1=1", L"row 4=2", L"v4=2"}},
      {"an empty first occurrence stays",
       {{L"1", 10, 0, 0, false, false}, {L"2", 10, 1, 0, false, false}},
       {L"row 1=1", L"v1=1"}},
      {"an emptied leaf takes its enclosing occurrence",
       {{L"1", 10, 0, 0, false, true},
        {L"1.1", 0, 0, 0, false, true},
        {L"2", 10, 1, 0, false, false},
        {L"2.1", 0, 0, 0, false, false},
        {L"2.2", 10, 1, 0, false, false},
        {L"2.2.1", 0, 0, 0, false, false}},
       {L"row 1=1", L"v1=1", L"row 1.1=1.1", L"v1.1=1.1"}},
      {"a first enclosing occurrence keeps its leaf",
       {{L"1", 10, 0, 0, false, false}, {L"1.1", 0, 0, 0, false, false}},
       {L"row 1=1", L"v1=1", L"row 1.1=1.1", L"v1.1=1.1"}},
      {"an enclosing occurrence with a filled part stays",
       {{L"1", 10, 0, 0, false, true},
        {L"2", 10, 1, 0, false, false},
        {L"2.1", 0, 0, 0, false, false},
        {L"2.2", 0, 0, 0, false, true}},
       {L"row 1=1", L"v1=1", L"row 2=2", L"v2=2", L"row 2.1=2.1", L"v2.1=2.1", L"row 2.2=2.2",
        L"v2.2=2.2"}},
      {"a bound occurrence stays",
       {{L"1", 10, 0, 0, false, true}, {L"2", 10, 1, 20, true, false}},
       {L"row 1=1", L"v1=1", L"row 2=2", L"v2=2"}},
      {"rows hidden when empty go unless repeatable",
       {{L"1", 0, 0, 0, true, false},
        {L"1.1", 0, 0, 0, false, false},
        {L"2", 30, 0, 40, true, false},
        {L"3", 0, 0, 0, true, true},
        {L"4", 10, 0, 0, true, false}},
       {L"row 3=1", L"v3=1", L"row 4=2", L"v4=2"}},
      {"a plain empty row stays", {{L"1", 0, 0, 0, false, false}}, {L"row 1=1", L"v1=1"}},
  };
  for (const RemovalCase& test : cases) {
    SCOPED_TRACE(test.label);
    // The layers go with their shapes, so both layer pointers are renewed before use. The filled
    // names live in the services object, not on the page, and need their own clearing.
    page_.ClearLayers();
    lines_ = page_.AddLayer(L"Form Lines");
    entry_ = page_.AddLayer(L"Form Entry");
    services_.filled.clear();
    std::int32_t top = 0;
    for (const RowPlan& plan : test.rows) {
      // Rows are stacked 100 apart whatever their keys, so a nested row lies below its outer row
      // and not within it. Membership comes from the keys alone.
      kShape* row = AddRow(plan.key, plan.type, Span(0, top, 1000, top - 100), plan.affinity);
      row->SetPropertyInt(kPropRowIndex, plan.index);
      row->SetFlag(fiFormRow::kRowFlagWord, kRowHideWhenEmpty, plan.hideWhenEmpty);
      AddKeyed(*entry_, L"v" + plan.key, plan.key, top - 10);
      // One line per row, against a row and an item on the entry layer. The entry layer must
      // therefore hold twice as many members as the lines layer after any removal.
      AddKeyed(*lines_, L"line " + plan.key, plan.key, top - 20);
      if (plan.filled) services_.filled.insert(L"v" + plan.key);
      top -= 100;
    }
    page_.Form_RemoveEmptyRows();
    EXPECT_EQ(KeysOf(*entry_), test.left);
    // The lines of removed rows go with them.
    EXPECT_EQ(lines_->Manager().GetCount() * 2, entry_->Manager().GetCount());
  }
}

// Only row 1 has a filled item, so rows 2 and 3 go. Each is 100 high, which lifts "after" from
// -300 to -100, and its key drops from 4 to 2. Row 1, its item and "after" are the three members
// left.
TEST_F(RowPageTest, RemovedOccurrencesMoveTheLaterRowsUp) {
  for (const wchar_t* key : {L"1", L"2", L"3"}) {
    const std::int32_t top = -100 * (std::stoi(key) - 1);
    kShape* row = AddRow(key, 10, Span(0, top, 1000, top - 100));
    row->SetPropertyInt(kPropRowIndex, std::stoi(key) - 1);
  }
  kShape* after = AddKeyed(*entry_, L"after", L"4", -300);
  services_.filled.insert(L"v1");
  AddKeyed(*entry_, L"v1", L"1", -10);
  page_.Form_RemoveEmptyRows();
  EXPECT_EQ(entry_->Manager().GetCount(), 3U);
  EXPECT_EQ(TopOf(*after), -100);
  EXPECT_EQ(after->Qry_Property(kPropRowKey), L"2");
}

// A row without a key meets the conditions but stays where it is after an attempt. Choosing it
// again on the next pass would keep the rows behind it from being reached, so row 2, placed after
// the three keyless ones, proves that the search moves on.
TEST_F(RowPageTest, RowsWithoutAKeyAreNotTakenAgain) {
  // Candidates by kind, occurrence and flag, none of which a removal or collapse reaches.
  kShape* occurrence = AddRow(L"", 10, Span(0, 0, 1000, -100));
  occurrence->SetPropertyInt(kPropRowIndex, 1);
  kShape* hidden = AddRow(L"", 30, Span(0, -100, 1000, -200));
  hidden->SetFlag(fiFormRow::kRowFlagWord, kRowHideWhenEmpty, true);
  AddRow(L"", 20, Span(0, -200, 1000, -300));
  // A keyed empty occurrence after them still goes.
  AddRow(L"1", 10, Span(0, -300, 1000, -400));
  kShape* second = AddRow(L"2", 10, Span(0, -400, 1000, -500));
  second->SetPropertyInt(kPropRowIndex, 1);

  page_.Form_RemoveEmptyRows();
  EXPECT_EQ(KeysOf(*entry_), (Texts{L"row =", L"row =", L"row =", L"row 1=1"}));

  kShape* placeholder = AddRow(L"3", 20, Span(0, -400, 1000, -500));
  // The keyless placeholder comes before the keyed one on the layer, so the same rule is checked
  // for the collapse: the first is passed over and the second still gets its mark.
  page_.Form_CollapseUnprintedRows();
  EXPECT_EQ(placeholder->Qry_Property(kPropCollapsedBy), L"3");
  for (const auto& member : entry_->Manager().Members()) {
    if (member->Qry_Property(kPropRowKey).empty()) {
      EXPECT_EQ(member->Qry_Property(kPropCollapsedBy), L"");
    }
  }
}

// ---- Rows that are not printed ----

struct UnprintedCase {
  const char* label;
  int type;
  std::uint32_t flags;
  bool hideWhenEmpty;
  bool filled;
  bool collapsed;
};

// Here a repeatable row that is hidden when empty does collapse, although Form_RemoveEmptyRows
// would leave it in place. The start-collapsed flag plays no part, as it concerns the first
// display and not printing. The row is 100 high, so "after" goes from -150 to -50 or stays.
TEST_F(RowPageTest, PlaceholdersUnprintedAndHiddenEmptyRowsCollapse) {
  const std::vector<UnprintedCase> cases = {
      {"placeholder", 20, 0, false, true, true},
      {"not printed", 0, kFlagNotPrinted, false, true, true},
      {"hidden when empty, empty", 10, 0, true, false, true},
      {"hidden when empty, filled", 0, 0, true, true, false},
      {"empty", 10, 0, false, false, false},
      {"start collapsed", 0, kFlagStartCollapsed, false, false, false},
  };
  for (const UnprintedCase& test : cases) {
    SCOPED_TRACE(test.label);
    // Only the entry layer is made again, so the body must not use lines_ after this.
    page_.ClearLayers();
    entry_ = page_.AddLayer(L"Form Entry");
    services_.filled.clear();
    kShape* row = AddRow(L"1", test.type, Span(0, 0, 1000, -100));
    row->SetFlag(kShape::kFlagWordMain, test.flags, true);
    row->SetFlag(fiFormRow::kRowFlagWord, kRowHideWhenEmpty, test.hideWhenEmpty);
    AddKeyed(*entry_, L"value", L"1", -10);
    if (test.filled) services_.filled.insert(L"value");
    kShape* after = AddKeyed(*entry_, L"after", L"2", -150);

    page_.Form_CollapseUnprintedRows();
    EXPECT_EQ(row->Qry_Property(kPropCollapsedBy), test.collapsed ? L"1" : L"");
    EXPECT_EQ(TopOf(*after), test.collapsed ? -50 : -150);
    // No height is kept in any case, so a later Form_ExpandAllRows leaves these rows collapsed.
    EXPECT_EQ(row->Qry_Property(kPropHeightExpanded), L"");
  }
}

// The inner placeholder is a candidate itself but is already hidden with row 1, whose 100 include
// it. Collapsing it too would lift "after" by another 40, to 0 instead of -40. Its mark names row
// 1, and row 2 after it is still handled.
TEST_F(RowPageTest, ARowInsideACollapsedOneIsNotCollapsedAgain) {
  kShape* outer = AddRow(L"1", 0, Span(0, 0, 1000, -100));
  outer->SetFlag(kShape::kFlagWordMain, kFlagNotPrinted, true);
  kShape* inner = AddRow(L"1.0", 20, Span(0, 0, 1000, -40));
  kShape* second = AddRow(L"2", 20, Span(0, -100, 1000, -160));
  kShape* after = AddKeyed(*entry_, L"after", L"3", -200);

  page_.Form_CollapseUnprintedRows();
  EXPECT_EQ(inner->Qry_Property(kPropCollapsedBy), L"1");
  EXPECT_EQ(second->Qry_Property(kPropCollapsedBy), L"2");
  EXPECT_EQ(TopOf(*after), -200 + 100 + 60);
}

// ---- Kind queries ----

struct KindCase {
  const char* label;
  // The "Form Rows" layer's name and members ("layout", else a box); no such layer when the name
  // is empty.
  std::wstring rowsLayer;
  Texts members;
  bool entryRow;
  bool banded;
  bool definitions;
};

// When a "Form Rows" layer exists it alone decides: a layout anywhere among its members means
// definitions, other members without one mean a banded page, and an empty layer means neither,
// even with a row on the entry layer. Without that layer the rows of the entry layer decide. The
// name is matched by case, so "form rows" is ignored and the entry row gives the answer.
TEST(RowPageKinds, BandedPagesAndRowDefinitionsByTheRowsLayer) {
  RegisterModelClasses();
  RegisterFormItemClasses();
  const std::vector<KindCase> cases = {
      {"rows on the entry layer", L"", {}, true, false, true},
      {"no rows at all", L"", {}, false, false, false},
      {"a layout only", L"Form Rows", {L"layout"}, false, false, true},
      {"a layout and a band", L"Form Rows", {L"box", L"layout"}, true, false, true},
      {"a band", L"Form Rows", {L"box"}, true, true, false},
      {"an empty rows layer", L"Form Rows", {}, true, false, false},
      {"a layer named otherwise", L"form rows", {L"box"}, true, false, true},
  };
  for (const KindCase& test : cases) {
    SCOPED_TRACE(test.label);
    kDrawing page(L"Form", kScale());
    if (!test.rowsLayer.empty()) {
      kLayer* rows = page.AddLayer(test.rowsLayer);
      for (const std::wstring& member : test.members) {
        if (member == L"layout") {
          Add(*rows, Named<kFormLayout>(member));
        } else {
          Add(*rows, Box(member));
        }
      }
    }
    kLayer* entry = page.AddLayer(L"Form Entry");
    if (test.entryRow) Add(*entry, Row(L"1", 0));
    EXPECT_EQ(page.Form_QryRowsLayerWithoutLayout() != nullptr, test.banded);
    EXPECT_EQ(page.Form_QryHasRowDefinitions(), test.definitions);
  }
}

// ---- Deleting the rows ----

TEST_F(RowPageTest, DeletingTheRowsKeepsTheItemsAndResetsTheIdCounter) {
  AddKeyed(*entry_, L"a", L"1", 0);
  AddRow(L"1", 0, Span(0, 0, 100, -10));
  AddKeyed(*entry_, L"b", L"2", 0);
  AddRow(L"2", 10, Span(0, -10, 100, -20));
  // Placed on the other layer to show that the deletion is confined to "Form Entry".
  Add(*lines_, Row(L"3", 0));

  page_.Form_DeleteRows();
  EXPECT_EQ(KeysOf(*entry_), (Texts{L"a=1", L"b=2"}));
  EXPECT_EQ(lines_->Manager().GetCount(), 1U);
  // Four shapes were added, "b" as the third. With ids running from 1 the next one is 4, just past
  // "b"; a counter that had not been set back would give 5.
  EXPECT_EQ(entry_->AddShape(Box(L"c"), 0), 4);
}

// ---- Members given the keys of their rows ----

struct AssignCase {
  const char* label;
  // Rows "A" and "B" in the order handed over.
  Texts rowOrder;
  Texts order;
};

// A shape belongs to a row when its centre lies within the row, edges included. The centre of "c"
// is at -100, on the edge of both, so the row handed over last wins: key 2 for A, B and key 1 for
// B, A. "d" lies in no row and keeps its 9. Members move behind their row, in their earlier order,
// while the rows keep their layer order.
TEST_F(RowPageTest, MembersTakeTheKeyOfTheLastRowTheyLieInAndFollowIt) {
  const std::vector<AssignCase> cases = {
      // "c" lies on the edge the rows share.
      {"in layer order", {L"A", L"B"}, {L"d=9", L"A=1", L"a=1", L"B=2", L"c=2", L"b=2"}},
      {"reversed", {L"B", L"A"}, {L"d=9", L"A=1", L"a=1", L"c=1", L"B=2", L"b=2"}},
  };
  for (const AssignCase& test : cases) {
    SCOPED_TRACE(test.label);
    page_.ClearLayers();
    entry_ = page_.AddLayer(L"Form Entry");
    // Boxes are 100 by 40: centres at y -50, -100 and -150, and one off the rows at x 2000.
    kShape* a = AddKeyed(*entry_, L"a", L"", -30);
    kShape* c = AddKeyed(*entry_, L"c", L"", -80);
    kShape* d = AddKeyed(*entry_, L"d", L"9", -30);
    kShape* b = AddKeyed(*entry_, L"b", L"", -130);
    // The rows are added after the items, so the expected orders can only come about by moving the
    // items behind them.
    kShape* rowA = Add(*entry_, Row(L"1", 0));
    kShape* rowB = Add(*entry_, Row(L"2", 0));
    rowA->SetProperty(kShape::kPropName, L"A");
    rowB->SetProperty(kShape::kPropName, L"B");
    SetSpan(*rowA, Span(0, 0, 1000, -100));
    SetSpan(*rowB, Span(0, -100, 1000, -200));
    for (kShape* shape : {a, b, c}) shape->Offset(500, 0);
    d->Offset(2000, 0);
    // Row B is left unmarked. Afterwards no member may have a mark, not even "d", which is in no
    // row.
    for (kShape* shape : {a, b, c, d, rowA}) shape->SetProperty(kPropCollapsedBy, L"7");
    std::vector<kShape*> rows;
    for (const std::wstring& name : test.rowOrder) rows.push_back(name == L"A" ? rowA : rowB);

    entry_->AssignItemsToRows(rows);
    EXPECT_EQ(KeysOf(*entry_), test.order);
    for (const auto& member : entry_->Manager().Members()) {
      EXPECT_EQ(member->Qry_Property(kPropCollapsedBy), L"");
      EXPECT_EQ(member->Qry_Property(kPropSavedKey), member->Qry_Property(kPropRowKey));
    }
  }
}

}  // namespace
}  // namespace model_drawing_drawing_row_pages_test
