// The spell-checking edit control over the real engine on Debian's en_US files: which words a
// pass marks and where, the mark picture, one pass per burst of requests, typing with automatic
// replacement, the hot key, the context menu and its commands.
#include "spelling/ui/SpellEditCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SpellUiFixture.h"
#include "fw/core/MessageBox.h"
#include "fw/core/MessageQueue.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Pen.h"
#include "fw/ui/Application.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/Resources.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowHandles.h"
#include "fw/ui/WindowMessages.h"
#include "settings/GlobalOptions.h"
#include "support/GoldenImage.h"
#include "TestTreePaths.h"

namespace spelling_ui_spell_edit_ctrl_test {
namespace {

namespace msg = fw::ui::msg;
using Ctrl = CSpellEditCtrl;

// Counts the passes that start and the dialog runs asked for.
class CountingEdit : public CSpellEditCtrl {
 public:
  using CSpellEditCtrl::CSpellEditCtrl;
  // Counts the start and then lets the base run the pass, so a counting control still marks words
  // as usual.
  void BeginSpellPass() override {
    ++passes;
    CSpellEditCtrl::BeginSpellPass();
  }
  // Does not call the base, so no dialog opens and a test can press the hot key without anything
  // waiting for an answer.
  void CheckSpelling() override { ++dialogs; }
  int passes = 0;
  int dialogs = 0;
};

// Every control of these tests is a child of parent_. The base fixture supplies the spelling
// manager, the global options and the list of message boxes shown.
class SpellEditTest : public spelluitest::SpellUiTest {
 protected:
  // The base is set up first. The parent is shown here because the controls made later are its
  // children and have to be visible to be painted and to take input.
  void SetUp() override {
    SpellUiTest::SetUp();
    // Hands a request to drop a queued message to the application object, after mapping the raw
    // handle back to its window. The discarder is static state, so TearDown puts an empty one
    // back.
    fw::MessageQueue::SetDiscarder([](fw::WindowHandle handle, unsigned message) {
      fw::ui::Application::Instance()->DiscardPosted(fw::ui::WindowHandles::WindowOf(handle),
                                                     message);
    });
    parent_.Move(0, 0, 420, 240);
    parent_.Show();
  }
  void TearDown() override {
    // The hooks installed by the tests capture locals by reference. Clearing the hook here keeps
    // it from being called after those locals are gone, also when a test stops early at an ASSERT.
    fw::ui::PopupMenu::SetTrackHook({});
    fw::MessageQueue::SetDiscarder({});
    // The right-to-left test turns this on. It goes back to 0 so the following tests lay out left
    // to right again.
    globals_.layoutRTL = 0;
    SpellUiTest::TearDown();
  }

  // Builds a control of type T at (10, 10) in the parent and returns it after its first pass has
  // had time to run, so a caller can look at Errors() at once. T needs the constructor of
  // CSpellEditCtrl, which the derived test classes inherit.
  template <class T = CSpellEditCtrl>
  std::unique_ptr<T> Make(const std::wstring& text, std::uint32_t style = 0, int width = 300,
                          int height = 26) {
    auto edit = std::make_unique<T>(&parent_, style, fw::Rect{10, 10, 10 + width, 10 + height}, 7);
    // A fixed family and pixel size keep wrapping, mark rectangles and the golden picture
    // independent of the desktop's default font.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    edit->Widget()->setFont(font);
    edit->SetEditText(text);
    edit->Show();
    Settle();
    return edit;
  }

