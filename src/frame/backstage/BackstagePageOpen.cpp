// The Open page and its recent-document and folder lists.
#include "frame/backstage/BackstagePageOpen.h"

#include <QStandardPaths>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/AppCommon.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFiles.h"

namespace {

namespace msg = fw::ui::msg;
namespace str = ids::strings;

// Drives the Open page: a list of targets whose choice shows one of two click lists or starts the
// file prompt. A click on a recent document hands its position to the page, which reads the
// entries again and opens the one at that position. A click on a folder is looked up in a vector
// kept parallel to the rows, recorded as a hint, and passed on to start a prompt. Both routes
// close the backstage before the document opens. Icons must be registered before the rows that use
// them are built.
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The file-name part of a path.
std::wstring FileNamePart(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The path without its file-name part and the separator before it; a root keeps its separator.
std::wstring FolderPart(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  std::wstring folder = path.substr(0, slash);
  // For "C:\a.txt" the separator is at 2 and the first cut leaves "C:", which names a drive and
  // not its root, so the cut is made one character longer and gives "C:\". In the same way
  // "/a.txt" gives "/" instead of nothing.
  if (folder.empty() || folder.back() == L':') folder = path.substr(0, slash + 1);
  return folder;
}

// Stops at one character, so a lone "/" survives, while "C:\" does become "C:". Empty text passes
// through unchanged.
std::wstring WithoutTrailingSeparators(std::wstring path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

// A folder's own name: without trailing separators and everything up to the last one.
std::wstring FolderName(const std::wstring& folder) {
  // The trailing separators go first, because "D:\cases\" would otherwise yield an empty name;
  // this way it yields "cases".
  return FileNamePart(WithoutTrailingSeparators(folder));
}

// Folders as the default-folder setting and the recent folders hold them: letter case and
// trailing separators do not count.
bool SameFolderText(const std::wstring& a, const std::wstring& b) {
  return fw::EqualsNoCase(WithoutTrailingSeparators(a), WithoutTrailingSeparators(b));
}

// Both lists: the list keeps its width and takes three quarters of the height less 36 pixels.
void ResizeList(CBackstageListBox& list, std::intptr_t lParam) {
  // A size message can come before OnInitDialog has bound the list, and then there is nothing to
  // move.
  if (!list.HasWindow()) return;
  const int height = msg::HighWord(static_cast<std::uintptr_t>(lParam));
  // The product is cut to a whole number before the subtraction: a height of 401 gives 300 - 36 =
  // 264. Heights of 48 and less would give zero or a negative number, so the result is held at 0.
  const int listHeight = std::max(0, static_cast<int>(0.75 * height) - 36);
  list.Move(0, 0, list.Widget()->width(), listHeight);
}

// A command message packs the control id in the low word of wParam and the notification code in
// the high word. Both must match, so other notifications of the same list still reach the base
// class.
bool IsSelChange(unsigned message, std::uintptr_t wParam, unsigned listId) {
  return message == msg::kCommand && msg::LowWord(wParam) == listId &&
         msg::HighWord(wParam) == CBackstageListBox::kSelChange;
}

}  // namespace

// ---- Recent documents ----

CBackstagePageOpenRecentDlg::CBackstagePageOpenRecentDlg() : CBackstagePageSubDialog(kTemplateId) {}

CBackstagePageOpenRecentDlg::CBackstagePageOpenRecentDlg(
    std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : CBackstagePageSubDialog(std::move(dialogTemplate)) {}

// Gives a copy of the entries with blank ones left in place, because a row identifies its document
// by its index here. The list is built from this method and a click is resolved through it, so
// both count positions alike. A source that has been set wins over the application's list; no
// value means there is no application object, which differs from an empty list.
std::optional<std::vector<std::wstring>> CBackstagePageOpenRecentDlg::ReadRecentFiles() const {
  if (source_) return source_();
  const CAppCommon* common = CAppCommon::Current();
  if (common == nullptr) return std::nullopt;
  std::vector<std::wstring> entries;
  const app::RecentFileList& list = common->RecentFiles();
  for (int position = 0; position < list.Size(); ++position) entries.push_back(list.At(position));
  return entries;
}

// Prepares the list but adds no rows; the page fills it through RefreshRecentList when it becomes
// active or the target is chosen.
bool CBackstagePageOpenRecentDlg::OnInitDialog() {
  const bool focus = CBackstagePageSubDialog::OnInitDialog();
  list_.BindToDialogItem(*this, kListId);
  list_.SetEmptyText(fw::StringTable::Load(str::kOpenNoRecentDocuments));
  backstage::RegisterPageIcons(images_, {{kDocumentImage, 104048, 104049}});
  return focus;
}

std::intptr_t CBackstagePageOpenRecentDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                                      std::intptr_t lParam) {
  if (message == msg::kSize) {
    ResizeList(list_, lParam);
    return 0;
  }
  // Focus given to the dialog moves on to its list, so the keyboard works on the rows. Without a
  // list window the message takes the base class's route.
  if (message == msg::kSetFocus && list_.HasWindow()) {
    list_.SetFocus();
    return 0;
  }
  if (IsSelChange(message, wParam, kListId)) {
    OnListSelChange();
    return 1;
  }
  return CBackstagePageSubDialog::WindowProc(message, wParam, lParam);
}

void CBackstagePageOpenRecentDlg::RefreshRecentList() {
  if (!HasWindow()) return;
  // The old rows go before the entries are read, so a missing list leaves an empty box and not
  // stale rows.
  list_.RemoveAll();
  const auto entries = ReadRecentFiles();
  if (!entries) return;
  const auto image = backstage::PageIcon(images_, kDocumentImage);
  for (std::size_t position = 0; position < entries->size(); ++position) {
    const std::wstring& path = (*entries)[position];
    // Skipped entries do not renumber the rest: if the second of three files is gone, the two rows
    // carry the values 0 and 2, not 0 and 1.
    if (path.empty() || !FileUtil::FileExists(path)) continue;
    // The position alone serves as the row's whole value, since kDocument is 0 and leaves the
    // upper 16 bits clear. This holds for positions up to 65535.
    const CBackstageListBoxItemMedium row(0, FileNamePart(path), fw::ShownPath(FolderPart(path)),
                                          nullptr, static_cast<std::int64_t>(position), L"", image);
    list_.AddItem(row, -1);
  }
}

void CBackstagePageOpenRecentDlg::OnListSelChange() {
  // The item is fetched before the selection is cleared, since afterwards no selected item would
  // be left to ask for.
  CBackstageListBoxItem* item = list_.GetSelectedItem();
  if (list_.GetCurSel() < 0) return;
  // Rows act like buttons: with the selection cleared, a second click on the same row counts as a
  // change again.
  list_.SetCurSel(-1);
  if (item == nullptr || item->kind == CBackstageListBoxItem::kSeparator) return;
  // Undoes the packing: 0x00000002 gives position 2 and kind 0, which is kDocument.
  const auto value = static_cast<std::uint32_t>(item->value);
  const int position = static_cast<int>(value & 0xFFFF);
  const auto kind = static_cast<ItemType>(value >> 16);
  if (callback_) callback_(position, kind);
}

// ---- Folders ----

CBackstagePageComputerDlg::CBackstagePageComputerDlg() : CBackstagePageSubDialog(kTemplateId) {}

CBackstagePageComputerDlg::CBackstagePageComputerDlg(
    std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : CBackstagePageSubDialog(std::move(dialogTemplate)) {}

// Tries the candidates in turn and accepts only absolute paths: a relative value such as "docs"
// would depend on the working directory, so it is passed over just like an empty one. The call has
// a side effect, as it creates the folder on disk.
std::optional<std::wstring> CBackstagePageComputerDlg::DocumentsFolder() {
  std::filesystem::path folder;
  if (const char* value = std::getenv("XDG_DOCUMENTS_DIR"); value != nullptr && *value != '\0')
    folder = value;
  // The user's folder settings (user-dirs.dirs), else "Documents" in the home folder.
  if (folder.empty() || !folder.is_absolute())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  if (folder.empty() || !folder.is_absolute()) folder = fw::Folders::HomeFolder() / "Documents";
  std::error_code ec;
  // The error code keeps this call from throwing on file system errors, and its result is not
  // looked at. The directory test that follows decides, so a folder that already exists and one
  // just made both pass, and a plain file of that name fails.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    KLOG(Log::kWrn, "CBackstagePageComputerDlg::DocumentsFolder",
         "Unable to create the Documents folder: " << folder.string());
    return std::nullopt;
  }
  return fw::FromPosixPath(folder);
}

bool CBackstagePageComputerDlg::OnInitDialog() {
  const bool focus = CBackstagePageSubDialog::OnInitDialog();
  list_.BindToDialogItem(*this, kListId);
  list_.SetEmptyText(fw::StringTable::Load(str::kOpenNoRecentFolders));
  backstage::RegisterPageIcons(images_,
                               {{kDocumentsImage, 104044, 104045}, {kFolderImage, 104046, 104047}});
  // Comes after the icons are registered, because building the rows looks them up in images_.
  RefreshFolderList();
  return focus;
}

std::intptr_t CBackstagePageComputerDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                                    std::intptr_t lParam) {
  if (message == msg::kSize) {
    ResizeList(list_, lParam);
    return 0;
  }
  if (IsSelChange(message, wParam, kListId)) {
    OnListSelChange();
    return 1;
  }
  return CBackstagePageSubDialog::WindowProc(message, wParam, lParam);
}

