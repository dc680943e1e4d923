// A font description laid out like the platform's logical font record.
#pragma once

#include <cstdint>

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
};

}  // namespace fw
