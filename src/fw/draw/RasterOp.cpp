// Truth-table evaluation of the raster operations.
#include "fw/draw/RasterOp.h"

#include <algorithm>

namespace fw {
namespace {

// Evaluates raster operations as truth tables, working on all 24 colour bits at once by ORing
// together the input combinations whose table bit is set. The pixel functions mask with this
// constant so that the top byte of the result comes from the destination alone. ApplyBinary runs
// the binary form over the overlap of two images.
constexpr std::uint32_t kRgb = 0x00FFFFFFu;

}  // namespace

std::uint32_t RasterOp::Binary(int rop, std::uint32_t pen, std::uint32_t destination) {
  // Codes 1 to 16 become tables 0 to 15, and codes outside that range take the nearest end. Code
  // 13 gives table 12, bits 4 and 8, so the result is the pen whatever the destination.
  const unsigned table = static_cast<unsigned>(std::clamp(rop, 1, 16) - 1);
  const std::uint32_t p = pen & kRgb;
  const std::uint32_t d = destination & kRgb;
  std::uint32_t result = 0;
  // Bit (2 * pen bit + destination bit) of the table is the result for that combination.
  if (table & 1u) result |= ~p & ~d;
  if (table & 2u) result |= ~p & d;
  if (table & 4u) result |= p & ~d;
  if (table & 8u) result |= p & d;
  return (destination & ~kRgb) | (result & kRgb);
}

std::uint32_t RasterOp::Ternary(std::uint32_t rop, std::uint32_t pattern, std::uint32_t source,
                                std::uint32_t destination) {
  const unsigned table = (rop >> 16) & 0xFFu;
  std::uint32_t result = 0;
  // The index is 4 * pattern bit + 2 * source bit + destination bit. Table 0xCC has entries 2, 3,
  // 6 and 7 set, exactly those with the source bit on, so it copies the source.
  for (unsigned index = 0; index < 8; ++index) {
    if (!(table & (1u << index))) continue;
    const std::uint32_t p = (index & 4u) ? pattern : ~pattern;
    const std::uint32_t s = (index & 2u) ? source : ~source;
    const std::uint32_t d = (index & 1u) ? destination : ~destination;
    result |= p & s & d;
  }
  return (destination & ~kRgb) | (result & kRgb);
}

bool RasterOp::UsesSource(std::uint32_t rop) {
  const unsigned table = (rop >> 16) & 0xFFu;
  // The result depends on the source when swapping the source bit changes some entry.
  return ((table >> 2) & 0x33u) != (table & 0x33u);
}

bool RasterOp::UsesPattern(std::uint32_t rop) {
  const unsigned table = (rop >> 16) & 0xFFu;
  // Entries 4 to 7 have the pattern bit on; the pattern matters when they differ from entries 0 to
  // 3.
  return ((table >> 4) & 0x0Fu) != (table & 0x0Fu);
}

void RasterOp::ApplyBinary(int rop, const ImageBuffer& layer, ImageBuffer& destination, int x,
                           int y) {
  ApplyBinary(rop, layer, destination, x, y, Rect{0, 0, layer.Width(), layer.Height()});
}

void RasterOp::ApplyBinary(int rop, const ImageBuffer& layer, ImageBuffer& destination, int x,
                           int y, const Rect& part) {
  // Bounds are in destination pixels. With no overlap the start reaches the end and the loops do
  // nothing.
  const int x0 = std::max({0, x, x + part.left});
  const int y0 = std::max({0, y, y + part.top});
  const int x1 = std::min({destination.Width(), x + layer.Width(), x + part.right});
  const int y1 = std::min({destination.Height(), y + layer.Height(), y + part.bottom});
  for (int row = y0; row < y1; ++row) {
    const std::uint32_t* src = layer.Row(row - y);
    std::uint32_t* dst = destination.Row(row);
    for (int col = x0; col < x1; ++col) {
      const std::uint32_t pen = src[col - x];
      // Coverage is all or nothing: alpha 0x7F skips the pixel, 0x80 applies the operation in
      // full.
      if ((pen >> 24) < 0x80u) continue;
      dst[col] = Binary(rop, pen, dst[col]);
    }
  }
}

}  // namespace fw
