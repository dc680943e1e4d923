// Shared pixel routines of the image object.
#include "foundation/ImagePixelOps.h"

#include <cstring>

namespace ImagePixelOps {

// The two buffers must not overlap, since bytes are written before later bits are read.
void UnpackRow(const std::uint8_t* bits, std::uint32_t width, std::uint8_t* values) {
  for (std::uint32_t x = 0; x < width; ++x) values[x] = GetBit(bits, x) ? 1 : 0;
}

void PackRow(const std::uint8_t* values, std::uint32_t width, std::uint8_t* bits) {
  // The loop only sets bits, so old ones must go first; width 10 clears 2 bytes. Widening before
  // adding 7 prevents 32-bit wraparound.
  std::memset(bits, 0, (std::size_t{width} + 7) / 8);
  for (std::uint32_t x = 0; x < width; ++x) {
    if (values[x]) SetBit(bits, x, true);
  }
}

void FillGreyRamp(std::array<ImagePaletteEntry, 256>& palette) {
  for (unsigned i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    // Index equals grey level, so grey samples serve directly as palette indexes.
    palette[i] = {v, v, v, 0};
  }
}

}  // namespace ImagePixelOps
