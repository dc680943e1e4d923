// Tests of the document manager's prompts: filters by mode, starting folders, the backstage's
// one-shot folder settings, the recent-folder list, the SVG template case, the Qt file dialog
// made of a request, and the application locks given back when all documents close.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "foundation/Log.h"
#include "fw/core/Folders.h"
#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/AppLock.h"
#include "fw/ui/WindowHandles.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/ui/DocManagerEx.h"
#include "settings/ui/FileDialogEx.h"
#include "settings/ui/FilePrompt.h"
#include "settings/ui/FilePromptDialog.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_ui_doc_manager_ex_test {
namespace {

using Filter = FilePromptRequest::Filter;
using Filters = std::vector<Filter>;

// A document template with a fixed name and extension. The extension carries its dot, while the
// requests are expected to hold "*.qtv" as the pattern and "qtv" as the default extension.
class CaseTemplate : public fw::ui::DocTemplate {
 public:
  CaseTemplate(std::wstring name, std::wstring extension)
      : name_(std::move(name)), extension_(std::move(extension)) {}
  std::wstring FilterName() const override { return name_; }
  std::wstring FilterExtension() const override { return extension_; }
  void CloseAllDocuments(bool ending) override { closed.push_back(ending); }
  std::vector<bool> closed;

 private:
  std::wstring name_;
  std::wstring extension_;
};

// Lets a test drive the manager's prompts without a dialog on screen: a shower installed in
// FilePrompt records each request and hands back answer_, or cancels when that is empty. A test
// sets the situation through globals_, designer_, ctrl_ and casePath_, calls Prompt, then checks
// the returned request together with result_ and chosen_.
class DocManagerExTest : public test::UiFixture {
 protected:
  void SetUp() override {
    test::UiFixture::SetUp();
    // The path is set before the settings object is built, and a test that writes another profile
    // builds a new object, so that no value of the earlier file is read.
    fw::Profile::SetPath(iniPath_);
    settings_ = std::make_unique<CKVSettings>();
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = L"C:\\Program\\Forms";
    // The request is stored before the answer goes in, so requests_ holds the name as it was
    // proposed.
    FilePrompt::SetShower([this](FilePromptRequest& request) {
      requests_.push_back(request);
      if (!answer_) return false;
      request.fileName = *answer_;
      return true;
    });
  }
  void TearDown() override {
    // The shower captures this and would dangle once the fixture is gone.
    FilePrompt::SetShower(nullptr);
    fw::Profile::SetPath(L"");
    test::UiFixture::TearDown();
  }
  CDocManagerEx MakeManager() {
    // The callbacks capture the fixture and read its members when called, so designer_, ctrl_ and
    // casePath_ can change after the manager is made. The manager must not outlive the fixture.
    CDocManagerEx::Services services;
    services.formDesignerEnabled = [this] { return designer_; };
    services.ctrlDown = [this] { return ctrl_; };
    services.clearFormsets = [this] { ++formsetsCleared_; };
    services.activeCasePath = [this] { return casePath_; };
    // Refuses a folder it already holds; the recent-folder test relies on this to provoke the
    // warning.
    services.addRecentFolder = [this](const std::wstring& folder) {
      for (const auto& known : recent_)
        if (known == folder) return false;
      recent_.push_back(folder);
      return true;
    };
    CDocManagerEx manager(globals_, services);
    // The order of adding is the order of the filters, so the case template comes first and gives
    // the default extension.
    manager.AddDocTemplate(caseTemplate_);
    manager.AddDocTemplate(std::make_shared<CaseTemplate>(L"", L".zzz"));  // offers no filter
    manager.AddDocTemplate(drawingTemplate_);
    return manager;
  }
  // Makes a new manager for each prompt. The returned reference points into requests_ and is valid
  // only until the next prompt adds to it. The prompt must go through the shower; tests of the SVG
  // template's own saving bypass it and call the manager directly.
  const FilePromptRequest& Prompt(bool open, std::wstring name = L"") {
    CDocManagerEx manager = MakeManager();
    result_ = manager.DoPromptFileName(
        name, open ? ids::strings::kOpenTitle : ids::strings::kSaveAsTitle, 0, open, nullptr);
    chosen_ = name;
    return requests_.back();
  }

