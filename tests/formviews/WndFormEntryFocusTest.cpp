// Focus in the form entry window: the search for the next editable editor, Tab and Shift+Tab
// through the form and out of it (1819), clicks that open editors at the click, the same item
// in the next or previous row, bursts of 1751, and Save while an editor is open.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"

namespace formviews_wnd_form_entry_focus_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// Checks which editor the form entry window opens, ends or leaves alone, with recording editors in
// place of the real ones. The recorder logs begins, ends and posted values, and the tests compare
// these logs with the focused index and with the leave messages the host heard. Opening the form
// already begins the editor of Name, so a log starts with that entry unless the test clears it.
// Activation and row moves travel as posted messages, so a test posts or clicks, pumps, and only
// then reads the logs.
class WndFormEntryFocus : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.Open(fixture_), 1); }
  [[nodiscard]] int Index(const std::wstring& name) const { return host_.EditorIndex(name); }
  // The key is sent to the window's own widget, so the window is given the focus first. Which
  // editor is next follows from the window's focused index, not from the widget that had the
  // focus.
  void Tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    host_.Form().SetFocus();
    QTest::keyClick(host_.FormWidget(), Qt::Key_Tab, modifiers);
    FormEntryHost::Pump();
  }
  // The click lands at the centre of the editor as the page is scrolled now. Nothing is scrolled
  // here, so the item has to be inside the window already.
  void Click(const std::wstring& name) {
    const fw::Point at = host_.EditorCentre(Index(name));
    QTest::mouseClick(host_.FormWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    FormEntryHost::Pump();
  }
  [[nodiscard]] std::vector<std::uintptr_t> LeftWith() const {
    std::vector<std::uintptr_t> out;
    for (const auto& heard : host_.HeardOf(msg::kFrameLeaveForm)) out.push_back(heard.wParam);
    return out;
  }

  // Declared before the host, so the recorder is constructed before the window and destroyed after
  // it.
  test::RecordingEditors editors_;
  FormEntryFixture fixture_;
  FormEntryHost host_;
};

TEST_F(WndFormEntryFocus, FindFocusableEditorSkipsWhatCannotBeEditedAndWrapsOnce) {
  const int locked = Index(L"Locked");
  const int last = static_cast<int>(host_.Form().Editors().size()) - 1;
  // Locked needs a neighbour on each side, or the expected locked + 1 and locked - 1 would fall
  // outside the list.
  ASSERT_GT(locked, 0);
  ASSERT_LT(locked, last);
  struct Case {
    int start;
    bool forward;
    int expected;
  } const cases[] = {
      {0, true, 0},                 // editable itself
      {locked, true, locked + 1},   // the next one after a read-only editor
      {locked, false, locked - 1},  // the one before it going back
      {-1, false, last},            // a negative start is the last editor
      {-5, true, last},             //
      {last + 1, true, 0},          // beyond the end is the first
      {last + 40, false, 0},        //
  };
  // A start outside the list is first brought to one of its ends, whatever the direction: -5
  // forward gives the last editor and last + 40 backward gives the first. Both ends are editable
  // here, so the search stops there at once.
  for (const Case& c : cases) {
    EXPECT_EQ(host_.Form().FindFocusableEditor(c.start, c.forward), c.expected)
        << "start " << c.start << (c.forward ? " forward" : " backward");
  }
}

TEST(WndFormEntryFocusSearch, WithNothingEditableOrNoEditorsTheSearchFindsNone) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  // The flags are set before the form opens. The editors are still created, as the check below
  // confirms, but none of them can take the focus.
  for (const std::wstring& name : FormEntryFixture::kItemNames)
    fixture.Item(name)->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  ASSERT_FALSE(host.Form().Editors().empty());
  // Covers a start before the list, two inside it and one meant to lie beyond it. Each has to end
  // with -1 in both directions and not go round for ever.
  for (const int start : {-1, 0, 3, 100}) {
    EXPECT_EQ(host.Form().FindFocusableEditor(start, true), -1);
    EXPECT_EQ(host.Form().FindFocusableEditor(start, false), -1);
  }
  // The view's 1751 found nothing to open.
  EXPECT_EQ(host.Form().FocusedIndex(), -1);
  EXPECT_TRUE(editors.calls.begins.empty());
  // Detaching leaves no editors, so even index 0 has nothing behind it and the search has to
  // answer -1.
  host.Form().DetachForm();
  EXPECT_EQ(host.Form().FindFocusableEditor(0, true), -1);
}

