// The form's text edit: what typed characters pass for each TextAllowed and TextCase, the keys
// that leave, end or move (Tab, Enter, Shift+Enter, Escape, Up and Down), emptying a field that
// takes nothing, live values while typing, clipboard keys, the click that places the caret and
// the wheel that goes to the form.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "FormControlsFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormEditors.h"
#include "formviews/FormControls.h"
#include "support/EditorRecorders.h"

namespace formviews_form_controls_edit_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormControlsFixture;
using test::Posted;

constexpr int kIndex = 4;
constexpr fw::Rect kPlace{20, 30, 220, 52};

// The tests drive a real edit over a recording item. Open sets up each situation, the item records
// texts and posted values, and the host records what is sent to the form.
class FormControlsEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Created());
    // Install returns the services that were in place. They are kept and put back in TearDown, so
    // the counting of beeps ends with the test.
    previous_ = EditorServices::Install(services_);
    item_.Attach(&host_.Form(), kIndex);
    // The edit needs a pixel height for its font; with 0 it would not be shown.
    item_.fontHeightPx = 14;
  }
  void TearDown() override { EditorServices::Install(previous_); }

  // Opens an edit of the style bits over the item holding the text.
  kFormCtrlEdit& Open(std::uint32_t styleBits, const std::wstring& text = L"", int allowed = 0,
                      int textCase = 0, const fw::Point* click = nullptr) {
    // Each call replaces the previous edit, so a test can open several in turn. A reference
    // returned earlier is then no longer valid.
    edit_ = std::make_unique<kFormCtrlEdit>(host_.Form(), styleBits, fw::Rect{0, 0, 100, 25});
    item_.textAllowed = allowed;
    item_.textCase = textCase;
    item_.SetText(text);
    // Setting the starting text is recorded like a change, so the record is emptied before the
    // edit starts. The item's posts are not cleared here.
    item_.texts.clear();
    edit_->Start(item_, kPlace, click);
    FormControlsFixture::Pump();
    // What opening itself posted is dropped; tests then see only the effects of their own input.
    host_.posted.clear();
    return *edit_;
  }
  [[nodiscard]] QWidget* Widget() const { return edit_->Widget(); }
  [[nodiscard]] std::intptr_t ItemParam() {
    return reinterpret_cast<std::intptr_t>(static_cast<feItem*>(&item_));
  }
  // The text is what the key event carries as typed characters. It is empty by default, as for
  // keys that only move or delete.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    FormControlsFixture::Key(Widget(), key, modifiers, text);
    FormControlsFixture::Pump();
  }

  FormControlsFixture host_;
  test::TestText item_;
  std::unique_ptr<kFormCtrlEdit> edit_;
  // The information beeps are counted by the editor services.
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  // A shortcut to the counter inside the services, so it must be declared after services_.
  int& beeps_ = services_->beeps;
};

