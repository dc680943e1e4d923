// The drawing's lookups of form items on its "Form Entry" layer: by id, property, name (over
// earlier pages of a continued form), tag and kind, the lists of views, rich texts and open
// evidence links, and the in-place editors of the shown items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "support/LogFile.h"

#include "FormItemFixture.h"

namespace model_drawing_drawing_forms_test {
namespace {

// Builds form pages in memory, puts named items on their layers and compares what the page's
// lookups return with what was put there. Most tests use the fixture's single page, which stands
// in no workbook; the search over continued pages builds a workbook of its own, because it depends
// on the order of the scenes in it. The tests of the editors install recording services and read
// back from them which items were asked, in which order and with which layer. Items that must not
// be found are placed beside those that must, so a lookup that is too wide fails as well as one
// that is too narrow.
constexpr std::uint16_t kPropClass = kShape::kPropClass;

// The name in the formset ties the pages of a continued form together in the search by name. Tests
// of one page leave it empty.
std::unique_ptr<kDrawing> Page(const wchar_t* name, const wchar_t* nameInFormset = L"") {
  auto page =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  page->SetPropertyInt(kWrkBk::kPropSceneType, 1);
  page->SetProperty(kWrkBk::kPropNameInFormset, nameInFormset);
  return page;
}

class DrawingFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
    page_ = Page(L"Page");
    // This layer stands before "Form Entry", so a lookup that took the first layer, or all of
    // them, would return the items the tests put here.
    page_->AddLayer(L"Form Rows");
    entry_ = page_->AddLayer(L"Form Entry");
  }

  std::unique_ptr<kDrawing> page_;
  // Points into page_, which owns the layer. The test that deletes "Form Entry" works with the
  // layer it adds itself and no longer uses this pointer.
  kLayer* entry_ = nullptr;
};

TEST_F(DrawingFormsTest, ListsTakeTheirKindFromTheFormEntryLayerInMemberOrder) {
  Add(*page_->FindLayerByName(L"Form Rows"), Named<fiDrView>(L"elsewhere"));
  Add(*entry_, Named<fiDrView>(L"view 1"));
  Add(*entry_, Named<fiRichText>(L"rich 1"));
  Add(*entry_, Named<fiEvidLink>(L"open link"));
  // Differs from the other two links only in having a target, which is what keeps it out of the
  // list of open links.
  Add(*entry_, Named<fiEvidLink>(L"linked", {{form_items::kPropEvidenceTarget, L"7"}}));
  Add(*entry_, Named(L"item"));
  Add(*entry_, Named<fiDrView>(L"view 2"));
  Add(*entry_, Named<fiRichText>(L"rich 2"));
  Add(*entry_, Named<fiEvidLink>(L"open link 2"));

  // The vector starts with a null entry, shown as "-" by NamesOf, to prove that the lookup appends
  // and leaves what is already there.
  std::vector<kShape*> out{nullptr};
  page_->Qry_FormDiagramViews(out);
  EXPECT_EQ(NamesOf(out), (std::vector<std::wstring>{L"-", L"view 1", L"view 2"}));
  EXPECT_EQ(NamesOf(page_->Qry_FormDiagramViewList()),
            (std::vector<std::wstring>{L"view 1", L"view 2"}));
  out = {nullptr};
  page_->Qry_FormRichTexts(out);
  EXPECT_EQ(NamesOf(out), (std::vector<std::wstring>{L"-", L"rich 1", L"rich 2"}));
  out = {nullptr};
  page_->Qry_EvidenceLinksWithoutTarget(out);
  EXPECT_EQ(NamesOf(out), (std::vector<std::wstring>{L"-", L"open link", L"open link 2"}));
  out.clear();
  // The kinds are asked for with rich texts first, yet "view 1" comes out first: the result
  // follows the members of the layer, not the order of the kinds.
  page_->Qry_FormEntryItemsOfKind(
      {fw::FindRuntimeClass("fiRichText"), fw::FindRuntimeClass("fiDrView")}, out);
  EXPECT_EQ(NamesOf(out), (std::vector<std::wstring>{L"view 1", L"rich 1", L"view 2", L"rich 2"}));
}