TEST_F(WndFormEntryFocus, TabVisitsTheEditableItemsInLayerOrderAndLeavesForward) {
  std::vector<std::wstring> expected;
  for (const auto& editor : host_.Form().Editors())
    if (editor->Name() != L"Locked") expected.push_back(editor->Name());
  // Counting starts at 1 because opening the form has already begun the first editor. With 10
  // editable items, 9 Tabs reach the last one.
  for (std::size_t i = 1; i < expected.size(); ++i) Tab();
  EXPECT_EQ(editors_.calls.BeginNames(), expected);
  EXPECT_TRUE(LeftWith().empty());
  // One Tab beyond the last editable item: nothing is left to open, so the frame is told to go on
  // forward.
  Tab();
  EXPECT_EQ(LeftWith(), std::vector<std::uintptr_t>{1});
  // Every editor that was opened was ended before the next one opened.
  EXPECT_EQ(editors_.calls.ends, expected);
}

TEST_F(WndFormEntryFocus, ShiftTabGoesBackAndLeavesBackwardFromTheFirst) {
  // Two Tabs lead from Name over Digits to Title, which gives the way back two steps before the
  // form is left.
  Tab();
  Tab();
  ASSERT_EQ(host_.Form().FocusedIndex(), Index(L"Title"));
  Tab(Qt::ShiftModifier);
  EXPECT_EQ(host_.Form().FocusedIndex(), Index(L"Digits"));
  Tab(Qt::ShiftModifier);
  EXPECT_EQ(host_.Form().FocusedIndex(), Index(L"Name"));
  EXPECT_TRUE(LeftWith().empty());
  Tab(Qt::ShiftModifier);
  EXPECT_EQ(LeftWith(), std::vector<std::uintptr_t>{0});
}

