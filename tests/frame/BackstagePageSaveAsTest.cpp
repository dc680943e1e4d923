// The Save As page over a frame of an in-memory case: its targets, the start-folder hints the
// application's prompt reads, saving through the case document and what the user is shown.
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "frame/backstage/BackstagePageSaveAs.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFiles.h"
#include "settings/ui/DocManagerEx.h"
#include "settings/ui/FilePrompt.h"
#include "support/EnvVar.h"

namespace frame_backstage_page_save_as_test {
namespace {

namespace msg = fw::ui::msg;
using Item = CBackstageListBoxItem;

// What the file dialog was shown.
struct Prompt {
  // Taken from the request as the dialog would open, so it shows the folder the document manager
  // settled on.
  std::wstring initialFolder;
  std::wstring fileName;
  // This hint and the one below are copied out of the settings while the prompt is up. The
  // settings are back to 0 and empty once the save returns, so a test could not read them
  // afterwards.
  int browseHint = 0;
  std::wstring otherFolderHint;
};

// The document host of a program with windows whose Save As prompt is the application's document
// manager, as the running program's is.
class PromptingHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  // Keeps each text in order, so a test can tell a silent outcome from one the user was told
  // about, and once from twice.
  void DisplayMessage(const std::wstring& text, unsigned) override { messages.push_back(text); }
  void AddToRecentFiles(const std::wstring&) override {}
  void Busy() override {}
  // With no manager installed this returns false, the same result as a cancelled dialog. With the
  // one SetUp installs, the request ends in the fixture's shower, and the test's answer_ comes
  // back through path.
  bool PromptSaveFileName(CDravelinDoc&, std::wstring& path) override {
    fw::ui::DocManager* manager = fw::ui::DocManager::Installed();
    return manager != nullptr &&
           manager->DoPromptFileName(path, ids::strings::kSaveAsTitle, 0, false, nullptr);
  }
  std::vector<std::wstring> messages;
};

// Wires the host, the document manager and the file dialog together so that a save runs through to
// disk without showing a dialog. The three are registered globally, so SetUp and TearDown must
// stay in step.
class BackstagePageSaveAsTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Where a case's pending file is made before it is moved to the chosen name.
    globals_.mainExtension = L".qtv";
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = tree_.MakeDir("Forms");
    globals_.userDataFolder = tree_.Path("data");
    // Writing a file creates the cases folder along with it, and its parent path carries no
    // trailing separator. Tests that compare folders rely on that form.
    folder_ = std::filesystem::path(tree_.WriteFile("cases/.keep", "")).parent_path();
    CDravelinDocHost::Set(&host_);
    fw::ui::DocManager::Install(
        std::make_unique<CDocManagerEx>(globals_, CDocManagerEx::Services{}));
    // The request is recorded before it is answered, so a cancelled prompt counts in prompts_ too.
    // An empty answer_ means cancel; otherwise its value becomes the chosen file name.
    FilePrompt::SetShower([this](FilePromptRequest& request) {
      prompts_.push_back({request.initialFolder, request.fileName,
                          setting::kSaveDefaultFolderBrowse.Get(),
                          setting::kSaveDefaultOtherFolder.Get()});
      if (!answer_) return false;
      request.fileName = *answer_;
      return true;
    });
  }

  // The shower captures this fixture and the host is one of its members, so both registrations
  // must be gone before the fixture is destroyed. The steps undo SetUp in reverse order.
  void TearDown() override {
    FilePrompt::SetShower(nullptr);
    fw::ui::DocManager::Install(nullptr);
    CDravelinDocHost::Set(nullptr);
    FrameTest::TearDown();
  }

  // The Save As page of a frame over a new case, activated.
  CBackstagePageSaveAs& ActivePage() {
    // Each call builds another case and frame and points doc_ and frame_ at them. A test that
    // calls this in a loop must use the page returned in that round.
    CDravelinDoc& doc = MakeCase({{L"Form", 1}, {L"Scene", 3}});
    doc_ = &doc;
    // The formset master a case file carries.
    tree_.WriteFile("Forms/Fixture.tvfs", "formset master");
    doc.SetProperty(docprop::kFsMasterFile, L"Fixture.tvfs");
    frame_ = &MakeFrame(&doc);
    // A wrong page type throws instead of failing an ASSERT, because ASSERT macros need a function
    // returning void and this one returns a reference.
    auto* page = dynamic_cast<CBackstagePageSaveAs*>(frame_->Pages().saveAs);
    if (page == nullptr) throw std::runtime_error("the frame's Save As page is another page");
    EXPECT_TRUE(page->HasWindow());
    // The callback reads recentFolders_ when it is called, so a test can change the vector later
    // and call RefreshFolderList to see the new rows.
    page->ComputerDialog().SetRecentFolders([this] { return recentFolders_; });
    page->OnSetActive();
    return *page;
  }

  // A click on the row of the folder list: its selection change.
  static void Click(CBackstagePageComputerDlg& folders, int row) {
    // The row is selected first, then the list's selection-change command is sent to the dialog by
    // hand, so the dialog's own message handling is exercised too.
    folders.List().SetCurSel(row);
    folders.SendMessage(msg::kCommand, msg::MakeWParam(CBackstagePageComputerDlg::kListId,
                                                       CBackstageListBox::kSelChange));
  }

  static std::vector<std::int64_t> Values(CBackstageListBox& list) {
    std::vector<std::int64_t> values;
    for (int row = 0; row < list.GetCount(); ++row) values.push_back(list.GetItem(row)->value);
    return values;
  }

  // Chooses the target list's row as a click does.
  static void Choose(CBackstagePageSaveAs& page, int row) {
    page.TargetList().SetCurSel(row);
    page.OnTargetSelChange();
  }

  std::wstring CasePath(const std::wstring& name) const { return (folder_ / name).wstring(); }

  PromptingHost host_;
  std::vector<Prompt> prompts_;
  std::optional<std::wstring> answer_;
  std::vector<std::wstring> recentFolders_;
  // Must stay declared before documentsVar_, whose initializer reads it: members are initialized
  // in declaration order.
  std::filesystem::path documents_ = tree_.Root() / "home" / "Documents";
  test::EnvVar documentsVar_{"XDG_DOCUMENTS_DIR", documents_.string()};
  std::filesystem::path folder_;
  // Null until ActivePage runs; tests that build their own page must not use doc_ or frame_.
  CDravelinDoc* doc_ = nullptr;
  test::TestFrame* frame_ = nullptr;
};

