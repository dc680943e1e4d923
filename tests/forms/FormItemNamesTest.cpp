// Names of form items in rows: qualification from saved design names, XML path rebasing, the
// "[*]" pattern, row numbers, the row menu and the rows an item belongs to.
#include <string>

#include "FormItemFixture.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/ParentResources.h"

namespace forms_form_item_names_test {
namespace {

using test::FormItemTest;

class FormItemNames : public FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiFormRow::StaticClass());
  }

  // Adds a row item with its place in the row tree. The key is a dotted path, so "1.2" lies below
  // "1"; in these tests type "10" is the outer row and "20" a row nested in it.
  fiFormRow* Row(std::wstring_view name, std::wstring_view key, std::wstring_view type) {
    fiFormRow* row = Add<fiFormRow>(name);
    row->SetProperty(formItem::kPropRowKey, key);
    row->SetProperty(formItem::kPropFormRowType, type);
    return row;
  }
};

TEST_F(FormItemNames, QualifyNamePropertyFromTheSavedValue) {
  struct Case {
    std::uint16_t id;
    const wchar_t* saved;
    const wchar_t* current;
    const wchar_t* rowName;
    const wchar_t* itemName;  // the item's own Name, for relative references
    const wchar_t* expected;
  };
  // An empty saved Name becomes "unnamed", but another empty saved property keeps its current
  // value. A row name that already ends in ":" gets no second one, and a name with "!" is left
  // unqualified. A leading ":" is relative to the item: with the Name A:B, ":Photo" becomes
  // A:Photo, while the Name itself stays A:B.
  const Case cases[] = {
      {formItem::kPropName, L"", L"old", L"R", L"", L"R:unnamed"},
      {formItem::kPropName, L"", L"old", L"R:", L"", L"R:unnamed"},
      {formItem::kPropName, L" Speed ", L"old", L"Veh", L"", L"Veh:Speed"},
      {formItem::kPropName, L"Speed", L"old", L"", L"", L"Speed"},
      {formItem::kPropName, L"Page!Speed", L"old", L"Veh", L"", L"Page!Speed"},
      {formItem::kPropName, L":Speed", L"old", L"Veh", L"A:B", L"A:B"},
      {formItem::kPropLinkIntermed, L":Photo", L"old", L"Veh", L"A:B", L"A:Photo"},
      {formItem::kPropLinkIntermed, L"", L"old", L"Veh", L"A:B", L"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    formItem* item = Add(c.itemName);
    item->SetProperty(c.id, c.current);
    // When the Name is the property under test, the line above has just replaced the name given to
    // Add. It is put back here for the cases that depend on it.
    if (c.id == formItem::kPropName && *c.itemName != L'\0') {
      item->SetProperty(formItem::kPropName, c.itemName);
    }
    // The saved copy lives at a fixed distance from the property. The sum is an int, hence the
    // cast back to the id type.
    item->SetProperty(static_cast<std::uint16_t>(c.id + formItem::kSavedOffset), c.saved);
    formItem* row = Add(c.rowName);
    item->QualifyNameProperty(c.id, *row);
    EXPECT_EQ(item->Qry_Property(c.id), c.expected);
  }
}

TEST_F(FormItemNames, RebaseXmlPath) {
  struct Case {
    const wchar_t* saved;
    const wchar_t* rowPath;
    const wchar_t* expected;
  };
  // A relative path is joined to the row's path with exactly one slash, even if the row's path
  // ends in one. An absolute path ignores the row. If either side is empty, the result is empty.
  const Case cases[] = {
      {L"Make", L"/Case/Veh/", L"/Case/Veh/Make"},
      {L"/Abs/Make", L"/Case/Veh", L"/Abs/Make"},
      {L"Make", L"", L""},
      {L"", L"/Case/Veh", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    formItem* item = Add(L"Make");
    // Gives the path an old value, so the empty results below prove that it was cleared and not
    // simply never set.
    item->SetProperty(formItem::kPropXmlPath, L"stale");
    item->SetProperty(formItem::kPropSavedXmlPath, c.saved);
    formItem* row = Add(L"Veh");
    row->SetProperty(formItem::kPropXmlPath, c.rowPath);
    item->RebaseXmlPath(*row);
    EXPECT_EQ(item->Qry_Property(formItem::kPropXmlPath), c.expected);
  }
}

TEST_F(FormItemNames, CopyIdentityRebasesTheLegacyNameAndTakesTheClassification) {
  formItem* item = Add(L"Speed");
  item->SetProperty(formItem::kPropSavedName, L"Speed");
  // Has two selectors on purpose: only the last one takes the new row number, so Tbl[1]:x[2]
  // becomes Tbl[1]:x[3].
  item->SetProperty(formItem::kPropLegacyName, L"Tbl[1]:x[2]");
  formItem* row = Add(L"Veh[3]");
  row->SetProperty(formItem::kPropClassCode, L"K");
  row->SetProperty(formItem::kPropClassification, L"Secret");
  // The new Name is built from the row's name and the saved name, Veh[3] and Speed, not from the
  // item's current Name.
  item->CopyIdentityFrom(*row, L"3");
  EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"Veh[3]:Speed");
  EXPECT_EQ(item->Qry_Property(formItem::kPropLegacyName), L"Tbl[1]:x[3]");
  EXPECT_EQ(item->Qry_Property(formItem::kPropClassCode), L"K");
  EXPECT_EQ(item->Qry_Property(formItem::kPropClassification), L"Secret");
}

TEST_F(FormItemNames, NameMatchesPatternsWithAnySelector) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
  };
  // "[*]" stands for one bracketed selector of any length, so [12] matches, but the brackets must
  // be there and closed: Row3 and "Row[3" both fail. The rest is compared literally and with case.
  const Case cases[] = {
      {L"Row[3]:Speed", L"Row[*]:Speed", true},
      {L"Row3:Speed", L"Row[*]:Speed", false},
      {L"Row[12]:Speed", L"Row[*]:Speed", true},
      {L"Row[3]:Make", L"Row[*]:Speed", false},
      {L"A[1]:B[2]", L"A[*]:B[*]", true},
      {L"Speed", L"Speed", true},
      {L"speed", L"Speed", false},
      {L"Row[3", L"Row[*]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const formItem* item = Add(c.name);
    EXPECT_EQ(formItem::Qry_NameMatches(*item, c.pattern), c.matches) << c.name;
  }
}

