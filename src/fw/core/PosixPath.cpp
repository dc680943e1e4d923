// Stored path text to file-system paths and back, and to the form it is shown in.
#include "fw/core/PosixPath.h"

#include "fw/core/Text.h"

namespace fw {

std::filesystem::path ToPosixPath(std::wstring_view storedPath) {
  return std::filesystem::path(WideToFileName(ShownPath(storedPath)));
}

std::wstring FromPosixPath(const std::filesystem::path& path) {
  return FileNameToWide(path.native());
}

std::wstring ShownPath(std::wstring_view storedPath) {
  std::wstring text(storedPath);
  for (auto& c : text) {
    if (c == L'\\') c = L'/';
  }
  return text;
}

}  // namespace fw
