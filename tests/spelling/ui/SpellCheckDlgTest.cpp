// The spell-check dialog over a plain edit control with the en_US engine: where the check stops,
// the word actions and their undo, hand edits of the sentence, the selection messages, the
// automatic replacement over an existing pair, the end of the check and the template's layout.
#include "spelling/ui/SpellCheckDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SpellUiFixture.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/EditControl.h"
#include "fw/ui/WindowMessages.h"
#include "spelling/ui/SpellOptionsPropSht.h"

namespace spelling_ui_spell_check_dlg_test {
namespace {

namespace msg = fw::ui::msg;
using Dlg = CSpellCheckDlg;
using spelluitest::ShownMessage;

// The closing message of a check that ran to its end. Tests compare the whole recorded message
// list with it, so an extra or missing message fails them too.
const std::wstring kComplete = L"The spelling check is complete.";

// Opens GetSentence to the tests.
class SentenceDlg : public CSpellCheckDlg {
 public:
  using CSpellCheckDlg::CSpellCheckDlg;
  using CSpellCheckDlg::GetSentence;
};

// Run builds a dialog over target_ and publishes it in dlg_. Helpers from Click to Text read dlg_
// and so belong inside the steps, while DoModal is running. Values to compare after Run are copied
// into locals by the steps, because the controls go with the dialog. target_ and mgr_ outlast it
// and can be read afterwards.
class SpellCheckDlgTest : public spelluitest::SpellUiTest {
 protected:
  // Runs the dialog over the target's text; the steps run once it shows, and a dialog still
  // open after them is cancelled. Answers DoModal's result.
  int Run(const std::wstring& text, const std::function<void()>& steps) {
    target_.SetEditText(text);
    CSpellCheckDlg dialog(target_);
    dlg_ = &dialog;
    // A local timer dies with this call. If DoModal returns without handling events, the pending
    // timeout is dropped, and the lambda cannot run later on dead references.
    QTimer timer;
    timer.setSingleShot(true);
    // A failed ASSERT inside the steps leaves just that inner function. Control comes back here,
    // the dialog is still closed below, and DoModal can return.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      ran_ = true;
      steps();
      // The steps may already have ended the dialog, by dealing with the last wrong word or by
      // pressing Cancel. A second Cancel is then skipped.
      if (dialog.Widget()->isVisible()) Click(Dlg::kIdCancelButton);
    });
    // DoModal blocks, so the timer has to be started first. With a zero interval it fires once the
    // dialog's own event loop turns.
    timer.start(0);
    const int result = dialog.DoModal();
    dlg_ = nullptr;
    return result;
  }

  // The command goes straight to the dialog and not through the button widget, so a click here
  // says nothing about the button being enabled. Enabled is asked for that.
  void Click(unsigned id) { dlg_->SendMessage(msg::kCommand, msg::MakeWParam(id, 0), 0); }
  QPlainTextEdit* Box() const {
    return qobject_cast<QPlainTextEdit*>(dlg_->Item(Dlg::kIdSentence));
  }
  QListWidget* List() const { return qobject_cast<QListWidget*>(dlg_->Item(Dlg::kIdSuggestions)); }
  // Qt joins the lines of the box with a newline, so expected texts write a line break as \n.
  std::wstring BoxText() const { return Box()->toPlainText().toStdWString(); }
  std::wstring Selected() const { return Box()->textCursor().selectedText().toStdWString(); }
  std::vector<std::wstring> Suggestions() const {
    std::vector<std::wstring> list;
    for (int i = 0; i < List()->count(); ++i)
      list.push_back(List()->item(i)->text().toStdWString());
    return list;
  }
  // Selects the suggestion with that text; false when the list has none.
  bool Choose(const std::wstring& suggestion) {
    // The match respects case: "The" and "the" are different suggestions. On false the previous
    // selection stays, which is why callers assert the result before they click.
    const QList<QListWidgetItem*> found =
        List()->findItems(QString::fromStdWString(suggestion), Qt::MatchExactly);
    if (found.isEmpty()) return false;
    List()->setCurrentItem(found.front());
    return true;
  }
  // Keys typed into the sentence box.
  void Type(const std::wstring& text) {
    for (const wchar_t c : text) {
      // The edit control inserts the event's text and the key code plays no part. Typing over a
      // selected word replaces it: with "teh" selected, "th" leaves "th".
      const QString key = QString::fromStdWString(std::wstring(1, c));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
      QApplication::sendEvent(Box(), &press);
    }
  }
  bool Enabled(unsigned id) const { return dlg_->Item(id)->isEnabled(); }
  std::wstring Text(unsigned id) const { return dlg_->GetItemText(id); }
  // Each pair reads as wrong=replacement, for example "adn=and", so whole lists can be compared
  // before and after an action.
  std::vector<std::wstring> PairLines() const {
    std::vector<std::wstring> lines;
    mgr_->replaceList.GetPairLines(lines);
    return lines;
  }

