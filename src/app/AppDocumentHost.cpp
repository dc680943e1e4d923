// The running program's answers to what the case documents ask of it.
#include "app/AppDocumentHost.h"

#include <atomic>

#include "app/AppCommon.h"
#include "app/CaseFrames.h"
#include "app/DravelinApp.h"
#include "app/AppMessageBox.h"
#include "foundation/Log.h"
#include "resources/StringIds.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/FileCommonDlg.h"
#include "fw/core/StringTable.h"
#include "settings/Globals.h"

namespace app {
namespace {

// Answers the case documents' requests by looking up the running application object, and through
// it the case frames, on every call, so no pointer to either is kept between calls. Where the
// application object or its frames are absent, a request does nothing or gives a neutral answer
// such as false, 0 or an empty string. The save prompts go to the framework's dialogs instead.
// Install hands the document classes the single static host made here, and Uninstall recognises
// that same object by its address.
AppDocumentHost& Host() {
  static AppDocumentHost host;
  return host;
}

}  // namespace

void AppDocumentHost::SendDocumentState() {
  if (CAppCommon* common = CAppCommon::Current()) common->SendDocumentState();
}

// The box's answer is dropped, since the documents only notify here. Without an application object
// the text still reaches the log through the static fallback, which shows no box.
void AppDocumentHost::DisplayMessage(const std::wstring& text, unsigned flags) {
  if (CAppCommon* common = CAppCommon::Current()) {
    (void)common->DisplayMessageText(text, flags);
  } else {
    AppMessageBox::DisplayMessageBox(text);
  }
}

// The cast gives null both when no application object exists and when it is of another class than
// CDravelinApp; either way the filter is empty.
std::wstring AppDocumentHost::Qry_AttachmentFilterType() {
  const auto* program = dynamic_cast<const CDravelinApp*>(CAppCommon::Current());
  return program != nullptr ? program->ParsedCommandLine().attachmentFilterType : std::wstring();
}

bool AppDocumentHost::HasUserInterface() {
  const CAppCommon* common = CAppCommon::Current();
  return common != nullptr && common->guiEnabled;
}

void AppDocumentHost::BroadcastToDocumentFrames(unsigned message) {
  if (CAppCommon* common = CAppCommon::Current()) common->BroadcastToDocumentFrames(message);
}

namespace {
// Null has two causes, no application object or a run without windows, and callers treat them
// alike. Every caller must test the result.
CaseFrames* Frames() {
  const CAppCommon* common = CAppCommon::Current();
  return common != nullptr ? common->CaseFramesOf() : nullptr;
}
}  // namespace

bool AppDocumentHost::HasFirstViewFrame(CDravelinDoc& doc) {
  CaseFrames* frames = Frames();
  return frames != nullptr && frames->HasFirstViewFrame(doc);
}

// A 0 can mean that there are no frames as well as being the frame's own answer; ask
// HasFirstViewFrame first where the difference matters.
std::intptr_t AppDocumentHost::SendToFirstViewFrame(CDravelinDoc& doc, unsigned message,
                                                    std::uintptr_t wParam, std::intptr_t lParam) {
  CaseFrames* frames = Frames();
  return frames != nullptr ? frames->SendToFirstViewFrame(doc, message, wParam, lParam) : 0;
}

void AppDocumentHost::PostToFirstViewFrame(CDravelinDoc& doc, unsigned message,
                                           std::uintptr_t wParam, std::intptr_t lParam) {
  if (CaseFrames* frames = Frames()) frames->PostToFirstViewFrame(doc, message, wParam, lParam);
}

// The message is sent, not posted, because its payload is only the address of the caller's map; a
// queued message could be read after that map is gone. The receiver must not keep the pointer.
void AppDocumentHost::GuidsReplaced(CDravelinDoc& doc, const CDravelinDoc::GuidMap& map) {
  constexpr unsigned kMsgGuidsReplaced = 1837;
  CaseFrames* frames = Frames();
  if (frames == nullptr || !frames->HasFirstViewFrame(doc)) return;
  static_cast<void>(
      frames->SendToFirstViewFrame(doc, kMsgGuidsReplaced, 0, fw::ui::PassBorrowed(&map)));
}

void AppDocumentHost::PostCloseFirstViewFrame(CDravelinDoc& doc) {
  if (CaseFrames* frames = Frames()) frames->PostCloseFirstViewFrame(doc);
}

void AppDocumentHost::CloseFrames(CDravelinDoc& doc) {
  if (CaseFrames* frames = Frames()) frames->CloseFrames(doc);
}

void AppDocumentHost::SendToViews(CDravelinDoc& doc, unsigned message) {
  if (CaseFrames* frames = Frames()) frames->SendToViews(doc, message);
}

void AppDocumentHost::UpdateAllViews(CDravelinDoc& doc, int hint) {
  if (CaseFrames* frames = Frames()) frames->UpdateAllViews(doc, hint);
}

// Without frames there are no diagrams to store, so this counts as success and leaves the failed
// text untouched; answering false would report a failure.
bool AppDocumentHost::StoreAllDiagrams(CDravelinDoc& doc, std::wstring& failed) {
  CaseFrames* frames = Frames();
  return frames == nullptr || frames->StoreAllDiagrams(doc, failed);
}

bool AppDocumentHost::PromptSaveFileName(CDravelinDoc&, std::wstring& path) {
  // Hide read-only (0x4) with the path that is offered.
  constexpr unsigned kSaveFileFlags = 0x4;
  // A missing document manager gives the same false as a cancelled prompt, so callers can't tell
  // the two apart.
  fw::ui::DocManager* manager = fw::ui::DocManager::Installed();
  return manager != nullptr && manager->DoPromptFileName(path, ids::strings::kSaveAsTitle,
                                                         kSaveFileFlags, false, nullptr);
}

bool AppDocumentHost::PromptSaveFile(CDravelinDoc&, const SaveFilePrompt& prompt,
                                     std::wstring& path) {
  // Done before the dialog object is made; without globals the prompt goes ahead without this
  // step.
  if (const kGlobals* globals = kGlobals::Current()) globals->PrimeFileDialog();
  fw::ui::IFileCommonDlg::FileDialog dialog(fw::ui::IFileCommonDlg::FileDialog::Kind::kSave);
  if (!dialog.CreateDialogObject()) return false;
  dialog.SetTitle(fw::StringTable::Load(prompt.title));
  // "Name|*.ext||": the name and its pattern.
  const std::size_t bar = prompt.filter.find(L'|');
  if (bar != std::wstring::npos) {
    // For "Pyrelta Case|*.qtv||" the first bar is at 12 and the second at 18, so the name is the
    // first 12 characters and the pattern the 5 from position 13. If the second bar is missing,
    // the count becomes very large and substr stops at the end of the text. A filter without a bar
    // sets no file types.
    const std::size_t end = prompt.filter.find(L'|', bar + 1);
    dialog.SetFileTypes(
        {{prompt.filter.substr(0, bar), prompt.filter.substr(bar + 1, end - bar - 1)}});
  }
  dialog.SetDefaultExtension(prompt.defaultExtension);
  dialog.SetFileName(prompt.fileName);
  if (!dialog.Show()) return false;
  // The path is written only after the dialog was accepted, so a cancelled prompt leaves the
  // caller's value as it was.
  path = dialog.Result();
  return !path.empty();
}

void AppDocumentHost::PostQuit(int code) {
  CAppCommon* common = CAppCommon::Current();
  // The framework can be absent while the application object exists, so both are tested; without
  // them the request is dropped.
  if (common != nullptr && common->Framework() != nullptr) common->Framework()->Quit(code);
}

void AppDocumentHost::AddToRecentFiles(const std::wstring& path) {
  if (CAppCommon* common = CAppCommon::Current()) common->AddToRecentFileList(path);
}

void AppDocumentHost::Busy() {
  // WAITS(busy callback): the busy callback of the progress dialogs.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "AppDocumentHost::Busy", "busy callback");
}

void AppDocumentHost::Install() {
  CDravelinDocHost::Set(&Host());
  CDravelinDoc::InstallModelHooks();
}

// The address check leaves a different host in place if one was set after this one.
void AppDocumentHost::Uninstall() {
  if (CDravelinDocHost::Get() == &Host()) CDravelinDocHost::Set(nullptr);
}

}  // namespace app
