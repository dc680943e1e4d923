// Low integrity labels. This platform has no mandatory integrity labels, so there is nothing to
// set: the routines only answer whether the path is there to be labelled.
#include <sys/stat.h>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"

namespace FileUtil {

bool EnsureResourceIntegrityLow(std::wstring_view path) {
  struct stat st {};
  return !path.empty() && ::stat(fw::ToPosixPath(path).c_str(), &st) == 0;
}

bool EnsureFolderTreeLowIntegrity(std::wstring_view folder) {
  KLOG(Log::kInf, "FileUtil::EnsureFolderTreeLowIntegrity",
       "BEGIN - Folder: " << fw::ShownPath(folder));
  if (!IsDir(folder)) {
    KLOG(Log::kErr, "FileUtil::EnsureFolderTreeLowIntegrity", "Specifier was not a folder");
    return false;
  }
  return true;
}

}  // namespace FileUtil
