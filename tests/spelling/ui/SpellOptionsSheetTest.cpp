// The spell options sheet over a real engine: Cancel and OK against the options and list files,
// the replacement page's rows and "Add Words" refusals, the General page's language list and a
// language change, a folder where the user list belongs, and where each page puts its controls.
#include "spelling/ui/SpellOptionsPropSht.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "SpellUiFixture.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/ui/ListView.h"
#include "resources/StringIds.h"
#include "spelling/SpellFiles.h"

namespace spelling_ui_spell_options_sheet_test {
namespace {

using fw::ui::Dialog;
using Bytes = std::vector<char>;

// Drives the real property sheet from inside its own modal loop: Run queues an action, the sheet
// opens, the action fills controls and clicks buttons, and the checks then compare the manager's
// lists in memory and the bytes on disk. SetUp seeds four files through the fixture's manager, so
// a test starts from two user words, one custom word and two replacement pairs. The later tables
// hold control positions in dialog units, which ExpectPlaced converts to pixels and compares with
// the live widgets of a page.
Bytes ReadBytes(const std::wstring& storedPath) {
  std::ifstream in(spell::FileSystemPath(storedPath), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns a path as the options hold it into the form std::filesystem takes, so a test can remove or
// create an entry at the very place the engine reads and writes.
std::filesystem::path OsPath(const std::wstring& storedPath) {
  return spell::FileSystemPath(storedPath);
}

// A missing id, or one that isn't a push button, fails the test but returns from this helper only;
// the caller's next lines still run. click() runs the connected handlers before it returns, so
// checks placed after it see their effect.
void Click(Dialog& dialog, unsigned id) {
  auto* button = qobject_cast<QPushButton*>(dialog.Item(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// Sends the key straight to the list's widget and waits for it to be handled, so neither keyboard
// focus nor a turn of the event loop is needed before the row count is checked.
void PressDelete(fw::ui::ListView& list) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(list.Widget(), &press);
}

// Collects one column as a set, so callers compare which words are listed without depending on the
// order of the rows.
std::set<std::wstring> Rows(fw::ui::ListView& list, int column) {
  std::set<std::wstring> rows;
  for (int row = 0; row < list.RowCount(); ++row) rows.insert(list.Text(row, column));
  return rows;
}

class SpellOptionsSheetTest : public spelluitest::SpellUiTest {
 protected:
  void SetUp() override {
    SpellUiTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function. Without this test
    // the next line could dereference a manager that was never created.
    if (IsSkipped() || HasFatalFailure()) return;
    CSpellMgr& mgr = Mgr();
    for (const wchar_t* word : {L"Pyrelta", L"Embrix"}) mgr.userList.AddWord(word);
    ASSERT_TRUE(mgr.userList.Save());
    mgr.customList.AddWord(L"Dravelin");
    ASSERT_TRUE(mgr.customList.Save());
    mgr.replaceList.AddPair({L"teh", L"the"});
    mgr.replaceList.AddPair({L"recieve", L"receive"});
    ASSERT_TRUE(mgr.replaceList.Save());
    // Saving reports success with the same kRead value as loading. ReadBytes gives an empty vector
    // for a file it can't open, so all four files have to exist before their bytes are worth
    // comparing.
    ASSERT_EQ(mgr.options.SaveOptions(L""), CSpellOptions::kRead);
  }

  void TearDown() override {
    // A test's handler may capture that test's locals by reference, and these are gone by now. It
    // is removed before the base class destroys the manager, whose lists can still save and report
    // errors at that point.
    fw::MessageBox::SetHandler({});
    SpellUiTest::TearDown();
  }

  // The paths come from the current options at each call, in the order options, user, custom,
  // replacement. After a language change the same call can name other list files.
  std::vector<std::wstring> Files() {
    const CSpellOptions& options = Mgr().options;
    return {options.GetOptionsFilePath(), options.GetUserDictionaryPath(),
            options.GetCustomDictionaryPath(), options.GetReplaceDictionaryPath()};
  }

  std::vector<Bytes> FileBytes() {
    std::vector<Bytes> bytes;
    for (const std::wstring& path : Files()) bytes.push_back(ReadBytes(path));
    return bytes;
  }

  // Runs the sheet as the spell-check dialog does, acting on it once it shows; a sheet the
  // action leaves open is cancelled.
  int Run(const std::function<void(CSpellOptionsPropSht&)>& act) {
    // The timer is queued before the sheet exists and fires once the sheet's modal loop runs.
    // Capturing by reference works because Run stays on the stack until that loop has ended.
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CSpellOptionsPropSht*>(
          fw::ui::Window::FromWidget(QApplication::activeModalWidget()));
      // The cast also gives null when the active modal window is some other kind of window, so an
      // unexpected dialog is reported here instead of being handed to the action.
      if (sheet == nullptr) {
        ADD_FAILURE() << "no sheet";
        return;
      }
      act(*sheet);
      // A failed ASSERT inside the action returns early and leaves the sheet open. Cancelling here
      // ends the modal loop, which would otherwise keep Run from returning. After an OK or Cancel
      // in the action the sheet is hidden already and gets no second click.
      if (sheet->Widget()->isVisible()) Click(*sheet, Dialog::kIdCancel);
    });
    // The value is the id of the button that closed the sheet, so callers can tell kIdOk from
    // kIdCancel.
    return RunSpellOptionsSheet(nullptr);
  }

  static CSpellOptionsReplacePropPg& ReplacePage(CSpellOptionsPropSht& sheet) {
    // Page indexes run 0 general, 1 user, 2 custom, 3 replacement. EXPECT is used because ASSERT
    // can only return from a void function, and this one returns a reference.
    EXPECT_TRUE(sheet.SetActivePage(3));
    return sheet.replace;
  }

  // Types the pair into the edits and clicks "Add Words".
  static void AddWords(CSpellOptionsReplacePropPg& page, const std::wstring& incorrect,
                       const std::wstring& correct) {
    page.SetItemText(CSpellOptionsReplacePropPg::kIdIncorrect, incorrect);
    page.SetItemText(CSpellOptionsReplacePropPg::kIdCorrect, correct);
    Click(page, CSpellOptionsReplacePropPg::kIdAddWords);
  }
};

// Edits all four pages before cancelling, so a page that passed its contents on as soon as it was
// changed or left would show up in the lists or files compared below.
TEST_F(SpellOptionsSheetTest, CancelLeavesTheOptionsAndTheListFilesUntouched) {
  const std::vector<Bytes> before = FileBytes();
  const std::set<std::wstring> userWords = Mgr().userList.Words();
  const auto pairs = Mgr().replaceList.Pairs();
  // Gives knownWords something to lose: it is expected to be unloaded once the sheet has closed,
  // after Cancel as well as after OK.
  Mgr().knownWords.AddWord(L"cached");
  const int result = Run([](CSpellOptionsPropSht& sheet) {
    sheet.general.CheckItem(CSpellOptionsGeneralPropPg::kIdAutoReplace, 0);
    sheet.general.CheckItem(CSpellOptionsGeneralPropPg::kIdIgnoreNumbers, 0);
    ASSERT_TRUE(sheet.SetActivePage(1));
    sheet.user.SetItemText(CSpellOptionsUserPropPg::kIdWords, L"Other\n");
    ASSERT_TRUE(sheet.SetActivePage(2));
    sheet.custom.SetItemText(CSpellOptionsCustomPropPg::kIdWords, L"");
    CSpellOptionsReplacePropPg& page = ReplacePage(sheet);
    page.List()->SetSelection(0);
    PressDelete(*page.List());
    AddWords(page, L"wrod", L"word");
    // Two seeded rows, less the deleted one, plus the added one: 2 - 1 + 1 = 2. The edits did
    // reach the page, so the unchanged list after Cancel means something.
    EXPECT_EQ(page.List()->RowCount(), 2);
    Click(sheet, Dialog::kIdCancel);
  });
  EXPECT_EQ(result, Dialog::kIdCancel);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Mgr().userList.Words(), userWords);
  EXPECT_EQ(Mgr().replaceList.Pairs().size(), pairs.size());
  EXPECT_EQ(Mgr().options.GetAutoReplace(), 1);
  EXPECT_FALSE(Mgr().knownWords.IsLoaded());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SpellOptionsSheetTest, OkWithUnchangedPagesRewritesTheSameWords) {
  const std::vector<Bytes> before = FileBytes();
  // The files go: OK must write them again, with the same words.
  for (const std::wstring& path : Files()) ASSERT_TRUE(std::filesystem::remove(OsPath(path)));
  Mgr().knownWords.AddWord(L"cached");
  const int result = Run([](CSpellOptionsPropSht& sheet) {
    // Shows each page once, so that OK deals with pages that have been filled and visited. The
    // next test covers pages that were never opened.
    for (int page = 0; page < sheet.GetPageCount(); ++page) ASSERT_TRUE(sheet.SetActivePage(page));
    EXPECT_EQ(Rows(*sheet.replace.List(), 0), (std::set<std::wstring>{L"recieve", L"teh"}));
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(result, Dialog::kIdOk);
  // Equal bytes ask for more than equal words: the order in which they are written also has to
  // survive the trip through the pages.
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Mgr().userList.Words(), (std::set<std::wstring>{L"Embrix", L"Pyrelta"}));
  EXPECT_EQ(Mgr().customList.Words(), std::set<std::wstring>{L"Dravelin"});
  EXPECT_EQ(Mgr().replaceList.GetReplacement(L"teh"), L"the");
  EXPECT_FALSE(Mgr().knownWords.IsLoaded());
  EXPECT_TRUE(messages_.empty());
}

// Only the buttons are used here, no page is activated by the test. A list whose page was never
// opened must not be taken for an emptied one, or a plain OK would wipe its file.
TEST_F(SpellOptionsSheetTest, OkWithPagesNeverShownKeepsTheirWords) {
  const std::vector<Bytes> before = FileBytes();
  EXPECT_EQ(Run([](CSpellOptionsPropSht& sheet) { Click(sheet, Dialog::kIdOk); }), Dialog::kIdOk);
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(SpellOptionsSheetTest, DeletingEveryReplacementRowLeavesAnEmptyFile) {
  const int result = Run([](CSpellOptionsPropSht& sheet) {
    CSpellOptionsReplacePropPg& page = ReplacePage(sheet);
    fw::ui::ListView& list = *page.List();
    // Delete without a selected row removes nothing.
    list.SetSelection(-1);
    PressDelete(list);
    EXPECT_EQ(list.RowCount(), 2);
    // Deleting clears the selection, so each pass has to select row 0 again before the next key
    // press. With the two seeded pairs the loop runs twice.
    while (list.RowCount() > 0) {
      list.SetSelection(0);
      PressDelete(list);
      EXPECT_EQ(list.Selection(), -1);
    }
    // The page keeps its misspellings beside the visible rows, and they have to shrink together
    // with them; a word left behind here would no longer match the list.
    EXPECT_TRUE(page.misspellings.empty());
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(result, Dialog::kIdOk);
  // An emptied list is still written: the file holds four zero bytes, not zero bytes of content,
  // and it isn't removed.
  EXPECT_EQ(ReadBytes(Mgr().options.GetReplaceDictionaryPath()), (Bytes{0, 0, 0, 0}));
  EXPECT_TRUE(Mgr().replaceList.Pairs().empty());
}

TEST_F(SpellOptionsSheetTest, AddWordsRefusesWithItsMessagesAndAddsAnUnknownMisspelling) {
  // One text serves several refusals: a misspelling already in the replacement list, one Hunspell
  // accepts, and one found in the user or custom list.
  const std::wstring known = L"The incorrect word is already in a spelling dictionary";
  struct Case {
    const wchar_t* incorrect;
    const wchar_t* correct;
    std::wstring message;
  };
  // Edits holding only blanks count as empty. The two words are compared without regard to case,
  // so "Wrod" and "wROD" are the same word, and so is "TEH" when looked up against the stored
  // "teh".
  const std::vector<Case> cases = {
      {L"", L"the", L"You must enter an incorrect spelling."},
      {L"   ", L"the", L"You must enter an incorrect spelling."},
      {L"wrod", L"", L"You must enter a correct spelling."},
      {L"wrod", L"  ", L"You must enter a correct spelling."},
      {L"Wrod", L"wROD", L"Incorrect and correct words cannot be the same."},
      {L"teh", L"tea", known},  // already in the list
      {L"TEH", L"the", known},  // only the case differs from a stored pair
      {L"Recieve", L"receive", known},
      {L"house", L"horse", known},        // Hunspell accepts it
      {L"Pyrelta", L"Pirelta", known},    // in the user list
      {L"Dravelin", L"Travelin", known},  // in the custom list
  };
  // The replacement list takes part in the test even with auto-replace off.
  Mgr().options.SetAutoReplace(0);
  Run([&](CSpellOptionsPropSht& sheet) {
    CSpellOptionsReplacePropPg& page = ReplacePage(sheet);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "'" << QString::fromWCharArray(c.incorrect).toStdString() << "'");
      // Starting from an empty record makes the comparison below demand exactly one message for
      // this case, not just a matching one somewhere among earlier ones.
      messages_.clear();
      AddWords(page, c.incorrect, c.correct);
      EXPECT_EQ(messages_, (std::vector<spelluitest::ShownMessage>{{c.message, fw::kMbIconError}}));
      // A refused pair adds no row, and the auto-replace option still reads 0 although the
      // replacement list was consulted.
      EXPECT_EQ(page.List()->RowCount(), 2);
      EXPECT_EQ(Mgr().options.GetAutoReplace(), 0);
    }
    messages_.clear();
    // Blanks around both words are dropped before storing. The new pair goes to the end, row 2
    // after the seeded rows 0 and 1, then both edits are emptied for the next pair and no row is
    // selected.
    AddWords(page, L"  wrod ", L" word  ");
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(page.List()->RowCount(), 3);
    EXPECT_EQ(page.List()->Text(2, 0), L"wrod");
    EXPECT_EQ(page.List()->Text(2, 1), L"word");
    EXPECT_EQ(page.List()->Selection(), -1);
    EXPECT_EQ(page.GetItemText(CSpellOptionsReplacePropPg::kIdIncorrect), L"");
    EXPECT_EQ(page.GetItemText(CSpellOptionsReplacePropPg::kIdCorrect), L"");
    // Once in the list, the same misspelling is refused.
    AddWords(page, L"wrod", L"ward");
    EXPECT_EQ(messages_, (std::vector<spelluitest::ShownMessage>{{known, fw::kMbIconError}}));
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(Mgr().replaceList.GetReplacement(L"wrod"), L"word");
  // Two seeded pairs plus "wrod" make three. The refused second attempt neither added a pair nor
  // changed the stored "word" to "ward".
  EXPECT_EQ(Mgr().replaceList.Pairs().size(), 3u);
}

TEST_F(SpellOptionsSheetTest, WordPageLinesAreStoredWithoutTheirBlanks) {
  Run([](CSpellOptionsPropSht& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    // The page shows one word per line in sorted order, with a line break after the last one too;
    // SetUp added Pyrelta before Embrix.
    EXPECT_EQ(sheet.user.GetItemText(CSpellOptionsUserPropPg::kIdWords), L"Embrix\nPyrelta\n");
    // Five pieces come out of this text, and two of them are words: "Embrix" and "Zyxwords"
    // without its spaces and tab. Empty and blank lines are dropped, and Pyrelta, no longer on the
    // page, leaves the list.
    sheet.user.SetItemText(CSpellOptionsUserPropPg::kIdWords, L"Embrix\n  Zyxwords \t\n\n  \n");
    ASSERT_TRUE(sheet.SetActivePage(2));
    // The last line has no line break and must still be stored.
    sheet.custom.SetItemText(CSpellOptionsCustomPropPg::kIdWords, L" Qwertz\nDravelin");
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(Mgr().userList.Words(), (std::set<std::wstring>{L"Embrix", L"Zyxwords"}));
  EXPECT_EQ(Mgr().customList.Words(), (std::set<std::wstring>{L"Dravelin", L"Qwertz"}));
  // A fresh object reads the file again, which shows that the words reached the disk and not just
  // the manager's memory.
  CSpellDictionaryUser reread;
  reread.SetPath(Mgr().options.GetUserDictionaryPath());
  reread.Read();
  EXPECT_EQ(reread.Words(), (std::set<std::wstring>{L"Embrix", L"Zyxwords"}));
}

TEST_F(SpellOptionsSheetTest, EnterInAWordPageStartsANewLineAndKeepsTheSheetOpen) {
  Run([](CSpellOptionsPropSht& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    auto* edit = qobject_cast<QPlainTextEdit*>(sheet.user.Item(CSpellOptionsUserPropPg::kIdWords));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The text ends in a line break, so the end is an empty line and the typed Q stands alone.
    // Anywhere else it would join an existing word.
    edit->moveCursor(QTextCursor::End);
    for (const QString& key : {QStringLiteral("Q"), QStringLiteral("\r")}) {
      // The edit inserts the event's text, while the key code tells Return from a letter, so the
      // two have to agree. An unhandled Return would travel up to the dialog, where it presses the
      // default button and closes the sheet.
      QKeyEvent press(QEvent::KeyPress, key == QStringLiteral("\r") ? Qt::Key_Return : Qt::Key_Q,
                      Qt::NoModifier, key);
      QApplication::sendEvent(edit, &press);
    }
    EXPECT_TRUE(sheet.Widget()->isVisible());
    EXPECT_EQ(sheet.user.GetItemText(CSpellOptionsUserPropPg::kIdWords), L"Embrix\nPyrelta\nQ\n");
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(Mgr().userList.Words(), (std::set<std::wstring>{L"Embrix", L"Pyrelta", L"Q"}));
}

TEST_F(SpellOptionsSheetTest, AFolderWhereTheUserListBelongsIsReportedAndTheOtherFilesAreWritten) {
  const std::wstring userPath = Mgr().options.GetUserDictionaryPath();
  const Bytes userBefore = ReadBytes(userPath);
  ASSERT_TRUE(std::filesystem::remove(OsPath(userPath)));
  // A directory with the list's own name makes opening the file for writing fail, here with the
  // access denied error, while the other three files stay writable.
  std::filesystem::create_directory(OsPath(userPath));
  std::vector<std::wstring> boxed;
  // This error goes to the program's message box and not to the box the fixture installed, so it
  // wouldn't appear in messages_. The lambda has to return a button id, which is why its check is
  // an EXPECT.
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
    EXPECT_EQ(flags, static_cast<unsigned>(fw::kMbIconError));
    boxed.push_back(text);
    return fw::kIdOk;
  });
  const int result = Run([](CSpellOptionsPropSht& sheet) {
    // One change each for the options, the custom list and the replacement list, so each of the
    // three files has something new to prove that it was written after the failure.
    sheet.general.CheckItem(CSpellOptionsGeneralPropPg::kIdIgnoreNumbers, 0);
    ASSERT_TRUE(sheet.SetActivePage(2));
    sheet.custom.SetItemText(CSpellOptionsCustomPropPg::kIdWords, L"Dravelin\nQwertz\n");
    AddWords(ReplacePage(sheet), L"wrod", L"word");
    Click(sheet, Dialog::kIdOk);
  });
  // A list that can't be saved doesn't hold the sheet open: it closes with OK as usual.
  EXPECT_EQ(result, Dialog::kIdOk);
  // The expected text is built from the string resource, the path in the program's own notation
  // and the wording for the access denied error, so it follows changes to the resource.
  const std::wstring expected = fw::StringTable::Format(
      fw::StringTable::Load(ids::strings::kSpellUserListOpenFailed),
      {fw::FromPosixPath(OsPath(userPath)), GetFileExceptionText(fw::File::kAccessDenied)});
  // Comparing the whole vector requires exactly one report for the failed list and none for the
  // others.
  EXPECT_EQ(boxed, std::vector<std::wstring>{expected});
  EXPECT_TRUE(std::filesystem::is_directory(OsPath(userPath)));

  CSpellDictionaryCustom custom;
  custom.SetPath(Mgr().options.GetCustomDictionaryPath());
  custom.Read();
  EXPECT_EQ(custom.Words(), (std::set<std::wstring>{L"Dravelin", L"Qwertz"}));
  CSpellDictionaryReplace replace;
  replace.SetPath(Mgr().options.GetReplaceDictionaryPath());
  replace.LoadDictionary();
  EXPECT_FALSE(replace.IsDamaged());
  EXPECT_EQ(replace.Pairs().size(), 3u);
  EXPECT_EQ(replace.GetReplacement(L"wrod"), L"word");
  CSpellOptions options;
  EXPECT_EQ(options.LoadOptions(Mgr().options.GetOptionsFilePath()), CSpellOptions::kRead);
  EXPECT_EQ(options.GetIgnoreNumbers(), 0);
  EXPECT_EQ(options.GetAutoReplace(), 1);
  // Upper case here, whereas a language picked from the list is stored as the entry is spelled,
  // like de_DE in the language change test.
  EXPECT_EQ(options.GetLanguage(), L"EN_US");

  // The list saves itself once more when the manager goes: the folder makes way first.
  std::filesystem::remove(OsPath(userPath));
  fw::MessageBox::SetHandler({});
  EXPECT_FALSE(userBefore.empty());
}

TEST_F(SpellOptionsSheetTest, GeneralPageExchangesTheSwitchesAndPassesTheHiddenOneThrough) {
  // Both switches start at 0 and both boxes are ticked below, yet they end differently: the
  // address switch is stored as 1, while the word completion switch keeps its 0 whatever its box
  // says.
  Mgr().options.SetCheckAfterWordCompletion(0);
  Mgr().options.SetIgnoreInternetAddresses(0);
  Run([](CSpellOptionsPropSht& sheet) {
    CSpellOptionsGeneralPropPg& page = sheet.general;
    EXPECT_EQ(page.IsChecked(CSpellOptionsGeneralPropPg::kIdAutoReplace), 1);
    EXPECT_EQ(page.IsChecked(CSpellOptionsGeneralPropPg::kIdIgnoreAddresses), 0);
    EXPECT_EQ(page.IsChecked(CSpellOptionsGeneralPropPg::kIdCheckAfterWordCompletion), 0);
    page.CheckItem(CSpellOptionsGeneralPropPg::kIdAutoReplace, 0);
    page.CheckItem(CSpellOptionsGeneralPropPg::kIdIgnoreUppercase, 0);
    page.CheckItem(CSpellOptionsGeneralPropPg::kIdIgnoredWordsPersist, 0);
    page.CheckItem(CSpellOptionsGeneralPropPg::kIdIgnoreAddresses, 1);
    page.CheckItem(CSpellOptionsGeneralPropPg::kIdCheckAfterWordCompletion, 1);
    Click(sheet, Dialog::kIdOk);
  });
  CSpellOptions stored;
  ASSERT_EQ(stored.LoadOptions(Mgr().options.GetOptionsFilePath()), CSpellOptions::kRead);
  // The same expectations run over the live options and over a copy loaded from the file, so
  // memory and disk can't drift apart unnoticed. The number switch was not touched and keeps its
  // 1.
  for (const CSpellOptions* options : {static_cast<const CSpellOptions*>(&Mgr().options),
                                       static_cast<const CSpellOptions*>(&stored)}) {
    EXPECT_EQ(options->GetAutoReplace(), 0);
    EXPECT_EQ(options->GetIgnoreUppercase(), 0);
    EXPECT_EQ(options->GetIgnoreNumbers(), 1);
    EXPECT_EQ(options->GetIgnoreInternetAddresses(), 1);
    EXPECT_EQ(options->GetIgnoredWordsPersist(), 0);
    EXPECT_EQ(options->GetCheckAfterWordCompletion(), 0);
  }
}

TEST_F(SpellOptionsSheetTest, LanguageListHoldsTheInstalledDictionariesWithTheThemeCarried) {
  test::CopyEnUs(tree_, "de_DE");
  tree_.WriteFile("prog/dic/xx_XX.dic", "1\nword\n");  // no affix file: not installed
  // Installs the services again with control theme 3 in place of the fixture's 0, keeping the same
  // manager and message recorder. The theme has to be set before the sheet is built to reach its
  // language list.
  spellui::Install({mgr_.get(),
                    [this](const std::wstring& text, unsigned flags) {
                      messages_.push_back({text, flags});
                      return answer_;
                    },
                    3});
  Run([](CSpellOptionsPropSht& sheet) {
    CSpellOptionsGeneralPropPg& page = sheet.general;
    auto* list = qobject_cast<QComboBox*>(page.Item(CSpellOptionsGeneralPropPg::kIdLanguage));
    ASSERT_NE(list, nullptr);
    std::vector<std::wstring> entries;
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdWString());
    // Sorted by name, and xx_XX is left out. The list is filled and has its current entry set even
    // though it is hidden and disabled, as the checks below require.
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"de_DE", L"en_US"}));
    EXPECT_EQ(list->currentText(), QStringLiteral("en_US"));
    EXPECT_FALSE(page.IsItemVisible(CSpellOptionsGeneralPropPg::kIdLanguage));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(page.LanguageListTheme(), 3);
    EXPECT_EQ(page.dictionaries.size(), 2u);
  });
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SpellOptionsSheetTest, ALanguageChosenInTheListTakesEffectAtOnce) {
  test::CopyEnUs(tree_, "de_DE");
  const std::wstring englishUser = Mgr().options.GetUserDictionaryPath();
  const std::wstring englishReplace = Mgr().options.GetReplaceDictionaryPath();
  const Bytes englishUserBytes = ReadBytes(englishUser);
  const Bytes englishReplaceBytes = ReadBytes(englishReplace);
  // Picks a language as a user would. In Qt setCurrentIndex doesn't send activated, which is
  // reserved for a user's choice, so it is emitted by hand. A failed ASSERT returns from this
  // lambda only.
  const auto choose = [](CSpellOptionsPropSht& sheet, const QString& name) {
    ASSERT_TRUE(sheet.SetActivePage(0));
    auto* list =
        qobject_cast<QComboBox*>(sheet.general.Item(CSpellOptionsGeneralPropPg::kIdLanguage));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findText(name));
    emit list->activated(list->currentIndex());
  };
  int result = Run([&](CSpellOptionsPropSht& sheet) {
    // The user and replacement pages are opened while English is current, so both have shown
    // English words and must be refilled when the language changes under them.
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(3));
    choose(sheet, QStringLiteral("de_DE"));
    EXPECT_EQ(sheet.general.language, L"de_DE");
    // The manager has switched while the sheet is still open, before any OK: its options, list
    // paths, Hunspell dictionary and user words all belong to de_DE now.
    EXPECT_EQ(Mgr().options.GetLanguage(), L"de_DE");
    EXPECT_NE(Mgr().options.GetUserDictionaryPath().find(L"de_DE_User.dic"), std::wstring::npos);
    EXPECT_EQ(sheet.general.userPath, Mgr().options.GetUserDictionaryPath());
    EXPECT_NE(Mgr().hunspell.Path().find(L"de_DE.dic"), std::wstring::npos);
    EXPECT_TRUE(Mgr().hunspell.IsLoaded());
    EXPECT_TRUE(Mgr().userList.Words().empty());
    // The pages show the new language's lists.
    EXPECT_EQ(sheet.user.GetItemText(CSpellOptionsUserPropPg::kIdWords), L"");
    EXPECT_EQ(sheet.replace.List()->RowCount(), 0);
    EXPECT_TRUE(sheet.replace.misspellings.empty());
  });
  // The action leaves the sheet open, so Run cancels it. Cancel doesn't take the language back:
  // the options file already holds de_DE.
  EXPECT_EQ(result, Dialog::kIdCancel);
  CSpellOptions stored;
  ASSERT_EQ(stored.LoadOptions(Mgr().options.GetOptionsFilePath()), CSpellOptions::kRead);
  EXPECT_EQ(stored.GetLanguage(), L"de_DE");

  // OK after a change writes each list into its own language's file.
  result = Run([&](CSpellOptionsPropSht& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Typed while German is current and followed by a switch to English. The user page must then
    // show the English words, not this one.
    sheet.user.SetItemText(CSpellOptionsUserPropPg::kIdWords, L"Schreibtisch\n");
    choose(sheet, QStringLiteral("en_US"));
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.user.GetItemText(CSpellOptionsUserPropPg::kIdWords), L"Embrix\nPyrelta\n");
    EXPECT_EQ(Rows(*ReplacePage(sheet).List(), 0), (std::set<std::wstring>{L"recieve", L"teh"}));
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(result, Dialog::kIdOk);
  EXPECT_EQ(OsPath(Mgr().options.GetUserDictionaryPath()), OsPath(englishUser));
  // Had the German word come along with the language change, OK would have written it here and the
  // bytes would differ from those read at the start.
  EXPECT_EQ(ReadBytes(englishUser), englishUserBytes);
  EXPECT_EQ(ReadBytes(englishReplace), englishReplaceBytes);
}

TEST_F(SpellOptionsSheetTest, UpdateSelectedPairPutsTheEditsIntoTheSelectedOrTheLastRow) {
  Run([](CSpellOptionsPropSht& sheet) {
    CSpellOptionsReplacePropPg& page = ReplacePage(sheet);
    fw::ui::ListView& list = *page.List();
    // Row 0 holds the "recieve" pair. The edits' outer blanks are dropped, so " receive! " is
    // stored as "receive!".
    list.SetSelection(0);
    page.SetItemText(CSpellOptionsReplacePropPg::kIdIncorrect, L" recieve ");
    page.SetItemText(CSpellOptionsReplacePropPg::kIdCorrect, L" receive! ");
    page.UpdateSelectedPair();
    EXPECT_EQ(list.Text(0, 1), L"receive!");
    EXPECT_TRUE(page.refreshEdits);
    // With no row selected the update falls on the last row, index 1 of two, and selects it. That
    // overwrites the "teh" pair, which is why looking up "teh" gives an empty string at the end.
    list.SetSelection(-1);
    page.SetItemText(CSpellOptionsReplacePropPg::kIdIncorrect, L"tehm");
    page.SetItemText(CSpellOptionsReplacePropPg::kIdCorrect, L"them");
    page.UpdateSelectedPair();
    EXPECT_EQ(list.Selection(), 1);
    EXPECT_EQ(list.Text(1, 0), L"tehm");
    EXPECT_EQ(list.Text(1, 1), L"them");
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(Mgr().replaceList.GetReplacement(L"recieve"), L"receive!");
  EXPECT_EQ(Mgr().replaceList.GetReplacement(L"tehm"), L"them");
  EXPECT_EQ(Mgr().replaceList.GetReplacement(L"teh"), L"");
}

TEST_F(SpellOptionsSheetTest, WithoutAManagerNothingIsShown) {
  spellui::Install({});
  bool shown = false;
  // Closes any modal window that does come up, so a regression fails the last check instead of
  // blocking the test in a modal loop.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = true;
      modal->close();
    }
  });
  EXPECT_EQ(RunSpellOptionsSheet(nullptr), -1);
  // The call above returned without showing a sheet, so the queued timer may still be waiting. It
  // has to fire now, while shown, which it captures by reference, still exists.
  QApplication::processEvents();
  EXPECT_FALSE(shown);
}

// ---- Templates ----

struct Placed {
  // Compared with the control's object name, which holds the id as a decimal number.
  unsigned id;
  const char* className;
  const wchar_t* text;  // null: not compared (the field's contents)
  // In dialog units relative to the page, not pixels.
  int x, y, width, height;
  // The defaults describe a visible, enabled control, so only table rows that differ carry the two
  // flags, hidden first and then disabled.
  bool hidden = false;
  bool disabled = false;
};

// Shared by the labels and group boxes, so it can't single out one control. ExpectPlaced finds
// those by position and skips the lookup by id.
constexpr unsigned kStatic = 65535;

// Rows must stand in the order of the page's child widgets, since ExpectPlaced pairs them by
// index. The table is static, so the pointers to it taken by the page test stay valid.
const std::vector<Placed>& GeneralControls() {
  static const std::vector<Placed> controls = {
      {kStatic, "QGroupBox", L"Spelling Options", 7, 7, 221, 9},
      {7368, "QCheckBox", L"Auto-replace commonly misspelled words", 17, 23, 138, 10},
      {7351, "QCheckBox", L"Ignore words in UPPERCASE", 17, 36, 138, 10},
      {7352, "QCheckBox", L"Ignore words with numbers", 17, 50, 138, 10},
      {7376, "QCheckBox", L"Ignored words persist for session", 17, 63, 118, 10},
      {7377, "QCheckBox", L"Check spelling after word completion only", 17, 76, 146, 10, true,
       true},
      {7353, "QCheckBox", L"Ignore internet and file addresses", 17, 89, 138, 10, true, true},
      {kStatic, "QLabel", L"Language:", 18, 106, 35, 8, true, true},
      {7354, "QComboBox", nullptr, 18, 119, 93, 77, true, true},
  };
  return controls;
}

// Serves the user page and the custom page alike; both have the same layout and the same edit id.
const std::vector<Placed>& WordControls() {
  static const std::vector<Placed> controls = {
      {kStatic, "QGroupBox", L"Dictionary Contents", 7, 7, 221, 9},
      {7366, "QPlainTextEdit", nullptr, 7, 23, 221, 164},
  };
  return controls;
}

// The second group box has an empty text, which is compared, unlike a null one, which skips the
// comparison.
const std::vector<Placed>& ReplaceControls() {
  static const std::vector<Placed> controls = {
      {kStatic, "QGroupBox", L"Common Misspellings", 7, 7, 221, 9},
      {7367, "QPushButton", L"Add Words", 158, 31, 59, 14},
      {kStatic, "QLabel", L"Incorrect Spelling", 17, 57, 56, 8},
      {7363, "QLineEdit", nullptr, 17, 68, 95, 12},
      {kStatic, "QLabel", L"Correct Spelling", 123, 57, 50, 8},
      {7364, "QLineEdit", nullptr, 123, 68, 95, 12},
      {kStatic, "QGroupBox", L"", 7, 70, 221, 167},
      // The template's list stays hidden under the report list that takes its place.
      {7365, "QTreeWidget", nullptr, 17, 84, 201, 124, true},
  };
  return controls;
}

std::wstring ShownText(const QWidget* control) {
  if (const auto* group = qobject_cast<const QGroupBox*>(control))
    return group->title().toStdWString();
  // QAbstractButton covers check boxes and push buttons alike. A control of a kind not handled
  // here yields an empty string, so its table row should leave the text null.
  if (const auto* button = qobject_cast<const QAbstractButton*>(control))
    return button->text().toStdWString();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text().toStdWString();
  if (const auto* edit = qobject_cast<const QLineEdit*>(control))
    return edit->text().toStdWString();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
    return edit->toPlainText().toStdWString();
  return {};
}

void ExpectPlaced(Dialog& page, const std::vector<Placed>& expected) {
  std::vector<QWidget*> controls;
  for (QObject* child : page.Widget()->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // toUInt gives 0 for an empty or non-numeric name, which drops children that don't carry a
    // control id and would shift the pairing by index.
    if (widget != nullptr && widget->objectName().toUInt() != 0) controls.push_back(widget);
  }
  // More controls than table rows are allowed, and the surplus is not looked at. Fewer must stop
  // here, as the loop indexes by the table's size.
  ASSERT_GE(controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Placed& want = expected[i];
    QWidget* control = controls[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " id " << want.id);
    EXPECT_EQ(control->objectName().toUInt(), want.id);
    EXPECT_TRUE(control->inherits(want.className)) << control->metaObject()->className();
    if (want.text != nullptr) {
      EXPECT_EQ(ShownText(control), want.text);
    }
    const Dialog::Rect place = page.MapDialogRect(want.x, want.y, want.width, want.height);
    const QRect geometry = control->geometry();
    EXPECT_EQ(geometry.x(), place.x);
    EXPECT_EQ(geometry.y(), place.y);
    EXPECT_EQ(geometry.width(), place.width);
    // A combo box's template height includes its drop-down list.
    if (!control->inherits("QComboBox")) {
      EXPECT_EQ(geometry.height(), place.height);
    }
    if (want.id != kStatic) {
      EXPECT_EQ(page.ItemRect(want.id).x, place.x);
    }
    // isHidden reports the control's own hidden state, so it doesn't depend on whether its page is
    // on screen, as isVisible would.
    EXPECT_EQ(control->isHidden(), want.hidden);
    EXPECT_EQ(control->isEnabled(), !want.disabled);
  }
}

TEST_F(SpellOptionsSheetTest, EachPageShowsItsControlsWhereItsDialogUnitsPutThem) {
  // When set, this variable names a folder that receives a picture of each page, for example
  // options-7369.png for the first. When unset, nothing is written.
  const char* grabs = std::getenv("PYR_SPELL_OPTIONS_GRABS");
  Run([&](CSpellOptionsPropSht& sheet) {
    EXPECT_EQ(sheet.Widget()->windowTitle(), QStringLiteral("Spell Checking Options"));
    for (const unsigned id : {fw::ui::PropertySheet::kIdApply, fw::ui::PropertySheet::kIdHelp}) {
      EXPECT_FALSE(sheet.IsItemVisible(id));
      EXPECT_EQ(sheet.GetItemText(id), L"");
    }
    EXPECT_TRUE(sheet.IsItemVisible(Dialog::kIdOk));
    EXPECT_TRUE(sheet.IsItemVisible(Dialog::kIdCancel));
    const std::vector<std::wstring> titles = {L"General", L"User dictionary", L"Custom dictionary",
                                              L"Replacement dictionary"};
    ASSERT_EQ(sheet.GetPageCount(), 4);
    const std::vector<const std::vector<Placed>*> tables = {&GeneralControls(), &WordControls(),
                                                            &WordControls(), &ReplaceControls()};
    // Template ids by page index; titles, tables and this list must keep the same order.
    const std::vector<unsigned> templates = {7369, 7335, 7336, 7337};
    for (int index = 0; index < 4; ++index) {
      SCOPED_TRACE(testing::Message() << "page " << templates[index]);
      // The page is made active before it is measured or grabbed, so the picture shows the page
      // that its file name gives.
      ASSERT_TRUE(sheet.SetActivePage(index));
      Dialog& page = *sheet.GetPage(index);
      EXPECT_EQ(sheet.PageTitle(index), titles[index]);
      ASSERT_NE(page.Template(), nullptr);
      EXPECT_EQ(page.Template()->id, templates[index]);
      ExpectPlaced(page, *tables[index]);
      if (grabs != nullptr) {
        QDir().mkpath(QString::fromUtf8(grabs));
        sheet.Widget()->grab().save(QString::fromUtf8(grabs) +
                                    QStringLiteral("/options-%1.png").arg(templates[index]));
      }
    }
    // The report list: where the template's list is, two columns of half its width less 10.
    fw::ui::ListView& list = *sheet.replace.List();
    // The same numbers as the hidden list's row in ReplaceControls; both have to change together.
    const Dialog::Rect place = sheet.replace.MapDialogRect(17, 84, 201, 124);
    const QRect geometry = list.Widget()->geometry();
    EXPECT_EQ((Dialog::Rect{geometry.x(), geometry.y(), geometry.width(), geometry.height()}),
              place);
    EXPECT_TRUE(list.IsVisible());
    ASSERT_EQ(list.ColumnCount(), 2);
    // Whole-number division: a list 301 pixels wide gives 301 / 2 - 10 = 140 for each column.
    EXPECT_EQ(list.ColumnWidth(0), place.width / 2 - 10);
    EXPECT_EQ(list.ColumnWidth(1), place.width / 2 - 10);
    EXPECT_EQ(list.ColumnTitle(0), L"Incorrect");
    EXPECT_EQ(list.ColumnTitle(1), L"Correct");
    EXPECT_TRUE(list.GridLines());
  });
}

}  // namespace
}  // namespace spelling_ui_spell_options_sheet_test
