// The rows of a form that shows a diagram, rebuilt when the diagram's view list changes: the
// primary view in the row's thumbnail, one view body per further view in the order the row had
// them, the texts typed into the row kept, the view keys of the row's diagram views, and a list
// equal to the stored one rebuilding nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/DiagramBodyPage.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/DiagramRect.h"
#include "foundation/svgDiagramView.h"
#include "fw/core/StringTable.h"
#include "model/ModelHooks.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "support/FormsetServicesStub.h"

namespace forms_items_diagram_view_rows_test {
namespace {

using Texts = std::vector<std::wstring>;

// The bit the tests look for in the state flags of the "DiagramBody" item. They set those flags to
// 0 before storing a list, so a set bit afterwards belongs to that one call.
constexpr std::uint32_t kStateViewsRebuilt = 0x800000;
// The drawing's caption.
constexpr std::uint16_t kPropCaption = 18;
// The template page, the form page and the diagram share this one scale, so sizes on them compare
// directly.
const kScale kPageScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
constexpr const wchar_t* kSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"><rect width="4"/></svg>)";

// Stands in for the frame around the document. Messages sent to the first view frame are kept for
// comparison; posted ones and the remaining calls are swallowed, so they don't show up in a test's
// expected list.
class FrameRecorder : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& /*text*/, unsigned /*flags*/) override {}
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t /*lParam*/) override {
    // Message and wParam are joined by a space, so message 1898 with wParam 1 is kept as "1898 1".
    // The lParam is left out of the record.
    sent.push_back(std::to_wstring(message) + L" " + std::to_wstring(wParam));
    return 0;
  }
  void PostToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned /*message*/, std::uintptr_t /*wParam*/,
                            std::intptr_t /*lParam*/) override {}
  Texts sent;
};

// Holds two documents: a master with the template page "Sketch", reached through the formset
// services, and the tested one with the form page "Sketch-1" and the diagram "Scene" it shows. A
// test stores a view list with Set() and then reads the row back from the page's "Form Entry"
// layer.
class DiagramViewRows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks and item classes go in before the first page is built, because the pages below are
    // made of form items.
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    // Any string id resolves to "#" and its number, so the tests don't depend on a resource file.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    auto master = std::make_shared<CDravelinDoc>();
    auto templatePage = std::make_unique<kDrawing>(L"Sketch", kPageScale);
    test::BuildDiagramBodyPage(*templatePage, L"");
    master->GetWorkbook()->AppendScene(std::move(templatePage));
    globals_.SetFormsetServices(std::make_shared<test::MasterFormsets>(master));
    CDravelinDocHost::Set(&frame_);

    auto page = std::make_unique<kDrawing>(L"Sketch-1", kPageScale);
    test::BuildDiagramBodyPage(*page, L"Scene");
    // This ties the page to its template: "Sketch" is the name of the master's page, while the
    // page itself is called "Sketch-1".
    page->SetProperty(formItem::kPropNameInFormset, L"Sketch");
    page->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    // The plain pointer is taken before the move; from the next line on the workbook owns the
    // page. The diagram below is handled the same way.
    page_ = page.get();
    document_.GetWorkbook()->AppendScene(std::move(page));
    auto diagram = std::make_unique<kDrawing>(L"Scene", kPageScale);
    diagram->SetProperty(kPropCaption, L"Whole scene");
    diagram_ = diagram.get();
    document_.GetWorkbook()->AppendScene(std::move(diagram));
    // The context has to be filled before SetSvgText() gets it, and Set() passes the same one with
    // every view list.
    context_.document = &document_;
    context_.workbook = document_.GetWorkbook();
    context_.drawing = diagram_;
    diagram_->SetSvgText(context_, kSvg);
  }
  void TearDown() override {
    // Host and provider are static settings that outlive the fixture. Without the reset the host
    // would point at a destroyed frame_ once this test is over.
    CDravelinDocHost::Set(nullptr);
    fw::StringTable::SetProvider(nullptr);
  }

  kLayer& Entry() const { return *page_->FindLayerByName(L"Form Entry"); }
  // Finds the items by their saved name and returns them in row order. The tests call it again
  // after each Set(), because a rebuild changes which items the row has.
  std::vector<formItem*> Named(const std::wstring& name) const {
    std::vector<formItem*> found;
    for (const auto& member : Entry().Manager().Members()) {
      if (member->Qry_Property(formItem::kPropSavedName) == name) {
        found.push_back(AsFormItem(member.get()));
      }
    }
    // The keys compare as text, so "1.10.0" would sort before "1.2.0"; the lists used here stay
    // far below ten views. Items with equal keys come in no particular order.
    std::sort(found.begin(), found.end(), [](formItem* a, formItem* b) {
      return a->Qry_Property(kShape::kPropRowKey) < b->Qry_Property(kShape::kPropRowKey);
    });
    return found;
  }
  // The values of the thumbnail items of that name in every view body, in row order.
  Texts BodyValues(const std::wstring& name) const {
    Texts out;
    for (formItem* item : Named(name)) {
      const std::wstring key = item->Qry_Property(kShape::kPropRowKey);
      // Keeps keys that end in ".0", such as "1.2.0". The length is tested first because size() -
      // 2 would wrap round for a shorter key.
      if (key.size() > 2 && key.compare(key.size() - 2, 2, L".0") == 0) {
        out.push_back(item->GetValue(nullptr));
      }
    }
    return out;
  }
  // Row key, view key and zoom text of every primary diagram view.
  Texts PrimaryViewKeys() const {
    Texts out;
    for (formItem* item : Named(L"Diagram")) {
      const std::wstring key = item->Qry_Property(kShape::kPropRowKey);
      // Other kinds of item may carry the name "Diagram" too, and views in the further bodies have
      // other keys, so both are skipped.
      if (!item->IsKindOf(fiDrView::StaticClass()) || (key != L"1.0" && key != L"1.1")) continue;
      // Empty properties still leave their separators: a view without key and zoom gives "1.0"
      // followed by two spaces, which is what the cases below spell out.
      out.push_back(key + L" " + item->Qry_Property(formItem::kPropViewKey) + L" " +
                    item->Qry_Property(fiDrView::kPropViewZoomTo));
    }
    return out;
  }
  // Throws if the row has no body, which fails the test instead of reading past an empty list.
  formItem& Body() const { return *Named(L"DiagramBody").at(0); }
  // True means that the list was taken, even one that doesn't parse; false means that it equals
  // the stored one.
  bool Set(const std::wstring& json) { return diagram_->SetDiagramViewsJson(context_, json); }

  // Declared before document_, so the globals and the frame are destroyed after the document that
  // may still use them.
  kGlobals globals_;
  FrameRecorder frame_;
  CDravelinDoc document_;
  kDrawing* page_ = nullptr;
  kDrawing* diagram_ = nullptr;
  kParentResources context_;
};