TEST_F(BackstagePageSaveAsTest, TargetsFollowTheDefaultFolderSetting) {
  struct Case {
    const wchar_t* defaultFolder;
    std::vector<std::int64_t> values;
    std::wstring secondLine;  // of the default-folder row
  };
  // The values read as 2 for Computer, 1 for the default folder, 0 for the separator and 3 for
  // Browse. An empty setting drops only the 1, and a stored trailing separator is shown as it is.
  const std::vector<Case> cases = {
      {L"", {2, 0, 3}, L""},
      {L"/data/cases", {2, 1, 0, 3}, L"/data/cases"},
      {L"/data/cases/", {2, 1, 0, 3}, L"/data/cases/"},
  };
  CBackstagePageSaveAs& page = ActivePage();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "default folder '" << c.defaultFolder << "'");
    ASSERT_TRUE(setting::kSaveDefaultFolder.Set(c.defaultFolder));
    // Activating the same page again must rebuild the list from the current setting. Rows left
    // over from the round before would make the values differ.
    page.OnSetActive();
    CBackstageListBox& list = page.TargetList();
    EXPECT_EQ(Values(list), c.values);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetItem(0)->title, L"Computer");
    EXPECT_EQ(list.GetItem(0)->kind, Item::kLarge);
    // Browse and the separator are found from the end, since the default-folder row shifts them by
    // one when it is present.
    const Item* browse = list.GetItem(list.GetCount() - 1);
    EXPECT_EQ(browse->title, L"&Browse...");
    EXPECT_EQ(browse->hint, L"Click to open the standard file browser.");
    EXPECT_EQ(list.GetItem(list.GetCount() - 2)->kind, Item::kSeparator);
    if (!c.secondLine.empty()) {
      EXPECT_EQ(list.GetItem(1)->title, L"Default Dravelin Folder");
      EXPECT_EQ(list.GetItem(1)->kind, Item::kMedium);
      EXPECT_EQ(list.GetItem(1)->secondLine, c.secondLine);
    }
    // Activation shows the folder list.
    EXPECT_FALSE(page.ComputerDialog().Widget()->isHidden());
    EXPECT_EQ(page.SubTitleLabel().GetText(), L"Computer");
  }
  // Activation selects row 0 by itself, and that must not count as the user choosing a target.
  EXPECT_TRUE(prompts_.empty());
}