  // Runs posted messages and Qt events until the control is quiet. Handling one message may post
  // another, hence several rounds; the fixed count of six means that work which keeps posting
  // itself cannot hang a test.
  static void Settle() {
    for (int i = 0; i < 6; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  // The marked words in the order of Errors(), which the tests compare with the order of the words
  // in the text.
  static std::vector<std::wstring> Marked(const CSpellEditCtrl& edit) {
    std::vector<std::wstring> words;
    for (const auto& error : edit.Errors()) words.push_back(error->word);
    return words;
  }

  // Sends a press and a release for each character and settles after each one, so work posted by
  // one keystroke is done before the next, as with a person typing.
  static void Type(CSpellEditCtrl& edit, const std::wstring& text) {
    for (const wchar_t c : text) {
      const QString s = QString::fromStdWString(std::wstring(1, c));
      // Qt's key codes for Latin letters are the codes of the capitals: 't' gives 0x54, which is
      // Qt::Key_T. The typed character itself travels in the event's text.
      const int key = c == L' ' ? static_cast<int>(Qt::Key_Space) : QChar(c).toUpper().unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, s);
      QApplication::sendEvent(edit.InputWidget(), &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, s);
      QApplication::sendEvent(edit.InputWidget(), &release);
      Settle();
    }
  }

  // Sends a press without text or release, enough for keys that act as commands, such as F7 and
  // Home.
  static void Key(CSpellEditCtrl& edit, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(edit.InputWidget(), &press);
    Settle();
  }

  // A right click at the middle of the first mark (or the point).
  static void RightClick(CSpellEditCtrl& edit, fw::Point at) {
    // The point is in the input widget's coordinates, as are the mark rectangles. The event also
    // carries the screen position, as a real right click does.
    const QPoint local(at.x, at.y);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local,
                            edit.InputWidget()->mapToGlobal(local));
    QApplication::sendEvent(edit.InputWidget(), &event);
    Settle();
  }
  // Returns a copy of the point, so it stays usable after a later pass has replaced the errors.
  static fw::Point Middle(const SPELLEDIT_ERRORSTAG& error) {
    return fw::Point{(error.rect.left + error.rect.right) / 2,
                     (error.rect.top + error.rect.bottom) / 2};
  }