  // It has no parent and outlives the dialogs that Run builds on it. Multiline is needed because
  // several texts hold line breaks.
  fw::ui::EditControl target_{nullptr, fw::ui::EditControl::kMultiline, fw::Rect{0, 0, 400, 120},
                              100};
  // Not owned: it points at Run's local dialog and is null outside Run.
  CSpellCheckDlg* dlg_ = nullptr;
  // Set just before the steps run. A test that calls Run in a loop has to reset it itself.
  bool ran_ = false;
};

// Empty text, blanks alone and a correct text without a final mark all end the same way. DoModal
// answers OK with the closing message, and the steps do not run.
TEST_F(SpellCheckDlgTest, NothingWrongEndsTheCheckBeforeTheDialogShows) {
  for (const wchar_t* text : {L"", L"   \n\n ", L"The cat sat on the mat. It purred"}) {
    SCOPED_TRACE(testing::Message() << '"' << text << '"');
    // One fixture serves all rounds of the loop, so messages and the flag from the round before
    // must go first.
    messages_.clear();
    ran_ = false;
    EXPECT_EQ(Run(text, [] {}), Dlg::kIdOk);
    EXPECT_FALSE(ran_);
    EXPECT_EQ(messages_, (std::vector<ShownMessage>{{kComplete, fw::kMbIconInformation}}));
    EXPECT_EQ(target_.Text(), text);
  }
}

