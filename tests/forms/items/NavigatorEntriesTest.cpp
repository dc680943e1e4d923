// The navigator lines of a case's form pages and of the diagrams their diagram views show, the
// labels those views give their diagrams, and the workbook's pass over scene names and labels,
// on workbooks of a case document built here.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/LogFont.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/NavEntry.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"

namespace forms_items_navigator_entries_test {
namespace {

// Checks how a case document's form pages and diagram views turn into navigator lines, labels and
// scene names. The fixture builds pages and scenes in a workbook, and Collect runs the pages in
// order over one shared list of diagram ids, from which shown diagrams are taken out. Other tests
// call a view directly with hand-filled resources, send it broadcasts, or run the workbook's pass
// over names and labels. Views find their scenes by name, so a view may be built before its scene
// exists.
constexpr std::uint16_t kPropFormNavLabel = 1015;
constexpr std::uint16_t kPropRowSpecialUse = 1915;
constexpr std::uint16_t kPropParentForm = 1024;

class NavigatorEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDravelinDoc::InstallModelHooks();
    InstallFormItems();
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 41023) return L"Diagram";
      return std::nullopt;
    });
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  }
  // The provider is static and outlives the fixture object, so it is reset here to keep one test's
  // texts out of the next.
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  kWrkBk& Workbook() { return *doc_.GetWorkbook(); }

  kDrawing* AddScene(const std::wstring& name, int kind) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    // The pointer is taken before the scene is moved into the workbook, which owns it from then
    // on. It dangles once a test calls DeleteAll on the scenes.
    kDrawing* raw = scene.get();
    Workbook().AppendScene(std::move(scene));
    return raw;
  }

  // A form page with its "Form Lines" and "Form Entry" layers.
  test::RowPageBuilder& AddForm(const std::wstring& name, kDrawing** page = nullptr) {
    kDrawing* made = AddScene(name, kDrawing::kKindForm);
    if (page != nullptr) *page = made;
    // Each builder sits behind a unique_ptr, so the reference returned here stays valid when a
    // later AddForm makes the vector grow.
    builders_.push_back(std::make_unique<test::RowPageBuilder>(*made));
    return *builders_.back();
  }

  static fiDrView* AddView(test::RowPageBuilder& form, const std::wstring& name,
                           const std::wstring& scene) {
    fiDrView* view = form.Add<fiDrView>(name);
    // Only the name is stored. A name that no scene carries is accepted here, and such a view
    // later adds no line.
    view->SetProperty(formItem::kPropLinkScene, scene);
    return view;
  }

  // A dynamic row (type 10) of the occurrence counts.
  static fiFormRow* AddRow(test::RowPageBuilder& form, const std::wstring& key, int index,
                           int count, int most) {
    fiFormRow* row = form.Row(L"Diagrams", key, key, 10, 2000, 400);
    // The index counts from zero and is separate from the key: a row of key 1 may have index 2,
    // which labels its diagram "Diagram 3". A maximum of 0 means no limit.
    row->SetPropertyInt(formItem::kPropRowIndex, index);
    row->SetPropertyInt(formItem::kPropRowCount, count);
    row->SetPropertyInt(formItem::kPropRowOccursMax, most);
    return row;
  }

  // The lines of every form page in order; remaining starts as every diagram's id.
  std::vector<std::wstring> Collect(std::vector<std::int32_t>* remaining = nullptr) {
    // One id list goes through all the pages. A page takes out the diagrams it shows, so what is
    // left at the end is what the forms did not place.
    std::vector<std::int32_t> ids = Workbook().Qry_DiagramSceneIds();
    std::vector<NavEntry> entries;
    for (kDrawing* page : Workbook().Qry_FormScenes())
      page->CollectNavEntries(&doc_, &Workbook(), entries, ids);
    if (remaining != nullptr) *remaining = ids;
    std::vector<std::wstring> lines;
    for (const NavEntry& e : entries) lines.push_back(Line(e));
    return lines;
  }

  // level kind text menu scene/page extra, "*" for a bold line.
  static std::wstring Line(const NavEntry& e) {
    // Joins the fields into one string so that a failed comparison prints whole lines. In "2 16
    // East 2583 Site/Intake 7" the level is 2, the kind 16, the menu 2583, the scene Site, the
    // page Intake and the extra value the saved view's key, 7.
    return std::to_wstring(e.level) + L" " + std::to_wstring(e.kind) + L" " + e.text + L" " +
           std::to_wstring(e.menu) + L" " + e.name + L"/" + e.keyText + L" " +
           std::to_wstring(e.extra) + (e.bold != 0 ? L" *" : L"");
  }

  // Members are built in this order and destroyed in reverse: the globals exist before the
  // document and outlast it, and the builders go before the pages they refer to.
  kGlobals globals_;
  CDravelinDoc doc_;
  std::vector<std::unique_ptr<test::RowPageBuilder>> builders_;
};

