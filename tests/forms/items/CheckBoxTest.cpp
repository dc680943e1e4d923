// The check box: ticks from the editor and their undo, groups (value, shown text, check, XML,
// sample answer), formula values, mirrored links, the frame figure, the editor and painting.
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItemFixture.h"
#include "forms/SampleRandom.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/editors/EntryEditorFactory.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiText.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/DeviceContext.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/style/Style.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "support/UprightMapping.h"
#include "support/XmlLint.h"
#include "TestTreePaths.h"

namespace forms_items_check_box_test {
namespace {

namespace fs = std::filesystem;

// Stored with blue in the high byte, as the painting tests show when they swap the bytes before
// comparing pixels: 0xC0E0FF is expected on the image as 0xFFE0C0. kActive reads the same in
// either order, so this is the constant that would reveal a swapped channel.
constexpr std::uint32_t kRequiredYes = 0xC0E0FF;
constexpr std::uint32_t kActive = 0xE0FFE0;

// Fixture for the tests below. It leaves the boxes to the base fixture's layer and adds what the
// items need around them: registered runtime classes, a private profile with two known colours,
// and settings read from it.
class CheckBox : public test::FormItemTest {
 protected:
  // The order matters: the profile path has to point at the temporary file before the settings
  // object is built and the globals are refreshed. Otherwise the two background colours would not
  // come from app.ini, and the control and required-box pixels checked in the painting tests would
  // differ.
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiCBox::StaticClass());
    fw::RegisterRuntimeClass(fiText::StaticClass());
    fw::Profile::SetPath(tree_.WriteFile(
        "app.ini", "[Colors]\nFormItemBgRequiredYes=" + std::to_string(kRequiredYes) +
                       "\nFormItemBgActive=" + std::to_string(kActive) + "\n"));
    settings_ = std::make_unique<CKVSettings>();
    globals_.RefreshIniSettings();
  }

  // Adds a box to the layer and returns a plain pointer for the test to work with. The order of
  // the calls is the layer order, so the first box added to a group becomes its leader. The tick
  // is written straight to the flag word, without a command and without clearing other members, so
  // a test can start from a group with two ticked boxes. All boxes share one rectangle, since the
  // tests that use this helper do not depend on position.
  fiCBox* AddBox(std::wstring_view name, const std::wstring& group, const std::wstring& value,
                 bool ticked = false) {
    fiCBox* box = Add<fiCBox>(name, kRect(SPoint{0, 0}, 20, 20, 0.0));
    box->SetProperty(formItem::kPropGroup, group);
    box->SetProperty(fiCBox::kPropCboxSelValue, value);
    box->SetProperty(formItem::kPropLabel, std::wstring(name) + L" label");
    box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, ticked);
    return box;
  }

  // Sends the box the event that the editor's tick produces. The wanted state travels in the first
  // number after the texts, 1 for ticked and 0 for clear, and the commands that result are
  // collected in the given machine.
  int Tick(fiCBox& box, kCmdMachine& machine, int state, const wchar_t* word = L"NVALUE") {
    event_shapeAttrib event(&context_, word, L"", L"", L"", state, 0, nullptr);
    return box.Exec_shapeAttrib(event, machine);
  }

  // Compares with zero rather than one, so the result does not depend on which bit of the flag
  // word holds the tick.
  static bool Ticked(const kShape& box) {
    return box.Qry_Flag(formItem::kItemFlagWord, formItem::kCBoxChecked) != 0;
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
};