  test::TempTree tree_;
  std::wstring iniPath_ = tree_.Path("app.ini");
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<CaseTemplate> caseTemplate_ =
      std::make_shared<CaseTemplate>(L"Pyrelta Case", L".qtv");
  std::shared_ptr<CaseTemplate> drawingTemplate_ =
      std::make_shared<CaseTemplate>(L"Drawing", L".kvd");
  std::vector<FilePromptRequest> requests_;
  std::vector<std::wstring> recent_;
  std::optional<std::wstring> answer_;
  std::wstring casePath_;
  bool designer_ = false;
  bool ctrl_ = false;
  int formsetsCleared_ = 0;
  bool result_ = false;
  std::wstring chosen_;
};

// Display text first, then the patterns, joined by semicolons when there is more than one.
const Filter kTemplates{L"Template (*.dvdt, *.svg)", L"*.dvdt;*.svg"};
const Filter kAll{L"All Files (*.*)", L"*.*"};
const Filter kFormset{L"Formset (*.tvfs)", L"*.tvfs"};
const Filter kXml{L"XML File (*.xml)", L"*.xml"};
const Filter kCase{L"Pyrelta Case", L"*.qtv"};
const Filter kDrawing{L"Drawing", L"*.kvd"};

TEST_F(DocManagerExTest, FiltersFollowModeAndDesigner) {
  const Filters readerOpen = {{L"KOLVE", L"*.kol"},
                              {L"Stradel Rira", L"*.kvd"},
                              {L"Pyrelta", L"*.qtv"},
                              {L"Visquel", L"*.vqe"},
                              {L"Ostrelle", L"*.tvp"}};
  // Opening offers the template filter, saving the XML one, except that Ctrl with the designer
  // leaves just formsets and all files. Reader mode drops the document templates, and without them
  // nothing is preselected: index -1 and an empty extension. The designer adds the formset filter
  // before the last entry.
  const struct {
    const char* what;
    bool reader;
    bool open;
    bool designer;
    bool ctrl;
    Filters filters;
    int selected;
    std::wstring extension;
  } cases[] = {
      {"open", false, true, false, false, {kCase, kDrawing, kTemplates, kAll}, 0, L"qtv"},
      {"save", false, false, false, false, {kCase, kDrawing, kXml, kAll}, 0, L"qtv"},
      {"reader open", true, true, false, false,
       [&] {
         // Called on the spot, since the row needs a finished list and readerOpen lacks the two
         // closing entries.
         Filters f = readerOpen;
         f.push_back(kTemplates);
         f.push_back(kAll);
         return f;
       }(),
       -1, L""},
      {"reader save with designer", true, false, true, false, {kXml, kFormset, kAll}, -1, L""},
      {"designer open",
       false,
       true,
       true,
       false,
       {kCase, kDrawing, kTemplates, kFormset, kAll},
       0,
       L"qtv"},
      {"designer with Ctrl", false, true, true, true, {kFormset, kAll}, -1, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    globals_.readerMode = c.reader ? 1 : 0;
    designer_ = c.designer;
    ctrl_ = c.ctrl;
    const FilePromptRequest& request = Prompt(c.open);
    EXPECT_EQ(request.filters, c.filters);
    EXPECT_EQ(request.selectedFilter, c.selected);
    EXPECT_EQ(request.defaultExtension, c.extension);
    EXPECT_EQ(request.open, c.open);
    EXPECT_EQ(request.title, c.open ? L"Open" : L"Save As");
  }
  // Counted over all six prompts: exactly one of them may clear the formsets.
  EXPECT_EQ(formsetsCleared_, 1);
}

TEST_F(DocManagerExTest, GivenTemplateOffersOnlyItsFilter) {
  CDocManagerEx manager = MakeManager();
  std::wstring name;
  // The template passed in takes the place of the added ones, so the case filter is missing and
  // kvd becomes the default extension.
  manager.DoPromptFileName(name, ids::strings::kOpenTitle, 0, true, drawingTemplate_.get());
  EXPECT_EQ(requests_.back().filters, (Filters{kDrawing, kTemplates, kAll}));
  EXPECT_EQ(requests_.back().defaultExtension, L"kvd");
  EXPECT_EQ(requests_.back().selectedFilter, 0);
}

TEST_F(DocManagerExTest, StartingFolderIsTheCasesFolderElseTheDefaultFolder) {
  // These folders really exist, since a default folder that is missing gives way to the home
  // folder.
  const std::wstring cases = tree_.MakeDir("cases");
  const std::wstring open = tree_.MakeDir("open");
  tree_.WriteFile("open/Main Street.qtv", "case");
  const std::string defaultFolder = "[Save]\nDefaultFolder=" + fw::WideToUtf8(cases) + "\n";
  const std::wstring home = fw::Folders::HomeFolder().wstring();
  // The active case's folder beats the default folder for opening and saving alike. Ctrl takes the
  // setting as written, even the D:\Cases that is passed over as missing without Ctrl, and Ctrl
  // with the designer leads to formsFolder. DefaultFolderBrowse alone changes nothing.
  const struct {
    const char* what;
    std::string ini;
    std::wstring casePath;  // the active case's file
    bool open;
    bool ctrl;
    bool designer;
    std::wstring folder;
  } rows[] = {
      {"save, new case: the default folder", defaultFolder, L"", false, false, false, cases},
      {"open, new case: the default folder", defaultFolder, L"", true, false, false, cases},
      {"save, case with a path: its folder", defaultFolder, open + L"/Main Street.qtv", false,
       false, false, open},
      {"open, case with a path: its folder", defaultFolder, open + L"/Main Street.qtv", true, false,
       false, open},
      {"browse: the same folders", defaultFolder + "DefaultFolderBrowse=1\n", L"", true, false,
       false, cases},
      {"default folder missing: home", "[Save]\nDefaultFolder=D:\\Cases\n", L"", false, false,
       false, home},
      {"no default folder: home", "", L"", true, false, false, home},
      {"Ctrl: the default folder as set", "[Save]\nDefaultFolder=D:\\Cases\n", L"", true, true,
       false, L"D:\\Cases"},
      {"Ctrl with designer: the forms folder", defaultFolder, L"", true, true, true,
       L"C:\\Program\\Forms"},
  };
  int file = 0;
  for (const auto& c : rows) {
    SCOPED_TRACE(c.what);
    iniPath_ = tree_.WriteFile("app" + std::to_string(++file) + ".ini", c.ini);
    fw::Profile::SetPath(iniPath_);
    settings_ = std::make_unique<CKVSettings>();
    ctrl_ = c.ctrl;
    designer_ = c.designer;
    casePath_ = c.casePath;
    EXPECT_EQ(Prompt(c.open).initialFolder, c.folder);
  }
}

TEST_F(DocManagerExTest, OneShotFolderProposesTheNameAndIsClearedAfterAnyPrompt) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    // Written again in each round, because the prompt of the round before has cleared both keys.
    tree_.WriteFile("app.ini", "[Save]\nDefaultOtherFolder=E:\\Shared\\\nDefaultFolderBrowse=1\n");
    settings_ = std::make_unique<CKVSettings>();
    casePath_ = tree_.WriteFile("open/Main Street.qtv", "case");
    // The cancelling round has to come first, as answer_ stays set once it is filled here.
    if (confirm) answer_ = tree_.Path("cases/case.qtv");
    const FilePromptRequest& request = Prompt(true, L"C:\\Old\\case.qtv");
    EXPECT_EQ(request.fileName, L"E:\\Shared\\case.qtv");
    // The folder picked for this prompt is where it opens, whatever the case's folder.
    EXPECT_EQ(request.initialFolder, L"E:\\Shared\\");
    EXPECT_EQ(result_, confirm);
    // After a cancel the caller's name holds the proposed path, not the one passed in.
    EXPECT_EQ(chosen_, confirm ? *answer_ : L"E:\\Shared\\case.qtv");
    EXPECT_EQ(fw::IniFile::Find(iniPath_, L"Save", L"DefaultOtherFolder"),
              std::optional<std::wstring>(L""));
    EXPECT_EQ(fw::IniFile::Find(iniPath_, L"Save", L"DefaultFolderBrowse"),
              std::optional<std::wstring>(L"0"));
  }
}