TEST(WndFormEntryFocusLeave, TabOnAFormWithoutEditorsLeavesAtOnce) {
  test::RecordingEditors editors;
  FormEntryFixture fixture(true);
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  ASSERT_TRUE(host.Form().Editors().empty());
  host.Form().SetFocus();
  QTest::keyClick(host.FormWidget(), Qt::Key_Tab);
  // Both keys are sent before the queue is pumped, so the result also shows that the leave
  // messages keep their order, forward then backward.
  QTest::keyClick(host.FormWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  FormEntryHost::Pump();
  std::vector<std::uintptr_t> left;
  for (const auto& heard : host.HeardOf(msg::kFrameLeaveForm)) left.push_back(heard.wParam);
  EXPECT_EQ(left, (std::vector<std::uintptr_t>{1, 0}));
}

TEST_F(WndFormEntryFocus, AClickOpensTheEditorWithTheClickPoint) {
  const fw::Point at = host_.EditorCentre(Index(L"Title"));
  Click(L"Title");
  // Name comes from opening the form and Title from the click.
  ASSERT_EQ(editors_.calls.BeginNames(), (std::vector<std::wstring>{L"Name", L"Title"}));
  const auto& begin = editors_.calls.begins.back();
  ASSERT_TRUE(begin.click.has_value());
  EXPECT_EQ(begin.click->x, at.x);
  EXPECT_EQ(begin.click->y, at.y);
  // The recorder gets the rectangle in device coordinates, while the editor's own Rect() has to be
  // converted first. The two agree only if the page has not moved since the editor opened.
  EXPECT_EQ(begin.rect, host_.Form().ToDeviceRect(host_.Form().EditorAt(Index(L"Title"))->Rect()));
  EXPECT_EQ(host_.Form().FocusedIndex(), Index(L"Title"));
}

TEST_F(WndFormEntryFocus, AClickOnAReadOnlyItemOpensNothing) {
  // With nothing focused beforehand, a wrongly opened editor would show as an index other than -1.
  host_.Form().CloseActiveEditor();
  const fw::Rect locked = host_.Form().ToDeviceRect(fixture_.ItemRect(L"Locked"));
  // Brings the top of Locked to about 50 pixels below the window's top: an item at 900 needs a
  // scroll of -850. The centre is taken only afterwards, since scrolling changes it.
  host_.Form().ScrollBy(0, -(locked.top - 50));
  const fw::Point at = host_.EditorCentre(Index(L"Locked"));
  QTest::mouseClick(host_.FormWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  FormEntryHost::Pump();
  EXPECT_EQ(editors_.calls.BeginNames(), std::vector<std::wstring>{L"Name"});
  EXPECT_EQ(host_.Form().FocusedIndex(), -1);
}

TEST_F(WndFormEntryFocus, OpeningAnItemBelowTheWindowScrollsAndDropsTheClick) {
  const int remarks = Index(L"Insert");
  const fw::Rect before = host_.Form().ToDeviceRect(host_.Form().EditorAt(remarks)->Rect());
  // The test means something only if the item starts below the visible area. If the form fitted
  // the window, nothing would have to scroll.
  ASSERT_GT(before.bottom, host_.Form().ClientRect().bottom);
  host_.Form().PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(remarks), 0);
  FormEntryHost::Pump();
  const fw::Rect after = host_.Form().ToDeviceRect(host_.Form().EditorAt(remarks)->Rect());
  EXPECT_LT(after.top, before.top);
  EXPECT_LE(after.bottom, host_.Form().ClientRect().bottom);
  // One begin comes from opening the form and the other from the posted activation.
  ASSERT_EQ(editors_.calls.begins.size(), 2u);
  // The editor opens where the item now is.
  EXPECT_EQ(editors_.calls.begins.back().rect, after);
}

TEST(WndFormEntryFocusScroll, WithoutAutoScrollAnItemBelowTheWindowOpensWhereItIs) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture, false), 1);
  const int insert = host.EditorIndex(L"Insert");
  const fw::Rect before = host.Form().ToDeviceRect(host.Form().EditorAt(insert)->Rect());
  host.Form().PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(insert), 0);
  FormEntryHost::Pump();
  // The item has not moved, and the editor is given that same place even though it lies below the
  // window.
  EXPECT_EQ(host.Form().ToDeviceRect(host.Form().EditorAt(insert)->Rect()), before);
  EXPECT_EQ(editors.calls.begins.back().rect, before);
}

TEST_F(WndFormEntryFocus, SameItemInTheNextOrPreviousRow) {
  struct Case {
    const wchar_t* from;
    unsigned message;
    const wchar_t* opens;  // null: nothing happens
  } const cases[] = {
      {L"Weight[3]", msg::kFormNextRowItem, L"Weight[4]"},
      {L"Weight[3]", msg::kFormPrevRowItem, L"Weight[2]"},
      {L"Weight[1]", msg::kFormPrevRowItem, nullptr},  // no Weight[0]
      {L"Weight[4]", msg::kFormNextRowItem, nullptr},  // no Weight[5]
      {L"Name", msg::kFormNextRowItem, nullptr},       // not a row item
  };
  for (const Case& c : cases) {
    editors_.calls.begins.clear();
    host_.Form().PostMessage(msg::kFormActivateEditor, Index(c.from), 0);
    FormEntryHost::Pump();
    // Cleared again after the starting row has opened, so that only an opening caused by the row
    // message is left in the log.
    editors_.calls.begins.clear();
    host_.Form().PostMessage(c.message, Index(c.from), 0);
    FormEntryHost::Pump();
    // An empty log alone would not show that the focus stayed, so the index is compared with the
    // starting item as well.
    if (c.opens == nullptr) {
      EXPECT_TRUE(editors_.calls.begins.empty()) << std::wstring(c.from).size();
      EXPECT_EQ(host_.Form().FocusedIndex(), Index(c.from));
    } else {
      EXPECT_EQ(editors_.calls.BeginNames(), std::vector<std::wstring>{c.opens});
    }
  }
}

TEST_F(WndFormEntryFocus, TwoQuickActivationsOpenOnlyTheSecond) {
  editors_.calls.begins.clear();
  // Both messages are queued before either is handled. If each were carried out in turn, Notes
  // would begin and end on the way to the second item.
  host_.Form().PostMessage(msg::kFormActivateEditor, Index(L"Notes"), 0);
  host_.Form().PostMessage(msg::kFormActivateEditor, Index(L"Weight[2]"), 0);
  FormEntryHost::Pump();
  EXPECT_EQ(editors_.calls.BeginNames(), std::vector<std::wstring>{L"Weight[2]"});
  EXPECT_EQ(host_.Form().FocusedIndex(), Index(L"Weight[2]"));
}