TEST_F(FormControlsEdit, TypedCharactersPassTheFieldsRulesAndTextCaseThreeCapitalises) {
  // Text case 3 looks at the character before the caret: in "ab cd" the a stands at the start and
  // the c follows a space, giving "Ab Cd". The field's rule is applied first, so with letters only
  // the space of "élan vif" never arrives and the v stays small.
  struct Case {
    const char* what;
    int allowed;
    int textCase;  // 1 and 2 stand for the upper- and lower-case styles the item gives
    std::wstring initial;
    int selStart;  // -1: as the edit opened (all selected)
    int selEnd;
    QString typed;
    std::wstring expected;
    int beeps;
  } const cases[] = {
      {"digits refuse letters without a beep", 2, 0, L"", -1, -1, "a1b2", L"12", 0},
      {"letters of every script", 3, 0, L"", -1, -1, QString::fromUtf8("Zoë-Łódź 東京 9ж"),
       L"Zo\u00EB\u0141\u00F3d\u017A\u6771\u4EACж", 0},
      {"letters and digits 0-9 only", 4, 0, L"", -1, -1, QString::fromUtf8("Åsa 42!٣"),
       L"\u00C5sa42", 0},
      {"digits, comma and full stop", 5, 0, L"", -1, -1, "3,5.x7", L"3,5.7", 0},
      {"a field that takes nothing beeps on every character", 6, 0, L"", -1, -1, "ab1", L"", 3},
      {"any other value takes everything", 0, 0, L"", -1, -1, "a-b c!", L"a-b c!", 0},
      {"text case 3 capitalises the start and after a space", 0, 3, L"", -1, -1, "ab cd", L"Ab Cd",
       0},
      {"text case 3 over a wholly selected text", 0, 3, L"old", -1, -1, "new", L"New", 0},
      {"text case 3 leaves the middle alone", 0, 3, L"hello world", 2, 2, "x", L"hexllo world", 0},
      {"the upper-case style", 0, 1, L"", -1, -1, QString::fromUtf8("abc é 1"), L"ABC \u00C9 1", 0},
      {"the lower-case style", 0, 2, L"", -1, -1, QString::fromUtf8("ÄBC d"), L"\u00E4bc d", 0},
      // The refused space leaves no space to capitalise after.
      {"text case 3 with the letters rule", 3, 3, L"", -1, -1, QString::fromUtf8("élan vif"),
       L"\u00C9lanvif", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    beeps_ = 0;
    // Only text cases 1 and 2 become style bits of the control. Case 3 has none and reaches the
    // edit through the item.
    const std::uint32_t style = c.textCase == 1   ? kWndFormEntry::kEditUpperCase
                                : c.textCase == 2 ? kWndFormEntry::kEditLowerCase
                                                  : 0;
    kFormCtrlEdit& edit = Open(style, c.initial, c.allowed, c.textCase);
    // Without this the whole text stays selected from opening, and the first typed character
    // replaces it, as in the row that turns "old" into "New".
    if (c.selStart >= 0) edit.SetSel(c.selStart, c.selEnd);
    FormControlsFixture::Type(Widget(), c.typed);
    EXPECT_EQ(edit.Text(), c.expected);
    // The item must agree with the control after every case, because changes are passed on while
    // typing.
    EXPECT_EQ(item_.Qry_Text(), c.expected);
    // Refusing a character is normally silent. Only the field that takes nothing beeps, once per
    // character, so "ab1" gives 3.
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(FormControlsEdit, EveryChangeGoesToTheItemAndIsPostedAsALiveValue) {
  Open(0, L"", 0);
  FormControlsFixture::Type(Widget(), "ab");
  // One entry for each character, not one for the finished text.
  EXPECT_EQ(item_.texts, (std::vector<std::wstring>{L"a", L"ab"}));
  EXPECT_EQ(item_.posts,
            (std::vector<std::pair<std::wstring, bool>>{{L"a", false}, {L"ab", false}}));
  // Backspace passes even in a digits-only field.
  Open(0, L"12", 2);
  // The caret is set behind the 2, since with everything selected Backspace would remove both
  // digits.
  edit_->SetSel(2, 2);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(item_.Qry_Text(), L"1");
}

TEST_F(FormControlsEdit, TabAndEnterLeaveForwardOrBackAndEndTheControl) {
  struct Case {
    const char* what;
    std::uint32_t style;
    int key;
    Qt::KeyboardModifiers modifiers;
    unsigned expected;
  } const cases[] = {
      {"Tab", 0, Qt::Key_Tab, Qt::NoModifier, msg::kFormNextEditor},
      {"Shift+Tab", 0, Qt::Key_Backtab, Qt::ShiftModifier, msg::kFormPrevEditor},
      {"Enter in one line", 0, Qt::Key_Return, Qt::NoModifier, msg::kFormNextEditor},
      {"Shift+Enter in one line", 0, Qt::Key_Return, Qt::ShiftModifier, msg::kFormPrevEditor},
      {"Shift+Enter in several lines", kWndFormEntry::kEditMultiline, Qt::Key_Return,
       Qt::ShiftModifier, msg::kFormPrevEditor},
      {"Tab in several lines", kWndFormEntry::kEditMultiline, Qt::Key_Tab, Qt::NoModifier,
       msg::kFormNextEditor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaving ends the control, so every row needs a newly opened one.
    Open(c.style, L"kept");
    Key(c.key, c.modifiers);
    EXPECT_EQ(host_.posted, (std::vector<Posted>{{c.expected, kIndex, ItemParam()}}));
    // Leaving by key does more than a loss of focus: the control is hidden, unbound and emptied at
    // once, without waiting for the form to handle the message.
    EXPECT_FALSE(edit_->IsVisible());
    EXPECT_FALSE(edit_->IsActive());
    EXPECT_EQ(edit_->Bound(), nullptr);
    EXPECT_EQ(edit_->BoundIndex(), -1);
    EXPECT_EQ(edit_->Text(), L"");
    // The item keeps what was typed.
    EXPECT_EQ(item_.Qry_Text(), L"kept");
  }
}

TEST_F(FormControlsEdit, EnterInSeveralLinesAddsALine) {
  Open(kWndFormEntry::kEditMultiline, L"one", 0);
  // The caret goes to the end first; otherwise Enter would replace the selected text.
  edit_->SetSel(3, 3);
  Key(Qt::Key_Return);
  FormControlsFixture::Type(Widget(), "two");
  EXPECT_EQ(edit_->Text(), L"one\ntwo");
  EXPECT_TRUE(host_.Of(msg::kFormNextEditor).empty());
  EXPECT_TRUE(edit_->IsActive());
  // A field that refuses line breaks keeps one line.
  Open(kWndFormEntry::kEditMultiline, L"one", 1);
  edit_->SetSel(3, 3);
  Key(Qt::Key_Return);
  EXPECT_EQ(edit_->Text(), L"one");
}

TEST_F(FormControlsEdit, EscapeGivesTheFocusBackAndTheFocusLossEndsTheEditorWithTheText) {
  Open(0, L"");
  ASSERT_TRUE(edit_->HasFocus());
  FormControlsFixture::Type(Widget(), "typed");
  // Typing came before, so the record is cleared to leave only what Escape brings about.
  host_.posted.clear();
  // Escape does not end the editor itself. It moves the focus to the form, and the loss of focus
  // then posts the one message.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(host_.Form().HasFocus());
  EXPECT_EQ(host_.posted, (std::vector<Posted>{{msg::kFormDeactivateEditor, kIndex, ItemParam()}}));
  EXPECT_FALSE(edit_->IsActive());
  EXPECT_EQ(item_.Qry_Text(), L"typed");
  // In contrast to Tab and Enter, the control keeps its text here.
  EXPECT_EQ(edit_->Text(), L"typed");
  // A second focus loss posts nothing more.
  edit_->SetFocus();
  host_.Form().SetFocus();
  FormControlsFixture::Pump();
  EXPECT_EQ(host_.Of(msg::kFormDeactivateEditor).size(), 1u);
}

TEST_F(FormControlsEdit, UpAndDownMoveRowsInOneLineOnly) {
  Open(0, L"x");
  Key(Qt::Key_Down);
  Key(Qt::Key_Up);
  EXPECT_EQ(host_.posted, (std::vector<Posted>{{msg::kFormNextRowItem, kIndex, ItemParam()},
                                               {msg::kFormPrevRowItem, kIndex, ItemParam()}}));
  // Moving between rows is only requested from the form. The edit stays open until the form acts,
  // so both keys can be pressed in a row.
  EXPECT_TRUE(edit_->IsActive());
  Open(kWndFormEntry::kEditMultiline, L"a\nb");
  Key(Qt::Key_Down);
  Key(Qt::Key_Up);
  // In several lines the keys belong to the caret, and the form hears nothing.
  EXPECT_TRUE(host_.posted.empty());
}

TEST_F(FormControlsEdit, AFieldThatTakesNothingEmptiesOnBackspaceOrDeleteAndRefusesPaste) {
  for (const int key : {Qt::Key_Backspace, Qt::Key_Delete}) {
    SCOPED_TRACE(key);
    beeps_ = 0;
    Open(0, L"stored", 6);
    // The caret stands in the middle of "stored", where Backspace would normally leave "stred" and
    // Delete "stoed". The empty result shows that the whole value goes at once.
    edit_->SetSel(3, 3);
    Key(key);
    EXPECT_EQ(edit_->Text(), L"");
    EXPECT_EQ(item_.Qry_Text(), L"");
    EXPECT_EQ(item_.posts, (std::vector<std::pair<std::wstring, bool>>{{L"", false}}));
    // Open leaves the posts alone, so without this the second round would find two entries.
    item_.posts.clear();
    EXPECT_EQ(beeps_, 0);
  }
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  Open(0, L"", 6);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->Text(), L"");
  // Elsewhere paste works.
  Open(0, L"", 0);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->Text(), L"pasted");
}

TEST_F(FormControlsEdit, CtrlXAndShiftDeleteCutAndTheTKeyTypesAT) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
  } const cuts[] = {{Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier}};
  for (const Case& c : cuts) {
    SCOPED_TRACE(c.key);
    // Emptied in each round, so the text found afterwards must come from this cut and not from the
    // one before.
    clipboard->clear();
    Open(0, L"cut me", 0);
    edit_->SetSel(0, 3);
    Key(c.key, c.modifiers);
    EXPECT_EQ(edit_->Text(), L" me");
    EXPECT_EQ(clipboard->text(), QStringLiteral("cut"));
  }
  // Shortcuts are no typed characters: copying works in a digits-only field.
  clipboard->clear();
  Open(0, L"123", 2);
  // The event carries the control character 0x03, which the digits rule would refuse if it counted
  // as typed.
  Key(Qt::Key_C, Qt::ControlModifier, QString(QChar(0x03)));
  EXPECT_EQ(clipboard->text(), QStringLiteral("123"));
  EXPECT_EQ(edit_->Text(), L"123");
  // A marker on the clipboard: if the T key, plain or with Shift, acted as a cut or copy, this
  // text would be replaced.
  clipboard->setText(QStringLiteral("unchanged"));
  Open(0, L"", 0);
  Key(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
  Key(Qt::Key_T, Qt::ShiftModifier, QStringLiteral("T"));
  EXPECT_EQ(edit_->Text(), L"tT");
  EXPECT_EQ(clipboard->text(), QStringLiteral("unchanged"));
}

TEST_F(FormControlsEdit, AClickPointPlacesTheCaretAndWithoutOneAllIsSelected) {
  Open(0, L"abcdefghij");
  int start = -1;
  int end = -1;
  edit_->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 10);
  // On the left edge and halfway down, so the caret lands before the first character and nothing
  // is selected.
  const fw::Point left{kPlace.left, (kPlace.top + kPlace.bottom) / 2};
  Open(0, L"abcdefghij", 0, 0, &left);
  edit_->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  // Just inside the right edge, well past the end of ten characters, so the caret goes behind the
  // last one.
  const fw::Point right{kPlace.right - 4, (kPlace.top + kPlace.bottom) / 2};
  Open(0, L"abcdefghij", 0, 0, &right);
  edit_->GetSel(start, end);
  EXPECT_EQ(start, 10);
  EXPECT_EQ(end, 10);
}

