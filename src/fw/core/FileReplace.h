// Replacing a file's contents in one call, through fw::ReplacingFile: the target holds either its
// old bytes or all of the new ones, and keeps its permission bits and its symbolic links.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace fw {

struct FileReplaceOptions {
  // Permission bits of the new file; none keeps the target's bits, or for a new target the
  // process's default (0666 less the umask).
  std::optional<mode_t> mode;
  // Asked with the written temporary file's path before the rename; false cancels (ECANCELED).
  std::function<bool(const std::filesystem::path& temporary)> beforeRename;
};

// 0 on success, else the error number; on failure the target is untouched and no temporary
// file is left. written, when given, receives the status of the new file.
int ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                        const FileReplaceOptions& options = {}, struct stat* written = nullptr);

}  // namespace fw
