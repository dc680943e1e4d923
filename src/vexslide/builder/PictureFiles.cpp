// Framed image paths in the run's private folder, the band graphic, framed file removal.
#include "vexslide/builder/PictureFiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/JobText.h"

namespace vex {

std::wstring FramedFilePath(const Application& app, std::wstring_view sourcePath,
                            std::wstring_view prefix) {
  return fw::FromPosixPath(app.PrivateFolder()) + L"/" + std::wstring(prefix) +
         GetFileName(sourcePath);
}

std::wstring FramedFilePath(const Presentation& deck, std::wstring_view sourcePath,
                            std::wstring_view prefix) {
  return FramedFilePath(deck.GetApplication(), sourcePath, prefix);
}

std::wstring BandGraphicPath(const FormItemInfoCls& store) {
  return store.TemplatePath() + L"\\" + std::wstring(kProgramBaseName) + L".png";
}

void DeleteFramedFile(std::wstring_view path, bool missingFails) {
  const std::filesystem::path file = fw::ToPosixPath(std::wstring(path));
  std::error_code error;
  if (std::filesystem::remove(file, error)) return;
  if (!error) {
    if (!missingFails) return;
    throw VexError(kErrFileNotFound, L"File not found: " + std::wstring(path), ENOENT);
  }
  throw VexError(kErrWriteFailed, L"Could not delete " + std::wstring(path) + L".", error.value());
}

}  // namespace vex