TEST_F(FormControlsEdit, TheControlCoversTheItemAndIsTallEnoughForItsFont) {
  item_.fontHeightPx = 30;
  Open(0, L"x");
  const QRect place = Widget()->geometry();
  EXPECT_EQ(place.top(), kPlace.top - 2);
  EXPECT_LE(place.left(), kPlace.left - 2);
  // h + h/5 + margin below the top at least, more than the item's 22 pixels.
  EXPECT_GE(place.height(), 30 + 6);
  EXPECT_EQ(Widget()->font().pixelSize(), 30);
  // Without a pixel height there is no font and nothing is shown.
  item_.fontHeightPx = 0;
  Open(0, L"x");
  // A control that cannot be shown must not become active either, or it would hold the editor
  // while invisible.
  EXPECT_FALSE(edit_->IsVisible());
  EXPECT_FALSE(edit_->IsActive());
}

TEST_F(FormControlsEdit, TheWheelGoesToTheFormAndNeverScrollsTheEdit) {
  // Twelve lines are far more than the item's height shows, so the edit could scroll and an
  // unchanged scroll bar means something.
  Open(kWndFormEntry::kEditMultiline, L"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
  auto* plain = qobject_cast<QPlainTextEdit*>(Widget());
  ASSERT_NE(plain, nullptr);
  const int before = plain->verticalScrollBar()->value();
  const QPoint local(10, 10);
  const QPoint global = plain->viewport()->mapToGlobal(local);
  QWheelEvent wheel(local, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // Sent to the viewport, because that is the widget of a QPlainTextEdit that receives the wheel.
  QApplication::sendEvent(plain->viewport(), &wheel);
  FormControlsFixture::Pump();
  const std::vector<Posted> wheels = host_.Of(msg::kMouseWheel);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(msg::WheelDeltaOf(wheels[0].wParam), -120);
  // The position is passed on in screen coordinates, not relative to the edit.
  EXPECT_EQ(msg::XOf(wheels[0].lParam), global.x());
  EXPECT_EQ(msg::YOf(wheels[0].lParam), global.y());
  EXPECT_EQ(plain->verticalScrollBar()->value(), before);
}

TEST(FormControlsEditItem, AnItemThatRefusesPastingTakesNoPastedText) {
  // This test uses the real editors and a whole form instead of the recording item, since the
  // refusal comes from a flag on the form item.
  InstallFormEditors();
  test::FormEntryFixture fixture;
  // The flag is set before the form is opened, so the editor meets it from the start.
  fixture.Item(L"Name")->SetFlag(formItem::kItemFlagWord, formItem::kPreventPaste, true);
  test::FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  kFormCtrlEdit* edit = host.Form().EditControl();
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->IsActive());
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  // Both key combinations for pasting are tried, as each must be refused.
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
    FormControlsFixture::Key(edit->Widget(), key, modifiers);
    test::FormEntryHost::Pump();
  }
  EXPECT_EQ(edit->Text(), L"");
  // The flag stops pasting only; typed characters still go in.
  FormControlsFixture::Type(edit->Widget(), "typed");
  EXPECT_EQ(edit->Text(), L"typed");
}

}  // namespace
}  // namespace formviews_form_controls_edit_test
