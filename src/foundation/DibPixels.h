// A bitmap as plain pixels for the drawing layer: rows from top to bottom without padding, four
// bytes per pixel in the memory order blue, green, red, alpha (always opaque).
#pragma once

#include <cstdint>
#include <vector>

struct DibPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> bgra;
};
