// The scene a form item shows, through at most one intermediary drawing view and only in a case
// outside export; the workbook's ids of the scenes its forms show; the extent the drawing views
// take from the diagram they show; and the diagram link of a briefing item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"

namespace forms_items_diagram_view_links_test {
namespace {

// Set to 1 on the form rows that the tests use as view bodies. A drawing view in such a row takes
// no box unless it has a view key.
constexpr std::uint16_t kPropRowSpecialUse = 1915;
// viewBox 100 -500 800 600: left 100, top 500, right 900, bottom -100.
constexpr const wchar_t* kSvg =
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"100 -500 800 600\"/>";
// Left, top, right, bottom, with y pointing up where SVG has it pointing down: the top is 500 from
// -500, the bottom is -(-500 + 600) = -100, and the right edge is 100 + 800 = 900.
constexpr const wchar_t* kExtent = L"100,500,900,-100";
// Without a viewBox the drawing has an empty extent, which clears boxes instead of leaving them
// alone.
constexpr const wchar_t* kEmptySvg = L"<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

// Builds a document whose workbook holds forms and diagrams, and links items to scenes by name.
// Links are resolved when they are asked for, so a scene can be added after the item that names
// it, or not exist at all.
class DiagramViewLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks and the form items are installed before a scene or an item is made. The document
    // starts as a case because the intermediary link works in that type alone.
    CDravelinDoc::InstallModelHooks();
    InstallFormItems();
    SetDocType(CDravelinDoc::kTypeCase);
  }

  void SetDocType(int type) { doc_.SetPropertyInt(docprop::kDocType, type); }
  kWrkBk& Workbook() { return *doc_.GetWorkbook(); }

  kDrawing* AddScene(const std::wstring& name, int kind) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    // The pointer is taken before the move, after which the workbook owns the scene.
    kDrawing* raw = scene.get();
    Workbook().AppendScene(std::move(scene));
    return raw;
  }

  test::RowPageBuilder& AddForm(const std::wstring& name, kDrawing** page = nullptr) {
    kDrawing* made = AddScene(name, kDrawing::kKindForm);
    if (page != nullptr) *page = made;
    // The builders are held through pointers, so a reference returned earlier stays valid when the
    // vector grows; some tests use two forms at once.
    builders_.push_back(std::make_unique<test::RowPageBuilder>(*made));
    return *builders_.back();
  }

  // An item showing the scene, or reaching it through the intermediary.
  template <typename Item = fiDrView>
  static Item* AddLinked(test::RowPageBuilder& form, const std::wstring& name,
                         const std::wstring& scene, const std::wstring& intermediary = L"") {
    Item* item = form.Add<Item>(name);
    item->SetProperty(formItem::kPropLinkScene, scene);
    item->SetProperty(formItem::kPropLinkIntermed, intermediary);
    return item;
  }

  // The SVG text set without a workbook in the context, so that no view hears of it.
  static void SetSvgQuietly(kDrawing& drawing, const std::wstring& svg) {
    kParentResources none;
    drawing.SetSvgText(none, svg);
  }

  kParentResources Resources(kDrawing* page) {
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = &Workbook();
    resources.drawing = page;
    return resources;
  }

  kGlobals globals_;
  CDravelinDoc doc_;
  // Declared after the document, so the builders are destroyed before the scenes they refer to.
  std::vector<std::unique_ptr<test::RowPageBuilder>> builders_;
};