// Ticking B must also clear A, and both changes belong to one machine so that a single undo
// reverts the pair. If the clearing were done outside the machine, undo would leave the group with
// no ticked box.
TEST_F(CheckBox, TickingAGroupMemberClearsTheTickedOneAndOneUndoRestoresBoth) {
  fiCBox* a = AddBox(L"A", L"Sex", L"F", true);
  fiCBox* b = AddBox(L"B", L"Sex", L"M");
  // Loaded once, as a page's boxes are, so that the undo's loads give the same bytes.
  for (fiCBox* box : {a, b}) box->SerializeFromMemory(kShape::SerializeToMemory(*box).get());
  // Whole serialized blocks are compared after the undo, not just the tick flag, so any other
  // property that the commands touched and did not restore would show up as well.
  const std::unique_ptr<GlobalBlock> aBefore = kShape::SerializeToMemory(*a);
  const std::unique_ptr<GlobalBlock> bBefore = kShape::SerializeToMemory(*b);
  auto machine = Machine(*b);

  EXPECT_EQ(Tick(*b, *machine, 1), 1);
  // An ASSERT, because the lines below index both commands. The order is part of the expectation:
  // first the ticked box, then the member that loses its tick.
  ASSERT_EQ(machine->Commands().size(), 2u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#6420");
  EXPECT_EQ(machine->Commands()[1]->Qry_Label(), L"#5535");
  EXPECT_EQ(machine->Commands()[0]->Qry_Target(), b);
  EXPECT_EQ(machine->Commands()[1]->Qry_Target(), a);
  // The machine's path still names the ticked box.
  EXPECT_EQ(machine->Qry_Path().back(), b->Qry_Id());
  EXPECT_FALSE(Ticked(*a));
  EXPECT_TRUE(Ticked(*b));
  // Two boxes change but a single invalidation is recorded for the whole action.
  EXPECT_EQ(window_.invalidated.size(), 1u);

  machine->Undo(context_);
  EXPECT_EQ(*kShape::SerializeToMemory(*a), *aBefore);
  EXPECT_EQ(*kShape::SerializeToMemory(*b), *bBefore);
}

// Separates three outcomes that are easily confused: a change (result 1 with a command), a request
// that already holds (result 1 with no command, so nothing is added to undo), and a refusal
// because the box is linked (result 0). A linked box refuses the rename as well as the tick.
TEST_F(CheckBox, AttributeCommands) {
  struct Case {
    const char* what;
    const wchar_t* word;
    bool linked;
    bool ticked;
    int state;
    const wchar_t* rowKey;
    int result;
    std::size_t commands;
    std::size_t deferred;
    bool tickedAfter;
  };
  // The two row items show when the deferred recalculation is queued. With row key 1.2 a real tick
  // adds one command and one deferred one; asking for the state the box already has adds neither.
  const Case cases[] = {
      {"tick", L"NVALUE", false, false, 1, L"", 1, 1, 0, true},
      {"clear", L"NVALUE", false, true, 0, L"", 1, 1, 0, false},
      {"already ticked", L"NVALUE", false, true, 1, L"", 1, 0, 0, true},
      {"already clear", L"NVALUE", false, false, 0, L"", 1, 0, 0, false},
      {"linked box", L"NVALUE", true, false, 1, L"", 0, 0, 0, false},
      {"row item", L"NVALUE", false, false, 1, L"1.2", 1, 1, 1, true},
      {"row item unchanged", L"NVALUE", false, true, 1, L"1.2", 1, 0, 0, true},
      // Other words go to the form item: a rename of the box.
      {"rename", L"SETCUSTOMTEXT", false, false, 0, L"", 1, 1, 0, false},
      {"linked rename", L"SETCUSTOMTEXT", true, false, 0, L"", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiCBox* box = AddBox(L"Alone", L"", L"Y", c.ticked);
    box->SetProperty(formItem::kPropLinkItem, c.linked ? L"Other" : L"");
    box->SetProperty(formItem::kPropRowKey, c.rowKey);
    auto machine = Machine(*box);
    // The event carries both a text and a state in every case; the word decides which one is used.
    // For NVALUE the text "Renamed" plays no part, and for SETCUSTOMTEXT the state 0 leaves the
    // tick as it was.
    event_shapeAttrib event(&context_, c.word, L"", L"Renamed", L"", c.state, 0, nullptr);
    EXPECT_EQ(box->Exec_shapeAttrib(event, *machine), c.result);
    EXPECT_EQ(machine->Commands().size(), c.commands);
    EXPECT_EQ(machine->Deferred().size(), c.deferred);
    if (c.deferred != 0) {
      // The cast is to a reference, so a deferred command of another class throws and fails the
      // test instead of yielding a null pointer.
      EXPECT_EQ(dynamic_cast<kCmdRecalcFormRows&>(*machine->Deferred()[0]).Qry_RowCommand(), 1);
    }
    EXPECT_EQ(Ticked(*box), c.tickedAfter);
    // Removing the box keeps the cases independent; the next one adds a box with the same name.
    layer_->RemoveShape(box->Qry_Id());
  }
}

// A formula can name just one member, here the leader A, yet it has to follow the answer of the
// whole group. So a tick on B must refresh what depends on A, even though A itself does not
// change.
TEST_F(CheckBox, TickingRefreshesTheDependentsOfTheGroupLeader) {
  fiCBox* leader = AddBox(L"A", L"G", L"1");
  fiCBox* other = AddBox(L"B", L"G", L"2");
  fiText* shown = Add<fiText>(L"Shown");
  shown->SetProperty(formItem::kPropFormula, L"copy(A)");
  kParentResources resources = Resources();
  std::wstring error;
  ASSERT_TRUE(shown->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  // PrepareFormula parses the formula and NotifyFormula enters the text item in the leader's list
  // of dependents. Without the second step the tick would have nobody to refresh, which is why the
  // size of the list is asserted before the event is sent.
  shown->NotifyFormula(&resources);
  ASSERT_EQ(leader->Dependents().size(), 1u);
  auto machine = Machine(*other);
  // Unlike the events built in Tick, this one takes its own copy of the parent resources, made
  // after the formula has been registered.
  event_shapeAttrib event(std::make_unique<kParentResources>(resources), L"NVALUE", L"", L"", L"",
                          1, 0, nullptr);
  other->Exec_shapeAttrib(event, *machine);
  // The leader's value is the group's: the ticked box's select value.
  EXPECT_EQ(shown->Qry_Text(), L"2");
}

TEST_F(CheckBox, OnlyTheFirstCheckBoxOfARequiredGroupReportsTheMissingAnswer) {
  struct Case {
    const char* what;
    const wchar_t* rule;
    bool readOnly;
    int ticked;  // index of the ticked box, -1 for none
    const wchar_t* tip;
    int firstResult;
    const wchar_t* firstMessage;
  };
  // The rules combine: 48 is 32 plus 16. Rule 32 alone makes the group required and rule 16 alone
  // does not, so 48 counts as required too. A result of 0 means an issue with its message, 1 means
  // none.
  const Case cases[] = {
      {"required, none ticked", L"32", false, -1, L"", 0, L"#8300"},
      {"own tip", L"48", false, -1, L"Pick one", 0, L"Pick one"},
      {"not required", L"16", false, -1, L"", 1, L""},
      {"read-only", L"32", true, -1, L"", 1, L""},
      {"first ticked", L"32", false, 0, L"", 1, L""},
      {"other ticked", L"32", false, 1, L"", 1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A text item of the group comes first: only check boxes report.
    formItem* text = Add<fiText>(L"Note");
    text->SetProperty(formItem::kPropGroup, L"Q");
    fiCBox* boxes[] = {AddBox(L"Yes", L"Q", L"Y", c.ticked == 0),
                       AddBox(L"No", L"Q", L"N", c.ticked == 1)};
    for (fiCBox* box : boxes) {
      box->SetProperty(formItem::kPropValidationRule, c.rule);
      box->SetProperty(formItem::kPropToolTip, c.tip);
      box->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, c.readOnly);
    }
    // The message starts with leftover text so that a result without an issue has to empty it. The
    // call on the second box repeats this check, since it begins with whatever the first call left
    // behind.
    std::wstring message = L"stale";
    EXPECT_EQ(boxes[0]->Qry_ValidationIssue(*layer_, message), c.firstResult);
    EXPECT_EQ(message, c.firstMessage);
    // The second box reports nothing in any case, even when the group is unanswered; otherwise the
    // user would get the same complaint once for every box of the question.
    EXPECT_EQ(boxes[1]->Qry_ValidationIssue(*layer_, message), 1);
    EXPECT_EQ(message, L"");
    for (kShape* shape : {static_cast<kShape*>(text), static_cast<kShape*>(boxes[0]),
                          static_cast<kShape*>(boxes[1])}) {
      layer_->RemoveShape(shape->Qry_Id());
    }
  }
  // A box without a group has no issue, even required and empty.
  fiCBox* alone = AddBox(L"Alone", L"", L"Y");
  alone->SetProperty(formItem::kPropValidationRule, L"32");
  std::wstring message;
  EXPECT_EQ(alone->Qry_ValidationIssue(*layer_, message), 1);
}

// Four ways to read a box, which differ once it has a group. GetValue and Qry_Text speak for the
// box itself, the group value and the shown text for the whole group. With First clear and Second
// ticked, First gives an empty value and "0", but the group value "second" and the shown text
// "Second label".
TEST_F(CheckBox, ValuesAndShownTextsOfBoxesAndGroups) {
  struct Case {
    const char* what;
    const wchar_t* group;
    bool firstTicked;
    bool secondTicked;
    const wchar_t* value;       // GetValue of the first box
    const wchar_t* groupValue;  // Qry_GroupValue and Qry_ValueText of the first box
    const wchar_t* shown;       // GetDisplayText of the first box
    const wchar_t* text;        // Qry_Text of the first box
  };
  const Case cases[] = {
      {"alone ticked", L"", true, false, L"first", L"first", L"1", L"1"},
      {"alone clear", L"", false, true, L"", L"", L"0", L"0"},
      {"group, other ticked", L"G", false, true, L"", L"second", L"Second label", L"0"},
      {"group, first ticked", L"G", true, false, L"first", L"first", L"First label", L"1"},
      {"group, none ticked", L"G", false, false, L"", L"", L"", L"0"},
  };
  kParentResources resources = Resources();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiCBox* first = AddBox(L"First", c.group, L"first", c.firstTicked);
    fiCBox* second = AddBox(L"Second", c.group, L"second", c.secondTicked);
    EXPECT_EQ(first->GetValue(nullptr), c.value);
    EXPECT_EQ(fiCBox::Qry_GroupValue(*first, *layer_), c.groupValue);
    EXPECT_EQ(first->Qry_ValueText(&resources, L""), c.groupValue);
    EXPECT_EQ(first->GetDisplayText(&resources), c.shown);
    EXPECT_EQ(first->Qry_Text(), c.text);
    layer_->RemoveShape(first->Qry_Id());
    layer_->RemoveShape(second->Qry_Id());
  }
  fiCBox* cleared = AddBox(L"Cleared", L"", L"v", true);
  cleared->ClearValue();
  EXPECT_FALSE(Ticked(*cleared));
}

// Both lookups follow layer order but treat other kinds of items differently. The leader is the
// group's first item and must be a check box, while the search for the ticked box passes over a
// text item that comes first.
TEST_F(CheckBox, GroupLookupsTakeCheckBoxesInLayerOrder) {
  formItem* note = Add<fiText>(L"Note");
  note->SetProperty(formItem::kPropGroup, L"N");
  fiCBox* afterNote = AddBox(L"AfterNote", L"N", L"x", true);
  // A and B both start ticked, a state the editor would not leave behind, to show that the first
  // in layer order wins. Once A is cleared, the search reaches B.
  fiCBox* a = AddBox(L"A", L"G", L"a", true);
  fiCBox* b = AddBox(L"B", L"G", L"b", true);
  EXPECT_EQ(fiCBox::FindGroupLeader(L"G", *layer_), a);
  EXPECT_EQ(fiCBox::FindCheckedInGroup(L"G", *layer_), a);
  b->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
  a->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, false);
  EXPECT_EQ(fiCBox::FindCheckedInGroup(L"G", *layer_), b);
  // A group led by another kind of item has no leader.
  EXPECT_EQ(fiCBox::FindGroupLeader(L"N", *layer_), nullptr);
  EXPECT_EQ(fiCBox::FindCheckedInGroup(L"N", *layer_), afterNote);
  for (const wchar_t* group : {L"", L"Missing"}) {
    EXPECT_EQ(fiCBox::FindGroupLeader(group, *layer_), nullptr);
    EXPECT_EQ(fiCBox::FindCheckedInGroup(group, *layer_), nullptr);
  }
}

// The implicit value exists just for a box that is the sole member of its group. The clear box
// gives "False", the ticked one its select value, or "AutoChecked" when that is empty; a second
// member makes the result empty whatever the ticks are.
TEST_F(CheckBox, ImplicitValues) {
  struct Case {
    const char* what;
    const wchar_t* value;
    bool ticked;
    bool partner;  // another shape with the same group
    const wchar_t* implicit;
  };
  const Case cases[] = {
      {"ticked", L"Yes", true, false, L"Yes"},
      {"ticked without value", L"", true, false, L"AutoChecked"},
      {"clear", L"Yes", false, false, L"False"},
      {"two members", L"Yes", true, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiCBox* box = AddBox(L"Box", L"Only", c.value, c.ticked);
    fiCBox* partner = c.partner ? AddBox(L"Partner", L"Only", L"P") : nullptr;
    EXPECT_EQ(box->Qry_ImplicitValue(*layer_), c.implicit);
    layer_->RemoveShape(box->Qry_Id());
    if (partner != nullptr) layer_->RemoveShape(partner->Qry_Id());
  }
  // An empty group matches every shape without one.
  fiCBox* alone = AddBox(L"Alone", L"", L"Yes", true);
  EXPECT_EQ(alone->Qry_ImplicitValue(*layer_), L"Yes");
  // The text item has no group either, so it counts as a second member of the empty group and the
  // value that was "Yes" a moment ago becomes empty. The member count takes in every kind of
  // shape, not just check boxes.
  Add<fiText>(L"Other");
  EXPECT_EQ(alone->Qry_ImplicitValue(*layer_), L"");
}

// A formula on the leader yields a list of values, and a member is ticked exactly when its select
// value is in that list. With copy("A","C"), A and C stay ticked and B is cleared.
TEST_F(CheckBox, FormulasTickTheMembersWhoseValueTheyGive) {
  struct Case {
    const char* what;
    const wchar_t* formula;
    const wchar_t* group;
    bool ticked[3];
  };
  const Case cases[] = {
      {"several values", L"copy(\"A\",\"C\")", L"G", {true, false, true}},
      {"one value", L"copy(\"B\")", L"G", {false, true, false}},
      {"no member's value", L"copy(\"Z\")", L"G", {false, false, false}},
      // Without a group only the box with the formula follows it.
      {"alone", L"copy(\"A\",\"B\")", L"", {true, true, true}},
  };
  kParentResources resources = Resources();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three boxes start ticked, so each false in the table proves that the formula cleared
    // that box. In the case without a group, C stays ticked although its value is not in the list,
    // because the formula of A does not reach it.
    fiCBox* boxes[] = {AddBox(L"A", c.group, L"A", true), AddBox(L"B", c.group, L"B", true),
                       AddBox(L"C", c.group, L"C", true)};
    boxes[0]->SetProperty(formItem::kPropFormula, c.formula);
    std::wstring error;
    ASSERT_TRUE(boxes[0]->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
    boxes[0]->Recalc(&resources);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ticked(*boxes[i]), c.ticked[i]) << i;
    for (fiCBox* box : boxes) layer_->RemoveShape(box->Qry_Id());
  }
}

// Both boxes have a formula, but only a recalculation of the leader speaks for the group. The
// member's own formula ticks the member and repaints it, and goes no further.
TEST_F(CheckBox, FormulaChangesRepaintAndRefreshOnlyFromTheLeader) {
  fiCBox* leader = AddBox(L"A", L"G", L"A");
  fiCBox* member = AddBox(L"B", L"G", L"B");
  fiText* shown = Add<fiText>(L"Shown");
  leader->SetProperty(formItem::kPropFormula, L"copy(\"A\")");
  member->SetProperty(formItem::kPropFormula, L"copy(\"B\")");
  shown->SetProperty(formItem::kPropFormula, L"copy(A)");
  kParentResources resources = Resources();
  // The event context is supplied here because this test counts repaints; the formula tests that
  // look just at the ticks go without it.
  resources.eventContext = &context_;
  std::wstring error;
  for (formItem* item : {static_cast<formItem*>(leader), static_cast<formItem*>(member),
                         static_cast<formItem*>(shown)}) {
    ASSERT_TRUE(item->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  }
  // Only the text item is notified, since its formula refers to another item. The formulas of the
  // two boxes are plain constants and depend on nothing.
  shown->NotifyFormula(&resources);
  member->Recalc(&resources);
  EXPECT_TRUE(Ticked(*member));
  EXPECT_EQ(window_.invalidated.size(), 1u);
  EXPECT_EQ(shown->Qry_Text(), L"");  // a member's change refreshes nothing
  // Three things change in this one call: A is ticked, B loses the tick its own formula gave it,
  // and the dependent text becomes "A". The repaint count rises by the same three, from 1 to 4.
  leader->Recalc(&resources);
  EXPECT_TRUE(Ticked(*leader));
  EXPECT_FALSE(Ticked(*member));
  EXPECT_EQ(window_.invalidated.size(), 4u);
  EXPECT_EQ(shown->Qry_Text(), L"A");
  // Nothing to change: no repaint, no refresh.
  const std::size_t repaints = window_.invalidated.size();
  // The group already matches the formula, so a second run must be silent. A repaint or refresh on
  // unchanged results would make every recalculation redraw the page.
  leader->Recalc(&resources);
  EXPECT_EQ(window_.invalidated.size(), repaints);

  // A formula with a target sets the target, not the ticks.
  Add<fiText>(L"Src")->SetItemText(L"B");
  fiCBox* labelled = AddBox(L"Labelled", L"", L"B", true);
  // The part before the equals sign names the property that receives the result. The label starts
  // as "Labelled label", given by AddBox, and ends as the text of Src.
  labelled->SetProperty(formItem::kPropFormula, L"prop(Label)=Src");
  ASSERT_TRUE(labelled->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  labelled->Recalc(&resources);
  EXPECT_EQ(labelled->Qry_Property(formItem::kPropLabel), L"B");
  EXPECT_TRUE(Ticked(*labelled));
}

// The rule is pulled by a member when it is notified, not pushed by the leader. The member takes
// 32; when the leader later changes to 48 and is notified itself, the member still has 32 until
// its own next notification. A box without a group keeps its own rule.
TEST_F(CheckBox, MembersTakeTheLeadersRuleWhenTheFormulaIsNotified) {
  fiCBox* leader = AddBox(L"A", L"G", L"A");
  leader->SetProperty(formItem::kPropValidationRule, L"32");
  fiCBox* member = AddBox(L"B", L"G", L"B");
  fiCBox* alone = AddBox(L"C", L"", L"C");
  alone->SetProperty(formItem::kPropValidationRule, L"1");
  kParentResources resources = Resources();
  member->NotifyFormula(&resources);
  alone->NotifyFormula(&resources);
  leader->SetProperty(formItem::kPropValidationRule, L"48");
  leader->NotifyFormula(&resources);
  EXPECT_EQ(member->Qry_Property(formItem::kPropValidationRule), L"32");
  EXPECT_EQ(alone->Qry_Property(formItem::kPropValidationRule), L"1");
  EXPECT_EQ(leader->Qry_Property(formItem::kPropValidationRule), L"48");
}

// Every box is asked to store itself, and the box decides whether it has anything to write. Leader
// A writes the group's value M at its own path although B is the ticked one, and B's path never
// appears. The reading half compares the loaded text with the box's select value.
TEST_F(CheckBox, TheGroupIsWrittenOnceByItsFirstMemberAndReadByEveryBox) {
  fiCBox* a = AddBox(L"A", L"Sex", L"F");
  fiCBox* b = AddBox(L"B", L"Sex", L"M", true);
  // The ampersand checks escaping in both directions: the saved file has to pass the XML check,
  // and reading the element back must give the plain text again.
  fiCBox* alone = AddBox(L"Alone", L"", L"Yes & more", true);
  fiCBox* empty = AddBox(L"Empty", L"", L"No");
  // A group led by another kind of item is written by none of its boxes.
  Add<fiText>(L"Note")->SetProperty(formItem::kPropGroup, L"Led");
  fiCBox* led = AddBox(L"Led", L"Led", L"L", true);
  led->SetProperty(formItem::kPropXmlPath, L"/Case/Person/Led");
  a->SetProperty(formItem::kPropXmlPath, L"/Case/Person/Sex");
  b->SetProperty(formItem::kPropXmlPath, L"/Case/Person/Other");
  alone->SetProperty(formItem::kPropXmlPath, L"/Case/Person/Alone");
  empty->SetProperty(formItem::kPropXmlPath, L"/Case/Person/Empty");
  fw::XmlDocument xml;
  kParentResources resources = Resources();
  for (fiCBox* box : {a, b, alone, empty, led}) {
    box->StoreToXmlPath(xml, nullptr, page_, L"", nullptr, L"", &resources, nullptr);
  }
  const fs::path written = tree_.Root() / "checkboxes.xml";
  ASSERT_TRUE(xml.Save(written.wstring()));
  EXPECT_TRUE(test::XmlLintAccepts(written.string()));
  // Looks through the whole document text, so an element written in the wrong place would be found
  // too.
  for (const wchar_t* unwritten : {L"Other", L"Led"}) {
    EXPECT_EQ(xml.GetDoc().find(unwritten), std::wstring::npos) << fw::WideToUtf8(xml.GetDoc());
  }
  // Storing has moved the position in the document, so reading starts again from the top and goes
  // down to Person. The loop then collects its children in document order, which is the order in
  // which the boxes were stored. The clear box without a group appears as an empty element.
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"Case"));
  ASSERT_TRUE(xml.FindChildElem(L"Person"));
  xml.IntoElem();
  std::vector<std::wstring> found;
  while (xml.FindChildElem()) found.push_back(xml.GetChildTagName() + L"=" + xml.GetChildData());
  EXPECT_EQ(found, (std::vector<std::wstring>{L"Sex=M", L"Alone=Yes & more", L"Empty="}));

  struct Load {
    const wchar_t* data;
    bool ticked;
  };
  // The comparison is exact. For select value F, a lower-case f or a trailing blank does not tick
  // the box, and an empty element clears it.
  const Load loads[] = {{L"F", true}, {L"f", false}, {L"", false}, {L"F ", false}};
  for (const Load& load : loads) {
    SCOPED_TRACE(fw::WideToUtf8(load.data));
    fw::XmlDocument in;
    ASSERT_TRUE(in.SetDoc(L"<Sex>" + std::wstring(load.data) + L"</Sex>"));
    ASSERT_TRUE(in.FindElem(L"Sex"));
    // The box is first put in the opposite state, so each load has to change the flag to pass; a
    // load that did nothing would fail in every row.
    a->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, !load.ticked);
    a->LoadDataFromXml(in, nullptr);
    EXPECT_EQ(Ticked(*a), load.ticked);
  }
}

