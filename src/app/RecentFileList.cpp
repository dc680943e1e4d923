// The recent-file list, its key file and the application's recent-file operations.
#include "app/RecentFileList.h"

#include "app/AppCommon.h"
#include "document/DravelinDocTemplate.h"

#include <iterator>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"

namespace app {

namespace {

constexpr const wchar_t* kSection = L"RecentFiles";

}  // namespace

std::wstring RecentFileList::DefaultKeyPath() {
  return FileUtil::GetUserAppDataFolder() + L"\\Pyrelta 8.0\\RecentFiles.ini";
}

bool RecentFileList::Load(const std::wstring& keyPath) {
  int error = 0;
  auto key = PersistentStringList::CreateRegistryKey(keyPath, kSection, &error);
  if (!key) {
    KLOG(Log::kWrn, "RecentFileList::Load",
         "Unable to open the recent file list! Error: " << error);
    return false;
  }
  entries_.SetRegistryKey(*key);
  entries_.LoadFromRegistry();
  // A hand-edited file may hold more than the list keeps.
  while (entries_.size() > kMaxEntries) entries_.pop_back();
  return true;
}

void RecentFileList::Add(const std::wstring& path) {
  if (path.empty()) return;
  entries_.remove_if([&path](const std::wstring& entry) { return entry == path; });
  entries_.push_front(path);
  while (entries_.size() > kMaxEntries) entries_.pop_back();
  Save();
}

void RecentFileList::Remove(int position) {
  if (position < 0 || position >= Size()) return;
  entries_.erase(std::next(entries_.begin(), position));
  Save();
}

std::wstring RecentFileList::At(int position) const {
  if (position < 0 || position >= Size()) return {};
  return *std::next(entries_.begin(), position);
}

void RecentFileList::Save() {
  if (!entries_.GetRegistryKey()) return;
  if (!entries_.SaveToRegistry())
    KLOG(Log::kWrn, "RecentFileList::Save", "Unable to save the recent file list!");
}

}  // namespace app

// ---- The application's recent files ----

void CAppCommon::LoadRecentFileList() {
  (void)recentFiles_.Load(app::RecentFileList::DefaultKeyPath());
}

void CAppCommon::AddToRecentFileList(const std::wstring& path) { recentFiles_.Add(path); }

bool CAppCommon::OpenDocumentFile(const std::wstring& path, bool addToRecentFiles) {
  if (!docTemplate_) return false;
  return docTemplate_->OpenDocumentFile(path, addToRecentFiles) != nullptr;
}

bool CAppCommon::OpenRecentFile(int position) {
  const std::wstring path = recentFiles_.At(position);
  if (path.empty()) return false;
  if (OpenDocumentFile(path, true)) return true;
  // The entry names nothing that opens any more.
  recentFiles_.Remove(position);
  return false;
}