TEST_F(DiagramViewLinksTest, AnItemShowsItsSceneOrThroughOneIntermediaryView) {
  kDrawing* page = nullptr;
  test::RowPageBuilder& form = AddForm(L"Intake", &page);
  AddScene(L"Site", 3);
  AddScene(L"Vehicle", 5);
  AddLinked(form, L"Site view", L"Site");
  AddLinked(form, L"Vehicle view", L"Vehicle");
  AddLinked<fiText>(form, L"Note", L"Vehicle");
  // Names Site itself but goes through Vehicle view, so it shows Vehicle. When an intermediary is
  // named, the item's own scene is not a fallback: the items below with an unusable intermediary
  // also name Site and show nothing.
  AddLinked(form, L"Through", L"Site", L"Vehicle view");
  AddLinked(form, L"Through text", L"Site", L"Note");
  // Its intermediary, Through, has an intermediary of its own. Following stops after one step,
  // which also means that views naming each other cannot loop.
  AddLinked(form, L"Twice", L"Site", L"Through");
  AddLinked(form, L"Through nothing", L"Site", L"Missing");
  AddLinked(form, L"Unknown scene", L"Nowhere");
  AddLinked(form, L"No scene", L"");
  const struct Case {
    const char* what;
    const wchar_t* item;
    int docType;
    bool forExport;
    const wchar_t* expected;  // empty: none
  } cases[] = {
      {"its own LinkScene", L"Site view", CDravelinDoc::kTypeCase, false, L"Site"},
      {"its own LinkScene for export", L"Site view", CDravelinDoc::kTypeCase, true, L"Site"},
      {"its own LinkScene outside a case", L"Site view", CDravelinDoc::kTypeFormset, false,
       L"Site"},
      {"any form item with a LinkScene", L"Note", CDravelinDoc::kTypeCase, false, L"Vehicle"},
      {"the intermediary's scene, not its own", L"Through", CDravelinDoc::kTypeCase, false,
       L"Vehicle"},
      {"no intermediary for export", L"Through", CDravelinDoc::kTypeCase, true, L""},
      {"no intermediary outside a case", L"Through", CDravelinDoc::kTypeFormset, false, L""},
      {"an intermediary that is no drawing view", L"Through text", CDravelinDoc::kTypeCase, false,
       L""},
      {"one intermediary at most", L"Twice", CDravelinDoc::kTypeCase, false, L""},
      {"an intermediary that is not there", L"Through nothing", CDravelinDoc::kTypeCase, false,
       L""},
      {"a scene name no scene bears", L"Unknown scene", CDravelinDoc::kTypeCase, false, L""},
      {"no LinkScene", L"No scene", CDravelinDoc::kTypeCase, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case, since the type stays on the document from the case before.
    SetDocType(c.docType);
    kParentResources resources = Resources(page);
    const auto* item =
        AsFormItem(page->FindFormEntryItem(formItem::StaticClass(), formItem::kPropName, c.item));
    ASSERT_NE(item, nullptr);
    const kDrawing* scene = item->Qry_LinkedScene(&resources, c.forExport);
    EXPECT_EQ(scene != nullptr ? scene->GetName() : std::wstring(), c.expected);
  }
  EXPECT_EQ(AsFormItem(
                page->FindFormEntryItem(formItem::StaticClass(), formItem::kPropName, L"Site view"))
                ->Qry_LinkedScene(nullptr, false),
            nullptr)
      << "no context, no scene";
}

// The ids come in the order in which the forms first show the scenes, not in the order the scenes
// were made: Vehicle is created first, but Cover shows Site, so Site leads. Map again and Through
// add nothing, as Site and Vehicle are already listed by then.
TEST_F(DiagramViewLinksTest, TheWorkbookListsTheScenesItsFormsShowOnceEach) {
  test::RowPageBuilder& cover = AddForm(L"Cover");
  const std::int32_t vehicle = AddScene(L"Vehicle", 5)->Qry_Id();
  const std::int32_t site = AddScene(L"Site", 3)->Qry_Id();
  const std::int32_t person = AddScene(L"Person", 2)->Qry_Id();
  AddScene(L"Unshown", 3);
  // A text item naming a scene is no drawing view.
  AddLinked<fiText>(cover, L"Caption", L"Unshown");
  AddLinked(cover, L"Map", L"Site");
  AddLinked(cover, L"Broken", L"Nowhere");
  test::RowPageBuilder& intake = AddForm(L"Intake");
  AddLinked(intake, L"Car", L"Vehicle");
  AddLinked(intake, L"Map again", L"Site");
  AddLinked(intake, L"Through", L"", L"Car");
  AddLinked(intake, L"Who", L"Person");
  // A diagram's drawing view is not a form's.
  kDrawing* diagram = Workbook().FindSceneByName(L"Site");
  test::RowPageBuilder inset(*diagram);
  AddLinked(inset, L"Inset", L"Unshown");

  // Starts with an id no scene here is expected to have, which proves that the list is replaced
  // and not appended to.
  std::vector<std::int32_t> ids{99};
  Workbook().Qry_LinkedSceneIds(&doc_, ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{site, vehicle, person}));
}

// A form whose drawing views show Site: one directly, one through it, one in a view-body row
// without a saved view and one with; one shows Vehicle.
class ViewExtentsTest : public DiagramViewLinksTest {
 protected:
  void SetUp() override {
    DiagramViewLinksTest::SetUp();
    test::RowPageBuilder& form = AddForm(L"Intake", &page_);
    site_ = AddScene(L"Site", 3);
    AddScene(L"Vehicle", 5);
    views_.push_back(AddLinked(form, L"Main", L"Site"));
    views_.push_back(AddLinked(form, L"Through", L"", L"Main"));
    views_.push_back(AddLinked(form, L"Other", L"Vehicle"));
    // The row comes before its views: the two added next lie in the view body, the three above do
    // not.
    fiFormRow* body = form.Row(L"ViewBody", L"1", L"1", 10, 2000, 400);
    body->SetPropertyInt(kPropRowSpecialUse, 1);
    views_.push_back(AddLinked(form, L"Body", L"Site"));
    fiDrView* keyed = AddLinked(form, L"Body keyed", L"Site");
    keyed->SetPropertyInt(formItem::kPropViewKey, 3);
    views_.push_back(keyed);
    // A text that is no box, so a view that was left alone can be told from one whose box was
    // emptied.
    for (fiDrView* view : views_) view->SetProperty(fiDrView::kPropDrawingBBox, L"old");
  }

