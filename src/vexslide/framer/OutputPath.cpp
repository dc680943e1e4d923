// Checks of the framer's output path.
#include "vexslide/framer/OutputPath.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "foundation/ISImageEx.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Decides whether a path is an acceptable output file, by its place and by its extension. Both
// sides of the folder comparison pass through this normalisation, so relative and absolute
// spellings compare equal and "/out/" becomes "/out".
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  absolute = absolute.lexically_normal();
  // A trailing separator leaves an empty last element.
  if (absolute.has_parent_path() && absolute.filename().empty()) absolute = absolute.parent_path();
  return absolute;
}

}  // namespace

bool LiesDirectlyIn(const fs::path& file, const fs::path& folder) {
  if (folder.empty() || file.empty()) return false;
  // Tested on the path as given, because normalising would fold "a/../b" into "b" and hide the
  // step.
  for (const fs::path& step : file) {
    if (step == "..") return false;
  }
  const fs::path normal = Normal(file);
  const fs::path name = normal.filename();
  if (name.empty() || name == "." || normal.parent_path() != Normal(folder)) return false;
  std::error_code ec;
  // Looks at the entry itself without following a link. A file that does not exist yet passes.
  const fs::file_status status = fs::symlink_status(normal, ec);
  return !fs::is_symlink(status) && !fs::is_directory(status);
}

unsigned OutputKind(const fs::path& file) {
  std::string extension = file.extension().string();
  // Lowers ASCII letters only, independent of the locale: "scan.PNG" gives ".png".
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  if (extension == ".jpg" || extension == ".jpeg") return CISImageEx::kKindJpeg;
  if (extension == ".png") return CISImageEx::kKindPng;
  if (extension == ".bmp") return CISImageEx::kKindBmp;
  if (extension == ".tif" || extension == ".tiff") return CISImageEx::kKindTiff;
  return CISImageEx::kKindNone;
}

}  // namespace vex
