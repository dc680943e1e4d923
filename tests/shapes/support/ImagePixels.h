// Pixels of 24-bit pictures in memory: a pixel's colour read, and an image filled from a
// function of the position. Colours are 0xRRGGBB.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "foundation/ISImageEx.h"

namespace test {

// The 0xRRGGBB colour of a pixel of a 24-bit image.
[[nodiscard]] inline std::uint32_t ColourAt(const CISImageEx& image, int x, int y) {
  const std::uint8_t* p = image.GetBits() + static_cast<std::size_t>(y) * image.GetRowStride() +
                          static_cast<std::size_t>(x) * 3;
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// A 24-bit width x height image, each pixel's colour colour(x, y).
template <typename ColourFn>
void Fill24(CISImageEx& image, int width, int height, const ColourFn& colour) {
  ASSERT_EQ(
      image.Allocate(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24),
      0u);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.GetBits() + static_cast<std::size_t>(y) * image.GetRowStride();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = colour(x, y);
      row[x * 3] = static_cast<std::uint8_t>(c >> 16);
      row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(c);
    }
  }
}

}  // namespace test
