// The Save As page.
#include "frame/backstage/BackstagePageSaveAs.h"

#include <utility>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/RibbonImageManager.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFiles.h"

namespace {

// Offers the places to save to and turns the user's pick into a save of the frame's case document.
// Picking a target or a folder leads to _DoSaveDocument, which runs the save and then wipes the
// start-folder hints. During the save a SaveWatch replaces the global document host, passing calls
// on while noting the chosen file and any message shown. From these notes the page tells a
// cancelled prompt from a failure that nobody has reported yet.
constexpr char kSaveScope[] = "CBackstagePageSaveAs::_DoSaveDocument";

// Writes only when the stored value differs, so an already clear hint costs no write. A failed
// write is logged and does not affect the result of the save.
template <typename Setting, typename Value>
void ClearHint(const Setting& hint, const Value& cleared) {
  if (hint.Get() != cleared && !hint.Set(cleared))
    KLOG(Log::kWrn, "CBackstagePageSaveAs::ClearHint",
         "Cannot write [" << hint.section << L"] " << hint.key);
}

// Stands in for the document host while the page saves: everything goes through to the host,
// and the page learns the file the user chose and whether the document showed a message.
class SaveWatch : public CDravelinDocHost {
 public:
  // With no host to forward to, the watch is not installed, so the forwarding methods below are
  // not reached through the global host with a null host_.
  explicit SaveWatch(CDravelinDocHost* host) : host_(host) {
    if (host_ != nullptr) CDravelinDocHost::Set(this);
  }
  ~SaveWatch() override {
    // Puts the old host back only while this watch is still the current one; a host set in the
    // meantime stays.
    if (host_ != nullptr && CDravelinDocHost::Get() == this) CDravelinDocHost::Set(host_);
  }
  // The global host pointer refers to this very object, so it must not be copied.
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  [[nodiscard]] const std::wstring& Chosen() const { return chosen_; }
  [[nodiscard]] bool MessageShown() const { return shown_; }

  void SendDocumentState() override { host_->SendDocumentState(); }
  void DisplayMessage(const std::wstring& text, unsigned flags) override {
    // Noted before forwarding, whatever the message says; SaveCaseDocument takes it to mean that
    // the user has already been told.
    shown_ = true;
    host_->DisplayMessage(text, flags);
  }
  void AddToRecentFiles(const std::wstring& path) override { host_->AddToRecentFiles(path); }
  void Busy() override { host_->Busy(); }
  bool HasUserInterface() override { return host_->HasUserInterface(); }
  void SendToViews(CDravelinDoc& doc, unsigned message) override {
    host_->SendToViews(doc, message);
  }
  void UpdateAllViews(CDravelinDoc& doc, int hint) override { host_->UpdateAllViews(doc, hint); }
  bool HasFirstViewFrame(CDravelinDoc& doc) override { return host_->HasFirstViewFrame(doc); }
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override {
    return host_->SendToFirstViewFrame(doc, message, wParam, lParam);
  }
  void GuidsReplaced(CDravelinDoc& doc, const CDravelinDoc::GuidMap& map) override {
    host_->GuidsReplaced(doc, map);
  }
  void PostCloseFirstViewFrame(CDravelinDoc& doc) override { host_->PostCloseFirstViewFrame(doc); }
  void CloseFrames(CDravelinDoc& doc) override { host_->CloseFrames(doc); }
  void BroadcastToDocumentFrames(unsigned message) override {
    host_->BroadcastToDocumentFrames(message);
  }
  void PostQuit(int code) override { host_->PostQuit(code); }
  bool PromptSaveFileName(CDravelinDoc& doc, std::wstring& path) override {
    const bool confirmed = host_->PromptSaveFileName(doc, path);
    // Recorded only on confirmation, so an empty Chosen() means that the prompt was cancelled or
    // never came up. After several prompts the last confirmed path counts.
    if (confirmed) chosen_ = path;
    return confirmed;
  }
  bool StoreAllDiagrams(CDravelinDoc& doc, std::wstring& failed) override {
    return host_->StoreAllDiagrams(doc, failed);
  }

 private:
  CDravelinDocHost* host_;
  std::wstring chosen_;
  bool shown_ = false;
};

}  // namespace

// ---- Page ----

CBackstagePageSaveAs::CBackstagePageSaveAs() : CBackstagePageHasTargetsBase(kTemplateId) {}

