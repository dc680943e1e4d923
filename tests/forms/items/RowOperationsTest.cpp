// Row operations through the page's shape command, as the form entry view sends them: insert,
// insert at the bottom, clone with values, delete with the scenes of the row's diagram view, the
// kept View Body row, moves at the ends and between, collapse and expand with the placeholder
// child, the automatic add, and an undo after an edit and an insertion.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItemFixture.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/TempPathMaker.h"
#include "fw/core/StringTable.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/ModelHooks.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/ClosedFigure.h"
#include "settings/Globals.h"
#include "support/EditorRecorders.h"
#include "support/FormsetServicesStub.h"
#include "support/TempTree.h"

namespace forms_items_row_operations_test {
namespace {

using Texts = std::vector<std::wstring>;

// Rows are stacked downward while y grows upward: the first Person has its top at 1000 and each
// further occurrence lies 100 lower.
constexpr std::int32_t kRowHeight = 100;
constexpr std::int32_t kTop = 1000;
const kScale kPageScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);

// Records what the operations tell the frame.
class FrameRecorder : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& /*text*/, unsigned /*flags*/) override {}
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override {
    // One string "message wParam lParam" per call, in the order of the calls, so that a test can
    // compare the whole exchange at once.
    sent.push_back(std::to_wstring(message) + L" " + std::to_wstring(wParam) + L" " +
                   std::to_wstring(lParam));
    return 0;
  }
  void PostToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned message, std::uintptr_t /*wParam*/,
                            std::intptr_t /*lParam*/) override {
    // Only the message number is kept for posted messages.
    posted.push_back(message);
  }
  Texts sent;
  std::vector<unsigned> posted;
};

// The "Persons" page: a static row "Case" (1) holding the dynamic row "Person" (1.0) with a
// Name, a nested static row "Detail" (1.0.0, its "Extra" emptied on a clone) and a diagram view;
// then "Footer" (2). Every row has a rule on "Form Lines".
void BuildPersons(kDrawing& page) {
  kLayer* lines = page.AddLayer(std::make_unique<kLayer>(L"Form Lines"));
  kLayer* entry = page.AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  // Stores the row key, then saves the original properties. The name has to be set before this,
  // because Named() finds shapes by the saved name after the operations have rewritten the current
  // one.
  const auto keep = [](kShape& shape, const std::wstring& key) {
    shape.SetProperty(kShape::kPropRowKey, key);
    shape.Exec_SaveOriginalProps();
  };
  // Takes the top edge and turns it into the centre that kRect wants: Person with top 1000 and
  // height 100 is centred at 950 and reaches down to 900.
  const auto row = [&](const std::wstring& name, const std::wstring& key, int type,
                       std::int32_t top, std::int32_t height) {
    auto made =
        std::make_unique<fiFormRow>(kRect(SPoint{500, top - height / 2}, 1000, height, 0.0), name);
    if (type != 0) made->SetPropertyInt(formItem::kPropFormRowType, type);
    keep(*made, key);
    fiFormRow* raw = made.get();
    entry->AddShape(std::move(made), 0);
    // The rule runs along the row's bottom edge and carries the same key, so that it can be moved,
    // copied and deleted with the row.
    auto rule = std::make_unique<kCfWrap>(SPoint{500, top - height}, 1000, 2);
    rule->SetProperty(kShape::kPropName, L"rule " + key);
    keep(*rule, key);
    lines->AddShape(std::move(rule), 0);
    return raw;
  };
  // The returned pointer is only borrowed; the layer owns the shape once it is added.
  const auto item = [&](auto made, const std::wstring& key) {
    keep(*made, key);
    made->SetItemText(L"");
    auto* raw = made.get();
    entry->AddShape(std::move(made), 0);
    return raw;
  };
  row(L"Case", L"1", 0, kTop, 2 * kRowHeight);
  row(L"Person", L"1.0", 10, kTop, kRowHeight);
  // Centred at 970 and 20 high, so the top is at 980. The tests look for that number, less 100 for
  // each occurrence further down.
  item(std::make_unique<fiText>(kRect(SPoint{100, kTop - 30}, 80, 20, 0.0), L"Name"), L"1.0");
  item(std::make_unique<fiDrView>(kRect(SPoint{300, kTop - 30}, 80, 20, 0.0), L"Sketch"), L"1.0");
  row(L"Detail", L"1.0.0", 0, kTop - 50, 50);
  fiText* extra = item(
      std::make_unique<fiText>(kRect(SPoint{100, kTop - 75}, 80, 20, 0.0), L"Extra"), L"1.0.0");
  // Extra and Kept sit in the same nested row and differ in this flag, so a clone shows its effect
  // on one and not on the other.
  extra->SetFlag(formItem::kItemFlagWord, formItem::kRowCloneEmpty, true);
  item(std::make_unique<fiText>(kRect(SPoint{300, kTop - 75}, 80, 20, 0.0), L"Kept"), L"1.0.0");
  row(L"Footer", L"2", 0, kTop - kRowHeight, kRowHeight);
  item(std::make_unique<fiText>(kRect(SPoint{100, kTop - 130}, 80, 20, 0.0), L"Total"), L"2");
  // Laid out once the rows, rules and items are all in place.
  entry->LayoutFormRows();
}

class RowOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    // Gives each string resource a predictable text, such as "#12" for id 12.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    // The same page is built twice: as the template "Persons" in a master document that the
    // formset services hand out, and as the live page "Persons-1", which names its template in
    // kPropNameInFormset.
    auto master = std::make_shared<CDravelinDoc>();
    auto templatePage = std::make_unique<kDrawing>(L"Persons", kPageScale);
    BuildPersons(*templatePage);
    master->GetWorkbook()->AppendScene(std::move(templatePage));
    globals_.SetFormsetServices(std::make_shared<test::MasterFormsets>(master));
    CDravelinDocHost::Set(&frame_);

    auto page = std::make_unique<kDrawing>(L"Persons-1", kPageScale);
    BuildPersons(*page);
    page->SetProperty(formItem::kPropNameInFormset, L"Persons");
    page->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    // The plain pointer is taken before the page moves into the workbook, which owns it from then
    // on.
    page_ = page.get();
    document_.GetWorkbook()->AppendScene(std::move(page));
    context_.document = &document_;
    context_.workbook = document_.GetWorkbook();
    context_.drawing = page_;
    context_.window = &window_;
  }
  void TearDown() override {
    // The host and the string provider are set through static functions and outlive the fixture.
    // The host points to frame_, so it has to be cleared before that member goes.
    CDravelinDocHost::Set(nullptr);
    fw::StringTable::SetProvider(nullptr);
  }

  // Both layers are made by BuildPersons, so the result of the lookup is used without a check.
  kLayer& Entry() const { return *page_->FindLayerByName(L"Form Entry"); }
  kLayer& Lines() const { return *page_->FindLayerByName(L"Form Lines"); }

  // The shapes of the layer with the saved name, in layer order.
  std::vector<formItem*> Named(const std::wstring& name) const {
    std::vector<formItem*> found;
    for (const auto& member : Entry().Manager().Members()) {
      // Compares the saved name, because an occurrence's current name changes with its place, for
      // example to "Case:Person[2]". Layer order follows the occurrences, so index 1 is the item
      // in the second one.
      if (member->Qry_Property(formItem::kPropSavedName) == name) {
        found.push_back(AsFormItem(member.get()));
      }
    }
    return found;
  }
  // The top of the shape's figure.
  static std::int32_t TopOf(formItem& shape) { return shape.Figure()->Qry_BoundRect().top; }
  // "key@top" of each shape with the saved name.
  Texts Placed(const std::wstring& name) const {
    Texts out;
    for (formItem* shape : Named(name)) {
      out.push_back(shape->Qry_Property(kShape::kPropRowKey) + L"@" +
                    std::to_wstring(TopOf(*shape)));
    }
    return out;
  }

  // Sends the row command to the shape as the entry view does.
  int Command(kShape& shape, std::int32_t command) {
    // The command number travels in the event's first number field; the texts stay empty.
    event_shapeAttrib event(&context_, L"FORMROW", L"", L"", L"", command, 0, nullptr);
    // The path names the layer first and then the shape. The result 1 means the command was
    // handled, even when nothing had to move.
    return page_->ExecShapeCommand(event, ShapeIdPath{Entry().Qry_Id(), shape.Qry_Id()});
  }
  fiFormRow* Person(std::size_t n) const {
    // at() throws for an occurrence that does not exist, which fails the test instead of reading
    // past the end.
    return dynamic_cast<fiFormRow*>(Named(L"Person").at(n));
  }

  // Members are destroyed in reverse order, so the globals and the frame recorder outlive the
  // document and the context that refers to it.
  kGlobals globals_;
  FrameRecorder frame_;
  CDravelinDoc document_;
  kDrawing* page_ = nullptr;
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

