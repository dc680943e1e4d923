// Finds the palette entry nearest a colour, remembering the answers for repeated colours.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "foundation/ImagePaletteEntry.h"

class ImageColorMatcher {
 public:
  // The palette must outlive the matcher; a count of 0 answers index 0.
  ImageColorMatcher(const ImagePaletteEntry* palette, unsigned count)
      : palette_(palette), count_(count > 256 ? 256 : count) {}

  [[nodiscard]] std::uint8_t Closest(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

 private:
  const ImagePaletteEntry* palette_;
  unsigned count_;
  std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};