// Rebuilds the rows and rowFolders_ in step: an entry is pushed only after its row was added, so
// the index of a row is also the index of its folder. With recent folders A and B the vector ends
// as A, B, an empty string, and Documents. Any new kind of row must push an entry too, or later
// clicks will resolve to the wrong folder.
void CBackstagePageComputerDlg::RefreshFolderList() {
  list_.RemoveAll();
  rowFolders_.clear();
  std::vector<std::wstring> folders;
  if (source_) {
    folders = source_();
  } else if (const CAppCommon* common = CAppCommon::Current()) {
    const PersistentStringList recent = common->GetRecentFolders();
    folders.assign(recent.begin(), recent.end());
  }
  const auto folderImage = backstage::PageIcon(images_, kFolderImage);
  bool added = false;
  for (const std::wstring& folder : folders) {
    if (folder.empty()) continue;
    const CBackstageListBoxItemMedium row(0, FolderName(folder), fw::ShownPath(folder), nullptr, 0,
                                          L"", folderImage);
    // A row the list refuses gets no entry in rowFolders_, which would otherwise shift the folders
    // after it.
    if (!list_.AddItem(row, -1)) continue;
    rowFolders_.push_back(folder);
    added = true;
  }
  // The separator is added only below at least one recent folder, and its empty entry keeps the
  // Documents row aligned.
  if (added && list_.AddItem(CBackstageListBoxItemSeparator(), -1)) rowFolders_.emplace_back();
  const auto documents = DocumentsFolder();
  // Without a Documents folder the recent folders already added stay usable.
  if (!documents) return;
  std::wstring path = WithoutTrailingSeparators(*documents);
  // The stored path ends in exactly one separator, so that it points inside the folder; a path
  // that is only a separator is not given a second one.
  if (path.empty() || !IsSeparator(path.back())) path += L'\\';
  const CBackstageListBoxItemMedium row(0, FolderName(*documents), fw::ShownPath(path), nullptr, 1,
                                        L"", backstage::PageIcon(images_, kDocumentsImage));
  if (list_.AddItem(row, -1)) rowFolders_.push_back(path);
}

