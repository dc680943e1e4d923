// The form entry window with the installed editors and their controls, driven by Qt's test
// input: a click puts the caret where it lands, Escape keeps the typed text, Shift+Enter goes
// back from a multi-line field, Down and Up move between the rows of a set, Tab runs through
// the form and out of it both ways, and Save while typing stores the value first.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "model/cmd/CmdHistory.h"
#include "model/drawing/Drawing.h"

namespace formviews_wnd_form_entry_editing_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// Drives a real form entry window through synthesized clicks and key presses, then reads back the
// focused index, the caret, the item texts and the messages the host heard. SetUp installs the
// editors before it opens the form, so a test starts with the first editor already open on its
// control. The window acts on much of its input through posted messages, which is why the helpers
// pump after each event and before anything is checked. TearDown takes the editor factory out
// again, because it is set through a static call and would outlast the fixture.
class WndFormEntryEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormEditors();
    fixture_.Item(L"Name")->SetItemText(L"Smith Jones Miller");
    ASSERT_EQ(host_.Open(fixture_), 1);
    ASSERT_NE(host_.Form().EditControl(), nullptr);
  }
  void TearDown() override { kEntryEditorFactory::Install(nullptr); }

  [[nodiscard]] int Index(const std::wstring& name) const { return host_.EditorIndex(name); }
  // Fetched anew on each call, since moving to another editor can change the control. An editor
  // with a control has to be open, because the pointer is not tested here.
  [[nodiscard]] QWidget* Edit() { return host_.Form().EditControl()->Widget(); }
  // Posts 1751 for the item's editor and lets it open.
  void Open(const std::wstring& name) {
    host_.Form().PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(Index(name)), 0);
    FormEntryHost::Pump();
  }
  void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
    FormEntryHost::Pump();
  }
  // A caret is a selection of no length, so differing ends are reported as a failure while the
  // test goes on with the end.
  [[nodiscard]] int Caret() {
    int start = 0;
    int end = 0;
    host_.Form().EditControl()->GetSel(start, end);
    EXPECT_EQ(start, end);
    return end;
  }
  // Holds one entry per leave message, in the order heard: 1 for leaving forward, 0 for leaving
  // backward.
  [[nodiscard]] std::vector<std::uintptr_t> LeftWith() const {
    std::vector<std::uintptr_t> out;
    for (const auto& heard : host_.HeardOf(msg::kFrameLeaveForm)) out.push_back(heard.wParam);
    return out;
  }

  FormEntryFixture fixture_;
  FormEntryHost host_;
};

