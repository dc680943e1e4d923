// Stored path text to file-system paths and back.
#include "fw/core/PosixPath.h"

#include "fw/core/Text.h"

namespace fw {

std::filesystem::path ToPosixPath(std::wstring_view storedPath) {
  std::wstring text(storedPath);
  for (auto& c : text) {
    if (c == L'\\') c = L'/';
  }
  return std::filesystem::path(WideToFileName(text));
}

std::wstring FromPosixPath(const std::filesystem::path& path) {
  return FileNameToWide(path.native());
}

}  // namespace fw