TEST_F(RowOperations, InsertAtBottomAppendsAfterTheLastOccurrence) {
  // Sent to the first occurrence both times, yet the new one goes behind the last.
  ASSERT_EQ(Command(*Person(0), fiFormRow::kCmdInsertAtBottom), 1);
  ASSERT_EQ(Command(*Person(0), fiFormRow::kCmdInsertAtBottom), 1);
  EXPECT_EQ(Placed(L"Person"), (Texts{L"1.0@1000", L"1.1@900", L"1.2@800"}));
  EXPECT_EQ(Placed(L"Name"), (Texts{L"1.0@980", L"1.1@880", L"1.2@780"}));
  EXPECT_EQ(Placed(L"Extra"), (Texts{L"1.0.0@935", L"1.1.0@835", L"1.2.0@735"}));
  // The footer moved down by two rows; the containing row grew at its bottom.
  EXPECT_EQ(Placed(L"Footer"), (Texts{L"2@700"}));
  const LRect caseRow = Named(L"Case")[0]->Figure()->Qry_BoundRect();
  EXPECT_EQ(caseRow.top, kTop);
  // The containing row started at two row heights and gained one for each insertion, with its top
  // held in place.
  EXPECT_EQ(caseRow.top - caseRow.bottom, 4 * kRowHeight);
  // Each new occurrence brought its rules along.
  EXPECT_EQ(Lines().Manager().GetCount(), 4U + 2U * 2U);
  // Names, numbers and the refresh.
  EXPECT_EQ(Person(2)->Qry_Property(formItem::kPropName), L"Case:Person[2]");
  EXPECT_EQ(Person(2)->Qry_Property(formItem::kPropRowCount), L"3");
  EXPECT_EQ(Named(L"Extra")[2]->Qry_Property(formItem::kPropName), L"Case:Person[2]:Detail:Extra");
  // A row operation leaves no undo step behind.
  EXPECT_EQ(page_->History().Qry_Count(), 0U);
}

TEST_F(RowOperations, InsertTakesTheRowsPlaceAndMovesItOn) {
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  Named(L"Name")[1]->SetItemText(L"second");
  Named(L"Name")[2]->SetItemText(L"third");
  // Sent to an item, not to the row: the command acts on the occurrence the item lies in. The new,
  // empty row takes key 1.1, "second" moves on to 1.2 and "third" to 1.3.
  ASSERT_EQ(Command(*Named(L"Name")[1], fiFormRow::kCmdInsert), 1);
  EXPECT_EQ(Placed(L"Person"), (Texts{L"1.0@1000", L"1.1@900", L"1.2@800", L"1.3@700"}));
  Texts names;
  for (formItem* name : Named(L"Name")) {
    names.push_back(name->Qry_Text() + L"@" + name->Qry_Property(kShape::kPropRowKey));
  }
  EXPECT_EQ(names, (Texts{L"@1.0", L"@1.1", L"second@1.2", L"third@1.3"}));
  EXPECT_EQ(Placed(L"Footer"), (Texts{L"2@600"}));
}