TEST_F(DocManagerExTest, SavedFolderGoesToTheRecentListOnceAndThenWarns) {
  test::LogCapture log;
  answer_ = tree_.Path("cases") + L"/case.qtv";
  Prompt(false);
  EXPECT_TRUE(result_);
  EXPECT_EQ(recent_, std::vector<std::wstring>{tree_.Path("cases")});
  EXPECT_EQ(log.Count(Log::kWrn, "CDocManagerEx::DoPromptFileName", "Failed to save recent folder"),
            0);
  // The same folder again: the callback returns false, which gives one warning and no second
  // entry.
  Prompt(false);
  EXPECT_EQ(recent_.size(), 1u);
  EXPECT_EQ(
      log.Count(Log::kWrn, "CDocManagerEx::DoPromptFileName", "Failed to save recent folder '"), 1);
  Prompt(true);  // opening offers nothing
  EXPECT_EQ(log.Count(Log::kWrn, "CDocManagerEx::DoPromptFileName", "Failed to save recent folder"),
            1);
}

TEST_F(DocManagerExTest, SavingAnSvgTemplateUsesItsOwnDialog) {
  // The callbacks not set here stay empty, so the opening prompt at the end also shows that the
  // manager gets by without them.
  CDocManagerEx::Services services;
  std::vector<std::wstring> asked;
  services.activeDocumentType = [] { return CDocManagerEx::kSvgTemplateDocType; };
  // Takes the name by reference: asked keeps what came in, and the caller must end up with what is
  // written here.
  services.saveSvgTemplate = [&](std::wstring& name) {
    asked.push_back(name);
    name = L"saved.svg";
    return true;
  };
  CDocManagerEx manager(globals_, services);
  std::wstring name = L"template.svg";
  EXPECT_TRUE(manager.DoPromptFileName(name, ids::strings::kSaveAsTitle, 0, false, nullptr));
  EXPECT_EQ(name, L"saved.svg");
  EXPECT_EQ(asked, std::vector<std::wstring>{L"template.svg"});
  EXPECT_TRUE(requests_.empty());
  // Opening: the usual prompt.
  EXPECT_FALSE(manager.DoPromptFileName(name, ids::strings::kOpenTitle, 0, true, nullptr));
  EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(DocManagerExTest, SavingAnSvgTemplateWithoutAnotherDialogPromptsForAnSvgFile) {
  CDocManagerEx::Services services;
  services.activeDocumentType = [] { return CDocManagerEx::kSvgTemplateDocType; };
  CDocManagerEx manager(globals_, services);
  QStringList filters;
  // Queued before the prompt, since DoPromptFileName blocks in the dialog's own event loop. The
  // timer fires inside that loop, reads the filters and ends the loop by rejecting the dialog.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    dialog->reject();
  });
  std::wstring name = L"C:\\Cases\\template.svg";
  EXPECT_FALSE(manager.DoPromptFileName(name, ids::strings::kSaveAsTitle, 0, false, nullptr));
  EXPECT_EQ(name, L"C:\\Cases\\template.svg");
  EXPECT_EQ(filters, QStringList{QStringLiteral("Template (*.svg)")});
  EXPECT_TRUE(requests_.empty());
}