  // A member, so it outlives the controls that a test body holds in local pointers.
  fw::ui::Window parent_;
};

TEST_F(SpellEditTest, PassMarksMisspelledWordsOfTwoLettersOrMoreOnly) {
  // "ŋ" is misspelled for Hunspell but one letter; numbers and capitals are skipped words.
  ASSERT_FALSE([&] {
    // Makes sure that the engine itself rejects the letter. Otherwise its missing mark would say
    // nothing about the minimum length.
    std::vector<std::wstring> s;
    bool r = false;
    return Mgr().CheckWord(L"ŋ", s, false, r);
  }());
  auto edit = Make(L"ŋ hello wrld, qzxv. x9z NASA");
  EXPECT_EQ(Marked(*edit), (std::vector<std::wstring>{L"wrld", L"qzxv"}));
  // "ŋ " takes 0 and 1 and "hello " takes 2 to 7, so "wrld" starts at 8. The comma at 12 and the
  // space at 13 put "qzxv" at 14; punctuation is not part of the marked word.
  EXPECT_EQ(edit->Errors()[0]->position, 8);
  EXPECT_EQ(edit->Errors()[1]->position, 14);
  EXPECT_FALSE(edit->MarkLayer().IsEmpty());

  // Switched off, the marks go and stay away while the text changes.
  edit->SetSpellCheckEnabled(0);
  // Checked without settling: switching off has to clear the marks within the call, not in a later
  // pass.
  EXPECT_TRUE(edit->Errors().empty());
  EXPECT_TRUE(edit->MarkLayer().IsEmpty());
  edit->SetEditText(L"wrld qzxv");
  Settle();
  EXPECT_TRUE(edit->Errors().empty());
  EXPECT_TRUE(edit->MarkLayer().IsEmpty());
  edit->SetSpellCheckEnabled(1);
  edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
  Settle();
  EXPECT_EQ(Marked(*edit), (std::vector<std::wstring>{L"wrld", L"qzxv"}));
}

TEST_F(SpellEditTest, AfterWordCompletionTheWordAtTheCaretWaitsUntilTheCaretLeaves) {
  struct Case {
    int afterCompletion;
    std::vector<std::wstring> atEnd;
  };
  // The text is 9 characters long and the caret starts at 9, right behind "qzxv". With the option
  // on that word is held back; with it off both are marked.
  const Case cases[] = {{1, {L"wrld"}}, {0, {L"wrld", L"qzxv"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterCompletion);
    Mgr().options.SetCheckAfterWordCompletion(c.afterCompletion);
    auto edit = Make(L"wrld qzxv");
    edit->SetSel(9, 9);
    edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
    Settle();
    EXPECT_EQ(Marked(*edit), c.atEnd);
    // The caret right behind a word inside the text counts too.
    edit->SetSel(4, 4);
    edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
    Settle();
    // The caret at 4 touches the end of "wrld", so with the option on only "qzxv" is left.
    EXPECT_EQ(Marked(*edit).size(), c.afterCompletion != 0 ? 1u : 2u);
    edit->SetSel(0, 0);
    Key(*edit, Qt::Key_Home, Qt::NoModifier);
    edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
    Settle();
    // The caret now stands at 0, in front of "wrld". A caret before the first letter does not hold
    // a word back, so both settings give both marks.
    EXPECT_EQ(Marked(*edit), (std::vector<std::wstring>{L"wrld", L"qzxv"}));
  }
}

TEST_F(SpellEditTest, TypedWordIsReplacedFromTheListAsOneUndoStep) {
  Mgr().replaceList.AddPair(CSpellWordPair(L"teh", L"the"));
  Mgr().options.SetAutoReplace(1);
  Mgr().options.SetCheckAfterWordCompletion(1);
  // Runs the same typing in a single-line and in a multi-line control, since both have to replace
  // the word and keep the undo step.
  for (const std::uint32_t style : {0u, fw::ui::EditControl::kMultiline}) {
    SCOPED_TRACE(style);
    auto edit = Make(L"", style, 300, style != 0 ? 80 : 26);
    edit->SetFocus();
    // The space completes the word and sets off the replacement.
    Type(*edit, L"teh ");
    EXPECT_EQ(edit->Text(), L"the ");
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    // "the " has four characters, so the caret stays behind the typed space and typing can go on.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    // One Undo takes back the replacement alone: the text returns to "teh " with its space, not to
    // "teh" or to an empty control.
    ASSERT_TRUE(edit->Undo());
    EXPECT_EQ(edit->Text(), L"teh ");
  }
  // Without the automatic replacement switch the word stays.
  Mgr().options.SetAutoReplace(0);
  auto edit = Make(L"");
  Type(*edit, L"teh ");
  EXPECT_EQ(edit->Text(), L"teh ");
}

TEST_F(SpellEditTest, WithTheEngineNotReadyTheRightButtonShowsTheStandardMenu) {
  auto edit = Make(L"wrld qzxv");
  ASSERT_EQ(edit->Errors().size(), 2u);
  // Taken while the word is still marked, because the loop below empties Errors().
  const fw::Point at = Middle(*edit->Errors()[0]);
  int tracked = 0;
  // Returning 0 means that no command was chosen. The counter shows whether the spell menu was
  // tracked at all.
  fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu&, fw::Point) {
    ++tracked;
    return 0u;
  });
  CSpellMgr notReady;
  // Covers both ways of having no engine: no manager at all, and a manager that was constructed
  // but not made ready.
  for (CSpellMgr* manager : {static_cast<CSpellMgr*>(nullptr), &notReady}) {
    spellui::Install({manager, {}, 0});
    RightClick(*edit, at);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().isEmpty());
    // An open popup would still be the active one in the next round and make its check pass
    // without a new menu.
    menu->close();
    Settle();
    EXPECT_EQ(tracked, 0);
    // Nothing is marked while the engine is not ready.
    edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
    Settle();
    EXPECT_TRUE(edit->Errors().empty());
    // Puts the working manager back and marks the words again, so the next round also clicks on a
    // marked word. It also keeps the installed pointer from referring to notReady after the test
    // ends.
    spellui::Install({mgr_.get(), {}, 0});
    edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
    Settle();
  }
}

