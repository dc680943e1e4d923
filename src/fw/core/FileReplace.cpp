// Replacing a file's contents in one call.
#include "fw/core/FileReplace.h"

#include <utility>

#include "fw/core/ReplacingFile.h"

namespace fw {

// Runs a ReplacingFile through open, write and commit in that order; the first non-zero error
// number ends the sequence and is returned as it is, so a failed write is not committed.
int ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                        const FileReplaceOptions& options, struct stat* written) {
  ReplacingFile file;
  ReplacingFile::Options fileOptions;
  fileOptions.mode = options.mode;
  fileOptions.beforeRename = options.beforeRename;
  if (const int err = file.Open(target, std::move(fileOptions)); err != 0) return err;
  if (const int err = file.Write(bytes); err != 0) return err;
  return file.Commit(written);
}

}  // namespace fw
