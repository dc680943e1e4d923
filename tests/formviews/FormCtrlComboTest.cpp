// The code-list combo in an attached form entry window, driven by keys and clicks: the short
// list with the current value and "See More", the suggested row and F12, completion by codes,
// texts and both, typing held to the list, the drop-down button, a list click ending the
// editor, scrolling that closes the list, the list kept inside the main window, the keys that
// leave, and a combo unique across rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ComboFixture.h"
#include "ComboListFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormCtrlCombo.h"
#include "formviews/FormCtrlComboBtn.h"
#include "formviews/FormCtrlGrid.h"
#include "formviews/FormCtrlGridHost.h"
#include "formviews/FormEditors.h"
#include "formviews/LinkBtn.h"
#include "fw/ui/ListView.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/CmdHistory.h"
#include "support/EditorRecorders.h"

// Combo records name only the settings a case changes.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace formviews_form_ctrl_combo_test {
namespace {

namespace msg = fw::ui::msg;
using test::Combo;
using test::ComboFixture;
using test::FormEntryHost;
using Codes = std::vector<std::wstring>;

// The combos' form attached in a shown, active host, with the first editor open.
class ComboRun {
 public:
  // The form is opened here, but ASSERT macros need a function that returns void and so cannot be
  // used in a constructor. The result of Open is kept instead, and each test asserts Opened()
  // before it touches an editor.
  explicit ComboRun(const std::vector<Combo>& combos, bool banded = false, int width = 640,
                    int height = 480, bool rightToLeft = false)
      : fixture_(combos, banded), host_(width, height) {
    // The direction is set before Open, because the first editor is already laid out by the time
    // Open and the pump are done.
    fixture_.Base().Globals().layoutRTL = rightToLeft ? 1 : 0;
    QApplication::setActiveWindow(host_.Widget());
    // The result of the wait is dropped: a window that does not become active stops nothing here
    // and shows up in the later focus checks.
    static_cast<void>(QTest::qWaitForWindowActive(host_.Widget()));
    opened_ = host_.Open(fixture_.Document(), fixture_.FormId());
    FormEntryHost::Pump();
  }

  [[nodiscard]] bool Opened() const { return opened_ == 1; }
  [[nodiscard]] FormEntryHost& Host() { return host_; }
  [[nodiscard]] ComboFixture& Fixture() { return fixture_; }
  [[nodiscard]] int Index(const std::wstring& name) const { return host_.EditorIndex(name); }
  // The cast gives null when the editor at that index is not a combo, and Control reports that
  // null as a failure.
  [[nodiscard]] fvCombo* Editor(const std::wstring& name) {
    return dynamic_cast<fvCombo*>(host_.Form().EditorAt(Index(name)));
  }
  // The control of the combo's editor (made by its first opening).
  [[nodiscard]] kFormCtrlCombo& Control(const std::wstring& name) {
    // These checks are EXPECT because a function returning a reference cannot hold an ASSERT. They
    // record a failure without stopping, and the last line still dereferences, so call this for a
    // combo whose editor has been opened at least once.
    fvCombo* editor = Editor(name);
    EXPECT_NE(editor, nullptr);
    EXPECT_NE(editor->Control(), nullptr);
    return *editor->Control();
  }
  [[nodiscard]] QLineEdit* Box(const std::wstring& name) {
    return qobject_cast<QLineEdit*>(Control(name).Widget());
  }
  // The request is posted, not sent, so the form acts on it inside the pump. Without the pump the
  // old editor would still be open when this returns.
  void Activate(const std::wstring& name) {
    host_.Form().PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(Index(name)), 0);
    FormEntryHost::Pump();
  }
  // The key goes straight to this combo's box and not to whatever has the focus. A second key in a
  // sequence therefore still reaches the same combo, even after the first one closed its list. The
  // pump then lets posted messages run before the caller looks at the result.
  void Key(const std::wstring& name, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Box(name), key, modifiers);
    FormEntryHost::Pump();
  }
  // Each character is its own press and release, so completion and the restriction to the list run
  // once per letter. Typing "ch" first completes "c", and the "h" then replaces the selected rest.
  void Type(const std::wstring& name, const QString& text) {
    QTest::keyClicks(Box(name), text);
    FormEntryHost::Pump();
  }
  void ClickButton(const std::wstring& name) {
    QWidget* button = Control(name).Button()->Widget();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    FormEntryHost::Pump();
  }
  // Clicks the middle of a row, given by its index in the list as it stands now, short or full.
  // The ASSERT leaves this helper alone: the calling test goes on and fails in its own checks.
  void ClickRow(const std::wstring& name, int row) {
    kFormCtrlGrid* grid = Control(name).Host()->Grid();
    ASSERT_NE(grid, nullptr);
    const fw::Rect r = grid->RowRect(row);
    QWidget* target = grid->Widget();
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QWidget* child = target->childAt(at);
    // QTest hands the event to the widget it is given and does no hit testing of its own. When a
    // child covers the point, the click must go to that child, in the child's coordinates, as a
    // real click would.
    if (child != nullptr) {
      QTest::mouseClick(child, Qt::LeftButton, {}, child->mapFrom(target, at));
    } else {
      QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    FormEntryHost::Pump();
  }
  // Read from the document's item, not from the editor. Comparing it with the editor's valueCode
  // shows whether a choice has already reached the item.
  [[nodiscard]] std::wstring Code(const std::wstring& name) {
    return fixture_.Item(name)->Qry_Property(formItem::kPropComboValueCode);
  }
  [[nodiscard]] std::wstring Text(const std::wstring& name) {
    return fixture_.Item(name)->Qry_Property(formItem::kPropComboValueText);
  }

 private:
  // The order matters: members are destroyed in reverse, so the host with its open form goes
  // first, while the document it shows still exists.
  ComboFixture fixture_;
  FormEntryHost host_;
  int opened_ = 0;
};

