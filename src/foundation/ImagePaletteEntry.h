// One colour table entry of an image: blue, green, red and a reserved byte, in that order.
#pragma once

#include <cstdint>

struct ImagePaletteEntry {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;

  bool operator==(const ImagePaletteEntry&) const = default;
};