// One sample answer per group is enough, so the leader alone makes it: the same call on B leaves
// the group unticked. The generator is seeded to make the run repeatable.
TEST_F(CheckBox, SampleAnswersTickOneMemberOfAnUntickedGroupFromItsLeader) {
  SeedSampleRandom(11);
  kParentResources resources = Resources();
  fiCBox* a = AddBox(L"A", L"G", L"A");
  fiCBox* b = AddBox(L"B", L"G", L"B");
  fiCBox* c = AddBox(L"C", L"G", L"C");
  b->MakeSampleValue(L"T1", &resources);
  EXPECT_EQ(fiCBox::FindCheckedInGroup(L"G", *layer_), nullptr);
  // Every member is reachable: the pick is not stuck on one end.
  std::vector<bool> picked(3, false);
  for (int run = 0; run < 60; ++run) {
    for (fiCBox* box : {a, b, c})
      box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, false);
    a->MakeSampleValue(L"T1", &resources);
    const fiCBox* ticked = fiCBox::FindCheckedInGroup(L"G", *layer_);
    ASSERT_NE(ticked, nullptr);
    picked[ticked == a ? 0 : ticked == b ? 1 : 2] = true;
    int count = 0;
    for (fiCBox* box : {a, b, c}) count += Ticked(*box) ? 1 : 0;
    EXPECT_EQ(count, 1);
  }
  EXPECT_EQ(picked, (std::vector<bool>{true, true, true}));
  // A ticked group keeps its answer; a box alone gets none.
  a->MakeSampleValue(L"T2", &resources);
  // The last run of the loop left one box ticked. The sum is still 1 after another request, so the
  // existing answer was neither cleared nor joined by a second tick.
  EXPECT_EQ(static_cast<int>(Ticked(*a)) + Ticked(*b) + Ticked(*c), 1);
  fiCBox* alone = AddBox(L"Alone", L"", L"Y");
  alone->MakeSampleValue(L"T1", &resources);
  EXPECT_FALSE(Ticked(*alone));
}