// Swaps in process-wide state for a test: the editor factory, the resource provider and the editor
// services. TearDown undoes all three, so that a later test in the same program does not find this
// one's recorder. GoogleTest builds a new fixture object per test, so the beep count starts fresh
// with each test, though not with each case of a loop.
class FormCtrlComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormEditors();
    test::UseSourceTreeResources();
    // Install hands back the services that were in place, and TearDown needs them to restore the
    // earlier state.
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::ui::Resources::SetProvider({});
    kEntryEditorFactory::Install(nullptr);
  }
  [[nodiscard]] int Beeps() const { return services_->beeps; }

  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
};

// Follows one entry through both lists. E5 is no favourite but is added because it is the value,
// giving B2, D4, E5 with E5 in row 2. In the full list the same entry is row 4, so the row number
// changes while the choice does not.
TEST_F(FormCtrlComboTest, ShortListHoldsTheFavouritesAndTheValueAndDownOnItsLastRowGoesFull) {
  ComboRun run({{.name = L"Unit", .shortList = L"D4, B2", .code = L"E5", .text = L"Echo base"}});
  ASSERT_TRUE(run.Opened());
  kFormCtrlCombo& combo = run.Control(L"Unit");
  EXPECT_TRUE(combo.IsActive());
  EXPECT_EQ(combo.Table().codes, (Codes{L"B2", L"D4", L"E5"}));
  EXPECT_FALSE(combo.FullList());
  ASSERT_NE(combo.Host(), nullptr);
  EXPECT_TRUE(combo.Host()->SeeMore());
  EXPECT_EQ(run.Box(L"Unit")->text(), QString("E5"));
  // The value is the current row, so the list waits for the user.
  EXPECT_EQ(combo.CurrentRow(), 2);
  EXPECT_FALSE(combo.ListOpen());

  // The first Down just opens the list and leaves the row at 2. The second finds the current row
  // to be the last of the short list and swaps in the full one, keeping E5 current instead of
  // stepping past it.
  run.Key(L"Unit", Qt::Key_Down);
  EXPECT_TRUE(combo.ListOpen());
  EXPECT_EQ(combo.CurrentRow(), 2);
  run.Key(L"Unit", Qt::Key_Down);
  EXPECT_TRUE(combo.FullList());
  EXPECT_EQ(combo.Table().codes.size(), ComboFixture::kRows.size());
  ASSERT_NE(combo.Host(), nullptr);
  EXPECT_FALSE(combo.Host()->SeeMore());
  EXPECT_TRUE(combo.ListOpen());
  EXPECT_EQ(combo.CurrentRow(), 4);

  // Arrows move through the full list and the item follows live.
  run.Key(L"Unit", Qt::Key_Down);
  EXPECT_EQ(combo.CurrentRow(), 5);
  EXPECT_EQ(run.Box(L"Unit")->text(), QString("T9"));
  EXPECT_EQ(run.Code(L"Unit"), L"T9");
  // Row 5 is the last one, and Down there neither wraps to the top nor clears the choice.
  run.Key(L"Unit", Qt::Key_Down);
  EXPECT_EQ(combo.CurrentRow(), 5);
  run.Key(L"Unit", Qt::Key_Up);
  EXPECT_EQ(run.Code(L"Unit"), L"E5");

  // The "See More" link of a short list opens the full list too.
  {
    ComboRun other(std::vector<Combo>{{.name = L"Unit", .shortList = L"B2"}});
    ASSERT_TRUE(other.Opened());
    kFormCtrlCombo& shortCombo = other.Control(L"Unit");
    ASSERT_NE(shortCombo.Host(), nullptr);
    ASSERT_NE(shortCombo.Host()->Link(), nullptr);
    QWidget* link = shortCombo.Host()->Link()->Widget();
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    FormEntryHost::Pump();
    EXPECT_TRUE(shortCombo.FullList());
    EXPECT_TRUE(shortCombo.ListOpen());
    EXPECT_EQ(shortCombo.Table().codes.size(), ComboFixture::kRows.size());
  }
}