TEST_F(RowOperations, CloneCopiesValuesButEmptiesFlaggedNestedItems) {
  const test::TempTree tree;
  std::vector<std::wstring> made;
  // Hands out paths in the test's own directory and records them. The lambda refers to local
  // variables, so it is taken out again before they go.
  TempPathMaker::Set(
      [&](std::wstring& path, std::wstring_view extension, std::chrono::seconds, std::wstring&) {
        path = tree.Path("copy" + std::to_string(made.size()) + "." + fw::WideToUtf8(extension));
        made.push_back(path);
        return true;
      });
  Named(L"Kept")[0]->SetItemText(L"Ann");
  Named(L"Extra")[0]->SetItemText(L"private");
  ASSERT_EQ(Command(*Person(0), fiFormRow::kCmdClone), 1);
  Texts kept;
  for (formItem* item : Named(L"Kept")) kept.push_back(item->Qry_Text());
  EXPECT_EQ(kept, (Texts{L"Ann", L"Ann"}));
  Texts extras;
  for (formItem* extra : Named(L"Extra")) extras.push_back(extra->Qry_Text());
  // Only the copy is emptied; the original keeps its text.
  EXPECT_EQ(extras, (Texts{L"private", L""}));
  EXPECT_EQ(Placed(L"Person"), (Texts{L"1.0@1000", L"1.1@900"}));
  // The values went through a temporary file, which is gone afterwards.
  TempPathMaker::Set(nullptr);
  ASSERT_EQ(made.size(), 1U);
  EXPECT_FALSE(std::filesystem::exists(fw::ToPosixPath(made[0])));
}

TEST_F(RowOperations, DeleteTakesTheScenesOfTheRowsDiagramView) {
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  auto scene = std::make_unique<kDrawing>(L"Sketch of Ann", kPageScale);
  // The id is kept because the scene itself is to be gone after the deletion.
  const std::int32_t sceneId = document_.GetWorkbook()->AppendScene(std::move(scene));
  Named(L"Sketch")[1]->SetProperty(formItem::kPropLinkScene, L"Sketch of Ann");
  // Counted after the insertion, so the difference below is what the deletion takes: the rules of
  // Person and of its Detail.
  const std::size_t lines = Lines().Manager().GetCount();

  ASSERT_EQ(Command(*Person(1), fiFormRow::kCmdDelete), 1);
  EXPECT_EQ(Placed(L"Person"), (Texts{L"1.0@1000"}));
  EXPECT_EQ(Placed(L"Footer"), (Texts{L"2@900"}));
  EXPECT_EQ(Lines().Manager().GetCount(), lines - 2);
  EXPECT_EQ(document_.GetWorkbook()->FindSceneById(sceneId), nullptr);
  const std::wstring page = std::to_wstring(page_->Qry_Id());
  // The whole list is compared: the deletion sends these two messages in this order, and the
  // insertion before it sent none. Both carry the id of the deleted scene.
  EXPECT_EQ(frame_.sent, (Texts{L"1859 " + page + L" " + std::to_wstring(sceneId),
                                L"1888 0 " + std::to_wstring(sceneId)}));
  EXPECT_EQ(frame_.posted, (std::vector<unsigned>{1822}));
}