TEST_F(SpellEditTest, ContextMenuOffersTenOfFourteenSuggestionsAndTheEditCommands) {
  auto edit = Make(L"tha wrld");
  ASSERT_EQ(Marked(*edit), (std::vector<std::wstring>{L"tha", L"wrld"}));
  std::vector<fw::ui::PopupMenu::Item> items;
  fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu& menu, fw::Point) {
    // The items are copied because the menu is only at hand while the hook runs.
    items = menu.Items();
    // The control counts as busy while its menu is up and is free again once the click has been
    // handled.
    EXPECT_TRUE(edit->IsBusy());
    return 0u;
  });
  RightClick(*edit, Middle(*edit->Errors()[0]));
  // There must be more suggestions than the submenu shows; otherwise the limit of ten would not be
  // tested.
  ASSERT_GE(edit->Suggestions().size(), 14u);
  EXPECT_FALSE(edit->IsBusy());
  ASSERT_EQ(items.size(), 14u);
  ASSERT_EQ(items[0].text, L"Suggestions");
  ASSERT_EQ(items[0].subItems.size(), 10u);
  for (unsigned n = 0; n < 10; ++n) {
    // The ids run on from 32838, so the tenth suggestion has 32847, and the id gives the index
    // into Suggestions().
    EXPECT_EQ(items[0].subItems[n].commandId, 32838 + n);
    EXPECT_EQ(items[0].subItems[n].text, edit->Suggestions()[n]);
  }
  struct Row {
    unsigned id;
    const wchar_t* text;
    bool enabled;
  };
  // No selection, no undo step; the clipboard empty.
  QApplication::clipboard()->clear();
  // The rows after the suggestions item, so row i is items[i + 1]. An id of 0 stands for a
  // separator.
  const std::vector<Row> want = {{0, L"", true},
                                 {32860, L"Add", true},
                                 {32858, L"Ignore", true},
                                 {0, L"", true},
                                 {32861, L"Spelling...", true},
                                 {0, L"", true},
                                 {57643, L"Undo", false},
                                 {0, L"", true},
                                 {57635, L"Cut", false},
                                 {57634, L"Copy", false},
                                 {57637, L"Paste", false},
                                 {0, L"", true},
                                 {57642, L"Select All", true}};
  RightClick(*edit, Middle(*edit->Errors()[0]));
  ASSERT_EQ(items.size(), want.size() + 1);
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const fw::ui::PopupMenu::Item& item = items[i + 1];
    EXPECT_EQ(item.separator, want[i].id == 0);
    EXPECT_EQ(item.commandId, want[i].id);
    if (want[i].id != 0) {
      EXPECT_EQ(item.text, want[i].text);
    }
    EXPECT_EQ(item.enabled, want[i].enabled);
  }

  // A selection and an undo step: Undo, Cut and Copy come on.
  edit->SetSel(4, 8);
  // Puts the same word back: the text and its marks stay as they were, but there is now a step to
  // undo.
  edit->ReplaceSel(L"wrld", true);
  // Selects the word again, since Cut and Copy depend on a selection at the time of the click.
  edit->SetSel(4, 8);
  edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
  Settle();
  RightClick(*edit, Middle(*edit->Errors()[0]));
  // Undo is row 6 of the table and so item 7; Cut, Copy and Paste are items 9, 10 and 11. Paste
  // stays off because the clipboard is still empty.
  EXPECT_TRUE(items[7].enabled);
  EXPECT_TRUE(items[9].enabled);
  EXPECT_TRUE(items[10].enabled);
  EXPECT_FALSE(items[11].enabled);

  // Outside a mark the standard menu is the base's: no spell menu.
  items.clear();
  fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu& menu, fw::Point) {
    items = menu.Items();
    return 0u;
  });
  // The control is 300 pixels wide and the text is short, so this point lies well to the right of
  // the last mark.
  RightClick(*edit, fw::Point{295, 2});
  EXPECT_TRUE(items.empty());
  QWidget* standard = QApplication::activePopupWidget();
  ASSERT_NE(standard, nullptr);
  standard->close();
  Settle();
}