TEST_F(BackstagePageSaveAsTest, BrowseHintIsSetForThePromptAndClearedAfterIt) {
  // The cancelled round has to come first: answer_ starts empty, and nothing resets it after the
  // confirmed round fills it.
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
    prompts_.clear();
    CBackstagePageSaveAs& page = ActivePage();
    if (confirmed) answer_ = CasePath(L"browsed.qtv");
    Choose(page, page.TargetList().GetCount() - 1);
    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_EQ(prompts_[0].browseHint, 1);
    EXPECT_FALSE(prompts_[0].initialFolder.empty());  // the home folder
    // The record above holds the 1 seen during the prompt, while this reads the setting after it.
    // A hint left behind by either outcome would carry over into the next prompt.
    EXPECT_EQ(setting::kSaveDefaultFolderBrowse.Get(), 0);
    // The selection stays on Browse.
    EXPECT_EQ(page.TargetList().GetCurSel(), page.TargetList().GetCount() - 1);
  }
}

TEST_F(BackstagePageSaveAsTest, DefaultFolderEntrySelectsComputerAndPromptsInTheDefaultFolder) {
  struct Case {
    const char* name;
    std::wstring defaultFolder;
    bool folderClickedBefore;  // a cancelled save from another folder came first
  };
  // Has no trailing separator, so the second case also shows that the one stored in the setting is
  // removed before the folder reaches the prompt.
  const std::wstring folder = folder_.wstring();
  const Case cases[] = {
      {"stored as typed", folder, false},
      {"stored with a separator", folder + L"/", false},
      {"after a save from another folder", folder, true},
  };
  recentFolders_ = {L"/other/"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kSaveDefaultFolder.Set(c.defaultFolder));
    CBackstagePageSaveAs& page = ActivePage();
    // Row 0 is the recent folder /other/. As answer_ is empty, a prompt opened by this click is
    // cancelled, and clearing prompts_ next leaves only the default-folder prompt to be counted.
    if (c.folderClickedBefore) Click(page.ComputerDialog(), 0);
    prompts_.clear();
    // Row 1 is the default-folder entry, present because every case sets a default folder.
    Choose(page, 1);
    ASSERT_EQ(prompts_.size(), 1u);
    // No hint, a new case: the prompt starts in the default folder.
    EXPECT_EQ(prompts_[0].initialFolder, folder);
    EXPECT_EQ(prompts_[0].browseHint, 0);
    EXPECT_EQ(prompts_[0].otherFolderHint, L"");
    EXPECT_EQ(setting::kSaveDefaultOtherFolder.Get(), L"");
    // Unlike Browse, which keeps the selection, this entry hands it back to Computer in row 0.
    EXPECT_EQ(page.TargetList().GetCurSel(), 0);
    EXPECT_FALSE(page.ComputerDialog().Widget()->isHidden());
  }
}

TEST_F(BackstagePageSaveAsTest, SuccessfulSaveTakesTheNewNameIntoTheCaption) {
  CBackstagePageSaveAs& page = ActivePage();
  const std::wstring path = CasePath(L"Harbour Street.qtv");
  answer_ = path;
  Choose(page, page.TargetList().GetCount() - 1);
  ASSERT_EQ(prompts_.size(), 1u);
  EXPECT_EQ(doc_->GetPathName(), path);
  EXPECT_TRUE(std::filesystem::exists(path));
  // A reverse search starting at position 0 can match only there, so this asks that the caption
  // begins with the name, whatever follows it.
  EXPECT_EQ(frame_->GetText().rfind(L"Harbour Street", 0), 0u) << frame_->GetText();
  EXPECT_TRUE(host_.messages.empty()) << testing::PrintToString(host_.messages);
}

