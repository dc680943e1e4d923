// Strict removal of a report's working file.
#include "vexslide/report/OutputFile.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

// Turns both outcomes of a failed removal into a VexError: remove returning false without an error
// code means no file was there, while a set code means the deletion failed and supplies the number
// passed on.
void DeleteOutputFile(std::wstring_view path) {
  const std::filesystem::path file = fw::ToPosixPath(std::wstring(path));
  std::error_code error;
  if (std::filesystem::remove(file, error)) return;
  if (!error) throw VexError(kErrFileNotFound, L"File not found: " + std::wstring(path), ENOENT);
  throw VexError(kErrWriteFailed, L"Could not delete " + std::wstring(path) + L".", error.value());
}

}  // namespace vex