// Sentences are asked for by number from 0. In the "Hello" text two blanks, two line breaks and
// one blank put sentence 0 at 5. It has 13 characters, two blanks follow, and sentence 1 starts at
// 20. Its 9 characters and a blank lead to 30, the end of the text, where an empty sentence 2 is
// still found. A tab is not skipped like a blank, and a second mark as in "Why?!" is a sentence of
// its own.
TEST_F(SpellCheckDlgTest, SentencesOfTheTargetsText) {
  struct Case {
    const wchar_t* text;
    int n;
    bool found;
    int start;
    const wchar_t* sentence;
  };
  const Case cases[] = {
      {L"", 0, false, 0, L""},
      {L"no mark at all", 0, true, 0, L"no mark at all"},
      {L"no mark at all", 1, false, 0, L""},
      {L"It costs 3.5 dollars.", 0, true, 0, L"It costs 3."},
      {L"It costs 3.5 dollars.", 1, true, 11, L"5 dollars."},
      // After the last mark the rest of the text, here nothing, is one more sentence.
      {L"It costs 3.5 dollars.", 2, true, 21, L""},
      {L"It costs 3.5 dollars.", 3, false, 0, L""},
      {L"  \n\n Hello  world!  Next\none? ", 0, true, 5, L"Hello  world!"},
      {L"  \n\n Hello  world!  Next\none? ", 1, true, 20, L"Next\none?"},
      {L"  \n\n Hello  world!  Next\none? ", 2, true, 30, L""},
      {L"Why?!", 1, true, 4, L"!"},
      {L"Tab\tstays. \tand leads", 1, true, 11, L"\tand leads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.n);
    target_.SetEditText(c.text);
    // GetSentence works without DoModal: a dialog built over the target is enough to read its
    // text.
    SentenceDlg dialog(target_);
    int start = 0;
    // The filler shows that a call which finds nothing still empties the sentence.
    std::wstring sentence = L"left over";
    EXPECT_EQ(dialog.GetSentence(c.n, start, sentence), c.found);
    EXPECT_EQ(sentence, c.sentence);
    // For a number past the last sentence the table's 0 is just a placeholder, so the start is not
    // compared.
    if (c.found) {
      EXPECT_EQ(start, c.start);
    }
  }
}

// The first wrong word stops the check: its sentence in the box (without leading blanks and
// line breaks, a decimal point ending one), the word selected, the suggestions listed.
TEST_F(SpellCheckDlgTest, CheckStopsAtTheFirstWrongWordInItsSentence) {
  struct Case {
    const wchar_t* text;
    const wchar_t* box;
    const wchar_t* word;
  };
  const Case cases[] = {
      {L"This is teh text", L"This is teh text", L"teh"},
      {L"It costs 3.5 dolars.", L"5 dolars.", L"dolars"},
      {L"Fine.\n\n   Teh  cat\nsat.", L"Teh  cat\nsat.", L"Teh"},
      {L"Fine. (teh) end", L"(teh) end", L"teh"},
      // The box counts a character beyond 16 bits as one.
      {L"Fine. A \U0001F600\U0001F600 teh cat.", L"A \U0001F600\U0001F600 teh cat.", L"teh"},
  };
  // In the last row "teh" is character 5 of its sentence, but each emoji takes two of Qt's 16-bit
  // units, so it starts at position 7 of the box's document. A selection set without that
  // conversion would miss the word where wchar_t is 32 bits wide.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    std::wstring box;
    std::wstring word;
    std::vector<std::wstring> suggestions;
    std::wstring cancelText;
    bool undoEnabled = true;
    // These steps only look, so Run itself presses Cancel and the result is kIdCancel, with the
    // target untouched.
    EXPECT_EQ(Run(c.text,
                  [&] {
                    box = BoxText();
                    word = Selected();
                    suggestions = Suggestions();
                    cancelText = Text(Dlg::kIdCancelButton);
                    undoEnabled = Enabled(Dlg::kIdUndo);
                    // The first suggestion is current from the start, so Change can be pressed
                    // without choosing.
                    EXPECT_EQ(List()->currentRow(), 0);
                  }),
              Dlg::kIdCancel);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(word, c.word);
    EXPECT_FALSE(suggestions.empty());
    EXPECT_EQ(cancelText, L"Cancel");
    EXPECT_FALSE(undoEnabled);
    EXPECT_EQ(target_.Text(), c.text);
  }
}

// The skipped "Fine." and the blanks before the second sentence must survive, so the word has to
// be written at its place in the whole target and not at its place in the box.
TEST_F(SpellCheckDlgTest, ChangeWritesTheWordIntoTheTargetAndGoesOn) {
  std::vector<std::wstring> stops;
  const int result = Run(L"Fine.\n\n   This is teh text with a mistake: dgo!", [&] {
    stops.push_back(Selected());
    ASSERT_TRUE(Choose(L"the"));
    Click(Dlg::kIdChange);
    stops.push_back(Selected());
    // "dgo" is in the same sentence, so the box keeps that sentence and shows it with the first
    // change made.
    EXPECT_EQ(BoxText(), L"This is the text with a mistake: dgo!");
    ASSERT_TRUE(Choose(L"dog"));
    // A double click in the list changes as the button does.
    emit List()->itemDoubleClicked(List()->currentItem());
  });
  // Changing the last wrong word ends the check by itself. The dialog is then hidden, Run sends no
  // Cancel, and the result is OK.
  EXPECT_EQ(result, Dlg::kIdOk);
  EXPECT_EQ(stops, (std::vector<std::wstring>{L"teh", L"dgo"}));
  EXPECT_EQ(target_.Text(), L"Fine.\n\n   This is the text with a mistake: dog!");
  EXPECT_EQ(messages_, (std::vector<ShownMessage>{{kComplete, fw::kMbIconInformation}}));
}