// Two forms hosting a diagram each, the first with its saved views West and East, and a diagram
// no form shows.
class FixtureCase : public NavigatorEntriesTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it installs the form items and sets the document
    // type before pages and views are made.
    NavigatorEntriesTest::SetUp();
    kDrawing* intake = nullptr;
    test::RowPageBuilder& first = AddForm(L"Intake", &intake);
    intake->SetProperty(kDrawing::kPropLabel, L"Intake Report");
    // The two forms differ on purpose. Intake may occur 3 times and gets menu 113 in a case.
    // Supplement may occur once but carries the delete flag, and gets 2610.
    intake->SetPropertyInt(kWrkBk::kPropFormOccursMax, 3);
    AddRow(first, L"1", 0, 1, 3);
    AddView(first, L"Diagrams[1]:Thumbnail:Diagram", L"Site");
    kDrawing* supplement = nullptr;
    test::RowPageBuilder& second = AddForm(L"Supplement", &supplement);
    supplement->SetPropertyInt(kWrkBk::kPropFormOccursMax, 1);
    supplement->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagAllowDeleteNav, true);
    // This view has no dynamic row, unlike the one on Intake, so its diagram line has menu 0 in an
    // editable case.
    AddView(second, L"VehicleView", L"Vehicle");
    site_ = AddScene(L"Site", 2);
    site_->SetProperty(kDrawing::kPropLabel, L"Site Plan");
    // The view of key 0 stands for the whole diagram and gets no line of its own. West is stored
    // before East, so the expected order East, West shows that the lines are sorted by name.
    site_->SetProperty(kDrawing::kPropDiagramViews,
                       LR"([{"key":0,"name":"Whole","isPrimary":true},)"
                       LR"({"key":4,"name":"West"},{"key":7,"name":"East"}])");
    AddScene(L"Vehicle", 3);
    free_ = AddScene(L"Free", 2);
  }

  kDrawing* site_ = nullptr;
  kDrawing* free_ = nullptr;
};

