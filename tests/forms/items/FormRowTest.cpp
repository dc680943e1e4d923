// The row item: qualified names and paths of the row tree with the occurrence numbers, the
// command menu, the parent row, the GUID broadcasts, the design checks of child rows, the
// formula's property target, the classification and its border, and the row layout the layer
// runs through the installed services.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItemFixture.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/style/ViColor.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "support/UprightMapping.h"
#include "TestTreePaths.h"

namespace forms_items_form_row_test {
namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::wstring>;

// Tests build a flat layer whose row keys, such as 1 and 1.2, describe the tree. Properties that a
// layout depends on have to be set before LayoutFormRows is called, because the names, numbers and
// inherited values are worked out in that call.
class FormRow : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    // The layout runs through services that this call installs, so it has to come before a test
    // lays out its rows.
    InstallFormItems();
  }

  // A row with its saved Name and key (current and saved) and its type.
  fiFormRow* AddRow(const std::wstring& name, const std::wstring& key, int type = 0,
                    const std::wstring& savedKey = {}) {
    fiFormRow* row = Add<fiFormRow>(name);
    row->SetProperty(formItem::kPropRowKey, key);
    // Saving comes after the key is set, so that the saved values include it. The saved key is
    // then written separately, because occurrences of one row have different current keys but
    // share a saved one.
    row->Exec_SaveOriginalProps();
    row->SetProperty(formItem::kPropSavedRowKey, savedKey.empty() ? key : savedKey);
    // Type 0 stands for a static row and leaves the property unset, while the tests use 10 for a
    // dynamic row that can occur several times.
    if (type != 0) row->SetPropertyInt(formItem::kPropFormRowType, type);
    return row;
  }
  fiText* AddItem(const std::wstring& name, const std::wstring& key) {
    fiText* item = Add<fiText>(name);
    item->SetProperty(formItem::kPropRowKey, key);
    item->Exec_SaveOriginalProps();
    return item;
  }

  // "Name RowIndex/RowCount" of each row of the layer, in layer order.
  Texts RowsOf() const {
    Texts out;
    for (const auto& member : layer_->Manager().Members()) {
      // Items share the layer with the rows and are skipped. A static row has no index or count,
      // so its entry ends in a bare " /".
      if (!member->IsKindOf(fiFormRow::StaticClass())) continue;
      out.push_back(member->Qry_Property(formItem::kPropName) + L" " +
                    member->Qry_Property(formItem::kPropRowIndex) + L"/" +
                    member->Qry_Property(formItem::kPropRowCount));
    }
    return out;
  }
};

// ---- The row tree ----

TEST_F(FormRow, LayoutQualifiesRowsAndItemsAndNumbersOccurrences) {
  // The colon at the end of this name is not doubled when it is joined to a child's name: the
  // result is "Section:Person[0]" and not "Section::Person[0]".
  AddRow(L"Section:", L"1");
  AddRow(L"Person", L"1.1", 10, L"1.1");
  fiText* first = AddItem(L"Field", L"1.1");
  // Keys 1.1 and 1.2 share the saved key 1.1, which makes them two occurrences of one row. They
  // get the indices 0 and 1 and both get the count 2. The Vehicle rows form a second group by
  // their saved key 1.4, and their numbering starts at 0 again.
  AddRow(L"Person", L"1.2", 10, L"1.1");
  fiText* second = AddItem(L"Field", L"1.2");
  // A row without a name still needs a part in qualified names, and the layout supplies "unnamed".
  AddRow(L"", L"1.3");
  AddRow(L"Vehicle", L"1.4", 10, L"1.4");
  AddRow(L"Vehicle", L"1.5", 10, L"1.4");
  fiText* outside = AddItem(L"Loose", L"");
  // This item belongs to row 1, which has child rows, so its name is not qualified.
  fiText* inParent = AddItem(L"Title", L"1");

  layer_->LayoutFormRows();

  EXPECT_EQ(RowsOf(),
            (Texts{L"Section: /", L"Section:Person[0] 0/2", L"Section:Person[1] 1/2",
                   L"Section:unnamed /", L"Section:Vehicle[0] 0/2", L"Section:Vehicle[1] 1/2"}));
  EXPECT_EQ(first->Qry_Property(formItem::kPropName), L"Section:Person[0]:Field");
  EXPECT_EQ(second->Qry_Property(formItem::kPropName), L"Section:Person[1]:Field");
  // Items outside rows and items of rows that have child rows are left as they are.
  EXPECT_EQ(outside->Qry_Property(formItem::kPropName), L"Loose");
  EXPECT_EQ(inParent->Qry_Property(formItem::kPropName), L"Title");
  for (const auto& member : layer_->Manager().Members()) {
    if (!member->IsKindOf(fiFormRow::StaticClass())) continue;
    const std::wstring guid = member->Qry_Property(kShape::kPropGuid);
    // The form matters as well as the presence: the layout gives a row a GUID in upper case and
    // without braces.
    EXPECT_TRUE(IsGuidString(guid) && guid == fw::ToUpper(guid) && guid.front() != L'{')
        << fw::WideToUtf8(guid);
  }
  // A Guid that is there stays.
  const std::wstring kept = layer_->Manager().Members()[1]->Qry_Property(kShape::kPropGuid);
  // A second layout must keep the GUID of the first Person row, since a new one would break
  // whatever refers to the row by it.
  layer_->LayoutFormRows();
  EXPECT_EQ(layer_->Manager().Members()[1]->Qry_Property(kShape::kPropGuid), kept);
}

