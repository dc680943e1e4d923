// The program's pictures and the splash's text lines.
#include "app/AppArtwork.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "settings/Globals.h"

namespace app {

// Gives an empty vector for a missing, empty, oversized or unreadable file, so callers have one
// failure case. The size is checked before the buffer is allocated.
std::vector<std::uint8_t> AppArtwork::ReadFile(const std::wstring& storedPath) {
  const std::filesystem::path path = fw::ToPosixPath(storedPath);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxFileBytes) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that shrinks after it was measured fails here, so no partly filled buffer is returned.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return {};
  return bytes;
}

std::wstring AppArtwork::SplashPath(const kGlobals& globals) {
  // The path keeps the stored backslash form, which ReadFile converts before opening.
  return globals.formsFolder + L"\\" + kSplashFile;
}

std::wstring AppArtwork::IconPath(const kGlobals& globals) {
  return globals.imagesFolder + L"\\" + kIconFile;
}

// Version "1.2" gives "1.2 (64-bit)", and an empty one "?.?.?.? (64-bit)".
std::vector<std::wstring> AppArtwork::SplashLines(const std::wstring& version) {
  return {L"Copyright \u00A9 2019\u20132025", L"The Pyrelta developers",
          (version.empty() ? std::wstring(L"?.?.?.?") : version) + L" (64-bit)"};
}

}  // namespace app