// A linked box copies the tick of an item on another page and remembers it, looking again only
// when that page's history has changed. The test walks through the first lookup, the remembered
// state, a recorded change, the contexts in which painting triggers the lookup, and targets that
// cannot be found.
TEST_F(CheckBox, LinkedBoxesMirrorTheirSourceWhenItsPageChanged) {
  auto other = std::make_unique<kDrawing>(L"Other", scale_);
  // The plain pointers to the layer, the page and the source box are taken before ownership moves
  // on. They stay valid because moving a unique_ptr does not move the object it owns.
  kLayer* otherLayer = other->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  kDrawing* otherPage = other.get();
  workbook_.AppendScene(std::move(other));
  auto source = std::make_unique<fiCBox>(kRect(SPoint{0, 0}, 20, 20, 0.0), L"Injured");
  fiCBox* sourceBox = source.get();
  otherLayer->AddShape(std::move(source), 0);
  sourceBox->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);

  fiCBox* mirror = AddBox(L"Mirror", L"", L"Y");
  mirror->SetProperty(formItem::kPropLinkItem, L"Injured");
  mirror->SetProperty(formItem::kPropLinkScene, L"Other");
  kParentResources resources = Resources();
  mirror->ResolvePrintField(*sdc_, &resources);
  EXPECT_TRUE(Ticked(*mirror));
  EXPECT_EQ(mirror->linkCacheId, sourceBox->Qry_Id());
  // Unchanged page: the remembered state stands.
  sourceBox->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, false);
  mirror->ResolvePrintField(*sdc_, &resources);
  EXPECT_TRUE(Ticked(*mirror));
  // A change recorded on the page is seen.
  otherPage->History().Add(std::make_unique<kCmdMachine>(otherPage));
  mirror->ResolvePrintField(*sdc_, &resources);
  EXPECT_FALSE(Ticked(*mirror));

  // Painting in the entry window or in output refreshes the mirror; the designer does not.
  CDravelinDoc document;
  sdc_->document = &document;
  sdc_->workbook = &workbook_;
  sdc_->sceneId = page_->Qry_Id();
  struct Paint {
    const char* what;
    int form;
    int editor;
    bool printing;
    bool refreshed;
  };
  const Paint paints[] = {
      {"entry window", 1, 0, false, true},
      {"output", 0, 0, true, true},
      {"designer", 0, 1, false, false},
      {"other view", 0, 0, false, false},
  };
  // A new linked box is added for each context, because one that had already looked up its source
  // could show a remembered tick. It starts clear while the source is ticked, so a tick afterwards
  // means that this painting did the lookup.
  for (const Paint& paint : paints) {
    SCOPED_TRACE(paint.what);
    fiCBox* painted = AddBox(L"Painted", L"", L"Y");
    painted->SetProperty(formItem::kPropLinkItem, L"Injured");
    painted->SetProperty(formItem::kPropLinkScene, L"Other");
    sourceBox->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
    sdc_->formDisplay = paint.form;
    sdc_->editorDisplay = paint.editor;
    device_->SetPrinting(paint.printing);
    painted->Rira(*sdc_);
    device_->SetPrinting(false);
    EXPECT_EQ(Ticked(*painted), paint.refreshed);
    layer_->RemoveShape(painted->Qry_Id());
  }
  sdc_->formDisplay = 0;
  sdc_->editorDisplay = 0;
  // The document is local to this test while the drawing context belongs to the fixture and
  // outlives it, so the pointer is reset before the document is destroyed.
  sdc_->document = nullptr;

  // A missing page or item leaves the state alone.
  fiCBox* lost = AddBox(L"Lost", L"", L"Y", true);
  lost->SetProperty(formItem::kPropLinkItem, L"Nobody");
  lost->SetProperty(formItem::kPropLinkScene, L"Other");
  lost->ResolvePrintField(*sdc_, &resources);
  EXPECT_TRUE(Ticked(*lost));
  lost->SetProperty(formItem::kPropLinkItem, L"Injured");
  lost->SetProperty(formItem::kPropLinkScene, L"Nowhere");
  lost->ResolvePrintField(*sdc_, &resources);
  EXPECT_TRUE(Ticked(*lost));
}