TEST_F(RowOperations, AViewBodyRowIsKeptAndItsViewDropped) {
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  fiFormRow* body = Person(1);
  // This property makes the difference from the test above: the same delete command now keeps the
  // row.
  body->SetPropertyInt(fiFormRow::kPropFormRowSpecialUse, 1);
  auto scene = std::make_unique<kDrawing>(L"Body diagram", kPageScale);
  const std::int32_t sceneId = document_.GetWorkbook()->AppendScene(std::move(scene));
  formItem* view = Named(L"Sketch")[1];
  // The view is found by its name under the row, here "Case:Person[1]:Thumbnail:Diagram".
  view->SetProperty(formItem::kPropName,
                    body->Qry_Property(formItem::kPropName) + L":Thumbnail:Diagram");
  view->SetProperty(formItem::kPropLinkScene, L"Body diagram");
  view->SetPropertyInt(formItem::kPropViewKey, 4);
  ASSERT_EQ(Command(*body, fiFormRow::kCmdDelete), 1);
  EXPECT_EQ(Named(L"Person").size(), 2U);
  // The scene survives, unlike that of an ordinary row; the frame is only told the scene's id and
  // the view key 4.
  EXPECT_NE(document_.GetWorkbook()->FindSceneById(sceneId), nullptr);
  EXPECT_EQ(frame_.sent, (Texts{L"1901 " + std::to_wstring(sceneId) + L" 4"}));
}