TEST_F(FormRow, XmlPathsRebaseUnderTheParent) {
  struct Case {
    const char* what;
    const wchar_t* saved;
    const wchar_t* parent;
    int type;
    const wchar_t* suffix;
    const wchar_t* expected;
  } cases[] = {
      {"relative", L"Person/", L"/Case/", 0, L"", L"/Case/Person"},
      {"absolute", L"/Other", L"/Case", 0, L"", L"/Other"},
      {"none takes the parent's", L"", L"/Case//", 0, L"", L"/Case"},
      {"parent without a path", L"Person", L"", 0, L"", L""},
      {"dynamic with its occurrence", L"Person", L"/Case", 10, L"2", L"/Case/Person[2]"},
      {"dynamic without a path keeps its own", L"", L"/Case", 10, L"2", L"kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiFormRow row(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Row");
    row.SetProperty(formItem::kPropSavedXmlPath, c.saved);
    // This value shows whether the path was written at all. It survives in the last case, while a
    // parent without a path replaces it with empty text.
    row.SetProperty(formItem::kPropXmlPath, L"kept");
    if (c.type != 0) row.SetPropertyInt(formItem::kPropFormRowType, c.type);
    fiFormRow parent(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Parent");
    parent.SetProperty(formItem::kPropXmlPath, c.parent);
    row.RebaseXmlPath(parent, c.suffix);
    EXPECT_EQ(row.Qry_Property(formItem::kPropXmlPath), c.expected);
  }
}

TEST_F(FormRow, AChildRowTakesTheParentsClassificationUnlessItDrawsItsOwn) {
  fiFormRow* parent = AddRow(L"Vehicle", L"1");
  parent->SetProperty(formItem::kPropClassCode, L"S");
  parent->SetProperty(formItem::kPropClassification, L"Suspect");
  fiFormRow* plain = AddRow(L"Plain", L"1.1");
  fiFormRow* bordered = AddRow(L"Bordered", L"1.2");
  // The class rectangle is what makes a row draw its own classification. Both children start with
  // an empty one, and this property alone keeps the second from taking "Suspect" from the parent.
  bordered->SetProperty(fiFormRow::kPropRowClassRect, L"0.1");
  layer_->LayoutFormRows();
  EXPECT_EQ(plain->Qry_Property(formItem::kPropClassification), L"Suspect");
  EXPECT_EQ(bordered->Qry_Property(formItem::kPropClassification), L"");
}

// ---- Menu and parent ----

TEST_F(FormRow, TheCommandMenuGreysByIndexCountAndMaximum) {
  using Commands = std::vector<std::uint32_t>;
  // The index counts from 0, so the last of three rows has index 2. A maximum of 0 means no limit:
  // rows with that value keep their insert commands, while 3 of 3 greys them.
  struct Case {
    const char* what;
    int index;
    int count;
    int most;
    bool viewBody;
    bool dependentView;
    Commands greyed;
    Commands removed;
  } cases[] = {
      {"first of two",
       0,
       2,
       0,
       false,
       false,
       {fiFormRow::kCmdMoveUp, fiFormRow::kCmdMoveToTop},
       {}},
      {"middle of three", 1, 3, 0, false, false, {}, {}},
      {"last of three",
       2,
       3,
       0,
       false,
       false,
       {fiFormRow::kCmdMoveDown, fiFormRow::kCmdMoveToBottom},
       {}},
      {"only one",
       0,
       1,
       0,
       false,
       false,
       {fiFormRow::kCmdMoveUp, fiFormRow::kCmdMoveDown, fiFormRow::kCmdDelete,
        fiFormRow::kCmdMoveToTop, fiFormRow::kCmdMoveToBottom},
       {}},
      {"at the maximum",
       1,
       3,
       3,
       false,
       false,
       {fiFormRow::kCmdInsertAtBottom, fiFormRow::kCmdInsert, fiFormRow::kCmdClone},
       {}},
      {"view body",
       1,
       3,
       0,
       true,
       false,
       {fiFormRow::kCmdDelete},
       {fiFormRow::kCmdInsertAtBottom, fiFormRow::kCmdInsert, fiFormRow::kCmdClone}},
      {"view body of a shown diagram",
       1,
       3,
       3,
       true,
       true,
       {},
       {fiFormRow::kCmdInsertAtBottom, fiFormRow::kCmdInsert, fiFormRow::kCmdClone}},
  };
  // For a view body row the insert commands are removed instead of greyed, even at the maximum of
  // 3 of 3. Delete is greyed there, unless the row also carries the dependent view state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiFormRow row(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Row");
    row.SetPropertyInt(formItem::kPropRowIndex, c.index);
    row.SetPropertyInt(formItem::kPropRowCount, c.count);
    row.SetPropertyInt(formItem::kPropRowOccursMax, c.most);
    if (c.viewBody) row.SetPropertyInt(fiFormRow::kPropFormRowSpecialUse, 1);
    if (c.dependentView) row.SetStateFlags(fiFormRow::kStateDependentView);
    const kItemMenu menu = row.CreatePopupMenu();
    EXPECT_EQ(menu.menuId, fiFormRow::kCommandMenu);
    // The vectors are compared in sequence, so the expected commands have to be listed in the
    // order in which the menu holds them.
    EXPECT_EQ(Commands(menu.greyed.begin(), menu.greyed.end()), c.greyed);
    EXPECT_EQ(Commands(menu.removed.begin(), menu.removed.end()), c.removed);
  }
}