TEST_F(BackstagePageSaveAsTest, FailedSaveIsShownAndCancelledPromptIsSilent) {
  CBackstagePageSaveAs& page = ActivePage();
  const std::wstring before = frame_->GetText();

  answer_.reset();
  // Called directly for its result, which Choose does not pass on.
  EXPECT_FALSE(page._DoSaveDocument(L""));
  EXPECT_EQ(prompts_.size(), 1u);
  EXPECT_TRUE(host_.messages.empty());

  // A file in a folder that does not exist cannot be written.
  answer_ = CasePath(L"missing/folder/case.qtv");
  EXPECT_FALSE(page._DoSaveDocument(L""));
  EXPECT_EQ(prompts_.size(), 2u);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_FALSE(host_.messages[0].empty());
  // A failed save must leave the case unnamed and its caption unchanged, as if it had not been
  // tried.
  EXPECT_EQ(doc_->GetPathName(), L"");
  EXPECT_EQ(frame_->GetText(), before);
  // The page's host is the program's again.
  EXPECT_EQ(CDravelinDocHost::Get(), &host_);
}

TEST_F(BackstagePageSaveAsTest, SaveFailureForWantOfTheTemporaryFolderShowsItsReasonOnce) {
  CBackstagePageSaveAs& page = ActivePage();
  // No temporary folder for the pending file: the document's own message says why, and the page
  // adds none of its own.
  globals_.userDataFolder = tree_.WriteFile("blocked", "a file") + L"/data";
  const std::wstring path = CasePath(L"case.qtv");
  answer_ = path;
  EXPECT_FALSE(page._DoSaveDocument(L""));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(host_.messages[0].starts_with(
      L"No temporary path for the pending docfile: Unable to create user AppData folder"))
      << fw::WideToUtf8(host_.messages[0]);
  EXPECT_EQ(doc_->GetPathName(), L"");
  // The chosen name must not appear on disk, not even as an empty file, when the pending file
  // could not be made.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BackstagePageSaveAsTest, SaveThatNeverPromptsLeavesNoHints) {
  CBackstagePageSaveAs page;  // no frame, so no case document
  EXPECT_FALSE(page._DoSaveDocument(L""));

  // The page has no windows yet, so the Browse item is made by hand and passed straight to the
  // handler.
  CBackstageListBoxItemLarge browse(0, L"&Browse...", nullptr, CBackstagePageSaveAs::kValueBrowse,
                                    L"");
  page.OnTargetChanged(&browse);
  // The hint must be cleared even when the save ends before any prompt, not just after one.
  EXPECT_EQ(setting::kSaveDefaultFolderBrowse.Get(), 0);

  recentFolders_ = {L"/other/"};
  page.ComputerDialog().SetRecentFolders([this] { return recentFolders_; });
  // Gives the page its windows without a parent or a frame, so the folder list can be clicked
  // while there is still no case document.
  ASSERT_TRUE(page.Create(nullptr));
  CBackstagePageComputerDlg& folders = page.ComputerDialog();
  ASSERT_TRUE(folders.List().HasWindow());
  folders.RefreshFolderList();
  Click(folders, 0);
  EXPECT_EQ(setting::kSaveDefaultOtherFolder.Get(), L"");

  EXPECT_TRUE(prompts_.empty());
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(BackstagePageSaveAsTest, FolderListHoldsRecentFoldersSeparatorAndDocuments) {
  const std::wstring documents = fw::FromPosixPath(documents_);
  // A folder that cannot be made: no Documents row.
  const std::string blocked = fw::WideToUtf8(tree_.WriteFile("blocked", "a file")) + "/Documents";
  struct Case {
    std::vector<std::wstring> recent;
    std::string documentsVar;
    std::vector<std::wstring> titles;
    std::vector<std::wstring> secondLines;
  };
  // The first case shows that no separator is added without recent folders. In the second, the
  // variable already ends in a slash and the row still ends in just one. In the third, the
  // separator stays as the last row although Documents is left out.
  const std::vector<Case> cases = {
      {{}, documents_.string(), {L"Documents"}, {documents + L"/"}},
      {{L"/data/cases/"},
       documents_.string() + "/",
       {L"cases", L"", L"Documents"},
       {L"/data/cases/", L"", documents + L"/"}},
      {{L"/a/one/", L"/b/two/"}, blocked, {L"one", L"two", L""}, {L"/a/one/", L"/b/two/", L""}},
  };
  CBackstagePageSaveAs& page = ActivePage();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.recent.size() << " recent folders");
    // Replaces the fixture's value for this round, and must be set before the refresh that reads
    // it.
    test::EnvVar documentsVar{"XDG_DOCUMENTS_DIR", c.documentsVar};
    recentFolders_ = c.recent;
    page.ComputerDialog().RefreshFolderList();
    CBackstageListBox& list = page.ComputerDialog().List();
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.titles.size()));
    for (int row = 0; row < list.GetCount(); ++row) {
      EXPECT_EQ(list.GetItem(row)->title, c.titles[static_cast<std::size_t>(row)]);
      EXPECT_EQ(list.GetItem(row)->secondLine, c.secondLines[static_cast<std::size_t>(row)]);
    }
  }
  EXPECT_EQ(page.ComputerDialog().List().EmptyText(),
            L"No recent folders exist. Click the 'Browse...' button to choose a file.");
}