void CBackstagePageComputerDlg::OnListSelChange() {
  CBackstageListBoxItem* item = list_.GetSelectedItem();
  // The row number is read before the selection is cleared, as it is the key into rowFolders_.
  const int row = list_.GetCurSel();
  if (row < 0) return;
  list_.SetCurSel(-1);
  // The separator names no folder.
  if (item == nullptr || item->kind == CBackstageListBoxItem::kSeparator) return;
  // The row shows the folder; the stored form goes on.
  const std::size_t index = static_cast<std::size_t>(row);
  // Takes a copy, so the text stays valid even if the callback leads to a rebuild of rowFolders_.
  const std::wstring folder = index < rowFolders_.size() ? rowFolders_[index] : std::wstring();
  if (folder.empty()) return;
  const std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  // With a default of "D:\Cases", a click on "d:\cases\" counts as the default and leaves the hint
  // as it was.
  if (defaultFolder.empty() || !SameFolderText(defaultFolder, folder)) {
    // Written before the callback, because the callback may start the prompt at once. A failed
    // write is only logged and the click goes on.
    if (!setting::kSaveDefaultOtherFolder.Set(folder))
      KLOG(Log::kWrn, "CBackstagePageComputerDlg::OnListSelChange",
           "Unable to write the folder hint!");
  }
  if (callback_) callback_(folder);
}