TEST_F(FormRow, ViewBodyRowsAndOccurrencesAvailable) {
  // Either the saved name "viewbody" or the special use 1 marks a view body row. Another
  // occurrence is available for a dynamic row below its maximum: 5 of 6 has room, 2 of 2 has none,
  // and 1 with a maximum of 0 is unlimited. A static row has none available whatever its numbers.
  struct Case {
    const wchar_t* savedName;
    int specialUse;
    int type;
    int count;
    int most;
    bool viewBody;
    bool available;
  } cases[] = {
      {L"viewbody", 0, 10, 1, 0, true, true},
      {L"Body", 1, 10, 2, 2, true, false},
      {L"Body", 0, 0, 0, 0, false, false},
      {L"Body", 0, 10, 5, 6, false, true},
  };
  for (const Case& c : cases) {
    fiFormRow row(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Row");
    // The current name stays "Row", so a match on the name can come only from the saved one.
    row.SetProperty(formItem::kPropSavedName, c.savedName);
    row.SetPropertyInt(fiFormRow::kPropFormRowSpecialUse, c.specialUse);
    row.SetPropertyInt(formItem::kPropFormRowType, c.type);
    row.SetPropertyInt(formItem::kPropRowCount, c.count);
    row.SetPropertyInt(formItem::kPropRowOccursMax, c.most);
    EXPECT_EQ(row.Qry_IsViewBodyRow(), c.viewBody) << fw::WideToUtf8(c.savedName);
    EXPECT_EQ(row.Qry_RowOccursAvailable(), c.available) << c.count << "/" << c.most;
  }
}

TEST_F(FormRow, TheParentRowDropsTheLastIndex) {
  fiFormRow* top = AddRow(L"Top", L"1");
  fiFormRow* middle = AddRow(L"Middle", L"1.2");
  fiFormRow* leaf = AddRow(L"Leaf", L"1.2.3");
  // The key 1.20 begins with the same characters as 1.2. It checks that parents are found by whole
  // indices: 1.2.3 leads to 1.2, that to 1, and 1 has no parent.
  AddRow(L"Look-alike", L"1.20");
  EXPECT_EQ(top->Qry_ParentRow(*layer_), nullptr);
  EXPECT_EQ(middle->Qry_ParentRow(*layer_), top);
  EXPECT_EQ(leaf->Qry_ParentRow(*layer_), middle);
}

// ---- Broadcasts ----

TEST_F(FormRow, GuidsAreReplacedThroughTheMapAndDroppedBeforeAFormsetSave) {
  fiFormRow* row = AddRow(L"Row", L"1");
  row->SetProperty(kShape::kPropGuid, L"OLD");
  fiFormRow* other = AddRow(L"Other", L"2");
  other->SetProperty(kShape::kPropGuid, L"UNMAPPED");
  kBroadcastResources::TextMap map;
  kBroadcastResources payload(Resources());
  // The payload holds a pointer to the test's map, so the map has to outlive the broadcasts. It
  // carries the result of the first broadcast to the second.
  payload.map1 = &map;
  // Replacement takes two rounds. The first enters a fresh GUID in the map under the old one, and
  // the second looks the old one up and sets the new. Collecting first means that references can
  // be changed by the same map, whichever object comes first.
  row->Ntfy_broadcast(L"GUIDS_PRE_REPLACE", L"", &payload);
  ASSERT_EQ(map.count(L"OLD"), 1U);
  const std::wstring fresh = map[L"OLD"];
  EXPECT_TRUE(IsGuidString(fresh));
  // The other row was left out of the first round, so its GUID should have no entry. Erasing the
  // key makes sure of that, and the row then keeps the GUID it has.
  map.erase(L"UNMAPPED");
  row->Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", &payload);
  other->Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", &payload);
  EXPECT_EQ(row->Qry_Property(kShape::kPropGuid), fresh);
  EXPECT_EQ(other->Qry_Property(kShape::kPropGuid), L"UNMAPPED");
  // Without a map nothing happens.
  kBroadcastResources bare(Resources());
  row->Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", &bare);
  EXPECT_EQ(row->Qry_Property(kShape::kPropGuid), fresh);

  // Dropping the GUID before a formset save needs no map.
  row->Ntfy_broadcast(L"FORMSET_PRESAV", L"", &bare);
  EXPECT_EQ(row->Qry_Property(kShape::kPropGuid), L"");
}

// ---- Design checks ----

TEST_F(FormRow, DesignChecksOfChildRows) {
  fiFormRow* parent = AddRow(L"Parent", L"1");
  parent->SetPropertyInt(fiFormRow::kPropRowAffinity, 10);
  // Being hidden is reported as a question and not as a conflict, separately from the affinity
  // that does not go with child rows.
  parent->SetFlag(kShape::kFlagWordMain, formItem::kHideInFrmEditor, true);
  // These three names are the same once letter case and spaces are ignored. The reports name the
  // second and third spelling, the ones that repeat a name already taken.
  AddRow(L"Child", L"1.1");
  AddRow(L"child", L"1.2");
  AddRow(L"Ch ild", L"1.3");
  AddRow(L"Person", L"1.4", 10, L"1.4");
  fiFormRow* further = AddRow(L"Person", L"1.5", 10, L"1.4");
  // The two Person rows share a saved key, and the index 1 marks this one as a further occurrence.
  // Its name repeats by design and must not be reported.
  further->SetPropertyInt(formItem::kPropRowIndex, 1);
  fw::XmlDocument report;
  report.AddElem(L"PropertyIssues");
  // The issues are added at the report's current position, so the parent element has to be entered
  // before the checks run.
  report.IntoElem();
  kBroadcastResources payload(Resources());
  payload.outputXml = &report;
  parent->ValidateProperties(&payload);

  Texts issues;
  report.ResetPos();
  ASSERT_TRUE(report.FindElem());
  report.IntoElem();
  while (report.FindElem(L"ItemIssue")) {
    issues.push_back(report.GetAttrib(L"Severity") + L": " + report.GetAttrib(L"Indication"));
  }
  // One joined text lets the checks below look for an issue without depending on the order in
  // which they were reported.
  const std::wstring all = [&] {
    std::wstring joined;
    for (const std::wstring& issue : issues) joined += issue + L"\n";
    return joined;
  }();
  EXPECT_NE(all.find(L"has an affinity value other than <b>None</b> but has children rows."),
            std::wstring::npos)
      << fw::WideToUtf8(report.GetDoc());
  EXPECT_NE(all.find(L"Row name \"child\" is used for more than one child row."),
            std::wstring::npos);
  EXPECT_NE(all.find(L"Row name \"Ch ild\" is used for more than one child row."),
            std::wstring::npos);
  EXPECT_EQ(all.find(L"Row name \"Person\""), std::wstring::npos);
  EXPECT_NE(all.find(L"is hidden in the form editor. Is this intended?"), std::wstring::npos);
}

// ---- Formula, classification and border ----

TEST_F(FormRow, AFormulaWithAPropertyTargetSetsThatProperty) {
  fiFormRow* row = AddRow(L"Row", L"1");
  // The part before the equals sign names the property that receives the result. A row has no text
  // value of its own here, so the same formula without a target is prepared without error but
  // changes nothing.
  row->SetProperty(formItem::kPropFormula, L"prop(Classification)=copy(\"Witness\")");
  kParentResources resources = Resources();
  std::wstring error;
  // The formula has to be prepared before Recalc can evaluate it.
  ASSERT_TRUE(row->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  row->Recalc(&resources);
  EXPECT_EQ(row->Qry_Property(formItem::kPropClassification), L"Witness");

  // Without a target the formula does nothing.
  fiFormRow* plain = AddRow(L"Plain", L"2");
  plain->SetProperty(formItem::kPropFormula, L"=copy(\"Witness\")");
  ASSERT_TRUE(plain->PrepareFormula(&resources, error));
  plain->Recalc(&resources);
  EXPECT_EQ(plain->Qry_Property(formItem::kPropClassification), L"");
}

TEST_F(FormRow, ClassificationColoursTheBorderOnlyOfABorderedRow) {
  kParentResources resources = Resources();
  fiFormRow* plain = AddRow(L"Plain", L"1");
  // A colour unlike the one passed below shows that the line was left alone. The class code is
  // stored all the same, so the border decides only about the colour.
  plain->GetStyle().SetLineColorRgb(0x123456, 0);
  plain->SetClassification(&resources, L"S", L"Suspect", 0x0000FF);
  viColor colour;
  ASSERT_TRUE(plain->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, 0x123456);
  EXPECT_EQ(plain->Qry_Property(formItem::kPropClassCode), L"S");

  fiFormRow* bordered = AddRow(L"Bordered", L"2");
  bordered->SetProperty(fiFormRow::kPropRowClassRect, L"0.1");
  bordered->SetClassification(&resources, L"V", L"Victim", 0x0000FF);
  ASSERT_TRUE(bordered->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, 0x0000FF);
  // Clearing the classification sets the line to no colour at all and does not bring back an
  // earlier one.
  bordered->SetClassification(&resources, L"", L"", formItem::kNoClassColour);
  ASSERT_TRUE(bordered->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, viColor::kNone);
}

TEST_F(FormRow, TheClassificationBorderMatchesTheReviewedGolden) {
  constexpr int kWidth = 360;
  constexpr int kHeight = 140;
  fw::ImageBuffer image(kWidth, kHeight);
  auto device = fw::DeviceContext::ForImage(image, 96);
  device->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
  // 100 logical units to the inch.
  SDC dc(*device, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 100), 1);
  test::MapUpright(*device, dc, kHeight);
  dc.formDisplay = 1;
  struct Case {
    std::int32_t left;
    const wchar_t* insets;
    const wchar_t* classification;
  } cases[] = {
      {10, L"0.1,0.1,0.1,0.1,0.06", L"Suspect"},  // four insets and a width
      {130, L"0.1", L"Suspect"},                  // the left inset alone, default width
      {250, L"0.1,0.1,0.1,0.1", L""},             // no classification: no border
  };
  // The rows are kept after the loop because the first and third are drawn again below.
  std::vector<std::unique_ptr<fiFormRow>> rows;
  for (const Case& c : cases) {
    auto row =
        std::make_unique<fiFormRow>(kRect(SPoint{c.left + 50, kHeight / 2}, 100, 100, 0.0), L"Row");
    row->SetProperty(fiFormRow::kPropRowClassRect, c.insets);
    row->SetProperty(formItem::kPropClassification, c.classification);
    row->GetStyle().SetLineColorRgb(0x0000CC, 0);
    row->RiraUnderlay(dc);
    row->Rira(dc);
    rows.push_back(std::move(row));
  }
  // The question highlight.
  rows[2]->SetStateFlags(fiFormRow::kStateQuestionHighlight);
  rows[2]->Rira(dc);
  device->Flush();
  const fs::path fixtures = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw";
  const test::TempTree tree;
  EXPECT_TRUE(test::ImageMatchesGolden(image, fixtures / "row-classification.png",
                                       tree.Root() / "row-classification.png", 4));
  // In design view the border is left out and the row shows as a rectangle.
  dc.editorDisplay = 1;
  // The image is wiped because the border from the first drawing would otherwise still be there.
  // Only the underlay pass runs here, and in design view it must leave the pixel white.
  device->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
  rows[0]->RiraUnderlay(dc);
  device->Flush();
  EXPECT_EQ(image.Pixel(15, kHeight / 2) & 0xFFFFFF, 0xFFFFFFU);
}

}  // namespace
}  // namespace forms_items_form_row_test
