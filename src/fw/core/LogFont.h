// A font description laid out like the platform's logical font record.
#pragma once

#include <cstdint>
#include <cwchar>

namespace fw {

struct LogFont {
  // Face names hold at most this many characters plus the terminator.
  static constexpr int kFaceNameSize = 32;

  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  wchar_t faceName[kFaceNameSize] = {};

  // Field by field; the face name up to its terminator.
  friend bool operator==(const LogFont& a, const LogFont& b) {
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision &&
           a.quality == b.quality && a.pitchAndFamily == b.pitchAndFamily &&
           std::wcsncmp(a.faceName, b.faceName, kFaceNameSize) == 0;
  }
};

}  // namespace fw
