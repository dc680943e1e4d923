// The starting folder of file prompts.
#include "settings/PromptFolder.h"

#include <system_error>

#include "foundation/FileUtil.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "settings/SettingKeysFiles.h"

std::wstring InitialPromptFolder(std::wstring_view casePath, std::wstring_view kindFolder) {
  const std::wstring caseFolder =
      casePath.empty() ? std::wstring() : FileUtil::GetParentPath(casePath);
  const std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  for (const std::wstring_view folder :
       {std::wstring_view(caseFolder), kindFolder, std::wstring_view(defaultFolder)}) {
    if (folder.empty() || !FileUtil::IsDir(folder)) continue;
    // The prompt reaches the file system: the folder as it names it there.
    std::filesystem::path native = fw::ToPosixPath(folder);
    std::error_code ec;
    if (std::filesystem::path full = std::filesystem::absolute(native, ec); !ec) native = full;
    native = native.lexically_normal();
    if (!native.has_filename() && native != native.root_path()) native = native.parent_path();
    return native.wstring();
  }
  return fw::Folders::HomeFolder().wstring();
}