TEST_F(FormItemNames, RowNumberTextFromTheOccurrence) {
  struct Case {
    const wchar_t* format;
    const wchar_t* index;
    const wchar_t* count;
    const wchar_t* expected;
  };
  // The index counts from 0 and the shown number from 1, so index 1 of 3 fills "# of #" as 2 of 3.
  // An empty format still gives a blank and the number. "%s" stays as it is, so the format must
  // not be passed to a printf-style function. A negative index gives no text.
  const Case cases[] = {
      {L"Vehicle # of #", L"1", L"3", L"Vehicle 2 of 3"},
      {L"", L"1", L"3", L" 2"},
      {L"No. #", L"0", L"1", L"No. 1"},
      {L"%s #", L"0", L"1", L"%s 1"},
      {L"#", L"-1", L"3", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    formItem* item = Add(L"N");
    item->SetProperty(formItem::kPropFormat, c.format);
    item->SetProperty(formItem::kPropOccurIndex, c.index);
    item->SetProperty(formItem::kPropOccurCount, c.count);
    EXPECT_EQ(formItem::Qry_RowNumberText(*item, *layer_), c.expected);
  }
}

TEST_F(FormItemNames, RowNumberTextOfARowItemComesFromItsOwningRow) {
  fiFormRow* row = Row(L"Veh", L"1", L"10");
  // The position is set on the outer row alone. The item has none of its own, so "5 of 6" can only
  // come from index 4 and count 6 here.
  row->SetProperty(formItem::kPropRowIndex, L"4");
  row->SetProperty(formItem::kPropRowCount, L"6");
  formItem* item = Add(L"Veh:N");
  item->SetProperty(formItem::kPropRowKey, L"1.2");
  // This row shares the item's key and is therefore its nearest row, but it has type 20. The
  // number must come from the row of type 10 further up.
  Row(L"Inner", L"1.2", L"20");
  item->SetProperty(formItem::kPropFormat, L"# of #");
  EXPECT_EQ(formItem::Qry_RowNumberText(*item, *layer_), L"5 of 6");
  // No row has key 7, so there is no owning row and the text is empty.
  item->SetProperty(formItem::kPropRowKey, L"7");
  EXPECT_EQ(formItem::Qry_RowNumberText(*item, *layer_), L"");
}

TEST_F(FormItemNames, ParentOwningAndAncestorRows) {
  fiFormRow* outer = Row(L"Veh", L"1", L"10");
  // The ancestor search goes by this saved design name, ignoring case, and not by the current name
  // Veh, which changes when rows are renamed.
  outer->SetProperty(formItem::kPropSavedName, L"Vehicles");
  fiFormRow* inner = Row(L"Veh:Occ", L"1.2", L"20");
  formItem* item = Add(L"Veh:Occ:Name");
  item->SetProperty(formItem::kPropRowKey, L"1.2");
  // The parent row is the one with the item's own key, 1.2. The owning row is found by going up
  // the keys to the first row of type 10, here key 1.
  EXPECT_EQ(item->Qry_ParentRow(*layer_), inner);
  EXPECT_EQ(item->Qry_OwningFormRow(*layer_), outer);
  EXPECT_EQ(item->Qry_AncestorRowByOrigName(*layer_, L"VEHICLES"), outer);
  EXPECT_EQ(item->Qry_AncestorRowByOrigName(*layer_, L"Other"), nullptr);
  formItem* loose = Add(L"Top");
  EXPECT_EQ(loose->Qry_ParentRow(*layer_), nullptr);
  EXPECT_EQ(loose->Qry_OwningFormRow(*layer_), nullptr);
  // A key without a row stops the walk.
  item->SetProperty(formItem::kPropRowKey, L"1.5");
  EXPECT_EQ(item->Qry_OwningFormRow(*layer_), nullptr);
}

TEST_F(FormItemNames, RowMenuGreysWhatTheOccurrenceCannotDo) {
  struct Case {
    const wchar_t* index;
    const wchar_t* count;
    const wchar_t* most;
    std::set<std::uint32_t> greyed;
  };
  // The index counts from 0, and a maximum of 0 means no limit. A single occurrence can be neither
  // deleted nor moved. The last of three cannot move down, and with a maximum of three no
  // insertion is offered, though deleting is.
  const Case cases[] = {
      {L"0",
       L"1",
       L"0",
       {formItem::kCmdRowDelete, formItem::kCmdRowMoveUp, formItem::kCmdRowMoveToTop,
        formItem::kCmdRowMoveDown, formItem::kCmdRowMoveToBottom}},
      {L"1", L"3", L"0", {}},
      {L"2",
       L"3",
       L"3",
       {formItem::kCmdRowInsert, formItem::kCmdRowInsertAtBottom, formItem::kCmdRowMoveDown,
        formItem::kCmdRowMoveToBottom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    formItem* item = Add(L"N");
    item->SetProperty(formItem::kPropOccurIndex, c.index);
    item->SetProperty(formItem::kPropOccurCount, c.count);
    item->SetProperty(formItem::kPropOccurMax, c.most);
    const kItemMenu menu = item->CreatePopupMenu();
    EXPECT_EQ(menu.menuId, formItem::kRowMenu);
    EXPECT_EQ(menu.greyed, c.greyed);
  }
}

TEST_F(FormItemNames, LabelsAndToolTips) {
  formItem* labelled = Add(L"Speed");
  labelled->SetProperty(formItem::kPropLabel, L"Vehicle speed");
  formItem* named = Add(L"Make");
  formItem* bare = Add(L"");
  EXPECT_EQ(labelled->Qry_DisplayLabel(), L"Vehicle speed");
  EXPECT_EQ(named->Qry_DisplayLabel(), L"Make");
  // Without label and name, the fallback still shows Qry_Name, so the user can tell such items
  // apart.
  EXPECT_EQ(bare->Qry_DisplayLabel(), L"(unlabeled " + bare->Qry_Name() + L")");
  // The string provider answers "#<id>"; the tip names the label through %1 otherwise.
  EXPECT_EQ(named->GetToolTipText(), L"#8300");
  named->SetProperty(formItem::kPropToolTip, L"The make of the car");
  EXPECT_EQ(named->GetToolTipText(), L"The make of the car");
  EXPECT_EQ(named->GetToolTipProperty(), L"The make of the car");
  named->SetProperty(formItem::kPropName, L"Veh:Occ:Make");
  // The qualifier is everything before the last colon, so Veh:Occ:Make gives Veh:Occ and not just
  // Veh.
  EXPECT_EQ(named->Qry_NameQualifier(), L"Veh:Occ");
}

TEST_F(FormItemNames, RowClassificationReachesTheRowAndItsSubRows) {
  formItem* source = Add(L"Kind");
  source->SetProperty(formItem::kPropRowKey, L"1.2");
  formItem* same = Add(L"A");
  same->SetProperty(formItem::kPropRowKey, L"1.2");
  formItem* below = Add(L"B");
  below->SetProperty(formItem::kPropRowKey, L"1.2.1");
  formItem* sibling = Add(L"C");
  // "1.20" begins with the text "1.2" but is a different row. Keys have to be compared by whole
  // parts, or this item would wrongly be classified too.
  sibling->SetProperty(formItem::kPropRowKey, L"1.20");
  formItem* parent = Add(L"D");
  parent->SetProperty(formItem::kPropRowKey, L"1");
  kParentResources resources;
  resources.workbook = &workbook_;
  // The layer is left unset, so the call has to reach the items through the drawing.
  resources.drawing = page_;
  // The named table does not exist, yet the code and text passed in still have to reach the rows.
  source->ApplyRowClassification(&resources, L"NoSuchTable", L"K", L"Text");
  for (formItem* item : {source, same, below}) {
    EXPECT_EQ(item->Qry_Property(formItem::kPropClassCode), L"K");
    EXPECT_EQ(item->Qry_Property(formItem::kPropClassification), L"Text");
  }
  for (formItem* item : {sibling, parent}) {
    EXPECT_EQ(item->Qry_Property(formItem::kPropClassCode), L"");
  }
}

}  // namespace
}  // namespace forms_form_item_names_test