TEST_F(DocManagerExTest, FileDialogShowsTheDisplayTextsAndMatchesThePatterns) {
  FilePromptRequest request;
  request.title = L"Open";
  request.filters = {{L"Pyrelta", L"*.qtv"}, kTemplates, kAll};
  request.selectedFilter = 1;
  const FilePromptDialog prompt(request);
  const auto* dialog = qobject_cast<QFileDialog*>(fw::ui::WindowHandles::Widget(prompt.Handle()));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open"));
  // Qt takes the patterns from the last pair of parentheses, so a pattern list is appended even
  // where the display text already shows one. Semicolons become blanks, and *.* becomes * so that
  // names without a dot match too.
  EXPECT_EQ(dialog->nameFilters(),
            (QStringList{QStringLiteral("Pyrelta (*.qtv)"),
                         QStringLiteral("Template (*.dvdt, *.svg) (*.dvdt *.svg)"),
                         QStringLiteral("All Files (*.*) (*)")}));
  // The dialog shows the display texts alone.
  EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Template (*.dvdt, *.svg)"));
  // Found by its object name inside Qt's own dialog; a native dialog would have no such child.
  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 3);
  EXPECT_EQ(types->itemText(0), QStringLiteral("Pyrelta"));
  EXPECT_EQ(types->itemText(1), QStringLiteral("Template (*.dvdt, *.svg)"));
  EXPECT_EQ(types->itemText(2), QStringLiteral("All Files (*.*)"));
  // No extra flags: links are followed and hidden files stay hidden.
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontResolveSymlinks));
  EXPECT_FALSE(dialog->filter().testFlag(QDir::Hidden));
}