TEST_F(SpellEditTest, WordWithoutSuggestionsGetsOneDisabledItem) {
  auto edit = Make(L"qzxv");
  ASSERT_EQ(edit->Errors().size(), 1u);
  std::vector<fw::ui::PopupMenu::Item> items;
  fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu& menu, fw::Point) {
    items = menu.Items();
    return 0u;
  });
  RightClick(*edit, Middle(*edit->Errors()[0]));
  ASSERT_FALSE(items.empty());
  // The item takes the place of the suggestions submenu. Its command is 0 and it is disabled, so
  // it cannot be chosen.
  EXPECT_EQ(items[0].text, L"(No suggestions)");
  EXPECT_EQ(items[0].commandId, 0u);
  EXPECT_FALSE(items[0].enabled);
  EXPECT_TRUE(items[0].subItems.empty());
}

TEST_F(SpellEditTest, MenuCommandsReplaceAddAndIgnore) {
  struct Case {
    unsigned command;
    std::wstring text;
    bool inUserList;
  };
  // The first two ids pick the first and second suggestion. Adding comes last because "wrld" in
  // the user list would no longer be marked, and the cases before it need that mark.
  const Case cases[] = {
      {32838, L"weld is", false}, {32839, L"world is", false}, {32860, L"wrld is", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto edit = Make(L"wrld is");
    ASSERT_EQ(edit->Errors().size(), 1u);
    // The value returned by the hook is the command the control carries out, as if the user had
    // clicked that item.
    fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu&, fw::Point) { return c.command; });
    RightClick(*edit, Middle(*edit->Errors()[0]));
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(Mgr().userList.HasWord(L"wrld") && Mgr().userList.IsLoaded(), c.inUserList);
    EXPECT_TRUE(edit->Errors().empty());
    // A suggestion changes the text as one undo step. Adding leaves the text alone, so there is
    // nothing to undo.
    if (c.command != 32860) {
      ASSERT_TRUE(edit->Undo());
      EXPECT_EQ(edit->Text(), L"wrld is");
    }
  }
}

TEST_F(SpellEditTest, MenuEditCommandsWorkOnTheSelection) {
  struct Case {
    unsigned command;
    const wchar_t* text;
    const wchar_t* clipboard;  // after the command
    int selStart;
    int selEnd;
  };
  // Each case starts from "wrld is" with "is" selected (5 to 7) and "XY" on the clipboard. Paste,
  // for example, replaces "is" and leaves the caret at 7, while Undo takes back the inserted " is"
  // and leaves it at 4.
  const Case cases[] = {{Ctrl::kCmdSelectAll, L"wrld is", L"XY", 0, 7},
                        {Ctrl::kCmdCopy, L"wrld is", L"is", 5, 7},
                        {Ctrl::kCmdCut, L"wrld ", L"is", 5, 5},
                        {Ctrl::kCmdPaste, L"wrld XY", L"XY", 7, 7},
                        {Ctrl::kCmdUndo, L"wrld", L"XY", 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto edit = Make(L"wrld");
    edit->SetSel(4, 4);
    edit->ReplaceSel(L" is", true);  // the undo step
    edit->SetSel(5, 7);
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
    Settle();
    ASSERT_EQ(edit->Errors().size(), 1u);
    fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu&, fw::Point) { return c.command; });
    // The click lands on "wrld", outside the selection, and must not change the selection, or
    // Copy, Cut and Paste would work on something else.
    RightClick(*edit, Middle(*edit->Errors()[0]));
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(QApplication::clipboard()->text().toStdWString(), c.clipboard);
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, c.selStart);
    EXPECT_EQ(end, c.selEnd);
  }
}