// The cases run one after another on the same row, so each also proves that nothing is left over
// from the list before it.
TEST_F(DiagramViewRows, TheViewListRebuildsTheShowingRow) {
  const std::wstring rect = LR"("viewRect":{"left":1,"top":2,"width":30,"height":10})";
  // Built from the same four numbers as the JSON rectangle above; change both together.
  const std::wstring zoom = DiagramRect{1, 2, 30, 10}.ToZoomText();
  struct Case {
    const char* name;
    std::wstring json;
    Texts bodyNames;
    Texts primaryKeys;
  };
  // A bodyNames of one empty string means that a single unfilled body remains: the row keeps one
  // even when the list has no further view. In the zero width case, view 3 loses its key and zoom,
  // yet view 6 still gets its body.
  const std::vector<Case> cases{
      {"without a primary view the caption leads, key 0",
       L"[{\"key\":2,\"name\":\"North\"," + rect + L"},{\"key\":4,\"name\":\"South\"}]",
       {L"North", L"South"},
       {L"1.0  ", L"1.1  "}},
      {"of two primary views the second stays and the first is dropped",
       L"[{\"key\":1,\"isPrimary\":true,\"name\":\"A\"," + rect +
           L"},{\"key\":2,\"isPrimary\":true,\"name\":\"B\"," + rect + L"}]",
       {L""},
       {L"1.0 2 " + zoom, L"1.1 2 " + zoom}},
      {"a primary view alone leaves no view body filled",
       L"[{\"key\":5,\"isPrimary\":true,\"name\":\"P\"," + rect + L"}]",
       {L""},
       {L"1.0 5 " + zoom, L"1.1 5 " + zoom}},
      {"a primary view of zero width shows no view key",
       L"[{\"key\":3,\"isPrimary\":true,\"viewRect\":{\"left\":1,\"top\":2,\"width\":0,"
       L"\"height\":10}},{\"key\":6,\"name\":\"Six\"}]",
       {L"Six"},
       {L"1.0  ", L"1.1  "}},
      {"a primary view of zero height shows no view key",
       L"[{\"key\":3,\"isPrimary\":true,\"viewRect\":{\"left\":1,\"top\":2,\"width\":5,"
       L"\"height\":0}}]",
       {L""},
       {L"1.0  ", L"1.1  "}},
  };
  for (const Case& c : cases) {
    // Messages and flags are reset for each case, or the previous rebuild would satisfy the checks
    // below.
    frame_.sent.clear();
    Body().SetStateFlags(0);
    ASSERT_TRUE(Set(c.json)) << c.name;
    // The property holds the text exactly as given, including the view that was dropped from the
    // row.
    EXPECT_EQ(diagram_->Qry_Property(kDrawing::kPropDiagramViews), c.json) << c.name;
    EXPECT_EQ(BodyValues(L"ViewName"), c.bodyNames) << c.name;
    EXPECT_EQ(PrimaryViewKeys(), c.primaryKeys) << c.name;
    // One rebuild sends the message twice, first with 0 and then with 1; the comparison also fixes
    // that order.
    EXPECT_EQ(frame_.sent, (Texts{L"1898 0", L"1898 1"})) << c.name;
    EXPECT_NE(Body().GetStateFlags() & kStateViewsRebuilt, 0u) << c.name;
  }
  // The footer stays below the rebuilt row.
  EXPECT_EQ(Named(L"Footer").size(), 1u);
}