// Behaviour 1 needs the square figure and behaviour 2 the rectangle; behaviour 0 leaves even an
// ellipse alone. Setting the property is not what swaps the figure: the test expects the result
// after CollectHandles.
TEST_F(CheckBox, TheFrameFigureFollowsTheBehaviour) {
  struct Case {
    const wchar_t* behavior;
    const fw::RuntimeClass* before;
    const fw::RuntimeClass* after;
  };
  const Case cases[] = {
      {L"1", &cfRect::StaticClass(), &cfSq::StaticClass()},
      {L"1", &cfEllip::StaticClass(), &cfSq::StaticClass()},
      {L"2", &cfSq::StaticClass(), &cfRect::StaticClass()},
      {L"2", &cfEllip::StaticClass(), &cfRect::StaticClass()},
      {L"0", &cfEllip::StaticClass(), &cfEllip::StaticClass()},
      {L"2", &cfRect::StaticClass(), &cfRect::StaticClass()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before->name) + " " + fw::WideToUtf8(c.behavior));
    fiCBox* box = AddBox(L"Box", L"", L"Y");
    // The frame is deliberately not square, 40 by 20, so turning it into a square changes its
    // shape. The centre must stay at 50, 50 all the same, or the box would shift on the page.
    const kRect frame(SPoint{50, 50}, 40, 20, 0.0);
    if (c.before == &cfEllip::StaticClass()) {
      box->ReplaceFigure(std::make_unique<cfEllip>(frame));
    } else if (c.before == &cfSq::StaticClass()) {
      box->ReplaceFigure(std::make_unique<cfSq>(cfRect(frame)));
    } else {
      box->ReplaceFigure(std::make_unique<cfRect>(frame));
    }
    const closedFigure* original = box->Figure();
    box->SetProperty(fiCBox::kPropCboxBehavior, c.behavior);
    box->CollectHandles(*sdc_);
    EXPECT_EQ(box->Figure()->GetRuntimeClass(), c.after);
    // When the class already fits, the very same object has to remain. The old pointer is compared
    // just in these cases, since a replacement ends the life of the figure it pointed to.
    if (c.before == c.after) {
      EXPECT_EQ(box->Figure(), original);
    }
    EXPECT_EQ(box->Figure()->Qry_CenterPoint(), (SPoint{50, 50}));
    layer_->RemoveShape(box->Qry_Id());
  }
}