TEST_F(SpellEditTest, IgnoreUnmarksTheWordInEveryControl) {
  auto first = Make(L"wrld one");
  auto second = Make(L"two wrld");
  ASSERT_EQ(Marked(*second), std::vector<std::wstring>{L"wrld"});
  fw::ui::PopupMenu::SetTrackHook(
      [](const fw::ui::PopupMenu&, fw::Point) { return Ctrl::kCmdIgnore; });
  RightClick(*first, Middle(*first->Errors()[0]));
  EXPECT_TRUE(first->Errors().empty());
  // The ignore list is shared through the manager, but the second control drops its mark only when
  // it makes its next pass.
  second->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
  Settle();
  EXPECT_TRUE(second->Errors().empty());
  // Passes ask the list anew each time, so once it is cleared the next pass marks the word again.
  Mgr().ignoreList.Clear();
  second->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
  Settle();
  EXPECT_EQ(Marked(*second), std::vector<std::wstring>{L"wrld"});
}

TEST_F(SpellEditTest, RightToLeftLayoutTestsArabicWordsOnly) {
  // Set before the control is made, so that its layout and its first pass already see it.
  globals_.layoutRTL = 1;
  auto edit = Make(L"wrld \u0633\u0644\u0627\u0645 qzxv");
  EXPECT_EQ(edit->Widget()->layoutDirection(), Qt::RightToLeft);
  // "wrld" and "qzxv" are misspelled too but are passed over in this layout. The Arabic word is
  // marked because the English dictionary does not know it.
  ASSERT_EQ(Marked(*edit), std::vector<std::wstring>{L"\u0633\u0644\u0627\u0645"});
  // The mark ends where the word starts.
  const SPELLEDIT_ERRORSTAG& error = *edit->Errors()[0];
  EXPECT_EQ(error.rect.right, edit->PosFromChar(5).x);
}

TEST_F(SpellEditTest, F7RunsTheDialogAndCtrlF7IsLeftToTheEdit) {
  auto edit = Make<CountingEdit>(L"wrld");
  struct Case {
    Qt::KeyboardModifiers modifiers;
    int enabled;
    int dialogs;
  };
  // F7 alone opens the dialog, and only while checking is on; with Ctrl, Shift or Alt it does not.
  const Case cases[] = {{Qt::NoModifier, 1, 1},
                        {Qt::ControlModifier, 1, 0},
                        {Qt::ShiftModifier, 1, 0},
                        {Qt::AltModifier, 1, 0},
                        {Qt::NoModifier, 0, 0}};
  for (const Case& c : cases) {
    // One control serves all the cases, so the count has to start from 0 for each.
    edit->dialogs = 0;
    edit->SetSpellCheckEnabled(c.enabled);
    Key(*edit, Qt::Key_F7, c.modifiers);
    EXPECT_EQ(edit->dialogs, c.dialogs) << c.modifiers.toInt() << " " << c.enabled;
  }
}

TEST_F(SpellEditTest, DialogThatCannotStartIsReported) {
  // Without the template the dialog cannot be made.
  fw::ui::Resources::SetProvider(
      [](std::wstring_view kind,
         std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
        // Only dialog templates are withheld; other resources still come from the locale, so the
        // error text can be loaded.
        if (kind == L"dialogs") return std::nullopt;
        return kGlobalLocale::FindResource(kind, name);
      });
  auto edit = Make(L"wrld");
  edit->CheckSpelling();
  EXPECT_EQ(messages_, (std::vector<spelluitest::ShownMessage>{
                           {L"Could not start modal dialog.  Reason: -1 \n", fw::kMbIconError}}));
  // The failed start must not leave the control believing that a dialog is open.
  EXPECT_EQ(edit->IsCheckDialogOpen(), 0);
}

TEST_F(SpellEditTest, BurstOfFiftyRequestsGivesOnePass) {
  auto edit = Make<CountingEdit>(L"wrld qzxv");
  // Making the control has already run at least one pass, which must not count here.
  edit->passes = 0;
  // Nothing is processed between the posts, so all fifty requests are waiting together when Settle
  // begins.
  for (int i = 0; i < 50; ++i) edit->PostMessage(Ctrl::WM_SPELLEDIT_RECHECK);
  Settle();
  EXPECT_EQ(edit->passes, 1);
  EXPECT_EQ(edit->Errors().size(), 2u);
}