TEST_F(FixtureCase, FormLinesInOrderWithTheirDiagramsAndSortedViewsAndMenusByMode) {
  struct Case {
    const char* what;
    int docType;
    bool readOnly;
    bool annotation;
    std::vector<std::wstring> lines;
  };
  // A case shows labels ("Intake Report", "Site Plan"), while a formset shows scene names
  // ("Intake", "Site"). Read-only sets the menus of form and diagram lines to 0, yet saved views
  // keep 2583. Annotation mode gives forms 2587 and diagrams 2609, whatever their occurrence
  // limits are.
  const Case cases[] = {
      {"a case",
       CDravelinDoc::kTypeCase,
       false,
       false,
       {L"0 2 Intake Report 113 Intake/ 0", L"1 16 Site Plan 2582 Site/Intake 0",
        L"2 16 East 2583 Site/Intake 7", L"2 16 West 2583 Site/Intake 4",
        L"0 2 Supplement 2610 Supplement/ 0", L"1 16 Vehicle 0 Vehicle/Supplement 0"}},
      {"a read-only case",
       CDravelinDoc::kTypeCase,
       true,
       false,
       {L"0 2 Intake Report 0 Intake/ 0", L"1 16 Site Plan 0 Site/Intake 0",
        L"2 16 East 2583 Site/Intake 7", L"2 16 West 2583 Site/Intake 4",
        L"0 2 Supplement 0 Supplement/ 0", L"1 16 Vehicle 0 Vehicle/Supplement 0"}},
      {"a formset in annotation mode",
       CDravelinDoc::kTypeFormset,
       false,
       true,
       {L"0 2 Intake 2587 Intake/ 0", L"1 16 Site 2609 Site/Intake 0",
        L"2 16 East 2583 Site/Intake 7", L"2 16 West 2583 Site/Intake 4",
        L"0 2 Supplement 2587 Supplement/ 0", L"1 16 Vehicle 2609 Vehicle/Supplement 0"}},
      {"a formset",
       CDravelinDoc::kTypeFormset,
       false,
       false,
       {L"0 2 Intake 0 Intake/ 0", L"1 16 Site 2582 Site/Intake 0", L"2 16 East 2583 Site/Intake 7",
        L"2 16 West 2583 Site/Intake 4", L"0 2 Supplement 2610 Supplement/ 0",
        L"1 16 Vehicle 0 Vehicle/Supplement 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc_.SetPropertyInt(docprop::kDocType, c.docType);
    doc_.SetReadOnly(c.readOnly);
    // Annotation mode is not a property of the document but is asked through this global callback,
    // so it is set again before each Collect.
    globals_.formDesignerEnabled = [&c] { return c.annotation; };
    std::vector<std::int32_t> remaining;
    EXPECT_EQ(Collect(&remaining), c.lines);
    // Only the diagram no form shows stays for the top level.
    EXPECT_EQ(remaining, std::vector<std::int32_t>{free_->Qry_Id()});
  }
}

TEST_F(FixtureCase, AHiddenFormAddsNothingToACaseButShowsInAFormset) {
  // Intake was appended first, so it is form scene 0. Hiding it takes away its own line, the Site
  // line and both saved views, which leaves the two Supplement lines.
  Workbook().Qry_FormScenes()[0]->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagHideInFormEditor,
                                          true);
  const std::vector<std::wstring> visible{L"0 2 Supplement 2610 Supplement/ 0",
                                          L"1 16 Vehicle 0 Vehicle/Supplement 0"};
  EXPECT_EQ(Collect(), visible);
  doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  // The same flag has no effect in a formset: three levels under Intake give four lines and
  // Supplement gives two.
  EXPECT_EQ(Collect().size(), 6u);
  EXPECT_EQ(Collect().front(), L"0 2 Intake 0 Intake/ 0");
}

TEST_F(NavigatorEntriesTest, TheDiagramLineOffersWhatTheViewsRowAllows) {
  struct Case {
    const char* what;
    int rowType;
    int count;
    int most;
    int viewKey;
    bool readOnly;
    std::uint32_t menu;
  };
  // Two questions choose the menu: is there more than one occurrence, and does the view show a
  // saved view (key not 0)? That gives 2582, 2608, 2600 and 2584. Menu 0 comes first when nothing
  // can be added: a count of 3 with a maximum of 3, a row type other than 10, or a read-only
  // document. With a maximum of 0, even 7 occurrences do not fill the row.
  const Case cases[] = {
      {"one occurrence, whole diagram", 10, 1, 3, 0, false, 2582},
      {"two occurrences, whole diagram", 10, 2, 3, 0, false, 2608},
      {"one occurrence, a saved view", 10, 1, 3, 5, false, 2600},
      {"two occurrences, a saved view", 10, 2, 3, 5, false, 2584},
      {"no limit", 10, 7, 0, 0, false, 2608},
      {"the row is full", 10, 3, 3, 0, false, 0},
      {"no dynamic row", 20, 1, 3, 0, false, 0},
      {"a read-only case", 10, 1, 3, 0, true, 0},
  };
  // The form is built once, and the loop only rewrites properties. Each turn therefore has to set
  // every value a case varies, or the previous case would leak into it.
  test::RowPageBuilder& form = AddForm(L"Form");
  fiFormRow* row = AddRow(form, L"1", 0, 1, 3);
  fiDrView* view = AddView(form, L"Diagrams[1]:Thumbnail:Diagram", L"Site");
  AddScene(L"Site", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row->SetPropertyInt(formItem::kPropFormRowType, c.rowType);
    row->SetPropertyInt(formItem::kPropRowCount, c.count);
    row->SetPropertyInt(formItem::kPropRowOccursMax, c.most);
    view->SetPropertyInt(formItem::kPropViewKey, c.viewKey);
    doc_.SetReadOnly(c.readOnly);
    std::vector<NavEntry> entries;
    std::vector<std::int32_t> ids;
    // The view is called without its page's own pass, so the test supplies the document, the
    // workbook and the hosting page itself.
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = &Workbook();
    resources.drawing = Workbook().Qry_FormScenes()[0];
    view->CollectLinkedViews(&resources, entries, ids);
    // Site has no saved views, so its diagram line is the only entry. The assertion stops the test
    // before entries[0] is read from an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].menu, c.menu);
  }
}

TEST_F(NavigatorEntriesTest, AViewThatIsNotShownLeavesItsDiagramAtTheTopLevel) {
  struct Case {
    const char* what;
    bool viewBodyRow;
    const wchar_t* collapsedBy;
    bool hidden;
    const wchar_t* scene;
  };
  // Each case breaks one condition for showing the diagram and leaves the others intact. In the
  // last one the view is visible but its scene name matches nothing, so Site is still not placed.
  const Case cases[] = {
      {"in a view-body row", true, L"", false, L"Site"},
      {"collapsed by a row", false, L"1", false, L"Site"},
      {"hidden in the form editor", false, L"", true, L"Site"},
      {"showing no scene", false, L"", false, L"Nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty workbook. The builders are dropped as well, because they
    // refer to the pages just deleted.
    Workbook().Scenes().DeleteAll();
    builders_.clear();
    test::RowPageBuilder& form = AddForm(L"Form");
    fiFormRow* row = AddRow(form, L"1", 0, 1, 3);
    if (c.viewBodyRow) row->SetPropertyInt(kPropRowSpecialUse, 1);
    fiDrView* view = AddView(form, L"Diagrams[1]:Thumbnail:Diagram", c.scene);
    view->SetProperty(formItem::kPropCollapsedByRowKey, c.collapsedBy);
    view->SetFlag(kShape::kFlagWordMain, formItem::kHideInFrmEditor, c.hidden);
    // The id is read anew in each turn, since the scene is a new object every time.
    const std::int32_t site = AddScene(L"Site", 2)->Qry_Id();
    std::vector<std::int32_t> remaining;
    // The form keeps its own line in all the cases; only the diagram below it is missing, and its
    // id stays in the remaining list.
    EXPECT_EQ(Collect(&remaining), std::vector<std::wstring>{L"0 2 Form 113 Form/ 0"});
    EXPECT_EQ(remaining, std::vector<std::int32_t>{site});
  }
}

TEST_F(NavigatorEntriesTest, ViewLinesAreSortedByCodeUnitsWithThePrimaryInBold) {
  test::RowPageBuilder& form = AddForm(L"Form");
  AddView(form, L"View", L"Site");
  kDrawing* site = AddScene(L"Site", 2);
  // No view of key 0: none is left out; the primary one is not first by name.
  site->SetProperty(kDrawing::kPropDiagramViews,
                    LR"([{"key":3,"name":"east"},{"key":2,"name":"West","isPrimary":true},)"
                    LR"({"key":5,"name":"\u00c9ire"}])");
  const std::vector<std::wstring> lines{
      L"0 2 Form 113 Form/ 0", L"1 16 Site 0 Site/Form 0", L"2 16 West 2589 Site/Form 2 *",
      L"2 16 east 2583 Site/Form 3", L"2 16 \u00c9ire 2583 Site/Form 5"};
  EXPECT_EQ(Collect(), lines);
  // A key written with a fraction is the same key, as the editor's view events read it.
  site->SetProperty(kDrawing::kPropDiagramViews,
                    LR"([{"key":3.0,"name":"east"},{"key":2,"name":"West","isPrimary":true},)"
                    LR"({"key":5,"name":"\u00c9ire"}])");
  EXPECT_EQ(Collect(), lines);
  // Views JSON that does not read gives the default view alone, which is left out.
  site->SetProperty(kDrawing::kPropDiagramViews, L"[{\"key\":");
  EXPECT_EQ(Collect().size(), 2u);
}

TEST_F(NavigatorEntriesTest, TheSceneLabelComesFromTheRowOrTheBaseTextNumberedByOccurrence) {
  struct Case {
    const char* what;
    const wchar_t* navLabel;
    const wchar_t* nameInFormset;
    bool guidName;
    bool inRow;
    int index;
    int count;
    const wchar_t* numberText;  // the row's DiagramNumber item; null for none
    const wchar_t* numberFormat;
    const wchar_t* label;
  };
  // A row's non-empty diagram number wins outright. Otherwise the base text is the number item's
  // format, the view's label, the name in formset or the scene's name, with "Diagram" in place of
  // a generated name. The occurrence number is index + 1 and is used only when the count is above
  // 1. It replaces "#" or, without one, is added at the end: index 2 of 4 makes "Diagram 3", index
  // 1 of 3 makes "Site 2". In a single row "#" is dropped along with a trailing space, so "Site #"
  // becomes "Site".
  const Case cases[] = {
      {"third of four", L"Diagram", L"", false, true, 2, 4, nullptr, L"", L"Diagram 3"},
      {"a single row", L"Diagram", L"", false, true, 0, 1, nullptr, L"", L"Diagram"},
      {"# in the second of three", L"Site #", L"", false, true, 1, 3, nullptr, L"", L"Site 2"},
      {"# in a single row", L"Site #", L"", false, true, 0, 1, nullptr, L"", L"Site"},
      {"# leading, single row", L"#-Plan", L"", false, true, 0, 1, nullptr, L"", L"-Plan"},
      {"outside rows", L"Sketch #", L"", false, false, 0, 0, nullptr, L"", L"Sketch"},
      {"the name in formset", L"", L"Scene Sketch", false, false, 0, 0, nullptr, L"",
       L"Scene Sketch"},
      {"the scene's own name", L"", L"", false, false, 0, 0, nullptr, L"", L"Kitchen"},
      {"a generated name", L"", L"", true, false, 0, 0, nullptr, L"", L"Diagram"},
      {"a generated name, repeated", L"", L"", true, true, 1, 2, nullptr, L"", L"Diagram 2"},
      {"the row's diagram number", L"Diagram", L"", false, true, 1, 2, L"D-7", L"", L"D-7"},
      {"an empty diagram number", L"Diagram", L"", false, true, 1, 2, L"", L"Fig #", L"Fig 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workbook().Scenes().DeleteAll();
    builders_.clear();
    kDrawing* page = nullptr;
    test::RowPageBuilder& form = AddForm(L"Form", &page);
    // Without this row the view keeps its row-style name but counts as outside rows, so no number
    // is added.
    if (c.inRow) AddRow(form, L"1", c.index, c.count, 0);
    fiDrView* view = AddView(form, L"Diagrams[1]:Thumbnail:Diagram", L"Kitchen");
    view->SetProperty(kPropFormNavLabel, c.navLabel);
    // A null text leaves the item out, whereas an empty text creates it. Only the second lets the
    // item's format supply the label: "Fig #" at index 1 gives "Fig 2", not the "Diagram 2" of the
    // view's label.
    if (c.numberText != nullptr) {
      fiText* number = form.Add<fiText>(L"Diagrams[1]:Thumbnail:DiagramNumber", c.numberText);
      number->SetProperty(formItem::kPropFormat, c.numberFormat);
    }
    kDrawing* scene = AddScene(L"Kitchen", 2);
    scene->SetProperty(formItem::kPropNameInFormset, c.nameInFormset);
    scene->SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName, c.guidName);
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = &Workbook();
    resources.drawing = page;
    EXPECT_EQ(view->Qry_SceneDisplayName(&resources), c.label);
  }
}

TEST_F(NavigatorEntriesTest, ANewNavigatorLabelBecomesTheRowsDiagramNumberOnce) {
  struct Case {
    const char* what;
    bool flagged;
    bool inRow;
    const wchar_t* label;
    const wchar_t* numberText;
    bool flagLeft;
  };
  // The number changes only when the scene is flagged, the view is in a row and the label is not
  // empty. The last three cases each drop one of these and keep "D-1".
  const Case cases[] = {
      {"a flagged scene", true, true, L"Kitchen plan", L"Kitchen plan", false},
      {"not flagged", false, true, L"Kitchen plan", L"D-1", false},
      {"an empty label", true, true, L"", L"D-1", false},
      {"a view outside rows", true, false, L"Kitchen plan", L"D-1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workbook().Scenes().DeleteAll();
    builders_.clear();
    kDrawing* page = nullptr;
    test::RowPageBuilder& form = AddForm(L"Form", &page);
    if (c.inRow) AddRow(form, L"1", 0, 2, 0);
    fiDrView* first = AddView(form, L"Diagrams[1]:Thumbnail:Diagram", L"Kitchen");
    // Two views of one scene would both answer the same broadcast. This one shows that the second
    // finds the flag already used up.
    fiDrView* second = AddView(form, L"Diagrams[1]:Thumbnail:Other", L"Kitchen");
    fiText* number = form.Add<fiText>(L"Diagrams[1]:Thumbnail:DiagramNumber", L"D-1");
    // The number starts out linked to another item, so the test can see the link being removed
    // once the text is set by hand.
    number->SetProperty(formItem::kPropLinkItem, L"PrintRowNumber");
    kDrawing* scene = AddScene(L"Kitchen", 2);
    scene->SetFlag(kDrawing::kFlagWordDrawing, fiDrView::kSceneFlagNavLabelChanged, c.flagged);
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = &Workbook();
    resources.drawing = page;
    kBroadcastResources payload(resources);
    payload.RefreshParentResources();
    // The message goes straight to the view and not through the page, so the test names the layer
    // that holds the items.
    payload.currentLayer = page->FindLayerByName(L"Form Entry");
    first->Ntfy_broadcast(L"NAVLABELCHANGE", c.label, &payload);
    EXPECT_EQ(number->Qry_Text(), c.numberText);
    // Derived from the expected text. A changed number loses its link, becomes read-only and is
    // marked as modified, all together; an unchanged one keeps its link and gets neither flag.
    const bool changed = std::wstring(c.numberText) != L"D-1";
    EXPECT_EQ(number->Qry_Property(formItem::kPropLinkItem).empty(), changed);
    EXPECT_EQ(number->Qry_Flag(formItem::kItemFlagWord, formItem::kReadOnly) != 0, changed);
    EXPECT_EQ(number->Qry_Flag(formItem::kItemFlagWord, formItem::kModifiedNavLabel) != 0, changed);
    // The flag is gone in every case, even where the label was empty or the view had no row, so a
    // label that could not be used is not tried again later.
    EXPECT_EQ(scene->Qry_Flag(kDrawing::kFlagWordDrawing, fiDrView::kSceneFlagNavLabelChanged), 0u);
    // The cleared flag stops the scene's other views.
    second->Ntfy_broadcast(L"NAVLABELCHANGE", L"Second", &payload);
    EXPECT_EQ(number->Qry_Text(), c.numberText);
  }
}

TEST_F(NavigatorEntriesTest, ThereIsNoSceneLabelWithoutAFormEntryLayer) {
  // No RowPageBuilder is made for this page, so it has no "Form Entry" layer. The linked scene
  // does exist, so the empty label is due to the layer alone.
  kDrawing* page = AddScene(L"Bare", kDrawing::kKindForm);
  AddScene(L"Kitchen", 2);
  fiDrView view(kRect(SPoint{0, 0}, 10, 10, 0.0), L"View");
  view.SetProperty(formItem::kPropLinkScene, L"Kitchen");
  kParentResources resources;
  resources.workbook = &Workbook();
  resources.drawing = page;
  EXPECT_EQ(view.Qry_SceneDisplayName(&resources), L"");
}

TEST_F(NavigatorEntriesTest, AViewFollowsTheRenameOfItsScene) {
  struct Case {
    const wchar_t* text;
    const wchar_t* linkScene;
  };
  // The text is "old=new", split at the first equals sign, so "Site=Plot=2" renames to "Plot=2".
  // The old name is compared without regard to case but as a whole: "Sites" does not match "Site".
  // A text without an equals sign changes nothing.
  const Case cases[] = {
      {L"Site=Plot", L"Plot"},  {L"SITE=Plot", L"Plot"}, {L"Site=Plot=2", L"Plot=2"},
      {L"Sites=Plot", L"Site"}, {L"Site", L"Site"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.text));
    fiDrView view(kRect(SPoint{0, 0}, 10, 10, 0.0), L"View");
    view.SetProperty(formItem::kPropLinkScene, L"Site");
    // The rename needs nothing but the message text, so the payload may carry null pointers.
    kBroadcastResources payload(nullptr, nullptr);
    view.Ntfy_broadcast(L"SCNMCHANGE", c.text, &payload);
    EXPECT_EQ(view.Qry_Property(formItem::kPropLinkScene), c.linkScene);
  }
}

// ---- The pass over scene names and labels ----

TEST_F(NavigatorEntriesTest, GuidNamesKeepTheViewsLinkedAndHoldOnTheSecondRun) {
  test::RowPageBuilder& form = AddForm(L"Intake");
  fiDrView* view = AddView(form, L"View", L"Site");
  // The view is outside rows, so its label reaches the scene without a number.
  view->SetProperty(kPropFormNavLabel, L"Scene Diagram");
  kDrawing* site = AddScene(L"Site", 2);
  // A scene that carries the GUID mark keeps its name.
  kDrawing* guidNamed = AddScene(L"", 2);
  guidNamed->SetName(L"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  // Building the workbook may have marked the document, so the mark is cleared to make IsModified
  // report on the pass alone.
  doc_.SetModifiedFlag(false);

  Workbook().RefreshSceneNamesAndLabels(&doc_);
  EXPECT_TRUE(doc_.IsModified());
  // Intake and Site had plain names, so both the form page and the diagram must have been renamed.
  // The names are kept for comparison after the second run.
  const std::vector<std::wstring> names = Workbook().Qry_SceneNames();
  for (const std::wstring& name : names) {
    SCOPED_TRACE(fw::WideToUtf8(name));
    EXPECT_TRUE(kDrawing::IsGuidShaped(name));
  }
  EXPECT_EQ(guidNamed->GetName(), L"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  // The link is checked against the scene's new name: the pass has to tell the views about a
  // rename, or they would lose their diagrams.
  EXPECT_EQ(view->Qry_Property(formItem::kPropLinkScene), site->GetName());
  EXPECT_EQ(site->Qry_Property(kDrawing::kPropLabel), L"Scene Diagram");

  // A second run finds names already GUID-shaped and labels already in place. It must neither
  // rename again nor mark the document, or each pass would leave it modified.
  doc_.SetModifiedFlag(false);
  Workbook().RefreshSceneNamesAndLabels(&doc_);
  EXPECT_EQ(Workbook().Qry_SceneNames(), names);
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(NavigatorEntriesTest, RepeatedFormsAreNumberedByTheirPlaceInTheGroup) {
  struct Page {
    const wchar_t* group;
    int groupId;
    const wchar_t* navLabel;
    const wchar_t* parentForm;
    const wchar_t* label;
  };
  // The number is the page's place among pages of its group in workbook order, not its group id:
  // Vehicle ids 5, 9 and 7 become 1, 2 and 3. Witness is alone, so its "#" is dropped. The Person
  // page with a parent form gets no number but still counts towards the group, which is why the
  // other becomes "Person 1". A page without a group keeps its label.
  const Page pages[] = {
      {L"Vehicle", 5, L"Vehicle #", L"", L"Vehicle 1"},
      {L"Witness", 3, L"Witness #", L"", L"Witness"},
      {L"Vehicle", 9, L"Vehicle #", L"", L"Vehicle 2"},
      {L"Person", 4, L"Person", L"", L"Person 1"},
      {L"Vehicle", 7, L"Vehicle #", L"", L"Vehicle 3"},
      {L"Person", 8, L"Person", L"Intake", L"Person"},
      {L"", 0, L"Loose #", L"", L"kept"},
  };
  std::vector<kDrawing*> made;
  std::vector<kShape*> navLabels;
  fw::LogFont font;
  InitDefaultLogFont(font);
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    kDrawing* page = nullptr;
    test::RowPageBuilder& form = AddForm(L"Page " + std::to_wstring(i), &page);
    page->SetProperty(kDrawing::kPropFormGroupName, pages[i].group);
    page->SetPropertyInt(kDrawing::kPropFormGroupId, pages[i].groupId);
    page->SetProperty(kPropFormNavLabel, pages[i].navLabel);
    page->SetProperty(kPropParentForm, pages[i].parentForm);
    page->SetProperty(kDrawing::kPropLabel, L"kept");
    // Each page also carries a drawn NAVLABEL shape. Its text starts as "kept", like the label
    // property, so the checks below show whether both were updated together.
    auto label = std::make_unique<kCfWrap>(SPoint{100, 100}, 200, 50);
    label->SetProperty(kShape::kPropName, L"NAVLABEL");
    label->GetStyle().GetOrAddText(font, 0, 0)->SetText(L"kept");
    // The raw pointer is saved before the move; the layer owns the shape afterwards.
    navLabels.push_back(label.get());
    form.Lines()->AddShape(std::move(label), 0);
    made.push_back(page);
  }
  Workbook().RefreshSceneNamesAndLabels(&doc_);
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i]->Qry_Property(kDrawing::kPropLabel), pages[i].label);
    EXPECT_EQ(navLabels[i]->Qry_Text(), pages[i].label);
  }
}

TEST_F(NavigatorEntriesTest, OtherDocumentTypesKeepTheirNamesAndLabels) {
  test::RowPageBuilder& form = AddForm(L"Intake");
  AddView(form, L"View", L"Site")->SetProperty(kPropFormNavLabel, L"Scene Diagram");
  kDrawing* site = AddScene(L"Site", 2);
  // The type is changed after building and before the pass. The same setup in a case would rename
  // both scenes and label Site "Scene Diagram".
  doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  doc_.SetModifiedFlag(false);
  Workbook().RefreshSceneNamesAndLabels(&doc_);
  EXPECT_EQ(Workbook().Qry_SceneNames(), (std::vector<std::wstring>{L"Intake", L"Site"}));
  EXPECT_EQ(site->Qry_Property(kDrawing::kPropLabel), L"");
  // Leaving the document unmarked matters as much as leaving the names alone, since the pass must
  // have no effect at all here.
  EXPECT_FALSE(doc_.IsModified());
}

}  // namespace
}  // namespace forms_items_navigator_entries_test