TEST_F(CheckBox, TheEditorIsACheckboxOverTheBox) {
  fiCBox* box = AddBox(L"Injured", L"", L"Y");
  test::EntryEditors editors;
  const std::unique_ptr<feItem> editor = box->CreateEntryControl(*layer_, nullptr);
  ASSERT_NE(dynamic_cast<feCheckbox*>(editor.get()), nullptr);
  EXPECT_EQ(editor->Name(), L"Injured");
  EXPECT_EQ(editor->Rect(), box->Qry_BoundRect());
  // The path leads from the outside in, first the layer's id and then the box's, which is how the
  // editor finds its item again.
  EXPECT_EQ(editor->ItemPath(),
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(layer_->Qry_Id()),
                                        static_cast<std::uint32_t>(box->Qry_Id())}));
}

// The group name of a copied row gets the row's name in front: "Veh[2]:" and "Hurt" give
// "Veh[2]:Hurt". Groups are matched by name, so without the prefix a tick in one row would clear
// the boxes of another. The name from before the copy is kept in a property of its own.
TEST_F(CheckBox, SavedGroupAndQualifiedGroupOfACopiedRow) {
  fiCBox* box = AddBox(L"Injured", L"Hurt", L"Y");
  box->Exec_SaveOriginalProps();
  EXPECT_EQ(box->Qry_Property(fiCBox::kPropSavedGroup), L"Hurt");
  fiCBox* row = AddBox(L"Veh[2]:", L"", L"");
  box->CopyIdentityFrom(*row, L"");
  EXPECT_EQ(box->Qry_Property(formItem::kPropGroup), L"Veh[2]:Hurt");
}