TEST_F(DocManagerExTest, CallersFlagsReachTheFileDialog) {
  FilePromptRequest request;
  request.flags =
      FilePromptRequest::kFlagNoDereferenceLinks | FilePromptRequest::kFlagForceShowHidden;
  const FilePromptDialog prompt(request);
  const auto* dialog = qobject_cast<QFileDialog*>(fw::ui::WindowHandles::Widget(prompt.Handle()));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontResolveSymlinks));
  EXPECT_TRUE(dialog->filter().testFlag(QDir::Hidden));
}

TEST_F(DocManagerExTest, SelfClosingDialogEndsWithoutShowing) {
  for (const bool open : {true, false}) {
    CFileDialogEx dialog(open);
    // No timer answers this dialog, so DoModal must return by itself for opening and saving alike.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
  }
}

TEST_F(DocManagerExTest, ClosingAllDocumentsGivesBackOnlyTheProgramsLocks) {
  CDocManagerEx manager = MakeManager();
  // One closing gives back at most 250 program locks, so 300 leaves 50, and client locks stay
  // untouched. User control is switched on only when neither holder has a lock left: with 2 and 1
  // the program's count drops to 0, but the client's lock keeps it off.
  const struct {
    int program;
    int client;
    int programLeft;
    bool userControl;
  } cases[] = {{0, 0, 0, true}, {3, 0, 0, true}, {300, 0, 50, false}, {2, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.program << " " << c.client);
    // The lock state is static, so a true left by the row before must be cleared.
    fw::ui::AppLock::SetUserControl(false);
    for (int i = 0; i < c.program; ++i) fw::ui::AppLock::Lock(fw::ui::AppLock::Holder::kProgram);
    for (int i = 0; i < c.client; ++i) fw::ui::AppLock::Lock(fw::ui::AppLock::Holder::kClient);
    manager.CloseAllDocuments(true);
    EXPECT_EQ(fw::ui::AppLock::Count(fw::ui::AppLock::Holder::kProgram), c.programLeft);
    EXPECT_EQ(fw::ui::AppLock::Count(fw::ui::AppLock::Holder::kClient), c.client);
    EXPECT_EQ(fw::ui::AppLock::UserControl(), c.userControl);
    // Unlock returns false once nothing is left, so these loops drain leftovers, such as the 50,
    // before the next row.
    while (fw::ui::AppLock::Unlock(fw::ui::AppLock::Holder::kProgram)) {
    }
    while (fw::ui::AppLock::Unlock(fw::ui::AppLock::Holder::kClient)) {
    }
  }
  // One manager serves all four rows, so each closing must reach the template once with the flag
  // true.
  EXPECT_EQ(caseTemplate_->closed, (std::vector<bool>{true, true, true, true}));
  // Closing clears the formsets once per call; no prompt runs in this test.
  EXPECT_EQ(formsetsCleared_, 4);
}

}  // namespace
}  // namespace settings_ui_doc_manager_ex_test
