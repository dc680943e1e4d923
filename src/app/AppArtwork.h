// The program's own pictures in its program folder: the splash picture (Forms/AppSplash.bmp)
// with its text lines, and the window icon (Img/embrix.ico).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class kGlobals;

namespace app {

class AppArtwork {
 public:
  static constexpr wchar_t kSplashFile[] = L"AppSplash.bmp";
  static constexpr wchar_t kIconFile[] = L"embrix.ico";
  // Larger files are not read: the pictures are a few hundred kilobytes.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  // The file's bytes; empty when it is missing, unreadable or larger than kMaxFileBytes.
  [[nodiscard]] static std::vector<std::uint8_t> ReadFile(const std::wstring& storedPath);
  [[nodiscard]] static std::wstring SplashPath(const kGlobals& globals);
  [[nodiscard]] static std::wstring IconPath(const kGlobals& globals);
  // Copyright notice, maker's name and version line ("?.?.?.?" without a version), in order.
  [[nodiscard]] static std::vector<std::wstring> SplashLines(const std::wstring& version);
};

}  // namespace app