// ---- Painting ----

constexpr int kWidth = 420;
constexpr int kHeight = 300;

// Draws into an image in memory, with its own device and drawing context beside those of the base
// fixture. Coordinates run upwards from the bottom edge, so whoever reads a pixel has to turn y
// round.
class CheckBoxDraw : public CheckBox {
 protected:
  void SetUp() override {
    CheckBox::SetUp();
    page_image_ = std::make_unique<fw::ImageBuffer>(kWidth, kHeight);
    page_device_ = fw::DeviceContext::ForImage(*page_image_, 96);
    page_device_->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    page_sdc_ = std::make_unique<SDC>(*page_device_,
                                      kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
    test::MapUpright(*page_device_, *page_sdc_, kHeight);
  }

  // The box is not put on a layer and belongs to the caller. Its fill 0xFFC080 has blue in the
  // high byte and shows on the image as 0x80C0FF, the value the pixel test expects for a box's own
  // fill.
  std::unique_ptr<fiCBox> Box(const SPoint& centre, const wchar_t* behavior, bool ticked,
                              std::int32_t width = 40, std::int32_t height = 26) {
    auto box = std::make_unique<fiCBox>(kRect(centre, width, height, 0.0), L"Box");
    box->SetProperty(fiCBox::kPropCboxBehavior, behavior);
    box->GetStyle().SetLineColorRgb(0x000000, 0);
    box->GetStyle().SetLineWeight(2);
    box->GetStyle().SetFillRgb(0xFFC080, 1, 0);  // light blue
    box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, ticked);
    return box;
  }

  // Flushing first makes sure that pending drawing has reached the image. A point at y = 120 is
  // read from image row 300 - 120 = 180, and the mask drops the top byte so that plain 24-bit
  // colours can be compared.
  std::uint32_t PixelAt(std::int32_t x, std::int32_t y) {
    page_device_->Flush();
    return page_image_->Pixel(x, kHeight - y) & 0xFFFFFF;
  }

  // Declared in the order in which they depend on each other. Members are destroyed in reverse, so
  // the drawing context goes before the device it uses, and the device before its image.
  std::unique_ptr<fw::ImageBuffer> page_image_;
  std::unique_ptr<fw::DeviceContext> page_device_;
  std::unique_ptr<SDC> page_sdc_;
};

