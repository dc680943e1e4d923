// Where a case-server request keeps its local copy: the cache folder below the per-user data
// folder, its view folder, and the local file named after formset, incident and the case file's
// extension, always directly inside its folder.
#pragma once

#include <optional>
#include <string>

namespace app {

struct CaseCachePaths {
  std::wstring cacheFolder;
  std::wstring viewFolder;
  std::wstring localFileName;
  // In the view folder for View, else in the cache folder.
  std::wstring localPath;
};

// No value when the names do not make a plain file name (separators, "..", characters a file
// name may not hold).
[[nodiscard]] std::optional<CaseCachePaths> ComposeCaseCachePaths(
    const std::wstring& userDataFolder, int operation, const std::wstring& formsetName,
    const std::wstring& incidentName, const std::wstring& dravelinFilepath);

}  // namespace app