// The suggestion is written as code, bar, remark. Just the code picks the row: after F12 the
// item's text is the list's "Charlie unit" and not the remark "Nearest unit". C3 is row 2 of the
// full list but row 1 of the short list B2, C3, so the mark has to be found again for the list in
// use.
TEST_F(FormCtrlComboTest, TheSuggestedRowIsBlueAndF12PicksItAndMovesOn) {
  struct Case {
    const char* what;
    std::wstring shortList;
    int suggestedRow;
  } const cases[] = {
      {"the full list", L"", 2},
      // The mark follows the suggestion into the short list.
      {"the short list", L"B2,C3", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComboRun run({{.name = L"Unit",
                   .editShow = 2,
                   .complete = 2,
                   .shortList = c.shortList,
                   .suggestion = L"C3|Nearest unit"}});
    ASSERT_TRUE(run.Opened());
    kFormCtrlCombo& combo = run.Control(L"Unit");
    // Without a value the list opens at once.
    EXPECT_TRUE(combo.ListOpen());
    // A suggestion is a mark and not a choice: the current row stays -1 until F12 takes it.
    EXPECT_EQ(combo.CurrentRow(), -1);
    ASSERT_EQ(combo.SuggestedRow(), c.suggestedRow);
    const fw::ui::ListView::RowColours colours = combo.Host()->Grid()->ColoursOf(c.suggestedRow);
    EXPECT_EQ(colours.text, std::optional<std::uint32_t>(kFormCtrlGrid::kSuggestedTextColour));

    run.Key(L"Unit", Qt::Key_F12);
    EXPECT_EQ(run.Code(L"Unit"), L"C3");
    EXPECT_EQ(run.Text(L"Unit"), L"Charlie unit");
    // No preview pending means the choice was committed to the item, not just shown while editing.
    EXPECT_FALSE(run.Fixture().Item(L"Unit")->Qry_PreviewPending());
    EXPECT_FALSE(combo.IsActive());
    EXPECT_EQ(run.Host().Form().FocusedIndex(), run.Index(L"After"));
  }
}

// Complete picks what typing is matched against: 1 codes, 2 texts, 3 codes and then texts, 0
// nothing. EditShow picks what the box displays: 1 the code, 2 the text. Matching ignores case,
// and the box takes the list's spelling, so "c" becomes "C3" with "3" selected, ready to be
// replaced by the next letter.
TEST_F(FormCtrlComboTest, CompletionByCodesTextsAndBothSelectsTheCompletedPart) {
  struct Case {
    const char* what;
    int complete;
    int editShow;
    QString typed;
    QString box;
    QString selected;
    std::wstring code;
  } const cases[] = {
      {"codes", 1, 1, "c", "C3", "3", L"C3"},
      {"texts", 2, 2, "ch", "Charlie unit", "arlie unit", L"C3"},
      {"texts, the first of two", 2, 2, "alpha", "Alpha team", " team", L"A1"},
      {"codes then texts: a code", 3, 1, "e", "E5", "5", L"E5"},
      // No code starts "De": the text matches, and the box shows the row's code.
      {"codes then texts: a text", 3, 1, "de", "D4", "", L"D4"},
      {"no completion", 0, 1, "c", "c", "", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComboRun run({{.name = L"Unit", .editShow = c.editShow, .complete = c.complete}});
    ASSERT_TRUE(run.Opened());
    // The "de" case takes two steps. "d" completes to the code D4 with "4" selected, then "e"
    // replaces the "4" and makes "De". That is a beginning of "Delta squad", so row D4 stays
    // chosen, and nothing is selected because "De" is no beginning of the "D4" shown.
    run.Type(L"Unit", c.typed);
    QLineEdit* box = run.Box(L"Unit");
    EXPECT_EQ(box->text(), c.box);
    EXPECT_EQ(box->selectedText(), c.selected);
    EXPECT_EQ(run.Editor(L"Unit")->valueCode, c.code);
    EXPECT_EQ(run.Code(L"Unit"), c.code);
  }

  // Backspace takes the completed part away and does not complete again.
  ComboRun run({{.name = L"Unit"}});
  ASSERT_TRUE(run.Opened());
  run.Type(L"Unit", "b");
  ASSERT_EQ(run.Box(L"Unit")->text(), QString("B2"));
  // Were the remaining "B" completed again, the box would jump back to "B2" and the user could not
  // delete anything. The row and code are dropped as well, and the typed "B" stays as a text
  // without a code.
  run.Key(L"Unit", Qt::Key_Backspace);
  EXPECT_EQ(run.Box(L"Unit")->text(), QString("B"));
  EXPECT_EQ(run.Control(L"Unit").CurrentRow(), -1);
  EXPECT_EQ(run.Editor(L"Unit")->valueCode, L"");
  EXPECT_EQ(run.Editor(L"Unit")->valueText, L"B");
  // Typing on completes again.
  run.Type(L"Unit", "2");
  EXPECT_EQ(run.Editor(L"Unit")->valueCode, L"B2");
}

// In the "bx" case "b" gives "B2" with "2" selected. The "x" would make "Bx", which starts no
// code, so it is refused with a beep and the completed "B2" stays. With mode 0 nothing can match,
// so "a" and "b" are both refused, which makes two beeps. In "alpha ta" the last letter moves the
// completion from "Alpha team" to "Alpha tango".
TEST_F(FormCtrlComboTest, ARestrictedComboBeepsAndDropsWhatStartsNoEntry) {
  struct Case {
    const char* what;
    int complete;
    QString typed;
    QString box;
    int beeps;
  } const cases[] = {
      {"a letter no code starts with", 1, "x", "", 1},
      {"a letter after a completion", 1, "bx", "B2", 1},
      {"letters that start a code", 1, "c", "C3", 0},
      {"texts", 2, "alpha ta", "Alpha tango", 0},
      {"completion mode 0 takes nothing", 0, "ab", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One recorder serves the whole loop, so its count has to be cleared before each case or the
    // beeps would add up.
    services_->beeps = 0;
    ComboRun run({{.name = L"Unit",
                   .editShow = c.complete == 2 ? 2 : 1,
                   .complete = c.complete,
                   .restricted = true}});
    ASSERT_TRUE(run.Opened());
    run.Type(L"Unit", c.typed);
    EXPECT_EQ(run.Box(L"Unit")->text(), c.box);
    EXPECT_EQ(Beeps(), c.beeps);
  }
}

// Backspace is a way to a text off the list even when typing is restricted: "B2" shrinks to "B",
// the beginning of an entry but not an entry. Leaving then warns with one beep and keeps the text
// "B" with an empty code. It does not fall back to B2.
TEST_F(FormCtrlComboTest, ARestrictedComboLeftWithATextOffTheListBeeps) {
  ComboRun run({{.name = L"Unit", .restricted = true}});
  ASSERT_TRUE(run.Opened());
  run.Type(L"Unit", "b");
  run.Key(L"Unit", Qt::Key_Backspace);
  ASSERT_EQ(run.Editor(L"Unit")->valueCode, L"");
  // Cleared here so that the count below covers the Tab alone.
  services_->beeps = 0;
  run.Key(L"Unit", Qt::Key_Tab);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(run.Text(L"Unit"), L"B");
  EXPECT_EQ(run.Code(L"Unit"), L"");
}

// Closing the list with the button keeps whichever list was loaded, and opening it with the button
// loads the short one again. D4 is the last row of B2, D4, so two Downs from the closed list are
// enough to reach the full list.
TEST_F(FormCtrlComboTest, TheButtonTogglesTheListAndBringsBackTheShortList) {
  ComboRun run({{.name = L"Unit", .shortList = L"B2,D4", .code = L"D4", .text = L"Delta squad"}});
  ASSERT_TRUE(run.Opened());
  kFormCtrlCombo& combo = run.Control(L"Unit");
  ASSERT_NE(combo.Button(), nullptr);
  ASSERT_FALSE(combo.ListOpen());
  run.ClickButton(L"Unit");
  EXPECT_TRUE(combo.ListOpen());
  // The focus must be back in the box after a click on the button. An editor that lost it would
  // end, and the user could not go on typing.
  EXPECT_TRUE(run.Box(L"Unit")->hasFocus());
  run.ClickButton(L"Unit");
  EXPECT_FALSE(combo.ListOpen());
  EXPECT_TRUE(combo.IsActive());

  // Down twice: open, then the full list from the short list's last row.
  run.Key(L"Unit", Qt::Key_Down);
  run.Key(L"Unit", Qt::Key_Down);
  ASSERT_TRUE(combo.FullList());
  run.ClickButton(L"Unit");
  EXPECT_FALSE(combo.ListOpen());
  EXPECT_TRUE(combo.FullList());
  run.ClickButton(L"Unit");
  EXPECT_FALSE(combo.FullList());
  EXPECT_TRUE(combo.ListOpen());
  EXPECT_EQ(combo.Table().codes, (Codes{L"B2", L"D4"}));
  EXPECT_TRUE(run.Box(L"Unit")->hasFocus());
  EXPECT_TRUE(combo.IsActive());
}

// Passing through a field with Tab must not write the same value back as a new command. An entry
// in the history would give the user an undo step that changes nothing, and the modified flag
// would mark an untouched document as changed.
TEST_F(FormCtrlComboTest, AComboLeftWithItsValueRecordsNothingAndLeavesTheCaseUnchanged) {
  ComboRun run({{.name = L"Unit", .code = L"B2", .text = L"Bravo team"}});
  ASSERT_TRUE(run.Opened());
  run.Key(L"Unit", Qt::Key_Tab);
  EXPECT_FALSE(run.Control(L"Unit").IsActive());
  EXPECT_EQ(run.Code(L"Unit"), L"B2");
  EXPECT_EQ(run.Host().Form().Qry_FormDrawing()->History().Qry_Count(), 0u);
  EXPECT_FALSE(run.Fixture().Document().IsModified());
}

// A list click commits the row and closes the list in both output modes. They differ in what
// follows: mode 1 ends the editor as well, mode 2 leaves it open for more typing.
TEST_F(FormCtrlComboTest, AListClickChoosesTheRowAndEndsTheEditorInOutputModeOne) {
  struct Case {
    const char* what;
    int outVisual;
    bool ends;
  } const cases[] = {{"output mode 1", 1, true}, {"output mode 2", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComboRun run({{.name = L"Unit", .editShow = 2, .complete = 2, .outVisual = c.outVisual}});
    ASSERT_TRUE(run.Opened());
    kFormCtrlCombo& combo = run.Control(L"Unit");
    ASSERT_TRUE(combo.ListOpen());
    run.ClickRow(L"Unit", 1);
    EXPECT_EQ(run.Code(L"Unit"), L"B2");
    EXPECT_EQ(run.Text(L"Unit"), L"Bravo team");
    EXPECT_FALSE(run.Fixture().Item(L"Unit")->Qry_PreviewPending());
    EXPECT_FALSE(combo.ListOpen());
    EXPECT_EQ(combo.IsActive(), !c.ends);
  }

  // With the focus frame of output mode 1, Down on the form opens the editor with its list.
  {
    ComboRun framed({{.name = L"Unit", .outVisual = 1, .code = L"B2", .text = L"Bravo team"}});
    ASSERT_TRUE(framed.Opened());
    kFormCtrlCombo& combo = framed.Control(L"Unit");
    // The combo has a value, so its list did not open by itself. The open list checked below
    // therefore comes from the Down key.
    ASSERT_FALSE(combo.ListOpen());
    framed.Key(L"Unit", Qt::Key_Escape);
    ASSERT_FALSE(combo.IsActive());
    QTest::keyClick(framed.Host().FormWidget(), Qt::Key_Down);
    FormEntryHost::Pump();
    EXPECT_TRUE(combo.IsActive());
    EXPECT_TRUE(combo.ListOpen());
    // The Down that opened the editor is used up by opening the list and must not remain stored as
    // a pending navigation key.
    EXPECT_EQ(framed.Editor(L"Unit")->lastNavKey, 0);
  }

  // A row whose text the box already shows still gives its code.
  ComboRun run({{.name = L"Unit", .editShow = 2, .complete = 0}});
  ASSERT_TRUE(run.Opened());
  // Without completion even a full entry text gets no code. The click on row 3 then leaves the box
  // text as it was, so the choice must come from the row itself and not from a change of the text.
  run.Type(L"Unit", "Delta squad");
  ASSERT_EQ(run.Editor(L"Unit")->valueCode, L"");
  run.ClickRow(L"Unit", 3);
  EXPECT_EQ(run.Code(L"Unit"), L"D4");
  EXPECT_EQ(run.Text(L"Unit"), L"Delta squad");
}

// Mode 2 treats the opening click as a click into the text and puts the caret there. Modes 1 and 0
// select the whole value, so that the first key typed replaces it.
TEST_F(FormCtrlComboTest, AClickThatOpensTheEditorPlacesTheCaretOnlyInOutputModeTwo) {
  struct Case {
    int outVisual;
    bool caretPlaced;
  } const cases[] = {{2, true}, {1, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outVisual);
    // Other comes first and takes the editor that opens with the form. Unit is still closed when
    // the click arrives, which is what this test needs.
    ComboRun run({{.name = L"Other"},
                  {.name = L"Unit",
                   .editShow = 2,
                   .outVisual = c.outVisual,
                   .code = L"B2",
                   .text = L"Bravo team"}});
    ASSERT_TRUE(run.Opened());
    // A click at the far right of the item's box.
    const fw::Rect item =
        run.Host().Form().ToDeviceRect(run.Fixture().Item(L"Unit")->Qry_BoundRect());
    // The drop-down button is a square as wide as the box is high, so the click stays left of it
    // by the item's height and 4 pixels more. That point lies beyond the end of the text, which
    // puts the caret after its last character.
    QTest::mouseClick(run.Host().FormWidget(), Qt::LeftButton, {},
                      QPoint(item.right - item.Height() - 4, (item.top + item.bottom) / 2));
    FormEntryHost::Pump();
    ASSERT_EQ(run.Host().Form().FocusedIndex(), run.Index(L"Unit"));
    QLineEdit* box = run.Box(L"Unit");
    EXPECT_EQ(box->text(), QString("Bravo team"));
    if (c.caretPlaced) {
      EXPECT_FALSE(box->hasSelectedText());
      EXPECT_EQ(box->cursorPosition(), box->text().size());
    } else {
      EXPECT_EQ(box->selectedText(), QString("Bravo team"));
    }
  }
}

// The shared pixel keeps the two borders from showing as a double line. A box at 100 that is 200
// wide has its button at 299. Right to left the pair is mirrored, and the box begins on the
// button's last column.
TEST_F(FormCtrlComboTest, TheButtonIsASquareAtTheBoxsEndOverlappingItByOnePixel) {
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft);
    ComboRun run({{.name = L"Unit"}}, false, 640, 480, rightToLeft);
    ASSERT_TRUE(run.Opened());
    const QRect box = run.Box(L"Unit")->geometry();
    const QRect button = run.Control(L"Unit").Button()->Widget()->geometry();
    EXPECT_EQ(button.height(), box.height());
    EXPECT_EQ(button.width(), button.height());
    EXPECT_EQ(button.top(), box.top());
    if (rightToLeft) {
      EXPECT_EQ(box.left(), button.left() + button.width() - 1);
    } else {
      // Written as left plus width because QRect::right() already gives the last column, one less
      // than the edge.
      EXPECT_EQ(button.left(), box.left() + box.width() - 1);
    }
    EXPECT_EQ(run.Box(L"Unit")->layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

TEST_F(FormCtrlComboTest, ScrollingTheFormClosesTheListAndTheListStaysInsideTheMainWindow) {
  // A low window: the list would pass its bottom.
  ComboRun run({{.name = L"Unit", .editShow = 2, .complete = 2}}, false, 640, 160);
  ASSERT_TRUE(run.Opened());
  kFormCtrlCombo& combo = run.Control(L"Unit");
  ASSERT_TRUE(combo.ListOpen());
  // The list and the main window are both top-level, so both geometries are in screen coordinates
  // and can be compared directly.
  const QRect list = combo.Host()->Widget()->geometry();
  const QRect frame = run.Host().Widget()->geometry();
  const int half = fw::ui::ListView::VerticalScrollBarWidth() / 2;
  EXPECT_LE(list.top() + list.height(), frame.top() + frame.height() - half);
  EXPECT_GE(list.left(), frame.left());
  EXPECT_LE(list.left() + list.width(), frame.left() + frame.width());
  // The point at the box's full height is the first line below it. The list starts one line higher
  // and so covers the box's bottom line.
  const QPoint box = run.Box(L"Unit")->mapToGlobal(QPoint(0, run.Box(L"Unit")->height()));
  EXPECT_EQ(list.top(), box.y() - 1);

  // Four pixels leave the box in view, so the list closes while the editor stays open. The next
  // 200 are more than the window's height of 160 and push the box out of sight.
  run.Host().Form().ScrollBy(0, -4);
  FormEntryHost::Pump();
  EXPECT_FALSE(combo.ListOpen());
  EXPECT_TRUE(combo.IsActive());
  // Scrolled out of the window, the editor ends.
  run.Host().Form().ScrollBy(0, -200);
  FormEntryHost::Pump();
  EXPECT_FALSE(combo.IsActive());
  EXPECT_FALSE(run.Editor(L"Unit")->IsActive());
}

// Copy and Cut need both an open editor and a selection, and each condition is taken away on its
// own.
TEST_F(FormCtrlComboTest, ClipboardCommandsApplyWhileTheComboIsOpen) {
  ComboRun run({{.name = L"Unit", .code = L"B2", .text = L"Bravo team"}});
  ASSERT_TRUE(run.Opened());
  fvCombo& editor = *run.Editor(L"Unit");
  // The value is selected when the editor opens.
  EXPECT_TRUE(editor.CanEditCommand(kWndFormEntry::kCmdCopy));
  EXPECT_TRUE(editor.CanEditCommand(kWndFormEntry::kCmdCut));
  run.Box(L"Unit")->deselect();
  EXPECT_FALSE(editor.CanEditCommand(kWndFormEntry::kCmdCopy));
  // The text is selected again before Escape, so the refusal below comes from the closed editor
  // and not from a missing selection.
  run.Box(L"Unit")->selectAll();
  run.Key(L"Unit", Qt::Key_Escape);
  EXPECT_FALSE(editor.CanEditCommand(kWndFormEntry::kCmdCopy));
}

// Enter has two stages: with the list open it just closes the list and stays in the field, and a
// second Enter moves on. Tab and Shift+Tab leave at once, list open or not. Qt reports Shift+Tab
// as Key_Backtab, hence the key in that case.
TEST_F(FormCtrlComboTest, KeysThatLeaveCloseOrEndTheCombo) {
  struct Case {
    const char* what;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const wchar_t* focused;  // the item whose editor is open afterwards
    bool listOpen;
  } const cases[] = {
      {"Tab goes to the next field", {{Qt::Key_Tab, {}}}, L"After", false},
      {"Shift+Tab to the previous one", {{Qt::Key_Backtab, Qt::ShiftModifier}}, L"First", false},
      {"Enter closes the open list", {{Qt::Key_Return, {}}}, L"Unit", false},
      {"Enter on a closed list goes on",
       {{Qt::Key_Return, {}}, {Qt::Key_Return, {}}},
       L"After",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComboRun run({{.name = L"First", .code = L"A1", .text = L"Alpha team"},
                  {.name = L"Unit", .editShow = 2, .complete = 2}});
    ASSERT_TRUE(run.Opened());
    run.Activate(L"Unit");
    ASSERT_TRUE(run.Control(L"Unit").ListOpen());
    run.Type(L"Unit", "br");
    for (const auto& [key, modifiers] : c.keys) run.Key(L"Unit", key, modifiers);
    EXPECT_EQ(run.Host().Form().FocusedIndex(), run.Index(c.focused));
    EXPECT_EQ(run.Control(L"Unit").ListOpen(), c.listOpen);
    // The field name is a plain wide character pointer, and wrapping it in a string compares the
    // letters instead of the addresses. The case that stays in Unit is left out because its editor
    // has not ended yet.
    if (std::wstring(c.focused) != L"Unit") {
      // The typed choice was committed when the editor ended.
      EXPECT_EQ(run.Code(L"Unit"), L"B2");
      EXPECT_FALSE(run.Fixture().Item(L"Unit")->Qry_PreviewPending());
    }
  }

  // Escape gives the focus to the form, whose focus loss ends the editor with the value.
  ComboRun run({{.name = L"Unit", .editShow = 2, .complete = 2}});
  ASSERT_TRUE(run.Opened());
  run.Type(L"Unit", "e");
  // Escape does not cancel here: "e" was completed to the text of E5, and that choice is kept and
  // committed.
  run.Key(L"Unit", Qt::Key_Escape);
  EXPECT_FALSE(run.Control(L"Unit").IsActive());
  EXPECT_EQ(run.Code(L"Unit"), L"E5");
  EXPECT_FALSE(run.Fixture().Item(L"Unit")->Qry_PreviewPending());
}

// Of the six codes each row loses the ones taken by the other rows. Crew[1] drops A1 and C3 but
// keeps its own B2, since without it the list could not show the current value. Crew[0] then drops
// B2 and C3, so the choices depend on the row being opened and cannot be shared between rows.
TEST_F(FormCtrlComboTest, AComboUniqueAcrossRowsOffersNoOtherRowsValueButItsOwn) {
  ComboRun run({{.name = L"Crew[0]", .code = L"A1", .text = L"Alpha team", .unique = true},
                {.name = L"Crew[1]", .code = L"B2", .text = L"Bravo team", .unique = true},
                {.name = L"Crew[2]", .code = L"C3", .text = L"Charlie unit", .unique = true}},
               true);
  ASSERT_TRUE(run.Opened());
  run.Activate(L"Crew[1]");
  EXPECT_EQ(run.Control(L"Crew[1]").Table().codes, (Codes{L"B2", L"D4", L"E5", L"T9"}));
  run.Activate(L"Crew[0]");
  EXPECT_EQ(run.Control(L"Crew[0]").Table().codes, (Codes{L"A1", L"D4", L"E5", L"T9"}));
}

}  // namespace
}  // namespace formviews_form_ctrl_combo_test