// ---- The page ----

CBackstagePageOpen::CBackstagePageOpen() : CBackstagePageHasTargetsBase(kTemplateId) {}

CBackstagePageOpen::CBackstagePageOpen(std::optional<fw::ui::DialogTemplate> page,
                                       std::optional<fw::ui::DialogTemplate> recent,
                                       std::optional<fw::ui::DialogTemplate> computer)
    : CBackstagePageHasTargetsBase(std::move(page)),
      recent_(std::move(recent)),
      computer_(std::move(computer)) {}

bool CBackstagePageOpen::OnInitDialog() {
  const bool focus = CBackstagePageHasTargetsBase::OnInitDialog();
  InitializeSubDialog(recent_);
  // The callbacks capture this page; both sub-dialogs are its members, so they do not outlive it.
  recent_.SetItemCallback([this](int position, CBackstagePageOpenRecentDlg::ItemType kind) {
    OnRecentItemSelected(position, kind);
  });
  InitializeSubDialog(computer_);
  computer_.SetFolderCallback(
      [this](const std::wstring& folder) { OnComputerFolderSelected(folder); });
  // PopulateTargets takes its icons from images_, so they have to be registered before it first
  // runs.
  backstage::RegisterPageIcons(images_, {{kRecentIcon, 104038, 104039},
                                         {kComputerIcon, 104040, 104041},
                                         {kBrowseIcon, 104042, 104043}});
  (void)InitializePage(fw::StringTable::Load(str::kOpenPageTitle),
                       fw::StringTable::Load(str::kOpenRecentDocuments), {});
  return focus;
}

bool CBackstagePageOpen::OnSetActive() {
  // Files may have been opened, moved or deleted since the page was last shown, so the rows are
  // built anew on each activation.
  if (recent_.HasWindow()) recent_.RefreshRecentList();
  return CBackstagePageHasTargetsBase::OnSetActive();
}

// Recent Documents must stay the first row, because SelectRecentDocuments selects it by index 0.
// The other targets are recognised by value, not by row.
bool CBackstagePageOpen::PopulateTargets() {
  ClearTargets();
  CBackstageListBox& list = TargetList();
  list.AddItem(CBackstageListBoxItemLarge(
                   kRecentIcon, fw::StringTable::Load(str::kOpenRecentDocuments), nullptr,
                   kRecentDocuments, L"", {}, backstage::PageIcon(images_, kRecentIcon)),
               -1);
  // This row is optional and shifts those below it: without a default folder kComputer stands at
  // row 1 instead of 2, yet its value is 2 either way.
  const std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  if (!defaultFolder.empty())
    list.AddItem(
        CBackstageListBoxItemMedium(kRecentIcon, fw::StringTable::Load(str::kOpenDefaultFolder),
                                    fw::ShownPath(defaultFolder), nullptr, kDefaultFolder, L"",
                                    backstage::PageIcon(images_, kRecentIcon)),
        -1);
  list.AddItem(
      CBackstageListBoxItemLarge(kComputerIcon, fw::StringTable::Load(str::kOpenComputer), nullptr,
                                 kComputer, L"", {}, backstage::PageIcon(images_, kComputerIcon)),
      -1);
  list.AddItem(CBackstageListBoxItemSeparator(), -1);
  list.AddItem(
      CBackstageListBoxItemLarge(kBrowseIcon, fw::StringTable::Load(str::kOpenBrowse), nullptr,
                                 kBrowse, fw::StringTable::Load(str::kOpenBrowseHint), {},
                                 backstage::PageIcon(images_, kBrowseIcon)),
      -1);
  return true;
}