// The text of the marks table: three paragraphs in a box that wraps the second one.
constexpr wchar_t kFixture[] =
    L"Teh quick brown fox\n"
    L"jumps ovr the lazy dog and runs awya into the forest\n"
    L"x qzxv";

TEST_F(SpellEditTest, MarksOfTheFixtureTextMatchTheTable) {
  auto edit = Make(kFixture, fw::ui::EditControl::kMultiline, 240, 110);
  // The text has three paragraphs, so a fourth line proves that the box wraps and the marks cross
  // a wrapped line.
  ASSERT_GE(edit->LineCount(), 4);
  struct Mark {
    const wchar_t* word;
    int position;
  };
  // The first line takes 20 characters with its line break, and "jumps " six more, which puts
  // "ovr" at 26. The "x" in the last line is a single letter and gets no mark.
  const Mark want[] = {{L"Teh", 0}, {L"ovr", 26}, {L"awya", 52}, {L"qzxv", 75}};
  ASSERT_EQ(edit->Errors().size(), std::size(want));
  // The extent as an independent measuring of the control's font gives it.
  fw::ImageBuffer scratch(8, 8, 0);
  auto dc = fw::DeviceContext::ForImage(scratch);
  dc->SelectFont(edit->GetFontObject());
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const SPELLEDIT_ERRORSTAG& error = *edit->Errors()[i];
    EXPECT_EQ(error.word, want[i].word);
    EXPECT_EQ(error.position, want[i].position);
    fw::Size extent;
    ASSERT_TRUE(dc->GetTextExtent(want[i].word, extent));
    const fw::Point at = edit->PosFromChar(want[i].position);
    // The rectangle starts at the word's first character and is as wide as the word. Its bottom is
    // raised by a tenth of the text height in whole numbers: a height of 16 gives 16 - 1 = 15.
    EXPECT_EQ(error.rect,
              (fw::Rect{at.x, at.y, at.x + extent.cx, at.y + extent.cy - extent.cy / 10}));
  }
}

TEST_F(SpellEditTest, OnlyVisibleLinesAreTested) {
  std::wstring text;
  for (int i = 0; i < 30; ++i) text += L"wrld line\n";
  auto edit = Make(text, fw::ui::EditControl::kMultiline, 240, 60);
  ASSERT_FALSE(edit->Errors().empty());
  // Each line holds one misspelled word, so the number of marks is the number of lines tested.
  // Testing the whole text would give 30.
  EXPECT_LT(edit->Errors().size(), 6u);
  for (const auto& error : edit->Errors()) EXPECT_LE(error->rect.top, 60);
}

TEST_F(SpellEditTest, ControlWithItsMarksMatchesTheReviewedGolden) {
  auto edit = Make(kFixture, fw::ui::EditControl::kMultiline, 240, 110);
  ASSERT_EQ(edit->Errors().size(), 4u);
  edit->HideCaret();  // no blinking caret in the picture
  const QImage shot =
      edit->InputWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  fw::ImageBuffer image(shot.width(), shot.height(), 0);
  // Copied row by row because the two images may pad their rows differently. The format converted
  // to above has four bytes per pixel.
  for (int y = 0; y < shot.height(); ++y)
    std::copy_n(shot.constScanLine(y), shot.width() * 4, image.Data() + y * image.Stride());
  const std::filesystem::path golden = std::filesystem::path(PYR_SOURCE_TREE "/tests") /
                                       "fixtures" / "spelling" / "spell-edit-marks.png";
  EXPECT_TRUE(test::ImageMatchesGolden(image, golden, tree_.Root() / "spell-edit-marks.png", 40));
}

