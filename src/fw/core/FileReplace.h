// Replacing a file's contents without ever losing the old file: the bytes go to a new file
// beside it, which is flushed and renamed over it.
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

// Opens a new, empty file with a unique name beside the target, for writing and a later rename
// over the target. A new file gets 0666 less the umask, like any file the program creates; when
// the target exists, the new file takes over its permission bits. The descriptor, or -1 with
// errno set; created receives the new file's path.
[[nodiscard]] int OpenFileBeside(const std::filesystem::path& target, std::filesystem::path& created);

// 0 on success, else the error number; on failure the target is untouched and no temporary
// file is left. written, when given, receives the status of the new file.
int ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                        const FileReplaceOptions& options = {}, struct stat* written = nullptr);

}  // namespace fw