void CBackstagePageOpen::SelectRecentDocuments() {
  TargetList().SetCurSel(0);
  SubTitleLabel().SetText(fw::StringTable::Load(str::kOpenRecentDocuments));
  recent_.RefreshRecentList();
  ShowSubDialog(&recent_);
}

// Two targets switch the panel, and two are one-time actions that start a prompt. The actions
// first go back to Recent Documents, so a cancelled prompt leaves the page on a real panel and the
// action can be chosen again.
void CBackstagePageOpen::OnTargetChanged(CBackstageListBoxItem* item) {
  if (item == nullptr) return;
  switch (item->value) {
    case kRecentDocuments:
      SubTitleLabel().SetText(fw::StringTable::Load(str::kOpenRecentDocuments));
      recent_.RefreshRecentList();
      ShowSubDialog(&recent_);
      break;
    case kDefaultFolder: {
      SelectRecentDocuments();
      // The setting is read at the click, not taken from the row. "D:\Cases" becomes "D:\Cases\"
      // if it is a folder on disk; otherwise the text is proposed as it stands.
      std::wstring folder = setting::kSaveDefaultFolder.Get();
      // Inside the folder, not on it: the prompt then opens there.
      if (!folder.empty() && FileUtil::IsDir(folder) && !IsSeparator(folder.back()))
        folder += L'\\';
      PromptAndOpen(folder);
      break;
    }
    case kBrowse:
      SelectRecentDocuments();
      // The hint is stored before the prompt runs; if that fails, the prompt still opens.
      if (!setting::kSaveDefaultFolderBrowse.Set(1))
        KLOG(Log::kWrn, "CBackstagePageOpen::OnTargetChanged", "Unable to write the browse hint!");
      PromptAndOpen(L"");
      break;
    case kComputer:
      SubTitleLabel().SetText(fw::StringTable::Load(str::kOpenComputerSubtitle));
      // Rebuilt before it is shown, so folders used since the last visit appear.
      computer_.RefreshFolderList();
      ShowSubDialog(&computer_);
      break;
    default:
      break;
  }
}

// The text goes in as the proposal and comes back as the chosen path, which is why it is taken by
// value. A cancelled prompt returns early and leaves the backstage open.
void CBackstagePageOpen::PromptAndOpen(std::wstring text) {
  if (!PromptFileName(text, true)) return;
  CloseBackstage();
  (void)OpenDocumentFile(text, true);
}

void CBackstagePageOpen::OnRecentItemSelected(int position,
                                              CBackstagePageOpenRecentDlg::ItemType kind) {
  if (kind != CBackstagePageOpenRecentDlg::kDocument) return;
  const auto entries = recent_.ReadRecentFiles();
  // The entries are read again at the click and may be fewer than when the rows were built, so the
  // position is checked against the current count.
  if (!entries || entries->empty() || position < 0 || position >= static_cast<int>(entries->size()))
    return;
  const std::wstring path = (*entries)[static_cast<std::size_t>(position)];
  if (path.empty()) return;
  CloseBackstage();
  (void)OpenDocumentFile(path, false);
}

void CBackstagePageOpen::OnComputerFolderSelected(const std::wstring& folder) {
  PromptAndOpen(folder);
}

// Virtual, so a derived page can take over the opening. It returns false when there is no
// application object; the callers in this page do not use the result.
bool CBackstagePageOpen::OpenDocumentFile(const std::wstring& path, bool addToRecentFiles) {
  CAppCommon* common = CAppCommon::Current();
  if (common == nullptr) return false;
  return common->OpenDocumentFile(path, addToRecentFiles);
}