TEST_F(SpellEditTest, SquiggleIsTeethTwoPixelsHighEveryFourPixelsClippedToTheClient) {
  auto edit = Make(L"");
  const fw::Rect client = edit->EditClientRect();
  // Draws one squiggle on a new, zeroed image of the client's size, so a pixel that is not 0
  // afterwards was drawn by the control.
  const auto draw = [&](int x, int width, int y) {
    fw::ImageBuffer image(client.Width(), client.Height(), 0);
    auto dc = fw::DeviceContext::ForImage(image);
    fw::LogPen pen;
    pen.width = fw::Point{1, 0};
    pen.color = 255;
    dc->SelectPen(fw::Pen::Create(pen));
    edit->RiraSquiggle(*dc, x, width, y);
    // Drawing has to reach the image's memory before the pixels are read directly.
    dc->Flush();
    return image;
  };
  const auto set = [](const fw::ImageBuffer& image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.Data() + y * image.Stride())[x] != 0;
  };
  // Teeth from x 5 over 23 pixels at y 10: the last tooth starts at 25 and ends at 29.
  const fw::ImageBuffer image = draw(5, 23, 10);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Six teeth start at 5, 9, 13, 17, 21 and 25. The last begins inside the 23 pixels, which
      // end at 28, and is finished beyond them at 29.
      const bool inBand = y >= 10 && y <= 12 && x >= 5 && x <= 29;
      if (!inBand) {
        EXPECT_FALSE(set(image, x, y)) << x << "," << y;
      }
      // The same pattern every 4 pixels between the ends.
      if (inBand && x >= 9 && x + 4 <= 25) {
        EXPECT_EQ(set(image, x, y), set(image, x + 4, y)) << x << "," << y;
      }
    }
  }
  for (int i = 5; i <= 25; i += 4) {
    // Each tooth has its upper point at its start and its lower point two pixels to the right and
    // two down.
    EXPECT_TRUE(set(image, i, 10)) << i;
    EXPECT_TRUE(set(image, i + 2, 12)) << i;
  }
  // No tooth fits 1 pixel, nor a line whose teeth would reach the client's bottom.
  const auto empty = [&](const fw::ImageBuffer& picture) {
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (set(picture, x, y)) return false;
    return true;
  };
  EXPECT_TRUE(empty(draw(5, 1, 10)));
  // The lower points lie at y + 2. From height - 2 they would fall on row height, just outside;
  // from height - 3 they fall on the last row, height - 1, and the line is drawn.
  EXPECT_TRUE(empty(draw(5, 40, client.Height() - 2)));
  EXPECT_FALSE(empty(draw(5, 40, client.Height() - 3)));
  // Teeth past the right edge are cut at it.
  const fw::ImageBuffer cut = draw(client.Width() - 6, 40, 10);
  // The line is shortened, not dropped: its first point, six pixels before the edge, is still
  // there.
  EXPECT_TRUE(set(cut, client.Width() - 6, 10));
}

}  // namespace

namespace {

// The chosen command runs once the menu's bracket has ended: "Spelling..." does not run the
// dialog while the control refuses passes as busy.
class BusyWatchingEdit : public CSpellEditCtrl {
 public:
  using CSpellEditCtrl::CSpellEditCtrl;
  // Notes whether the control is busy at the moment of the call and opens nothing.
  void CheckSpelling() override { busyInDialog.push_back(IsBusy()); }
  std::vector<bool> busyInDialog;
};

TEST_F(SpellEditTest, SpellingFromTheMenuRunsTheDialogOutsideTheMenusBracket) {
  auto edit = Make<BusyWatchingEdit>(L"wrld is");
  ASSERT_EQ(edit->Errors().size(), 1u);
  fw::ui::PopupMenu::SetTrackHook(
      [](const fw::ui::PopupMenu&, fw::Point) { return CSpellEditCtrl::kCmdSpelling; });
  RightClick(*edit, Middle(*edit->Errors()[0]));
  fw::ui::PopupMenu::SetTrackHook({});
  // Comparing the whole list checks two things: the dialog was asked for exactly once, and the
  // control was not busy then.
  EXPECT_EQ(edit->busyInDialog, std::vector<bool>{false});
}

}  // namespace
}  // namespace spelling_ui_spell_edit_ctrl_test