  // Each view as "name=DrawingBBox".
  std::vector<std::wstring> Boxes() const {
    std::vector<std::wstring> boxes;
    for (const fiDrView* view : views_) {
      boxes.push_back(view->Qry_Property(formItem::kPropName) + L"=" +
                      view->Qry_Property(fiDrView::kPropDrawingBBox));
    }
    return boxes;
  }

  kDrawing* page_ = nullptr;
  kDrawing* site_ = nullptr;
  std::vector<fiDrView*> views_;
};

TEST_F(DiagramViewLinksTest, RecalcTakesTheIntermediarysBox) {
  kDrawing* page = nullptr;
  test::RowPageBuilder& form = AddForm(L"Intake", &page);
  AddScene(L"Site", 3);
  fiDrView* main = AddLinked(form, L"Main", L"Site");
  main->SetProperty(fiDrView::kPropDrawingBBox, L"1,2,3,4");
  // Main is the source and stays out of this list. The expected boxes further down follow the
  // order in which the views are added here and below.
  std::vector<fiDrView*> views{AddLinked(form, L"Through", L"", L"Main"),
                               AddLinked(form, L"Direct", L"Site"),
                               AddLinked(form, L"Unknown", L"", L"Nobody")};
  AddLinked<fiText>(form, L"Text", L"Site");
  views.push_back(AddLinked(form, L"Via text", L"", L"Text"));
  fiFormRow* body = form.Row(L"ViewBody", L"1", L"1", 10, 2000, 400);
  body->SetPropertyInt(kPropRowSpecialUse, 1);
  views.push_back(AddLinked(form, L"Body", L"", L"Main"));
  fiDrView* keyed = AddLinked(form, L"Body keyed", L"", L"Main");
  keyed->SetPropertyInt(formItem::kPropViewKey, 3);
  views.push_back(keyed);
  const auto boxes = [&views] {
    std::vector<std::wstring> out;
    for (const fiDrView* view : views)
      out.push_back(view->Qry_Property(fiDrView::kPropDrawingBBox));
    return out;
  };
  for (fiDrView* view : views) view->SetProperty(fiDrView::kPropDrawingBBox, L"old");
  // Without a payload there is no context to find an intermediary in, so even Through keeps its
  // old box.
  for (fiDrView* view : views) view->Ntfy_broadcast(L"RECALC", L"", nullptr);
  EXPECT_EQ(boxes(), std::vector<std::wstring>(views.size(), L"old"));
  kBroadcastResources payload(Resources(page));
  payload.RefreshParentResources();
  for (fiDrView* view : views) view->Ntfy_broadcast(L"RECALC", L"", &payload);
  // Through copies Main's box. Direct has no intermediary, Unknown names one that does not exist
  // and Via text names an item that is no drawing view, so these three keep what they had. Body is
  // emptied because it lies in a view body without a view key; with the key 3, Body keyed copies
  // the box.
  EXPECT_EQ(boxes(),
            (std::vector<std::wstring>{L"1,2,3,4", L"old", L"old", L"old", L"", L"1,2,3,4"}));
}

