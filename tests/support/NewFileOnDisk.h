// Whether a new compound file is on the disk: one opened for this process alone takes its path at
// its first commit (or when it is let go); until then the temporary that commit renames is held
// beside the path.
#pragma once

#include <filesystem>
#include <system_error>

#include "fw/core/ReplacingFile.h"

namespace test {

inline bool NewFileOnDisk(const std::filesystem::path& path) {
  if (std::filesystem::exists(path)) return true;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (fw::ReplacingFile::IsTemporaryName(path, it->path().filename().native())) return true;
  }
  return false;
}

}  // namespace test
