// The application's list of recently opened documents: at most ten paths, newest first, kept
// between runs in a per-user key file beside the recent-folders list.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/PersistentStringList.h"

namespace app {

class RecentFileList {
 public:
  static constexpr std::size_t kMaxEntries = 10;

  // The key file of a user: the per-user data folder's "Pyrelta 8.0/RecentFiles.ini".
  [[nodiscard]] static std::wstring DefaultKeyPath();

  // Binds the list to the key file (created when missing) and loads it; false when the key
  // cannot be opened (the list then lives for this run only).
  bool Load(const std::wstring& keyPath);
  // Puts the path first; an equal path (letter case counts) moves instead of doubling, the
  // oldest entries beyond ten go. Saved at once when bound.
  void Add(const std::wstring& path);
  // Takes the entry out; nothing for a position out of range.
  void Remove(int position);

  [[nodiscard]] int Size() const { return static_cast<int>(entries_.size()); }
  // The path at the position; empty out of range.
  [[nodiscard]] std::wstring At(int position) const;

 private:
  void Save();

  PersistentStringList entries_;
};

}  // namespace app
