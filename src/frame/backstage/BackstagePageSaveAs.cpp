// The Save As page and its folder list.
#include "frame/backstage/BackstagePageSaveAs.h"

#include <QDir>
#include <QStandardPaths>
#include <QWidget>
#include <utility>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/WindowMessages.h"
#include "resources/ResourceIds.h"
#include "settings/SettingKeys.h"

namespace {

namespace msg = fw::ui::msg;

constexpr char kSaveScope[] = "CBackstagePageSaveAs::_DoSaveDocument";
constexpr int kImageWidth = 32;

struct IconPair {
  unsigned commandId;
  unsigned normal;
  unsigned disabled;
};

// The folder list's template: the list filling the top of a 224 by 272 child dialog.
fw::ui::DialogTemplate FolderDialogTemplate() {
  fw::ui::DialogTemplate dialog;
  dialog.width = 224;
  dialog.height = 272;
  dialog.styles = {L"child"};
  fw::ui::DialogTemplate::Control list;
  list.className = L"listbox";
  list.id = CBackstagePageSaveAsFolderDlg::kListId;
  list.width = 223;
  list.height = 212;
  list.styles = {L"tabstop"};
  dialog.controls.push_back(list);
  return dialog;
}

void RegisterIcons(fw::ui::RibbonImageManager& images, std::initializer_list<IconPair> pairs) {
  for (const IconPair& pair : pairs) {
    const bool normal = images.SetVectorIcon(pair.normal, pair.commandId, kImageWidth,
                                             fw::ui::RibbonImageManager::kStateNormal);
    const bool disabled = images.SetVectorIcon(pair.disabled, pair.commandId, kImageWidth,
                                               fw::ui::RibbonImageManager::kStateDisabled);
    if (!normal || !disabled)
      KLOG(Log::kWrn, "CBackstagePageSaveAs::RegisterIcons",
           "Icon " << pair.commandId << " not registered");
  }
}

std::shared_ptr<const fw::ImageBuffer> ImageOf(const fw::ui::RibbonImageManager* images,
                                               unsigned commandId) {
  if (images == nullptr ||
      !images->HasImage(commandId, kImageWidth, fw::ui::RibbonImageManager::kStateNormal))
    return {};
  return std::make_shared<const fw::ImageBuffer>(fw::ui::ToImageBuffer(
      images->GetImage(commandId, kImageWidth, fw::ui::RibbonImageManager::kStateNormal)));
}

template <typename Setting, typename Value>
void ClearHint(const Setting& hint, const Value& cleared) {
  if (hint.Get() != cleared && !hint.Set(cleared))
    KLOG(Log::kWrn, "CBackstagePageSaveAs::ClearHint",
         "Cannot write [" << hint.section << L"] " << hint.key);
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

std::wstring WithoutTrailingSeparators(std::wstring path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

std::vector<std::wstring> ApplicationRecentFolders() {
  std::vector<std::wstring> folders;
  if (const CAppCommon* app = CAppCommon::Current())
    for (const std::wstring& folder : app->GetRecentFolders()) folders.push_back(folder);
  return folders;
}

std::wstring UserDocumentsFolder() {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (path.isEmpty() || !QDir().mkpath(path)) return {};
  return path.toStdWString();
}

CBackstagePageSaveAsFolderDlg::FolderSource& FolderSourceSlot() {
  static CBackstagePageSaveAsFolderDlg::FolderSource source;
  return source;
}

CBackstagePageSaveAsFolderDlg::DocumentsSource& DocumentsSourceSlot() {
  static CBackstagePageSaveAsFolderDlg::DocumentsSource source;
  return source;
}

// Stands in for the document host while the page saves: everything goes through to the host,
// and the page learns the file the user chose and whether the document showed a message.
class SaveWatch : public CDravelinDocHost {
 public:
  explicit SaveWatch(CDravelinDocHost* host) : host_(host) {
    if (host_ != nullptr) CDravelinDocHost::Set(this);
  }
  ~SaveWatch() override {
    if (host_ != nullptr && CDravelinDocHost::Get() == this) CDravelinDocHost::Set(host_);
  }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  [[nodiscard]] const std::wstring& Chosen() const { return chosen_; }
  [[nodiscard]] bool MessageShown() const { return shown_; }

  void SendDocumentState() override { host_->SendDocumentState(); }
  void DisplayMessage(const std::wstring& text, unsigned flags) override {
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
  void PostCloseFirstViewFrame(CDravelinDoc& doc) override { host_->PostCloseFirstViewFrame(doc); }
  void CloseFrames(CDravelinDoc& doc) override { host_->CloseFrames(doc); }
  void BroadcastToDocumentFrames(unsigned message) override {
    host_->BroadcastToDocumentFrames(message);
  }
  void PostQuit(int code) override { host_->PostQuit(code); }
  bool PromptSaveFileName(CDravelinDoc& doc, std::wstring& path) override {
    const bool confirmed = host_->PromptSaveFileName(doc, path);
    if (confirmed) chosen_ = path;
    return confirmed;
  }
  void StoreAllDiagrams(CDravelinDoc& doc) override { host_->StoreAllDiagrams(doc); }

 private:
  CDravelinDocHost* host_;
  std::wstring chosen_;
  bool shown_ = false;
};

}  // namespace

// ---- Folder list ----

CBackstagePageSaveAsFolderDlg::CBackstagePageSaveAsFolderDlg()
    : CBackstagePageSubDialog(FolderDialogTemplate()),
      images_(std::make_unique<fw::ui::RibbonImageManager>()) {}

CBackstagePageSaveAsFolderDlg::~CBackstagePageSaveAsFolderDlg() = default;

void CBackstagePageSaveAsFolderDlg::SetFolderSource(FolderSource source) {
  FolderSourceSlot() = std::move(source);
}

void CBackstagePageSaveAsFolderDlg::SetDocumentsSource(DocumentsSource source) {
  DocumentsSourceSlot() = std::move(source);
}

bool CBackstagePageSaveAsFolderDlg::OnInitDialog() {
  const bool focus = CBackstagePageSubDialog::OnInitDialog();
  list_.BindToDialogItem(*this, kListId);
  list_.SetEmptyText(fw::StringTable::Load(ids::strings::kOpenNoRecentFolders));
  RegisterIcons(*images_, {{kDocumentsImage, 104044, 104045}, {kRecentImage, 104046, 104047}});
  RefreshFolderList();
  return focus;
}

std::intptr_t CBackstagePageSaveAsFolderDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                                        std::intptr_t lParam) {
  if (message == msg::kSize) {
    if (list_.HasWindow()) {
      const int height = static_cast<int>(msg::HighWord(static_cast<std::uintptr_t>(lParam)));
      list_.Move(0, 0, list_.Widget()->width(), ListHeight(height));
    }
    return CBackstagePageSubDialog::WindowProc(message, wParam, lParam);
  }
  if (message == msg::kCommand && msg::LowWord(wParam) == kListId &&
      msg::HighWord(wParam) == CBackstageListBox::kSelChange) {
    OnFolderClicked(list_.GetCurSel());
    return 1;
  }
  return CBackstagePageSubDialog::WindowProc(message, wParam, lParam);
}

int CBackstagePageSaveAsFolderDlg::ListHeight(int clientHeight) {
  const int height = static_cast<int>(0.75 * clientHeight - 36);
  return height > 0 ? height : 0;
}

std::wstring CBackstagePageSaveAsFolderDlg::FolderName(const std::wstring& path) {
  const std::wstring trimmed = WithoutTrailingSeparators(path);
  const std::size_t cut = trimmed.find_last_of(L"/\\");
  if (cut == std::wstring::npos || trimmed.size() == 1) return trimmed;
  return trimmed.substr(cut + 1);
}

std::wstring CBackstagePageSaveAsFolderDlg::WithTrailingSeparator(const std::wstring& path) {
  if (path.empty() || IsSeparator(path.back())) return path;
  return path + L"/";
}

void CBackstagePageSaveAsFolderDlg::RefreshFolderList() {
  if (!list_.HasWindow()) return;
  list_.RemoveAll();
  const std::vector<std::wstring> folders =
      FolderSourceSlot() ? FolderSourceSlot()() : ApplicationRecentFolders();
  const std::shared_ptr<const fw::ImageBuffer> recentImage = ImageOf(images_.get(), kRecentImage);
  bool added = false;
  for (const std::wstring& folder : folders) {
    if (folder.empty()) continue;
    added |= list_.AddItem(CBackstageListBoxItemMedium(0, FolderName(folder), folder, nullptr,
                                                       kValueRecent, L"", recentImage),
                           -1);
  }
  if (added) list_.AddItem(CBackstageListBoxItemSeparator(), -1);
  const std::wstring documents =
      DocumentsSourceSlot() ? DocumentsSourceSlot()() : UserDocumentsFolder();
  if (documents.empty()) return;
  list_.AddItem(CBackstageListBoxItemMedium(
                    0, FolderName(documents), WithTrailingSeparator(documents), nullptr,
                    kValueDocuments, L"", ImageOf(images_.get(), kDocumentsImage)),
                -1);
}

void CBackstagePageSaveAsFolderDlg::OnFolderClicked(int row) {
  if (row < 0) return;
  const CBackstageListBoxItem* item = list_.GetItem(row);
  // No selection stays behind, so the same row can be clicked again.
  list_.SetCurSel(-1);
  // The separator row is no folder.
  if (item == nullptr || item->kind == CBackstageListBoxItem::kSeparator) return;
  const std::wstring folder = item->secondLine;
  if (folder.empty()) return;
  const std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  if (defaultFolder.empty() ||
      !fw::EqualsNoCase(WithTrailingSeparator(defaultFolder), WithTrailingSeparator(folder))) {
    if (!setting::kSaveDefaultOtherFolder.Set(folder))
      KLOG(Log::kWrn, "CBackstagePageSaveAsFolderDlg::OnFolderClicked",
           "Cannot write the start folder '" << folder << "'");
  }
  if (callback_) callback_(folder);
  // A save that never reached the prompt leaves no hint for a later one.
  ClearHint(setting::kSaveDefaultOtherFolder, std::wstring());
}

// ---- Page ----

CBackstagePageSaveAs::CBackstagePageSaveAs() : CBackstagePageHasTargetsBase(kTemplateId) {}

CBackstagePageSaveAs::CBackstagePageSaveAs(std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : CBackstagePageHasTargetsBase(std::move(dialogTemplate)) {}

CBackstagePageSaveAs::~CBackstagePageSaveAs() = default;

bool CBackstagePageSaveAs::OnInitDialog() {
  const bool focus = CBackstagePageHasTargetsBase::OnInitDialog();
  InitializeSubDialog(computer_);
  computer_.SetFolderCallback(
      [this](const std::wstring& folder) { static_cast<void>(_DoSaveDocument(folder)); });
  images_ = std::make_unique<fw::ui::RibbonImageManager>();
  RegisterIcons(*images_, {{kComputerIcon, 104040, 104041},
                           {kDefaultFolderIcon, 104046, 104047},
                           {kBrowseIcon, 104042, 104043}});
  InitializePage(fw::StringTable::Load(ids::strings::kSaveAsPageTitle),
                 fw::StringTable::Load(ids::strings::kOpenComputerSubtitle), {});
  return focus;
}

std::shared_ptr<const fw::ImageBuffer> CBackstagePageSaveAs::Image(unsigned commandId) const {
  return ImageOf(images_.get(), commandId);
}

bool CBackstagePageSaveAs::OnSetActive() {
  computer_.RefreshFolderList();
  return CBackstagePageHasTargetsBase::OnSetActive();
}

bool CBackstagePageSaveAs::PopulateTargets() {
  ClearTargets();
  CBackstageListBox& list = TargetList();
  list.AddItem(
      CBackstageListBoxItemLarge(kComputerIcon, fw::StringTable::Load(ids::strings::kOpenComputer),
                                 nullptr, kValueComputer, L"", {}, Image(kComputerIcon)),
      -1);
  const std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  if (!defaultFolder.empty()) {
    list.AddItem(CBackstageListBoxItemMedium(
                     kDefaultFolderIcon, fw::StringTable::Load(ids::strings::kOpenDefaultFolder),
                     CBackstagePageSaveAsFolderDlg::WithTrailingSeparator(defaultFolder), nullptr,
                     kValueDefaultFolder, L"", Image(kDefaultFolderIcon)),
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
  if (item == nullptr || item->kind == CBackstageListBoxItem::kSeparator) return;
  switch (item->value) {
    case kValueComputer:
      ShowComputer();
      break;
    case kValueDefaultFolder:
      // No hint: the prompt starts in the default folder.
      TargetList().SetCurSel(0);
      ShowComputer();
      RecalcLayout();
      static_cast<void>(_DoSaveDocument(L""));
      break;
    case kValueBrowse:
      // One-shot: the prompt starts in the user's home folder and clears the hint.
      if (!setting::kSaveDefaultFolderBrowse.Set(1))
        KLOG(Log::kWrn, "CBackstagePageSaveAs::OnTargetChanged", "Cannot write the browse hint");
      static_cast<void>(_DoSaveDocument(L""));
      // A save that never reached the prompt leaves no hint for a later one.
      ClearHint(setting::kSaveDefaultFolderBrowse, 0);
      break;
    default:
      break;
  }
}

bool CBackstagePageSaveAs::_DoSaveDocument(const std::wstring& /*folder*/) {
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
    const SaveWatch watch(CDravelinDocHost::Get());
    saved = doc->DoSave(L"", true);
    chosen = watch.Chosen();
    shown = watch.MessageShown();
  }
  if (saved) {
    frame->OnUpdateFrameTitle();
    return true;
  }
  KLOG(Log::kErr, kSaveScope, "Failed to save document to '" << chosen << "'");
  // A cancelled prompt stays silent; a failed save the document did not report is reported.
  if (!chosen.empty() && !shown) {
    if (CDravelinDocHost* host = CDravelinDocHost::Get())
      host->DisplayMessage(fw::StringTable::LoadFormat(ids::strings::kSaveAsFailed, {chosen}),
                           fw::kMbIconError);
  }
  return false;
}
