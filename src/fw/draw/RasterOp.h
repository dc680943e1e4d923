// Bitwise raster operations on 24-bit RGB pixel values: the binary ones of pens and brushes
// (pen, destination) and the ternary ones of blits (pattern, source, destination).
#pragma once

#include <cstdint>

#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"

namespace fw {

class RasterOp {
 public:
  // The result of a binary operation (kR2Black to kR2White); the destination's alpha stays.
  [[nodiscard]] static std::uint32_t Binary(int rop, std::uint32_t pen, std::uint32_t destination);
  // The result of a ternary operation; the destination's alpha stays.
  [[nodiscard]] static std::uint32_t Ternary(std::uint32_t rop, std::uint32_t pattern,
                                             std::uint32_t source, std::uint32_t destination);
  [[nodiscard]] static bool UsesSource(std::uint32_t rop);
  [[nodiscard]] static bool UsesPattern(std::uint32_t rop);

  // Combines pen pixels into destination with a binary operation wherever the pen layer is
  // covered (alpha of at least half). The layer's pixel (0, 0) lands on (x, y).
  static void ApplyBinary(int rop, const ImageBuffer& layer, ImageBuffer& destination, int x,
                          int y);
  // The same over the part of the layer (layer pixels, within the layer) only.
  static void ApplyBinary(int rop, const ImageBuffer& layer, ImageBuffer& destination, int x, int y,
                          const Rect& part);
};

}  // namespace fw
