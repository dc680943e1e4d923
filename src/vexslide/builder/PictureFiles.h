// The files of picture placement: where a framed image is written (the run's private folder,
// never beside the case's own files), the band graphic in the template folder, and the
// program's base name that log lines and the graphic carry.
#pragma once

#include <string>
#include <string_view>

namespace vex {

class Application;
class FormItemInfoCls;
class Presentation;

inline constexpr std::wstring_view kProgramBaseName = L"vexslide";

// The deck application's private folder + "/" + prefix + the file name of sourcePath (the
// text after its last "\" or "/", the whole path without one).
[[nodiscard]] std::wstring FramedFilePath(const Presentation& deck, std::wstring_view sourcePath,
                                          std::wstring_view prefix);
// The same in the application's private folder (for a report document of that application).
[[nodiscard]] std::wstring FramedFilePath(const Application& app, std::wstring_view sourcePath,
                                          std::wstring_view prefix);
// TemplatePath + "\" + kProgramBaseName + ".png".
[[nodiscard]] std::wstring BandGraphicPath(const FormItemInfoCls& store);
// Deletes a framed file the framer made; kErrWriteFailed when it stays. A file that is not there
// is nothing to do, or with missingFails kErrFileNotFound "File not found: <path>" (ENOENT).
void DeleteFramedFile(std::wstring_view path, bool missingFails = false);

}  // namespace vex
