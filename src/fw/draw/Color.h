// Colour values of the drawing layer: 32-bit colour references laid out 0x00BBGGRR, with
// kNoColor (-1) for none, and their conversion to premultiplied ARGB pixels.
#pragma once

#include <cstdint>

namespace fw {

using ColorRef = std::uint32_t;

inline constexpr ColorRef kNoColor = 0xFFFFFFFFu;

[[nodiscard]] constexpr ColorRef MakeColor(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
[[nodiscard]] constexpr int RedOf(ColorRef color) { return static_cast<int>(color & 0xFF); }
[[nodiscard]] constexpr int GreenOf(ColorRef color) {
  return static_cast<int>((color >> 8) & 0xFF);
}
[[nodiscard]] constexpr int BlueOf(ColorRef color) {
  return static_cast<int>((color >> 16) & 0xFF);
}

// The opaque pixel of a colour reference; the top byte (palette flags) is ignored.
[[nodiscard]] constexpr std::uint32_t ColorToPixel(ColorRef color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(color)) << 8) |
         static_cast<std::uint32_t>(BlueOf(color));
}
// The colour of an opaque pixel (alpha ignored).
[[nodiscard]] constexpr ColorRef PixelToColor(std::uint32_t pixel) {
  return MakeColor(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                   static_cast<int>(pixel & 0xFF));
}

}  // namespace fw