TEST_F(DrawingFormsTest, ItemsAreFoundByIdPropertyNameAndTag) {
  kShape* item = Add(*entry_, Named(L"Item", {{kPropClass, L"Blue"}}));
  // On the right layer but no form item: the lookups by id and by property pass it over, while the
  // lookup by tag finds it.
  kShape* plain = Add(*entry_, Named<kCfWrap>(L"Plain", {{kPropClass, L"Red"}}));
  kShape* other = Add(*page_->FindLayerByName(L"Form Rows"), Named(L"Item Elsewhere"));

  EXPECT_EQ(page_->FindFormEntryItemById(item->Qry_Id()), item);
  EXPECT_EQ(page_->FindFormEntryItemById(plain->Qry_Id()), nullptr);
  EXPECT_EQ(page_->FindFormEntryItemById(99), nullptr);
  EXPECT_EQ(page_->FindFormEntryItem(formItem::StaticClass(), kPropClass, L"BLUE"), item);
  // The class and the value both fit "Plain", and still nothing is found: the class asked for does
  // not widen the search beyond form items.
  EXPECT_EQ(page_->FindFormEntryItem(kCfWrap::StaticClass(), kPropClass, L"red"), nullptr);
  EXPECT_EQ(page_->FindFormEntryItemByName(L"ITEM", nullptr, false), item);
  EXPECT_EQ(page_->FindFormEntryItemByName(L"Item Elsewhere", nullptr, true), nullptr);
  // Tags compare without regard to case, but the layer's name must match exactly, as the lookup
  // with "form rows" shows.
  EXPECT_EQ(page_->FindShapeByTag(L"Form Entry", L"plain"), plain);
  EXPECT_EQ(page_->FindShapeByTag(L"Form Rows", L"item elsewhere"), other);
  EXPECT_EQ(page_->FindShapeByTag(L"form rows", L"item elsewhere"), nullptr);
  EXPECT_EQ(page_->FindShapeByTag(L"Form Rows", L"plain"), nullptr);
}

TEST_F(DrawingFormsTest, WithoutALayerNamedFormEntryExactlyNothingIsFound) {
  RecordingFormItemServices services;
  page_->DeleteLayer(L"Form Entry");
  // The layer differs from the expected one in case alone and holds an item for each lookup, so
  // every empty result below comes from the exact comparison of the layer's name.
  kLayer* lower = page_->AddLayer(L"form entry");
  kShape* item = Add(*lower, Named(L"Item", {{kPropClass, L"Blue"}}));
  Add(*lower, Named<fiDrView>(L"view"));
  Add(*lower, Named<fiRichText>(L"rich"));
  Add(*lower, Named<fiEvidLink>(L"link"));

  EXPECT_EQ(page_->FindFormEntryItemById(item->Qry_Id()), nullptr);
  EXPECT_EQ(page_->FindFormEntryItem(formItem::StaticClass(), kPropClass, L"Blue"), nullptr);
  EXPECT_EQ(page_->FindFormEntryItemByName(L"Item", nullptr, true), nullptr);
  EXPECT_EQ(page_->FindShapeByTag(L"Form Entry", L"Item"), nullptr);
  std::vector<kShape*> out;
  // The four lookups share one vector. As they append, the single check after them covers all
  // four.
  page_->Qry_FormEntryItemsOfKind({&formItem::StaticClass()}, out);
  page_->Qry_FormDiagramViews(out);
  page_->Qry_FormRichTexts(out);
  page_->Qry_EvidenceLinksWithoutTarget(out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(page_->Qry_FormDiagramViewList().empty());
  std::vector<std::unique_ptr<fw::Object>> editors;
  page_->CreateEntryControls(editors, nullptr);
  EXPECT_TRUE(editors.empty());
  // Without the layer the services are not even asked whether an item is shown.
  EXPECT_TRUE(services.calls.empty());
}

TEST(DrawingFormsPages, AContinuedFormIsSearchedBackToTheFirstPageOfItsName) {
  RegisterModelClasses();
  RegisterFormItemClasses();
  kWrkBk workbook;
  // Pages are appended, so the order of the calls is the order the search walks back through. The
  // workbook owns the page; the returned pointer only serves to start a search from it.
  const auto addPage = [&](const wchar_t* name, const wchar_t* nameInFormset,
                           std::vector<std::unique_ptr<kShape>> items, bool withEntry = true) {
    auto page = Page(name, nameInFormset);
    if (withEntry) {
      kLayer* entry = page->AddLayer(L"Form Entry");
      for (auto& item : items) entry->AddShape(std::move(item), 0);
    }
    kDrawing* added = page.get();
    workbook.AppendScene(std::move(page));
    return added;
  };
  // Takes pairs of current and saved name. The shapes are made here one by one because an
  // initializer list cannot give up move-only pointers.
  const auto items = [](std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> list) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const auto& [name, saved] : list) {
      shapes.push_back(Named(name, {{form_items::kPropSavedName, saved}}));
    }
    return shapes;
  };
  // Has the formset name of P2 to P4 but lies behind P1. A search that skipped the foreign page
  // instead of stopping at it would find "Before".
  addPage(L"P0", L"Notes", items({{L"Before", L""}}));
  addPage(L"P1", L"Other", items({{L"X", L""}}));
  kDrawing* p2 = addPage(L"P2", L"Notes", items({{L"Y", L"Old Y"}, {L"Shared", L""}}));
  // "Shared" is here only a saved name, while on P2 it is a current one. Searched from P4 with
  // saved names, the nearer page answers with "Renamed"; without them the search goes on to P2 and
  // finds "Shared".
  kDrawing* p3 = addPage(L"P3", L"Notes", items({{L"Z", L""}, {L"Renamed", L"Shared"}}));
  // Has the layer but no items, so whatever is found from here comes from an earlier page.
  kDrawing* p4 = addPage(L"P4", L"Notes", {});
  kDrawing* p5 = addPage(L"P5", L"notes", items({{L"Last", L""}}));
  // Follows P5 under the same formset name but has no "Form Entry" layer. The search from it ends
  // at once and does not reach "Last" on P5.
  kDrawing* p6 = addPage(L"P6", L"notes", {}, false);
  kParentResources context;
  context.workbook = &workbook;
  const kParentResources noWorkbook;

  const auto nameOf = [](const kShape* item) -> std::wstring {
    return item != nullptr ? item->Qry_Property(kShape::kPropName) : L"-";
  };
  const struct {
    kDrawing* from;
    const wchar_t* name;
    const kParentResources* context;
    bool savedToo;
    const wchar_t* found;
  } cases[] = {
      {p4, L"z", &context, false, L"Z"},
      {p4, L"Y", &context, false, L"Y"},
      // A current name on a later page wins over a saved one; saved names go back too.
      {p4, L"Shared", &context, true, L"Renamed"},
      {p4, L"Shared", &context, false, L"Shared"},
      {p4, L"old y", &context, true, L"Y"},
      {p4, L"old y", &context, false, L"-"},
      // P1 has another name in the formset: the search stops there.
      {p4, L"X", &context, false, L"-"},
      {p4, L"Before", &context, false, L"-"},
      {p2, L"Z", &context, false, L"-"},
      // Without a workbook, or from a page without the layer, only the page itself.
      {p4, L"Z", &noWorkbook, false, L"-"},
      {p4, L"Z", nullptr, false, L"-"},
      {p3, L"Z", nullptr, false, L"Z"},
      {p6, L"Last", &context, false, L"-"},
      // The names in the formset compare exactly.
      {p5, L"Z", &context, false, L"-"},
      {p5, L"Last", &context, false, L"Last"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nameOf(c.from->FindFormEntryItemByName(c.name, c.context, c.savedToo)), c.found)
        << c.from->GetName() << " " << c.name;
  }
}