// The capitalised "Teh" takes part as well and becomes "The". "qwzx" gives the check a later place
// to stop, which keeps the dialog open for Undo.
TEST_F(SpellCheckDlgTest, ChangeAllChangesLaterOccurrencesWithoutStoppingUntilUndone) {
  const std::wstring text = L"I saw teh cat. Then teh dog and teh bird. Teh end qwzx.";
  std::wstring afterChangeAll;
  std::wstring stopAfterChangeAll;
  std::wstring afterUndo;
  std::wstring stopAfterUndo;
  std::wstring stopAfterChange;
  Run(text, [&] {
    ASSERT_TRUE(Choose(L"the"));
    Click(Dlg::kIdChangeAll);
    afterChangeAll = target_.Text();
    stopAfterChangeAll = Selected();
    Click(Dlg::kIdUndo);
    afterUndo = target_.Text();
    stopAfterUndo = BoxText() + L"|" + Selected();
    // The pair left the change-all list: the next "teh" stops again.
    ASSERT_TRUE(Choose(L"the"));
    Click(Dlg::kIdChange);
    stopAfterChange = BoxText() + L"|" + Selected();
  });
  EXPECT_EQ(afterChangeAll, L"I saw the cat. Then the dog and the bird. The end qwzx.");
  EXPECT_EQ(stopAfterChangeAll, L"qwzx");
  // One Undo takes back the replacements in all sentences, not just the one at the word where the
  // button was pressed.
  EXPECT_EQ(afterUndo, text);
  EXPECT_EQ(stopAfterUndo, L"I saw teh cat.|teh");
  EXPECT_EQ(stopAfterChange, L"Then teh dog and teh bird.|teh");
  // A plain Change after the undo touches one occurrence. The other three stay, as the dialog is
  // cancelled at the second.
  EXPECT_EQ(target_.Text(), L"I saw the cat. Then teh dog and teh bird. Teh end qwzx.");
}

// Add and Ignore All let the word pass in the rest of the text; Undo takes it out of the list
// again and the check stops at it once more.
TEST_F(SpellCheckDlgTest, UndoTakesTheWordOutOfTheUserOrIgnoreList) {
  int redraws = 0;
  // Counts the redraw messages that reach the target during a whole Run, undo and closing
  // included.
  target_.SetMessageHandler(msg::kSpellRedraw, [&](std::uintptr_t, std::intptr_t) {
    ++redraws;
    return 0;
  });
  const auto inList = [this](unsigned action) {
    return action == Dlg::kIdAdd ? mgr_->userList.Words().contains(L"Zorblat")
                                 : mgr_->ignoreList.Words().contains(L"Zorblat");
  };
  for (const unsigned action : {Dlg::kIdAdd, Dlg::kIdIgnoreAll}) {
    SCOPED_TRACE(action);
    redraws = 0;
    // Each flag starts at the opposite of its expected value, so steps that did not run would fail
    // the test.
    bool listed = false;
    std::wstring next;
    bool undoEnabled = false;
    bool listedAfterUndo = true;
    std::wstring stopAfterUndo;
    bool undoEnabledAfterUndo = true;
    Run(L"Zorblat is here. Zorblat and qwzx.", [&] {
      Click(action);
      // Events waiting in the queue are handled here, so a redraw that comes by that way is
      // counted too.
      QApplication::processEvents();
      listed = inList(action);
      next = BoxText() + L"|" + Selected();
      undoEnabled = Enabled(Dlg::kIdUndo);
      Click(Dlg::kIdUndo);
      listedAfterUndo = inList(action);
      stopAfterUndo = BoxText() + L"|" + Selected();
      undoEnabledAfterUndo = Enabled(Dlg::kIdUndo);
    });
    EXPECT_TRUE(listed);
    // "Zorblat" opens the second sentence and is passed over there, which shows that the list is
    // already in use for the rest of the text.
    EXPECT_EQ(next, L"Zorblat and qwzx.|qwzx");
    EXPECT_TRUE(undoEnabled);
    EXPECT_FALSE(listedAfterUndo);
    EXPECT_EQ(stopAfterUndo, L"Zorblat is here.|Zorblat");
    EXPECT_FALSE(undoEnabledAfterUndo);
    // Ignore All brings one redraw for the whole Run and its undo adds none. Add brings none.
    EXPECT_EQ(redraws, action == Dlg::kIdIgnoreAll ? 1 : 0);
  }
}