TEST_F(WndFormEntryFocus, AnIndexOutsideTheListDoesNothing) {
  const auto count = host_.Form().Editors().size();
  for (const unsigned message :
       {msg::kFormActivateEditor, msg::kFormDeactivateEditor, msg::kFormNextEditor,
        msg::kFormPrevEditor, msg::kFormNextRowItem, msg::kFormPrevRowItem}) {
    // The two indexes fail in different ways: count + 3 is just past the end, while -1 turns into
    // the largest unsigned value and would slip by a signed test against the upper end alone.
    host_.Form().PostMessage(message, count + 3, 0);
    host_.Form().PostMessage(message, static_cast<std::uintptr_t>(-1), 0);
  }
  FormEntryHost::Pump();
  EXPECT_EQ(editors_.calls.BeginNames(), std::vector<std::wstring>{L"Name"});
  // No editor was ended either, so a bad index also leaves the open editor of Name alone.
  EXPECT_TRUE(editors_.calls.ends.empty());
  EXPECT_TRUE(LeftWith().empty());
}

TEST_F(WndFormEntryFocus, SaveSaveAsAndTheSlideDeckPostTheOpenValueBeforeTheyRun) {
  using Posts = std::vector<std::pair<std::wstring, bool>>;
  // While nothing above the window takes them, the window does not offer them either.
  EXPECT_FALSE(host_.Form().QueryCommandState(57604).enabled);
  for (const unsigned id : {57603u, 57604u, 40049u}) {
    host_.Form().PostMessage(msg::kFormActivateEditor, 0, 0);
    FormEntryHost::Pump();
    // Cleared once the editor is open, so only what the command itself causes to be posted is
    // counted.
    editors_.calls.posts.clear();
    // The optional tells a command that never ran, which has no value, from one that ran with
    // nothing posted, which has an empty list.
    std::optional<Posts> postedWhenRun;
    // Copies the log at the moment the command runs. A value posted later would be missing from
    // the copy and fail the test.
    host_.Commands().On(id, [&](unsigned) { postedWhenRun = editors_.calls.posts; });
    EXPECT_TRUE(host_.Form().QueryCommandState(id).enabled) << id;
    host_.Form().SendMessage(msg::kCommand, id, 0);
    ASSERT_TRUE(postedWhenRun.has_value()) << id;
    // Exactly one post is expected; a second one for the same command would fail as well.
    EXPECT_EQ(*postedWhenRun, (Posts{{L"Name", true}})) << id;
    // With no editor open the command runs and nothing is posted.
    host_.Form().CloseActiveEditor();
    // Drops whatever closing the editor may have posted, since only the command counts in the
    // second half.
    editors_.calls.posts.clear();
    postedWhenRun.reset();
    host_.Form().SendMessage(msg::kCommand, id, 0);
    ASSERT_TRUE(postedWhenRun.has_value()) << id;
    EXPECT_TRUE(postedWhenRun->empty()) << id;
  }
}

TEST_F(WndFormEntryFocus, UpAndDownReopenAFocusFrameEditorWithTheKey) {
  const int agree = Index(L"Agree");
  host_.Form().PostMessage(msg::kFormActivateEditor, agree, 0);
  FormEntryHost::Pump();
  editors_.calls.begins.clear();
  // Moves the focus to the window while Agree stays the focused editor, because the window has to
  // handle the arrow key here.
  host_.Form().SetFocus();
  QTest::keyClick(host_.FormWidget(), Qt::Key_Down);
  FormEntryHost::Pump();
  EXPECT_EQ(editors_.calls.BeginNames(), std::vector<std::wstring>{L"Agree"});
  // The editor is handed the key as the number 40, not as the value of Qt::Key_Down.
  EXPECT_EQ(host_.Form().EditorAt(agree)->lastNavKey, 40);
  // A text editor has no focus frame: the keys do nothing for it.
  host_.Form().PostMessage(msg::kFormActivateEditor, Index(L"Name"), 0);
  FormEntryHost::Pump();
  editors_.calls.begins.clear();
  host_.Form().SetFocus();
  QTest::keyClick(host_.FormWidget(), Qt::Key_Up);
  FormEntryHost::Pump();
  EXPECT_TRUE(editors_.calls.begins.empty());
}