TEST_F(RowOperations, MovesAmongTheOccurrences) {
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  // Text, key and top in one string: keys and tops belong to the places and stay, while the texts
  // show which occurrence now stands there.
  const auto values = [this] {
    Texts out;
    for (formItem* name : Named(L"Name")) {
      out.push_back(name->Qry_Text() + L"@" + name->Qry_Property(kShape::kPropRowKey) + L"@" +
                    std::to_wstring(TopOf(*name)));
    }
    return out;
  };
  // Writes the texts afresh in layer order, so that no case depends on the moves of the one
  // before.
  const auto fill = [this] {
    const wchar_t* texts[] = {L"A", L"B", L"C"};
    for (std::size_t i = 0; i < 3; ++i) Named(L"Name")[i]->SetItemText(texts[i]);
  };
  struct Case {
    const char* what;
    std::size_t row;
    std::int32_t command;
    // Up and down swap two neighbours, whereas a move to an end shifts the rows in between: C to
    // the top turns A, B, C into C, A, B.
    Texts expected;
  } cases[] = {
      {"down", 0, fiFormRow::kCmdMoveDown, {L"B@1.0@980", L"A@1.1@880", L"C@1.2@780"}},
      {"up", 2, fiFormRow::kCmdMoveUp, {L"A@1.0@980", L"C@1.1@880", L"B@1.2@780"}},
      {"to top", 2, fiFormRow::kCmdMoveToTop, {L"C@1.0@980", L"A@1.1@880", L"B@1.2@780"}},
      {"to bottom", 0, fiFormRow::kCmdMoveToBottom, {L"B@1.0@980", L"C@1.1@880", L"A@1.2@780"}},
      {"last down does nothing",
       2,
       fiFormRow::kCmdMoveDown,
       {L"A@1.0@980", L"B@1.1@880", L"C@1.2@780"}},
      {"first up does nothing",
       0,
       fiFormRow::kCmdMoveUp,
       {L"A@1.0@980", L"B@1.1@880", L"C@1.2@780"}},
      {"first to top stays",
       0,
       fiFormRow::kCmdMoveToTop,
       {L"A@1.0@980", L"B@1.1@880", L"C@1.2@780"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill();
    ASSERT_EQ(Command(*Person(c.row), c.command), 1);
    EXPECT_EQ(values(), c.expected);
  }
  // Moves change no heights, so after all the cases the footer is still where the two insertions
  // put it, 900 - 200.
  EXPECT_EQ(Placed(L"Footer"), (Texts{L"2@700"}));
}

TEST_F(RowOperations, TogglingTwiceRestoresThePositions) {
  fiFormRow* person = Person(0);
  const Texts before = Placed(L"Footer");
  ASSERT_EQ(Command(*person, fiFormRow::kCmdToggleExpanded), 1);
  // The height is remembered while the row is collapsed, so a value here also marks the row as
  // collapsed; expanding uses it and clears it again.
  EXPECT_EQ(person->Qry_Property(fiFormRow::kPropRowHeightExpanded), L"100");
  // The rows below move up (y grows upward) by the row's height; the row's shapes are hidden.
  EXPECT_EQ(Placed(L"Footer"), (Texts{L"2@1000"}));
  // Hidden shapes note the key of the row that hid them, so that expanding that row can bring back
  // exactly those.
  EXPECT_EQ(Named(L"Name")[0]->Qry_Property(formItem::kPropCollapsedByRowKey), L"1.0");
  ASSERT_EQ(Command(*person, fiFormRow::kCmdToggleExpanded), 1);
  EXPECT_EQ(person->Qry_Property(fiFormRow::kPropRowHeightExpanded), L"");
  EXPECT_EQ(Placed(L"Footer"), before);
  EXPECT_EQ(Named(L"Name")[0]->Qry_Property(formItem::kPropCollapsedByRowKey), L"");
}

TEST_F(RowOperations, AnExpansionChildFollowsItsRow) {
  // "Detail" (1.0.0) as an expansion row collapses with Person by its own height; as a plain row
  // it is left alone.
  for (const auto& [type, footerTop] : std::vector<std::pair<int, std::int32_t>>{
           {fiFormRow::kTypeExpansion, 1050}, {fiFormRow::kTypeStatic, 1000}}) {
    SCOPED_TRACE(type);
    // Run again for a fresh page per type: page_ then points to the new page, and the collapse
    // done in the round before has no effect on it.
    SetUp();
    formItem* detail = Named(L"Detail")[0];
    detail->SetPropertyInt(formItem::kPropFormRowType, type);
    // The height by which the child counts. As an expansion row it adds its 50 to Person's 100, so
    // the footer rises from 900 to 1050; as a static row it adds nothing and the footer stops at
    // 1000.
    detail->SetPropertyInt(fiFormRow::kPropRowHeightExpanded, 50);
    Command(*Person(0), fiFormRow::kCmdToggleExpanded);
    EXPECT_EQ(Placed(L"Footer"), (Texts{L"2@" + std::to_wstring(footerTop)}));
  }
}

TEST_F(RowOperations, TheAutomaticAddAsksTheEntryWindow) {
  Command(*Person(0), fiFormRow::kCmdInsertAtBottom);
  // The window is asked with the id of the row, not of the item that was edited, so the ids of
  // both occurrences are kept for the expected texts.
  const std::string first = std::to_string(Person(0)->Qry_Id());
  const std::string last = std::to_string(Person(1)->Qry_Id());
  struct Case {
    const char* what;
    // With 20 an entry in the last occurrence asks for another row, whichever item it is in. With
    // 10 only the last editable item of the first occurrence does, even though a second one
    // already exists.
    int mode;
    const wchar_t* item;
    std::size_t occurrence;
    std::vector<std::string> expected;
  } cases[] = {
      {"20, any item of the last occurrence", 20, L"Name", 1, {"1795 20 " + last}},
      {"20, the first occurrence", 20, L"Sketch", 0, {}},
      {"10, the first occurrence's last editable item", 10, L"Sketch", 0, {"1795 10 " + first}},
      {"10, another item of the first occurrence", 10, L"Name", 0, {}},
      {"10, the last occurrence", 10, L"Sketch", 1, {}},
      {"off", 0, L"Sketch", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must see only its own messages.
    window_.formMessages.clear();
    for (formItem* person : Named(L"Person")) {
      person->SetPropertyInt(fiFormRow::kPropFormRowAutoAdd, c.mode);
    }
    // Command 1 is the recalculation after an entry. It only sends the request to the window, so
    // there are still two occurrences for the next case.
    Command(*Named(c.item).at(c.occurrence), 1);
    EXPECT_EQ(window_.formMessages, c.expected);
  }
}

TEST_F(RowOperations, RecalculationAfterAnEntryStampsTheRowOnce) {
  fiFormRow* person = Person(0);
  person->SetProperty(fiFormRow::kPropRowTimestampTgt, L"Name");
  // With only the year as format the stamp has four characters whatever the date of the run, so
  // the length can be checked without knowing the time.
  Named(L"Name")[0]->SetProperty(formItem::kPropFormat, L"%Y");
  ASSERT_EQ(Command(*Named(L"Kept")[0], 1), 1);
  // "Kept" lies in "Detail": that row and its parent are stamped, Person's target gets the year.
  EXPECT_FALSE(person->Qry_Property(fiFormRow::kPropRowTimestamp).empty());
  const std::wstring year = Named(L"Name")[0]->Qry_Text();
  EXPECT_EQ(year.size(), 4U);
  // Emptied on purpose: the row already has its timestamp, so the second recalculation must not
  // fill the target again.
  Named(L"Name")[0]->SetItemText(L"");
  Command(*Named(L"Kept")[0], 1);
  EXPECT_EQ(Named(L"Name")[0]->Qry_Text(), L"");
}

TEST_F(RowOperations, EmptyingAViewBodyClearsTheRowsBelowAndHidesItsParent) {
  fiFormRow* person = Person(0);
  // Gives the row a view key, so that the check below shows it being cleared.
  person->SetPropertyInt(formItem::kPropViewKey, 3);
  Named(L"Name")[0]->SetItemText(L"Ann");
  Named(L"Extra")[0]->SetItemText(L"private");
  Named(L"Total")[0]->SetItemText(L"9");
  kParentResources resources;
  resources.document = &document_;
  resources.workbook = document_.GetWorkbook();
  resources.drawing = page_;
  resources.eventContext = &context_;
  person->ClearViewBody(&resources);
  // Items under the row's key go, the row's own and other rows' items stay.
  EXPECT_EQ(Named(L"Extra")[0]->Qry_Text(), L"");
  EXPECT_EQ(Named(L"Name")[0]->Qry_Text(), L"Ann");
  EXPECT_EQ(Named(L"Total")[0]->Qry_Text(), L"9");
  EXPECT_EQ(person->Qry_Property(formItem::kPropViewKey), L"");
  formItem* parent = Named(L"Case")[0];
  // The parent is collapsed as if by its own toggle, with its full height of 200 kept for a later
  // expansion, and it is hidden both in the editor and in print.
  EXPECT_EQ(parent->Qry_Property(fiFormRow::kPropRowHeightExpanded), L"200");
  EXPECT_NE(parent->Qry_Flag(kShape::kFlagWordMain, formItem::kHideInFrmEditor), 0U);
  EXPECT_NE(parent->Qry_Flag(kShape::kFlagWordMain, formItem::kSuppressPrint), 0U);
}

TEST_F(RowOperations, UndoAfterAnEditAndAnInsertionLeavesEveryItemInItsRow) {
  formItem* name = Named(L"Name")[0];
  event_shapeAttrib edit(&context_, L"SETCUSTOMTEXT", L"", L"", L"Renamed", 0, 0, nullptr);
  ASSERT_EQ(page_->ExecShapeCommand(edit, ShapeIdPath{Entry().Qry_Id(), name->Qry_Id()}), 1);
  // The edit is undoable and leaves one step, which gives the insertion something to clear.
  ASSERT_EQ(page_->History().Qry_Count(), 1U);
  ASSERT_EQ(Command(*Person(0), fiFormRow::kCmdInsert), 1);
  // The insertion leaves nothing to undo, so the edit's snapshot cannot land in a moved row.
  EXPECT_EQ(page_->History().Qry_Count(), 0U);
  // With an empty history the undo changes nothing. Each Name still lies 20 below the top of the
  // Person with the same key.
  page_->History().Undo(context_);
  EXPECT_EQ(Placed(L"Name"), (Texts{L"1.0@980", L"1.1@880"}));
  EXPECT_EQ(Placed(L"Person"), (Texts{L"1.0@1000", L"1.1@900"}));
}

}  // namespace
}  // namespace forms_items_row_operations_test