// Rows: entry window, print, read-only in the entry window, the entry control, a required box in
// the entry window. Columns: cross, circle, ellipse behaviours, each unticked then ticked.
TEST_F(CheckBoxDraw, EveryBehaviourTickedAndUntickedInEachContextMatchesTheReviewedGolden) {
  const wchar_t* behaviors[] = {L"0", L"1", L"2"};
  enum Row { kEntry, kPrint, kReadOnly, kControl, kRequired };
  std::vector<std::unique_ptr<fiCBox>> boxes;
  for (int row = kEntry; row <= kRequired; ++row) {
    page_sdc_->formDisplay = row == kPrint ? 0 : 1;
    page_device_->SetPrinting(row == kPrint);
    for (int column = 0; column < 6; ++column) {
      // Places the box in a grid that fits the 420 by 300 image. The last column is centred at x =
      // 40 + 5 * 66 = 370 and the last row at y = 300 - 35 - 4 * 56 = 41, which leaves room for
      // boxes of 40 by 26.
      const SPoint centre{40 + column * 66, kHeight - 35 - row * 56};
      // Two columns share a behaviour: column 3 gives index 1, the circle, and its odd number
      // makes it the ticked one.
      auto box = Box(centre, behaviors[column / 2], column % 2 == 1);
      if (row == kReadOnly) box->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
      if (row == kRequired) box->SetProperty(formItem::kPropValidationRule, L"32");
      box->CollectHandles(*page_sdc_);  // round boxes get their square frame
      if (row == kControl) {
        box->RiraForControl(*page_sdc_);
      } else {
        box->Rira(*page_sdc_);
      }
      boxes.push_back(std::move(box));
    }
  }
  page_device_->SetPrinting(false);
  page_device_->Flush();
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "checkboxes.png";
  // The last argument comes to 420 * 300 / 500 = 252, one for every 500 pixels of the image.
  EXPECT_TRUE(test::ImageMatchesGolden(*page_image_, golden, tree_.Root() / "checkboxes.png",
                                       kWidth * kHeight / 500));
}

// Checks exact colours at three points, so that a failure names the context and the part that went
// wrong, which the comparison of whole images cannot do.
TEST_F(CheckBoxDraw, FillsAndFramesByContext) {
  struct Case {
    const char* what;
    const wchar_t* behavior;
    bool ticked;
    int form;  // formDisplay
    bool printing;
    bool control;
    const wchar_t* rule;
    std::uint32_t centre;  // the pixel at the box's centre (0xRRGGBB)
    std::uint32_t edge;    // the pixel on the middle of its left side
    std::uint32_t corner;  // a pixel inside its top left corner, off the cross
  };
  // Marks an edge that is not checked. The value cannot clash with a real pixel because PixelAt
  // clears the top byte. It is used for the ticked round boxes, where the ellipse line touches the
  // side at that very point.
  constexpr std::uint32_t kAny = 0xFF000000;
  constexpr std::uint32_t kOwnFill = 0x80C0FF;
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  constexpr std::uint32_t kGrey = 0xC0C0C0;
  constexpr std::uint32_t kBlack = 0x000000;
  // Swaps the red and blue bytes, turning a colour as written in the profile into the order in
  // which pixels are read: 0xC0E0FF becomes 0xFFE0C0.
  const auto rgb = [](std::uint32_t bgr) {
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  };
  // The required colour shows in the entry window and in the entry control, where it wins over the
  // active colour, but not in print, where the box has its own fill. A control painted outside the
  // entry window leaves the background untouched at all three points.
  const Case cases[] = {
      {"round unticked on screen", L"1", false, 0, false, false, L"0", kOwnFill, kGrey, kOwnFill},
      {"round unticked printed", L"1", false, 0, true, false, L"0", kWhite, kWhite, kWhite},
      // The mark alone: an ellipse over the bounds, no frame around it.
      {"round ticked printed", L"1", true, 0, true, false, L"0", kOwnFill, kAny, kWhite},
      {"oval ticked on screen", L"2", true, 1, false, false, L"0", kOwnFill, kAny, kWhite},
      {"cross unticked", L"0", false, 1, false, false, L"0", kOwnFill, kBlack, kOwnFill},
      {"cross ticked", L"0", true, 1, false, false, L"0", kBlack, kBlack, kOwnFill},
      {"required in the entry window", L"0", false, 1, false, false, L"32", rgb(kRequiredYes),
       kBlack, rgb(kRequiredYes)},
      {"required printed", L"0", false, 0, true, false, L"32", kOwnFill, kBlack, kOwnFill},
      {"control", L"0", false, 1, false, true, L"0", rgb(kActive), kBlack, rgb(kActive)},
      {"required control", L"0", false, 1, false, true, L"32", rgb(kRequiredYes), kBlack,
       rgb(kRequiredYes)},
      {"control outside the entry window", L"0", false, 0, false, true, L"0", kWhite, kWhite,
       kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wipes the previous case, so a white pixel means that this case painted nothing there.
    page_device_->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    auto box = Box(SPoint{100, 100}, c.behavior, c.ticked, 80, 60);
    box->SetProperty(formItem::kPropValidationRule, c.rule);
    page_sdc_->formDisplay = c.form;
    page_device_->SetPrinting(c.printing);
    if (c.control) {
      box->RiraForControl(*page_sdc_);
    } else {
      box->Rira(*page_sdc_);
    }
    page_device_->SetPrinting(false);
    EXPECT_EQ(PixelAt(100, 100), c.centre);
    if (c.edge != kAny) {
      EXPECT_EQ(PixelAt(60, 100), c.edge);
    }
    // The box spans x 60 to 140 and y 70 to 130. At x = 62 the cross runs at about y = 128.5, so y
    // = 120 is clear of its line. The point is also outside the ellipse, as (38/40)^2 + (20/30)^2
    // is about 1.35, more than 1. That is why a ticked round box expects white here and an
    // unticked cross box its fill.
    EXPECT_EQ(PixelAt(62, 120), c.corner);
  }
}

}  // namespace
}  // namespace forms_items_check_box_test
