// Small pixel routines the image object's operations share: one-bit rows, colour distance,
// grey values and the grey ramp.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/ImagePaletteEntry.h"

namespace ImagePixelOps {

// One-bit rows hold the leftmost pixel in the highest bit of the first byte.
inline bool GetBit(const std::uint8_t* row, std::uint32_t x) {
  return (row[x / 8] >> (7 - x % 8)) & 1u;
}
inline void SetBit(std::uint8_t* row, std::uint32_t x, bool value) {
  const auto mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
  if (value) {
    row[x / 8] |= mask;
  } else {
    row[x / 8] &= static_cast<std::uint8_t>(~mask);
  }
}

// A row of bits to one byte (0 or 1) a pixel, and back (unused low bits become 0).
void UnpackRow(const std::uint8_t* bits, std::uint32_t width, std::uint8_t* values);
void PackRow(const std::uint8_t* values, std::uint32_t width, std::uint8_t* bits);

// Squared distance of two colours.
inline std::uint64_t DistanceSquared(int r1, int g1, int b1, int r2, int g2, int b2) {
  const auto dr = static_cast<std::int64_t>(r1 - r2);
  const auto dg = static_cast<std::int64_t>(g1 - g2);
  const auto db = static_cast<std::int64_t>(b1 - b2);
  return static_cast<std::uint64_t>(dr * dr + dg * dg + db * db);
}
// Tolerance of the two-colour conversions for a threshold t: 3 t squared.
inline std::uint64_t WhiteTolerance(unsigned threshold) { return 3ull * threshold * threshold; }
inline bool NearWhite(int r, int g, int b, std::uint64_t tolerance) {
  return DistanceSquared(r, g, b, 255, 255, 255) <= tolerance;
}

// 0.299 red + 0.587 green + 0.114 blue, cut toward zero.
inline std::uint8_t GreyOf(int r, int g, int b) {
  return static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b) / 1000);
}

void FillGreyRamp(std::array<ImagePaletteEntry, 256>& palette);

}  // namespace ImagePixelOps