TEST_F(DrawingFormsTest, ShownItemsGetTheirEditorsInMemberOrder) {
  RecordingFormItemServices services;
  // Two ways to end without an editor: "hidden" is asked only whether it is shown, "no editor" is
  // shown and asked for an editor but gives none. The list of calls tells them apart.
  services.hidden = {L"hidden"};
  services.noEditor = {L"no editor"};
  Add(*entry_, Named(L"first"));
  Add(*entry_, Named<kCfWrap>(L"plain"));
  Add(*entry_, Named(L"hidden"));
  Add(*entry_, Named(L"no editor"));
  Add(*entry_, Named<fiDrView>(L"view"));

  kParentResources resources;
  resources.drawing = page_.get();
  std::vector<std::unique_ptr<fw::Object>> editors;
  // Shows that editors are appended. The null entry also fails the cast below and so reads "-".
  editors.push_back(nullptr);
  page_->CreateEntryControls(editors, &resources);

  std::vector<std::wstring> edited;
  for (const auto& editor : editors) {
    const auto* recorded = dynamic_cast<const RecordedEditor*>(editor.get());
    edited.push_back(recorded != nullptr ? recorded->item : L"-");
  }
  EXPECT_EQ(edited, (std::vector<std::wstring>{L"-", L"first", L"view"}));
  // The question whether an item is shown comes directly before the request for its editor, item
  // by item. "plain" is missing because it is no form item.
  EXPECT_EQ(services.calls,
            (std::vector<std::wstring>{L"shown first", L"editor first", L"shown hidden",
                                       L"shown no editor", L"editor no editor", L"shown view",
                                       L"editor view"}));
  // Three entries, matching the requests for an editor and not the four questions whether an item
  // is shown.
  EXPECT_EQ(services.layers, (std::vector<kLayer*>(3, entry_)));
  ASSERT_EQ(services.handed.size(), 3u);
  EXPECT_EQ(services.handed[0].drawing, page_.get());

  // Null resources reach the items as null.
  editors.clear();
  services.handed.clear();
  page_->CreateEntryControls(editors, nullptr);
  EXPECT_EQ(editors.size(), 2u);
  EXPECT_TRUE(services.handed.empty());
}

TEST_F(DrawingFormsTest, WithoutServicesNoItemIsShown) {
  Add(*entry_, Named(L"first"));
  const test::LogCapture log;
  std::vector<std::unique_ptr<fw::Object>> editors;
  page_->CreateEntryControls(editors, nullptr);
  page_->CreateEntryControls(editors, nullptr);
  EXPECT_TRUE(editors.empty());
  // Two calls on the same item leave one warning, not two.
  EXPECT_EQ(log.Count(Log::kWrn, "formItem::Qry_IsShown", "form items not available"), 1);
}

}  // namespace
}  // namespace model_drawing_drawing_forms_test