TEST_F(WndFormEntryFocus, ClipboardCommandsFollowTheFocusedEditor) {
  constexpr unsigned kCut = 57635, kCopy = 57634, kPaste = 57637;
  // Sets which commands the recording editor says it can carry out, and the window's answer has to
  // follow this list.
  editors_.calls.editCommands = {kCut, kCopy, kPaste};
  for (const unsigned id : {kCut, kCopy, kPaste})
    EXPECT_TRUE(host_.Form().QueryCommandState(id).enabled) << id;
  editors_.calls.editCommands = {kCopy};
  // Nothing is pumped between changing the list and asking, so the state has to be worked out on
  // each query and not kept from the last one.
  EXPECT_FALSE(host_.Form().QueryCommandState(kCut).enabled);
  EXPECT_TRUE(host_.Form().QueryCommandState(kCopy).enabled);
  // An item that refuses pastes disables Paste while its editor is open.
  editors_.calls.editCommands = {kCut, kCopy, kPaste};
  // The item's flag outweighs the editor, which still offers Paste. Cut stays enabled, so the flag
  // acts on pasting alone.
  fixture_.Item(L"Name")->SetFlag(formItem::kItemFlagWord, formItem::kPreventPaste, true);
  EXPECT_FALSE(host_.Form().QueryCommandState(kPaste).enabled);
  EXPECT_TRUE(host_.Form().QueryCommandState(kCut).enabled);
  // Without a focused editor all three are disabled.
  host_.Form().CloseActiveEditor();
  // The recorder still lists all three commands, so it is the lack of a focused editor that
  // disables them.
  for (const unsigned id : {kCut, kCopy, kPaste})
    EXPECT_FALSE(host_.Form().QueryCommandState(id).enabled) << id;
}

TEST(WndFormEntryFocusGeometry, AnEditorTallerThanTheWindowIsCutToItLessTheBar) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  // The window is made only 40 pixels high so that a single item is taller than the room in it.
  FormEntryHost host(640, 40);
  ASSERT_EQ(host.Open(fixture), 1);
  const int digits = host.EditorIndex(L"Digits");
  const fw::Rect item = host.Form().ToDeviceRect(host.Form().EditorAt(digits)->Rect());
  const fw::Rect client = host.Form().ClientRect();
  // Six pixels of the client height are not available to an editor. With a client 40 high and a
  // bar of 16, usable is 34 and the opened editor gets 18.
  const int usable = client.Height() - 6;
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  // Without this the editor would fit as it is, and the height check below would not test the cut.
  ASSERT_GT(item.Height(), usable - bar);
  host.Form().PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(digits), 0);
  FormEntryHost::Pump();
  ASSERT_EQ(editors.calls.begins.back().name, L"Digits");
  const fw::Rect opened = editors.calls.begins.back().rect;
  EXPECT_EQ(opened.Height(), usable - bar);
  // The item's top was brought to the window's top less half a bar's height.
  EXPECT_EQ(opened.top, 3 + fw::ui::ScrollBar::SystemScrollBarHeight() / 2);
  // Only the height was cut. The item's own top was scrolled to the same place, so the editor
  // still covers the start of its item.
  EXPECT_EQ(host.Form().ToDeviceRect(host.Form().EditorAt(digits)->Rect()).top, opened.top);
}

TEST_F(WndFormEntryFocus, OpeningTheFirstEditorBringsThePageTopBack) {
  // Moves the top of the page out of the window, so the check below can hold only if opening the
  // editor scrolls back.
  host_.Form().ScrollBy(0, -300);
  host_.Form().PostMessage(msg::kFormActivateEditor, 0, 0);
  FormEntryHost::Pump();
  // The page's own top has to be back at 3. Scrolling just far enough to show the first item would
  // not do.
  EXPECT_EQ(host_.Form().PageDeviceRect().top, 3);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_focus_test