TEST_F(BackstagePageSaveAsTest, FolderClickHintsTheFolderUnlessItIsTheDefault) {
  const std::wstring documents = fw::FromPosixPath(documents_) + L"\\";
  struct Case {
    const wchar_t* defaultFolder;
    int row;
    std::wstring hint;  // what the prompt saw
    std::size_t prompts;
  };
  recentFolders_ = {L"/Data/Cases/", L"/other/"};
  // The two recent folders are rows 0 and 1, the separator is row 2 and Documents is row 3. In the
  // first case /Data/Cases/ matches /data/cases once letter case and the trailing separator are
  // ignored, so no hint is given.
  const std::vector<Case> cases = {
      {L"/data/cases", 0, L"", 1},         // the default in another letter case
      {L"/data/cases/", 0, L"", 1},        // the default as the folder list holds it
      {L"/data/cases", 1, L"/other/", 1},  // any other folder
      {L"", 0, L"/Data/Cases/", 1},        // no default folder
      {L"/data/cases", 3, documents, 1},  {L"/data/cases", 2, L"", 0},  // the separator: nothing
  };
  CBackstagePageSaveAs& page = ActivePage();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " default '" << c.defaultFolder << "'");
    prompts_.clear();
    ASSERT_TRUE(setting::kSaveDefaultFolder.Set(c.defaultFolder));
    CBackstagePageComputerDlg& folders = page.ComputerDialog();
    folders.RefreshFolderList();
    Click(folders, c.row);
    // The selection is dropped after each click, including one on the separator.
    EXPECT_EQ(folders.List().GetCurSel(), -1);
    ASSERT_EQ(prompts_.size(), c.prompts);
    // The separator case leaves prompts_ empty, so there is no record to index.
    if (c.prompts != 0) {
      EXPECT_EQ(prompts_[0].otherFolderHint, c.hint);
      if (!c.hint.empty()) {
        EXPECT_EQ(prompts_[0].initialFolder, c.hint);
      }
    }
    EXPECT_EQ(setting::kSaveDefaultOtherFolder.Get(), L"");
  }
}

TEST_F(BackstagePageSaveAsTest, FolderListHeightFollowsTheDialog) {
  CBackstagePageSaveAs& page = ActivePage();
  CBackstagePageComputerDlg& folders = page.ComputerDialog();
  struct Case {
    int client;
    int list;
  };
  // The expected heights fit three quarters of what remains after 48, rounded down and not below
  // zero: 400 leaves 352 and gives 264, 101 leaves 53 and gives 39, and 20 gives 0.
  for (const Case c : {Case{48, 0}, Case{400, 264}, Case{20, 0}, Case{101, 39}}) {
    // The new size travels in the message itself, width first and height second, so the layout can
    // be tested without resizing a real window.
    folders.SendMessage(msg::kSize, 0, msg::MakeLParam(300, c.client));
    EXPECT_EQ(folders.List().Widget()->height(), c.list) << c.client;
  }
}

}  // namespace
}  // namespace frame_backstage_page_save_as_test