// Each change is written to the target at once, so Cancel has nothing to roll back. The button
// shows this by turning from "Cancel" to "Close". The wrong word at the end keeps the dialog open
// after both changes.
TEST_F(SpellCheckDlgTest, CancelAfterTwoChangesKeepsBothInTheTarget) {
  std::wstring before;
  std::wstring after;
  const int result = Run(L"Teh cat sat. The dgo ran. Qwzx.", [&] {
    before = Text(Dlg::kIdCancelButton);
    ASSERT_TRUE(Choose(L"The"));
    Click(Dlg::kIdChange);
    ASSERT_TRUE(Choose(L"dog"));
    Click(Dlg::kIdChange);
    after = Text(Dlg::kIdCancelButton);
    Click(Dlg::kIdCancelButton);
  });
  EXPECT_EQ(result, Dlg::kIdCancel);
  EXPECT_EQ(before, L"Cancel");
  EXPECT_EQ(after, L"Close");
  EXPECT_EQ(target_.Text(), L"The cat sat. The dog ran. Qwzx.");
}

// Typing in the box reaches the target at each key and leaves only Change, which checks the
// edited sentence from its start.
TEST_F(SpellCheckDlgTest, TypingInTheSentenceBoxLeavesChangeToResume) {
  // These five act on the word where the check stopped, and an edited sentence has no such word
  // until it is checked again.
  const unsigned wordActions[] = {Dlg::kIdSkip, Dlg::kIdIgnoreAll, Dlg::kIdAdd, Dlg::kIdChangeAll,
                                  Dlg::kIdAutoReplace};
  std::vector<std::wstring> targetTexts;
  std::vector<bool> enabled;
  std::wstring cancelText;
  std::wstring stop;
  std::vector<bool> enabledAfterChange;
  Run(L"Fine. I saw teh cat. Qwzx.", [&] {
    Type(L"th");
    targetTexts.push_back(target_.Text());
    QTextCursor cursor = Box()->textCursor();
    // Moving the caret to the front also drops any selection, so the next keys are inserted before
    // "I" and replace nothing.
    cursor.setPosition(0);
    Box()->setTextCursor(cursor);
    Type(L"Zqx ");
    targetTexts.push_back(target_.Text());
    for (const unsigned id : wordActions) enabled.push_back(Enabled(id));
    enabled.push_back(Enabled(Dlg::kIdChange));
    cancelText = Text(Dlg::kIdCancelButton);
    // No suggestion is needed here: in an edited sentence Change accepts the text as typed. The
    // check then stops at "Zqx", ahead of the "th" typed earlier.
    Click(Dlg::kIdChange);
    stop = BoxText() + L"|" + Selected();
    for (const unsigned id : wordActions) enabledAfterChange.push_back(Enabled(id));
  });
  EXPECT_EQ(targetTexts, (std::vector<std::wstring>{L"Fine. I saw th cat. Qwzx.",
                                                    L"Fine. Zqx I saw th cat. Qwzx."}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(cancelText, L"Close");
  EXPECT_EQ(stop, L"Zqx I saw th cat.|Zqx");
  EXPECT_EQ(enabledAfterChange, std::vector<bool>(5, true));
  EXPECT_EQ(target_.Text(), L"Fine. Zqx I saw th cat. Qwzx.");
}

// Undo after hand edits takes them back with the step before them, and the word actions with
// it.
TEST_F(SpellCheckDlgTest, UndoAfterTypingRestoresTheStepBefore) {
  const std::wstring text = L"Qwzx cat. I saw teh dog.";
  std::wstring typed;
  std::wstring stop;
  std::wstring restored;
  std::vector<bool> enabled;
  Run(text, [&] {
    // Skip is the recorded step. It moves on to "teh" in the second sentence, which the typed "x"
    // then replaces.
    Click(Dlg::kIdSkip);
    Type(L"x");
    typed = target_.Text();
    // A single Undo reverses two things, the typing and the Skip before it, so the check is back
    // at "Qwzx" in the first sentence.
    Click(Dlg::kIdUndo);
    stop = BoxText() + L"|" + Selected();
    restored = target_.Text();
    // The loop relies on the ids from kIdSkip to kIdUndo being consecutive, with Undo last. The
    // eight expected values follow that order.
    for (unsigned id = Dlg::kIdSkip; id <= Dlg::kIdUndo; ++id) enabled.push_back(Enabled(id));
  });
  EXPECT_EQ(typed, L"Qwzx cat. I saw x dog.");
  EXPECT_EQ(stop, L"Qwzx cat.|Qwzx");
  EXPECT_EQ(restored, text);
  // Skip to Auto Replace and Options enabled, Undo not.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true, true, false}));
}

TEST_F(SpellCheckDlgTest, ChangeNeedsARealSuggestion) {
  const ShownMessage select{L"You must select a suggestion from the list provided.",
                            fw::kMbIconError};
  const ShownMessage none{L"No suggestions", fw::kMbIconInformation};
  std::vector<std::wstring> placeholder;
  std::vector<std::wstring> boxes;
  Run(L"I saw teh cat. Then xqzvkwjhxq.", [&] {
    // This drops the selection but leaves the current row, so the three buttons must go by what is
    // selected.
    List()->clearSelection();
    for (const unsigned id : {Dlg::kIdChange, Dlg::kIdChangeAll, Dlg::kIdAutoReplace}) Click(id);
    boxes.push_back(BoxText() + L"|" + Selected());
    Click(Dlg::kIdSkip);
    placeholder = Suggestions();
    EXPECT_EQ(List()->currentRow(), 0);
    // The placeholder row is current now, yet it must not be taken for a word. The message differs
    // from the one for a missing selection.
    for (const unsigned id : {Dlg::kIdChange, Dlg::kIdChangeAll, Dlg::kIdAutoReplace}) Click(id);
    boxes.push_back(BoxText() + L"|" + Selected());
  });
  EXPECT_EQ(messages_, (std::vector<ShownMessage>{select, select, select, none, none, none}));
  EXPECT_EQ(placeholder, std::vector<std::wstring>{L"(No suggestions)"});
  // Refused clicks leave the check at the same word and the sentence as it was.
  EXPECT_EQ(boxes,
            (std::vector<std::wstring>{L"I saw teh cat.|teh", L"Then xqzvkwjhxq.|xqzvkwjhxq"}));
  EXPECT_EQ(target_.Text(), L"I saw teh cat. Then xqzvkwjhxq.");
  EXPECT_TRUE(PairLines().empty());
}

// Auto Replace sets the user's pair in the replacement list, over one the word already has;
// Undo leaves the list as it was.
TEST_F(SpellCheckDlgTest, AutoReplaceOverAnExistingPairThenUndo) {
  struct Case {
    const char* what;
    const wchar_t* existing;
  };
  const Case cases[] = {{"an existing pair", L"ten"}, {"no pair yet", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The manager's lists last from one round to the next, so the pair set in the first round is
    // cleared here.
    mgr_->replaceList.Clear();
    // Without the option the list's own replacement is no suggestion: Hunspell's are listed.
    mgr_->options.SetAutoReplace(0);
    // An unrelated pair that has to come through both the replacement and its undo unchanged.
    mgr_->replaceList.AddPair(CSpellWordPair(L"adn", L"and"));
    if (c.existing != nullptr) mgr_->replaceList.AddPair(CSpellWordPair(L"teh", c.existing));
    // With "teh=ten" in the list, Auto Replace turns it into "teh=the" and Undo must bring "ten"
    // back. Without it, Undo must remove the new pair altogether.
    const std::vector<std::wstring> before = PairLines();
    std::vector<std::wstring> afterReplace;
    std::wstring targetAfterReplace;
    std::wstring stop;
    std::vector<std::wstring> afterUndo;
    std::wstring stopAfterUndo;
    Run(L"I saw teh cat. Then teh dog. Qwzx.", [&] {
      ASSERT_TRUE(Choose(L"the"));
      Click(Dlg::kIdAutoReplace);
      afterReplace = PairLines();
      targetAfterReplace = target_.Text();
      stop = Selected();
      Click(Dlg::kIdUndo);
      afterUndo = PairLines();
      stopAfterUndo = BoxText() + L"|" + Selected();
    });
    EXPECT_EQ(afterReplace, (std::vector<std::wstring>{L"adn=and", L"teh=the"}));
    // Later occurrences change without stopping.
    EXPECT_EQ(targetAfterReplace, L"I saw the cat. Then the dog. Qwzx.");
    EXPECT_EQ(stop, L"Qwzx");
    EXPECT_EQ(afterUndo, before);
    EXPECT_EQ(stopAfterUndo, L"I saw teh cat.|teh");
    EXPECT_EQ(target_.Text(), L"I saw teh cat. Then teh dog. Qwzx.");
  }
}

// The first Skip goes from "Qwzx" to "qwzx" in the same sentence and Undo goes back. Two more
// skips reach "Zqx." and the last one ends the check. Even a Skip, which changes no text, turns
// Cancel into "Close".
TEST_F(SpellCheckDlgTest, SkipGoesOnAndUndoReturns) {
  std::vector<std::wstring> stops;
  std::wstring cancelText;
  const int result = Run(L"Qwzx qwzx. Zqx.", [&] {
    Click(Dlg::kIdSkip);
    stops.push_back(BoxText() + L"|" + Selected());
    cancelText = Text(Dlg::kIdCancelButton);
    Click(Dlg::kIdUndo);
    stops.push_back(BoxText() + L"|" + Selected());
    Click(Dlg::kIdSkip);
    Click(Dlg::kIdSkip);
    stops.push_back(BoxText() + L"|" + Selected());
    Click(Dlg::kIdSkip);
  });
  EXPECT_EQ(result, Dlg::kIdOk);
  EXPECT_EQ(stops,
            (std::vector<std::wstring>{L"Qwzx qwzx.|qwzx", L"Qwzx qwzx.|Qwzx", L"Zqx.|Zqx"}));
  EXPECT_EQ(cancelText, L"Close");
  EXPECT_EQ(messages_, (std::vector<ShownMessage>{{kComplete, fw::kMbIconInformation}}));
}

TEST_F(SpellCheckDlgTest, IgnoredWordsOutliveTheDialogOnlyWhenTheyPersist) {
  for (const int persist : {1, 0}) {
    SCOPED_TRACE(persist);
    mgr_->ignoreList.Clear();
    mgr_->options.SetIgnoredWordsPersist(persist);
    Run(L"Zorblat is here. Qwzx.", [&] { Click(Dlg::kIdIgnoreAll); });
    // Read after Run, when the dialog is gone. With the option off, the word added by Ignore All
    // is no longer in the list.
    EXPECT_EQ(mgr_->ignoreList.Words().contains(L"Zorblat"), persist != 0);
  }
}

// Every control of template 7333 lies where its dialog units put it.
TEST_F(SpellCheckDlgTest, ControlsLieWhereTheTemplatePutsThem) {
  // Misplaced controls are collected instead of failing one by one, so a single run names them
  // all.
  std::vector<std::wstring> problems;
  Run(L"I saw teh cat.", [&] {
    const fw::ui::DialogTemplate* tmpl = dlg_->Template();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->caption, L"Spelling");
    EXPECT_EQ(dlg_->GetText(), L"Spelling");
    EXPECT_EQ(tmpl->font, L"MS Shell Dlg 2");
    EXPECT_EQ(tmpl->pointSize, 8);
    const QSize size = dlg_->Widget()->size();
    // Sizes are given in dialog units and converted by the dialog itself, so the test holds no
    // pixel numbers that would change with the font.
    EXPECT_EQ(size.width(), dlg_->MapDialogRect(0, 0, 322, 175).width);
    EXPECT_EQ(size.height(), dlg_->MapDialogRect(0, 0, 322, 175).height);
    ASSERT_EQ(tmpl->controls.size(), 13u);
    for (const fw::ui::DialogTemplate::Control& control : tmpl->controls) {
      const auto expected =
          dlg_->MapDialogRect(control.x, control.y, control.width, control.height);
      QRect actual;
      // The static texts share this id, so Item cannot tell them apart and they are found by their
      // caption. If no label matches, the rectangle stays empty and the control is reported.
      if (control.id == 65535) {
        for (const QLabel* label : dlg_->Widget()->findChildren<QLabel*>()) {
          if (label->text().toStdWString() == control.text) actual = label->geometry();
        }
      } else {
        actual = dlg_->Item(control.id)->geometry();
      }
      if (actual != QRect(expected.x, expected.y, expected.width, expected.height))
        problems.push_back(std::to_wstring(control.id) + L" " + control.text);
    }
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(dlg_->Item(Dlg::kIdSentence)));
    EXPECT_TRUE(qobject_cast<QListWidget*>(dlg_->Item(Dlg::kIdSuggestions)));
    const std::pair<unsigned, const wchar_t*> buttons[] = {{Dlg::kIdSkip, L"&Skip"},
                                                           {Dlg::kIdIgnoreAll, L"I&gnore All"},
                                                           {Dlg::kIdAdd, L"&Add"},
                                                           {Dlg::kIdChange, L"&Change"},
                                                           {Dlg::kIdChangeAll, L"Change A&ll"},
                                                           {Dlg::kIdAutoReplace, L"Auto &Replace"},
                                                           {Dlg::kIdOptions, L"&Options..."},
                                                           {Dlg::kIdUndo, L"&Undo"},
                                                           {Dlg::kIdCancelButton, L"Cancel"}};
    // Captions are compared with their & shortcut marks. The last one still reads "Cancel",
    // because no action has been taken in this run.
    for (const auto& [id, text] : buttons) {
      EXPECT_TRUE(qobject_cast<QPushButton*>(dlg_->Item(id))) << id;
      EXPECT_EQ(Text(id), text);
    }
    // A picture of the dialog for review, when asked for.
    if (const char* grab = std::getenv("PYR_SPELLCHECK_GRAB")) {
      QDir().mkpath(QFileInfo(QString::fromLocal8Bit(grab)).absolutePath());
      dlg_->Widget()->grab().save(QString::fromLocal8Bit(grab));
    }
  });
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

}  // namespace

namespace {

// "Options..." runs the options sheet over the dialog; afterwards the known-word cache is empty
// and the check waits at the same word.
TEST_F(SpellCheckDlgTest, OptionsRunsTheSheetAndEmptiesTheKnownWordCache) {
  std::wstring caption;
  bool cacheWarm = false;
  // Starts above zero, so the final check passes only if the size was really read as 0.
  std::size_t cacheAfter = 1;
  std::wstring waiting;
  Run(L"I saw teh cat.", [&] {
    std::vector<std::wstring> none;
    bool autoReplaced = false;
    // Checking a correct word fills the cache. Without an entry in it, finding it empty afterwards
    // would prove nothing.
    mgr_->CheckWord(L"cat", none, false, autoReplaced);
    cacheWarm = !mgr_->knownWords.Words().empty();
    // Clicking Options blocks until the sheet closes, so its closing has to be queued beforehand.
    // The timer fires inside the sheet's own loop, when the active modal widget is the sheet and
    // not the spelling dialog.
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CSpellOptionsPropSht*>(
          fw::ui::Window::FromWidget(QApplication::activeModalWidget()));
      // With another window on top the caption stays empty, and the comparison after Run reports
      // it.
      if (sheet == nullptr) return;
      caption = sheet->GetText();
      // The sheet is cancelled, not accepted: the cache is emptied even when no option was
      // changed.
      sheet->SendMessage(msg::kCommand, msg::MakeWParam(fw::ui::Dialog::kIdCancel, 0), 0);
    });
    Click(Dlg::kIdOptions);
    cacheAfter = mgr_->knownWords.Words().size();
    waiting = Selected();
  });
  EXPECT_TRUE(cacheWarm);
  EXPECT_EQ(caption, L"Spell Checking Options");
  EXPECT_EQ(cacheAfter, 0u);
  EXPECT_EQ(waiting, L"teh");
}

}  // namespace
}  // namespace spelling_ui_spell_check_dlg_test