CBackstagePageSaveAs::CBackstagePageSaveAs(std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : CBackstagePageHasTargetsBase(std::move(dialogTemplate)) {}

bool CBackstagePageSaveAs::OnInitDialog() {
  const bool focus = CBackstagePageHasTargetsBase::OnInitDialog();
  InitializeSubDialog(computer_);
  // The callback captures this page; the dialog holding it is a member of the page. The result is
  // dropped because SaveCaseDocument does its own reporting.
  computer_.SetFolderCallback(
      [this](const std::wstring& folder) { static_cast<void>(_DoSaveDocument(folder)); });
  backstage::RegisterPageIcons(images_, {{kComputerIcon, 104040, 104041},
                                         {kDefaultFolderIcon, 104046, 104047},
                                         {kBrowseIcon, 104042, 104043}});
  InitializePage(fw::StringTable::Load(ids::strings::kSaveAsPageTitle),
                 fw::StringTable::Load(ids::strings::kOpenComputerSubtitle), {});
  return focus;
}

std::shared_ptr<const fw::ImageBuffer> CBackstagePageSaveAs::Image(unsigned commandId) const {
  return backstage::PageIcon(images_, commandId);
}

bool CBackstagePageSaveAs::OnSetActive() {
  // Refreshed on each activation, so folders used since the last visit can appear.
  computer_.RefreshFolderList();
  return CBackstagePageHasTargetsBase::OnSetActive();
}

// Clears the list first, so filling it again adds no duplicates. Computer must stay the first row,
// because OnTargetChanged selects row 0 for it.
bool CBackstagePageSaveAs::PopulateTargets() {
  ClearTargets();
  CBackstageListBox& list = TargetList();
  list.AddItem(
      CBackstageListBoxItemLarge(kComputerIcon, fw::StringTable::Load(ids::strings::kOpenComputer),
                                 nullptr, kValueComputer, L"", {}, Image(kComputerIcon)),
      -1);
  const std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  // The row exists only when a default folder is set, so positions shift: Browse is row 3 with it
  // and row 2 without. Targets are therefore told apart by value, not by row.
  if (!defaultFolder.empty()) {
    list.AddItem(CBackstageListBoxItemMedium(
                     kDefaultFolderIcon, fw::StringTable::Load(ids::strings::kOpenDefaultFolder),
                     fw::ShownPath(defaultFolder), nullptr, kValueDefaultFolder, L"",
                     Image(kDefaultFolderIcon)),
                 -1);
  }
  list.AddItem(CBackstageListBoxItemSeparator(), -1);
  list.AddItem(
      CBackstageListBoxItemLarge(
          kBrowseIcon, fw::StringTable::Load(ids::strings::kOpenBrowse), nullptr, kValueBrowse,
          fw::StringTable::Load(ids::strings::kOpenBrowseHint), {}, Image(kBrowseIcon)),
      -1);
  return true;
}

void CBackstagePageSaveAs::ShowComputer() {
  SubTitleLabel().SetText(fw::StringTable::Load(ids::strings::kSaveAsComputerSubtitle));
  computer_.RefreshFolderList();
  ShowSubDialog(&computer_);
}

void CBackstagePageSaveAs::OnTargetChanged(CBackstageListBoxItem* item) {
  // The selection may be empty or a separator; neither starts anything.
  if (item == nullptr || item->kind == CBackstageListBoxItem::kSeparator) return;
  switch (item->value) {
    case kValueComputer:
      ShowComputer();
      break;
    case kValueDefaultFolder:
      // No hint: the prompt starts in the default folder.
      TargetList().SetCurSel(0);
      // The Computer view is shown and laid out before the save starts, so the page is complete
      // behind the prompt.
      ShowComputer();
      RecalcLayout();
      static_cast<void>(_DoSaveDocument(L""));
      break;
    case kValueBrowse:
      // One-shot: the prompt starts in the user's home folder and clears the hint.
      if (!setting::kSaveDefaultFolderBrowse.Set(1))
        KLOG(Log::kWrn, "CBackstagePageSaveAs::OnTargetChanged", "Cannot write the browse hint");
      // Runs even when the hint could not be written; the prompt then merely lacks that hint.
      static_cast<void>(_DoSaveDocument(L""));
      break;
    default:
      break;
  }
}

bool CBackstagePageSaveAs::_DoSaveDocument(const std::wstring& /*folder*/) {
  // The save comes before the clearing because its prompt reads the hints. The result is held so
  // that both hints are cleared on success, failure and cancel alike.
  const bool saved = SaveCaseDocument();
  // A save that never reached the prompt leaves no hint for a later one.
  ClearHint(setting::kSaveDefaultFolderBrowse, 0);
  ClearHint(setting::kSaveDefaultOtherFolder, std::wstring());
  return saved;
}

// Gives false without a frame of the expected type or without a case document; that case is logged
// but not shown to the user.
bool CBackstagePageSaveAs::SaveCaseDocument() {
  auto* frame = dynamic_cast<CFrameCommon*>(Frame());
  CDravelinDoc* doc = frame != nullptr ? frame->GetActiveCaseDocument() : nullptr;
  if (doc == nullptr) {
    KLOG(Log::kErr, kSaveScope, "Failed to save document to '': no case document");
    return false;
  }
  bool saved = false;
  std::wstring chosen;
  bool shown = false;
  {
    // The block limits the watch to the save itself. Its findings are copied out before it ends,
    // and the real host is back in place before any failure message below, which therefore goes
    // straight to it.
    const SaveWatch watch(CDravelinDocHost::Get());
    saved = doc->DoSave(L"", true);
    chosen = watch.Chosen();
    shown = watch.MessageShown();
  }
  if (saved) {
    // The document may now have another name, so the title is refreshed.
    frame->OnUpdateFrameTitle();
    return true;
  }
  // A cancelled prompt also gets here and is logged with an empty path.
  KLOG(Log::kErr, kSaveScope, "Failed to save document to '" << fw::ShownPath(chosen) << "'");
  // A cancelled prompt stays silent; a failed save the document did not report is reported.
  if (!chosen.empty() && !shown) {
    if (CDravelinDocHost* host = CDravelinDocHost::Get())
      host->DisplayMessage(
          fw::StringTable::LoadFormat(ids::strings::kSaveAsFailed, {fw::ShownPath(chosen)}),
          fw::kMbIconError);
  }
  return false;
}