TEST_F(WndFormEntryEditing, AClickPutsTheCaretWhereItLands) {
  const fw::Rect name = host_.Form().ToDeviceRect(fixture_.ItemRect(L"Name"));
  const int y = (name.top + name.bottom) / 2;
  std::vector<int> carets;
  // For an item 400 pixels wide the offsets are 2, 50 and 100. The text has to reach past the last
  // one, or two clicks would give the same caret.
  for (const int x : {name.left + 2, name.left + name.Width() / 8, name.left + name.Width() / 4}) {
    // With the editor closed first, each click has to open Name and place the caret, not just move
    // a caret in an open control.
    host_.Form().CloseActiveEditor();
    FormEntryHost::Pump();
    QTest::mouseClick(host_.FormWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    FormEntryHost::Pump();
    ASSERT_EQ(host_.Form().FocusedIndex(), Index(L"Name"));
    EXPECT_EQ(host_.Form().EditControl()->Text(), L"Smith Jones Miller");
    carets.push_back(Caret());
  }
  EXPECT_EQ(carets[0], 0);
  EXPECT_GT(carets[1], carets[0]);
  EXPECT_GT(carets[2], carets[1]);
}

TEST_F(WndFormEntryEditing, EscapeReturnsToTheWindowAndKeepsTheTypedText) {
  Open(L"Title");
  QTest::keyClicks(Edit(), "abc");
  Key(Edit(), Qt::Key_Escape);
  EXPECT_TRUE(host_.Form().HasFocus());
  // The item gives back a capital letter for the typed "abc", so this compares the stored value
  // and not the raw keystrokes.
  EXPECT_EQ(fixture_.Item(L"Title")->Qry_Text(), L"Abc");
  EXPECT_FALSE(host_.Form().EditControl()->IsActive());
}

TEST_F(WndFormEntryEditing, ShiftEnterGoesBackFromAMultiLineFieldAndEnterAddsALine) {
  Open(L"Notes");
  QTest::keyClicks(Edit(), "one");
  Key(Edit(), Qt::Key_Return);
  QTest::keyClicks(Edit(), "two");
  FormEntryHost::Pump();
  EXPECT_EQ(host_.Form().FocusedIndex(), Index(L"Notes"));
  Key(Edit(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(host_.Form().FocusedIndex(), Index(L"Title"));
  const std::wstring notes = fixture_.Item(L"Notes")->Qry_Text();
  EXPECT_NE(notes.find(L"one"), std::wstring::npos);
  EXPECT_NE(notes.find(L"two"), std::wstring::npos);
  // Either line break character will do, so the test does not depend on how the control ends its
  // lines.
  EXPECT_NE(notes.find_first_of(L"\r\n"), std::wstring::npos);
}

TEST_F(WndFormEntryEditing, DownAndUpMoveToTheSameItemOfTheNeighbouringRow) {
  struct Case {
    const wchar_t* from;
    Qt::Key key;
    const wchar_t* lands;
  } const cases[] = {
      {L"Weight[3]", Qt::Key_Down, L"Weight[4]"},
      {L"Weight[3]", Qt::Key_Up, L"Weight[2]"},
      {L"Weight[1]", Qt::Key_Up, L"Weight[1]"},    // there is no Weight[0]
      {L"Weight[4]", Qt::Key_Down, L"Weight[4]"},  // nor a Weight[5]
  };
  for (const Case& c : cases) {
    Open(c.from);
    ASSERT_EQ(host_.Form().FocusedIndex(), Index(c.from));
    Key(Edit(), c.key);
    EXPECT_EQ(host_.Form().FocusedIndex(), Index(c.lands)) << std::wstring(c.from).size();
  }
}

TEST_F(WndFormEntryEditing, TabRunsThroughTheFormAndLeavesItBothWays) {
  std::vector<std::wstring> visited{host_.Form().EditorAt(host_.Form().FocusedIndex())->Name()};
  // With n editable editors, n - 1 Tabs visit the rest and the next one leaves. The limit of 40
  // only stops the loop if the leave message never comes.
  for (int i = 0; i < 40 && LeftWith().empty(); ++i) {
    // The key goes to whatever holds the focus, which may be a control or the window itself.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    Key(focus, Qt::Key_Tab);
    if (LeftWith().empty())
      visited.push_back(host_.Form().EditorAt(host_.Form().FocusedIndex())->Name());
  }
  std::vector<std::wstring> editable;
  for (const auto& editor : host_.Form().Editors())
    if (editor->IsEditable()) editable.push_back(editor->Name());
  EXPECT_EQ(visited, editable);
  EXPECT_EQ(LeftWith(), std::vector<std::uintptr_t>{1});

  host_.heard.clear();
  Open(L"Name");
  Key(Edit(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(LeftWith(), std::vector<std::uintptr_t>{0});
}

TEST_F(WndFormEntryEditing, SaveWhileTypingStoresTheValueAsAStepFirst) {
  Open(L"Title");
  QTest::keyClicks(Edit(), "mr");
  FormEntryHost::Pump();
  kDrawing* page = host_.Form().Qry_FormDrawing();
  ASSERT_NE(page, nullptr);
  const std::size_t steps = page->History().Qry_Count();
  std::size_t stepsWhenSaved = 0;
  std::wstring textWhenSaved;
  // The handler notes the state at the moment the command runs. Reading it after SendMessage would
  // not show whether the value was stored before the command or after it.
  host_.Commands().On(57603, [&](unsigned) {
    stepsWhenSaved = page->History().Qry_Count();
    textWhenSaved = fixture_.Item(L"Title")->Qry_Text();
  });
  host_.Form().SendMessage(msg::kCommand, 57603, 0);
  EXPECT_EQ(textWhenSaved, L"Mr");
  EXPECT_EQ(stepsWhenSaved, steps + 1);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_editing_test