TEST_F(DiagramViewLinksTest, RecalcSetsWhatTheFormulaTargets) {
  struct Case {
    const wchar_t* formula;
    const wchar_t* viewKey;
  };
  kDrawing* page = nullptr;
  test::RowPageBuilder& form = AddForm(L"Intake", &page);
  form.Add<fiText>(L"Src", L"7");
  // Src holds 7. With prop(ViewKey) as its target the formula writes that over the 2; a formula
  // without a target, or none at all, leaves the view key alone.
  for (const Case c : {Case{L"prop(ViewKey)=Src", L"7"}, Case{L"Src", L"2"}, Case{L"", L"2"}}) {
    SCOPED_TRACE(fw::WideToUtf8(c.formula));
    fiDrView* view = AddLinked(form, L"View", L"Site");
    view->SetProperty(formItem::kPropViewKey, L"2");
    view->SetProperty(formItem::kPropFormula, c.formula);
    kParentResources resources = Resources(page);
    std::wstring error;
    // An empty formula is not prepared, and Recalc must cope with a view in that state.
    if (*c.formula != L'\0') {
      ASSERT_TRUE(view->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
    }
    view->Recalc(&resources);
    EXPECT_EQ(view->Qry_Property(formItem::kPropViewKey), c.viewKey);
  }
}

TEST_F(ViewExtentsTest, TheViewsThatShowADiagramTakeItsExtentWhenItsSvgChanges) {
  const struct Case {
    const char* what;
    int docType;
    const wchar_t* svg;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"a diagram with an extent",
       CDravelinDoc::kTypeCase,
       kSvg,
       {L"Main=" + std::wstring(kExtent), L"Through=" + std::wstring(kExtent), L"Other=old",
        L"Body=", L"Body keyed=" + std::wstring(kExtent)}},
      {"an empty extent removes the boxes",
       CDravelinDoc::kTypeCase,
       kEmptySvg,
       {L"Main=", L"Through=", L"Other=old", L"Body=", L"Body keyed="}},
      {"outside a case the view through another shows nothing",
       CDravelinDoc::kTypeFormset,
       kSvg,
       {L"Main=" + std::wstring(kExtent), L"Through=old", L"Other=old", L"Body=",
        L"Body keyed=" + std::wstring(kExtent)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDocType(c.docType);
    for (fiDrView* view : views_) view->SetProperty(fiDrView::kPropDrawingBBox, L"old");
    // Puts the diagram back to no SVG without telling the views, so each case begins with a real
    // change and the boxes still read "old" when it does.
    SetSvgQuietly(*site_, L"");
    kParentResources resources = Resources(site_);
    site_->SetSvgText(resources, c.svg);
    EXPECT_EQ(Boxes(), c.expected);
  }
}

TEST_F(ViewExtentsTest, TheWorkbooksPassGivesEveryDiagramsViewsTheirExtent) {
  SetSvgQuietly(*site_, kSvg);
  // The quiet change left the boxes as they were, so whatever is found below was set by this pass.
  // Unlike a change of one diagram, it visits Vehicle too, and that is why Other ends up empty
  // here.
  Workbook().ResolveDiagramDependencies(&doc_);
  EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Main=" + std::wstring(kExtent),
                                                L"Through=" + std::wstring(kExtent), L"Other=",
                                                L"Body=", L"Body keyed=" + std::wstring(kExtent)}))
      << "Vehicle's empty extent clears its view";
  // Without a workbook in the context nothing changes.
  kParentResources bare;
  // The empty rectangle would clear Main's box if the views were reached, so the extent still
  // being there shows that none was.
  site_->ResolveDependencies(bare, LRect{});
  EXPECT_EQ(views_.front()->Qry_Property(fiDrView::kPropDrawingBBox), kExtent);
}

// The link is the scene name, followed by a hyphen and the view key if the view has one: Site with
// key 3 gives Site-3. It is written when the shown diagram has an extent and, in a view body, when
// a saved view is set.
TEST_F(ViewExtentsTest, ABriefingNamesTheDiagramAViewShows) {
  const struct Case {
    const char* what;
    const wchar_t* item;
    const wchar_t* svg;
    std::wstring expected;  // the DgmLink text; empty: no element
  } cases[] = {
      {"a view of a diagram with an extent", L"Main", kSvg, L"Site"},
      {"a diagram without an extent", L"Main", kEmptySvg, L""},
      {"a view of another diagram without an extent", L"Other", kSvg, L""},
      {"a view-body row's view without a saved view", L"Body", kSvg, L""},
      {"a view-body row's view with a saved view", L"Body keyed", kSvg, L"Site-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes Site alone. Vehicle never gets an SVG in this test, so Other has nothing to link to
    // although Site has an extent.
    SetSvgQuietly(*site_, c.svg);
    auto* view = dynamic_cast<fiDrView*>(
        page_->FindFormEntryItem(fiDrView::StaticClass(), formItem::kPropName, c.item));
    ASSERT_NE(view, nullptr);
    view->SetProperty(formItem::kPropLabel, L"Diagram");
    view->SetProperty(formItem::kPropBriefingOutput, L"1");
    fw::XmlDocument xml;
    ASSERT_TRUE(xml.AddElem(L"Briefing"));
    kBroadcastResources payload(Resources(page_));
    payload.RefreshParentResources();
    payload.outputXml = &xml;
    view->Ntfy_broadcast(L"BRIEFING_ITEMS_GET", L"", &payload);
    // Writing has moved the position in the document, so reading starts over from the top.
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem(L"Briefing"));
    // Required in all cases, those without a link included: an empty expectation means an Item
    // that lacks the DgmLink element, not a view left out of the briefing.
    ASSERT_TRUE(xml.FindChildElem(L"Item"));
    // Makes the found Item the current element, so that the next search looks among its children
    // and not among those of Briefing.
    xml.IntoElem();
    EXPECT_EQ(xml.FindChildElem(L"DgmLink") ? xml.GetChildData() : std::wstring(), c.expected);
  }
}

}  // namespace
}  // namespace forms_items_diagram_view_links_test
