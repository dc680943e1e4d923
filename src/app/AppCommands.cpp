// The application's common commands (About, New, Open, recent files, maintenance console) and the
// window services other parts reach through the application object: the main frame, broadcasts to
// case frames, the window placement, press pre-translation and the standard print set-up.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AppCommon.h"
#include "app/AppPrinter.h"
#include "app/CaseFrames.h"
#include "app/AppDocTemplate.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "app/ServiceStandIn.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/WindowMessages.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SettingKeysFrame.h"

namespace {

// Fallback for a string table without this entry. NewDocument puts the product name in place of
// %1, so the marker must stay in the text.
constexpr const wchar_t* kTooManyDocuments =
    L"%1 is unable to open additional documents due to resource limitations. Please close one or "
    L"more documents.\nSelect the Window menu to view the open document list.";

// The open prompt's flags: no read-only box, the file must exist.
constexpr unsigned kOpenFileFlags = 0x4 | 0x1000;

// Replaces the first match only and returns a text without the marker unchanged. The inserted text
// is not searched again, so a product name that itself contains "%1" does no harm.
std::wstring ReplaceFirst(std::wstring text, std::wstring_view what, const std::wstring& with) {
  if (const std::size_t at = text.find(what); at != std::wstring::npos)
    text.replace(at, what.size(), with);
  return text;
}

// Counts presses only: key down with or without Alt, and left or right button down inside a window
// or on its frame. Releases and mouse moves give false.
bool IsSplashPress(unsigned message) {
  switch (message) {
    case fw::ui::msg::kKeyDown:
    case fw::ui::msg::kSysKeyDown:
    case fw::ui::msg::kLButtonDown:
    case fw::ui::msg::kRButtonDown:
    case fw::ui::msg::kNcLButtonDown:
    case fw::ui::msg::kNcRButtonDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Runs in the constructor, before the document template and the frames exist. The handlers capture
// only this and look at the members when a command arrives, so the early call is fine.
void CAppCommon::InstallCommands() {
  namespace cmd = ids::commands;
  commands_.On(cmd::kAbout, [this](unsigned) { OnAppAbout(); });
  commands_.On(cmd::kMaintenanceConsole, [this](unsigned) { OnMaintenanceConsole(); });
  for (const unsigned id : {cmd::kFileNew, cmd::kFileNew2})
    commands_.On(id, [this](unsigned) { OnFileNew(); });
  // The id gets a handler that does nothing, so it counts as a registered command.
  commands_.On(cmd::kNoAction, [](unsigned) {});
  for (const unsigned id : {cmd::kFileOpen, cmd::kFileOpen2})
    commands_.On(id, [this](unsigned) { OnFileOpen(); });
  // The distance from the first id is the index into the list: kRecentFileFirst gives 0,
  // kRecentFileFirst + 2 gives 2.
  commands_.OnRange(cmd::kRecentFileFirst, cmd::kRecentFileLast, [this](unsigned id) {
    (void)OpenRecentFile(static_cast<int>(id - cmd::kRecentFileFirst));
  });
  // The recent-file item stands for the list: enabled when the list has entries, else a greyed
  // placeholder.
  commands_.OnUpdate(cmd::kRecentFileFirst, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = recentFiles_.Size() > 0;
  });
}

bool CAppCommon::OnCommand(unsigned id) { return commands_.Execute(id); }

void CAppCommon::OnAppAbout() {
  const kGlobals& globals = configMgr_->Globals();
  // A product "Abc" with major version "8" and minor version "0" gives "Abc 8.0".
  std::wstring text =
      globals.productName + L' ' + globals.majorVersion + L'.' + globals.minorVersion;
  // The second line is left out while LoadVersionInfo has not run or when the program carries no
  // file version.
  if (versionInfo_ && !versionInfo_->fileVersion.empty())
    text += L"\nVersion " + versionInfo_->fileVersion;
  (void)DisplayMessageText(text, fw::kMbOk | fw::kMbIconInformation);
}

void CAppCommon::OnMaintenanceConsole() {
  // WAITS(maintenance console): shows the maintenance console.
  app::ServiceNotAvailable("CAppCommon::OnMaintenanceConsole", "Maintenance console");
}

void CAppCommon::OnFileNew() {
  // Both paths are empty, so NewDocument passes its import branch and reuses or creates a case. It
  // shows its own failures.
  std::wstring message;
  NewDocument(L"", L"", message);
}

void CAppCommon::OnFileOpen() {
  fw::ui::DocManager* manager = fw::ui::DocManager::Installed();
  if (manager == nullptr || !docTemplate_) {
    // A program without windows has no file prompt.
    app::ServiceNotAvailable("CAppCommon::OnFileOpen", "Document manager");
    return;
  }
  std::wstring path;
  // False from the prompt means that no file was chosen; nothing is opened and nothing is
  // reported.
  if (!manager->DoPromptFileName(path, ids::strings::kOpenTitle, kOpenFileFlags, true, nullptr))
    return;
  (void)docTemplate_->OpenDocumentFile(path, true);
}

void CAppCommon::NewDocument(const std::wstring& workbookPath, const std::wstring& xmlPath,
                             std::wstring&) {
  const int openMax = setting::kOpenDocumentsMax.Get();
  // With a limit of 8 and 8 cases open the ninth is refused. The test comes before
  // ReuseBlankDocument, so at the limit a blank case is not reused either.
  if (OpenDocumentCount() >= openMax) {
    std::wstring text = fw::StringTable::Load(ids::strings::kTooManyDocuments);
    if (text.empty()) text = kTooManyDocuments;
    (void)DisplayMessageText(ReplaceFirst(text, L"%1", configMgr_->Globals().productName),
                             fw::kMbIconError);
    return;
  }
  if (!docTemplate_) {
    app::ServiceNotAvailable("CAppCommon::NewDocument", "Document template");
    return;
  }
  if (!workbookPath.empty() || !xmlPath.empty()) {
    // WAITS(new case imports): the XML and workbook imports into the new case.
    app::ServiceNotAvailable("CAppCommon::NewDocument", "Case import");
    return;
  }
  // True means the request has been dealt with, even when the reuse failed and its error was
  // shown. Creating another document then would answer one request twice.
  if (ReuseBlankDocument()) return;
  CDravelinDoc* doc = docTemplate_->OpenNewDocument(true);
  if (doc == nullptr) {
    KLOG(Log::kErr, "CAppCommon::NewDocument", "Failed to create an empty document");
    DisplayMessageId(ids::strings::kFailedToCreateDocument, fw::kMbIconError);
  }
}

// Returns false when there is nothing to reuse, and NewDocument then creates a document.
// docTemplate_ is used without a test here, so the caller must have checked it.
bool CAppCommon::ReuseBlankDocument() {
  if (!caseFrames_) return false;
  // The first case that is unchanged, has no file and shows nothing.
  CDravelinDoc* blank = nullptr;
  for (const auto& doc : docTemplate_->Documents()) {
    // All three conditions are needed: a modified case holds unsaved work, one with a path belongs
    // to a file, and one with a visible view is in use.
    if (!doc->IsModified() && doc->GetPathName().empty() && !caseFrames_->HasVisibleView(*doc)) {
      blank = doc.get();
      break;
    }
  }
  // The messages below go to the first view frame, so a blank case without one cannot be reused.
  if (blank == nullptr || !caseFrames_->HasFirstViewFrame(*blank)) return false;
  // The order matters: the views are released, the frame is reset and the views are taken up again
  // before OnNewDocument fills the case.
  caseFrames_->SendToFrameDescendants(*blank, CDravelinDocTemplate::kMsgReleaseViews);
  (void)caseFrames_->SendToFirstViewFrame(*blank, CDravelinDocTemplate::kMsgResetFrame, 0, 0);
  caseFrames_->SendToFrameDescendants(*blank, CDravelinDocTemplate::kMsgReuseViews);
  if (!blank->OnNewDocument()) {
    KLOG(Log::kErr, "CAppCommon::NewDocument", "Failed to create an empty document");
    DisplayMessageId(ids::strings::kFailedToCreateDocument, fw::kMbIconError);
    // Still true: the user has seen the error, and NewDocument must not go on to create a second
    // document.
    return true;
  }
  caseFrames_->MakeMainFrame(*blank);
  (void)caseFrames_->SendToFirstViewFrame(*blank, CDravelinDocTemplate::kMsgLeaveStartMode, 0, 0);
  // The frame is activated before the start-up prompt is sent, so the prompt comes up for a case
  // that is already in front.
  caseFrames_->ActivateFrame(*blank, true);
  (void)caseFrames_->SendToFirstViewFrame(*blank, CDravelinDocTemplate::kMsgStartupPrompt, 0, 0);
  return true;
}

// May return null after logging it, as in a run without windows, so callers must test the result.
fw::ui::MessageTarget* CAppCommon::GetActiveFrame() const {
  if (mainFrame_ == nullptr)
    KLOG(Log::kErr, "CAppCommon::GetActiveFrame", "GetMainWnd returned a nullptr");
  return mainFrame_;
}

void CAppCommon::BroadcastToDocumentFrames(unsigned message) {
  if (caseFrames_) caseFrames_->BroadcastToDocumentFrames(message);
}

// The application's own main window goes first, then the main frame of the cases. The result may
// be null, and the caller does not own it.
fw::ui::MainWindow* CAppCommon::MainWindow() {
  if (mainWindow_) return mainWindow_.get();
  return caseFrames_ ? caseFrames_->MainFrame() : nullptr;
}

// Without a document template there are no cases, so the answer is false. The search stops at the
// first modified case.
bool CAppCommon::AnyDocumentModified() const {
  if (!docTemplate_) return false;
  const auto& documents = docTemplate_->Documents();
  return std::any_of(documents.begin(), documents.end(),
                     [](const auto& doc) { return doc->IsModified(); });
}

int CAppCommon::OpenDocumentCount() const {
  return docTemplate_ ? docTemplate_->GetDocumentCount() : 0;
}

void CAppCommon::InitDocTemplate() {
  docTemplate_ = std::make_unique<CDravelinDocTemplate>();
  // SetCurrent and SetFrames get plain pointers while the application keeps ownership. This is why
  // the exit and the destructor call SetFrames(nullptr) before they reset caseFrames_.
  CDravelinDocTemplate::SetCurrent(docTemplate_.get());
  // A run with windows shows each case in its own frame.
  if (guiEnabled && app::GetCaseFramesFactory()) {
    // The factory is looked up now, so SetCaseFramesFactory must have run before this step.
    // Otherwise caseFrames_ stays null and the other methods skip their frame work.
    caseFrames_ = app::GetCaseFramesFactory()(*this);
    docTemplate_->SetFrames(caseFrames_.get());
  }
  if (fw::ui::DocManager* manager = fw::ui::DocManager::Installed())
    manager->AddDocTemplate(std::make_shared<app::AppDocTemplate>(*docTemplate_));
}

void CAppCommon::CloseAllDocuments() {
  if (docTemplate_) app::AppDocTemplate::CloseAllDocuments(*docTemplate_);
}

bool CAppCommon::PreTranslateMessage(unsigned message, std::uintptr_t) {
  // While the splash is up, a press moves its tick back by kSplashPressShortening. The press is
  // never reported as handled.
  if (splash_ && IsSplashPress(message)) splashTick_ -= kSplashPressShortening;
  return false;
}

bool CAppCommon::LoadWindowPlacement(WindowPlacement& placement) {
  // The stored placement applies only while exactly one case is open; with none or several the
  // caller gets false.
  if (OpenDocumentCount() != 1) return false;
  const std::string text = fw::WideToUtf8(setting::kWindowPlacement.Get());
  WindowPlacement read;
  int used = 0;
  // The %n is not counted in the result, so six numbers give 6. It stores how much was read, which
  // refuses trailing text: "0,1,10,20,810,620x" yields six numbers but stops before the x. An
  // empty or reversed rectangle is refused too.
  if (std::sscanf(text.c_str(), "%u,%d,%d,%d,%d,%d%n", &read.flags, &read.showCommand, &read.left,
                  &read.top, &read.right, &read.bottom, &used) != 6 ||
      used != static_cast<int>(text.size()) || read.right <= read.left || read.bottom <= read.top) {
    return false;
  }
  // Copied only after all checks, so a refused text leaves the caller's placement untouched.
  placement = read;
  return true;
}

void CAppCommon::StoreWindowPlacement(const WindowPlacement& p) {
  // Must keep the order and the commas that LoadWindowPlacement reads: flags, show command, left,
  // top, right, bottom, as in "0,1,10,20,810,620".
  const std::wstring text = std::to_wstring(p.flags) + L',' + std::to_wstring(p.showCommand) +
                            L',' + std::to_wstring(p.left) + L',' + std::to_wstring(p.top) + L',' +
                            std::to_wstring(p.right) + L',' + std::to_wstring(p.bottom);
  if (!setting::kWindowPlacement.Set(text))
    KLOG(Log::kWrn, "CAppCommon::StoreWindowPlacement", "Unable to store the window placement");
}

int CAppCommon::ApplyPrinterSetup(std::wstring& output) {
  return app::ApplyStandardPrinterSetup(output);
}

namespace app {
namespace {
// A static inside the function is built on first use, so the factory can be set during another
// file's static initialisation. Until then it is empty and tests as false.
CaseFramesFactory& Factory() {
  static CaseFramesFactory factory;
  return factory;
}
}  // namespace

void SetCaseFramesFactory(CaseFramesFactory factory) { Factory() = std::move(factory); }
const CaseFramesFactory& GetCaseFramesFactory() { return Factory(); }
}  // namespace app