TEST_F(DiagramViewRows, TheSameListAgainRebuildsNothing) {
  const std::wstring json = LR"([{"key":2,"name":"North"}])";
  ASSERT_TRUE(Set(json));
  // Serves as a marker: refilling the row from the list would bring "North" back.
  Named(L"ViewName").at(0)->SetItemText(L"typed over");
  frame_.sent.clear();
  Body().SetStateFlags(0);
  EXPECT_FALSE(Set(json));
  EXPECT_EQ(BodyValues(L"ViewName"), (Texts{L"typed over"}));
  EXPECT_TRUE(frame_.sent.empty());
  EXPECT_EQ(Body().GetStateFlags() & kStateViewsRebuilt, 0u);
}

// Views are matched to their bodies by key. The row's order wins over the list's order, and what
// was typed moves along with its view.
TEST_F(DiagramViewRows, TheRowKeepsItsOrderAndTextsAndIgnoresBodiesOfGoneViews) {
  ASSERT_TRUE(Set(LR"([{"key":5,"name":"Five"},{"key":6,"name":"Six"}])"));
  ASSERT_EQ(BodyValues(L"ViewName"), (Texts{L"Five", L"Six"}));
  // Descriptions typed into the row outlive the rebuild.
  Named(L"ViewDescription").at(0)->SetItemText(L"typed five");
  Named(L"DiagramDescription").at(0)->SetItemText(L"the whole");

  // A view without a body comes right after the primary one; the others keep the row's order.
  ASSERT_TRUE(Set(LR"([{"key":7,"name":"Seven"},{"key":6,"name":"Six"},{"key":5,"name":"Five"}])"));
  // The row had 5, 6 and the list says 7, 6, 5. View 7 has no body yet and goes first, then 5 and
  // 6 follow as they stood in the row.
  EXPECT_EQ(BodyValues(L"ViewName"), (Texts{L"Seven", L"Five", L"Six"}));
  EXPECT_EQ(BodyValues(L"ViewDescription"), (Texts{L"", L"typed five", L""}));
  EXPECT_EQ(Named(L"DiagramDescription").at(0)->GetValue(nullptr), L"the whole");
  // The text typed for the whole diagram is also remembered by the diagram itself, not just by the
  // row.
  EXPECT_EQ(diagram_->Qry_RememberedDescription(), L"the whole");

  // The body of a view the list no longer has is ignored and goes.
  ASSERT_TRUE(Set(LR"([{"key":6,"name":"Six"},{"key":7,"name":"Seven"}])"));
  // From the row's 7, 5, 6 the body of 5 drops out, leaving 7, 6, although the list names 6 first.
  EXPECT_EQ(BodyValues(L"ViewName"), (Texts{L"Seven", L"Six"}));
}

TEST_F(DiagramViewRows, AListThatDoesNotParseLeavesOnlyTheWholeDiagram) {
  ASSERT_TRUE(Set(LR"([{"key":5,"name":"Five"}])"));
  // The broken text differs from the stored list, so it is accepted and the row is rebuilt from
  // it.
  ASSERT_TRUE(Set(L"[{not json"));
  EXPECT_EQ(BodyValues(L"ViewName"), (Texts{L""}));
  std::vector<std::shared_ptr<svgDiagramView>> views;
  diagram_->CollectDiagramEntries(views);
  // Stops the test here if the count is wrong, since views[0] is read next.
  ASSERT_EQ(views.size(), 1u);
  // Key 0 marks the entry for the whole diagram, which takes its name from the caption set in
  // SetUp().
  EXPECT_EQ(views[0]->key, 0);
  EXPECT_EQ(views[0]->name, L"Whole scene");
}

TEST_F(DiagramViewRows, AFormWithoutShowingRowsOnlyStoresTheList) {
  // With the link emptied on every such view, no row of the page shows the scene any more.
  for (formItem* view : Named(L"Diagram")) view->SetProperty(formItem::kPropLinkScene, L"");
  frame_.sent.clear();
  ASSERT_TRUE(Set(LR"([{"key":5,"name":"Five"}])"));
  EXPECT_EQ(diagram_->Qry_Property(kDrawing::kPropDiagramViews), LR"([{"key":5,"name":"Five"}])");
  // The single empty name is that of the unfilled body the page was built with, so the new view
  // didn't reach the row.
  EXPECT_EQ(BodyValues(L"ViewName"), (Texts{L""}));
  EXPECT_TRUE(frame_.sent.empty());
}

}  // namespace
}  // namespace forms_items_diagram_view_rows_test
