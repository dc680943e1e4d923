// What a brush is made of: a solid colour or a pattern bitmap of the resources. The drawing
// layer makes brushes of these descriptions.
#pragma once

#include <cstdint>

struct BrushStyle {
  enum class Kind { kNone, kSolid, kPattern };
  Kind kind = Kind::kNone;
  std::uint32_t colour = 0;  // 0x00BBGGRR, for solid brushes
  unsigned bitmapId = 0;     // bitmap resource, for pattern brushes

  static BrushStyle Solid(std::uint32_t colour) { return {Kind::kSolid, colour, 0}; }
  static BrushStyle Pattern(unsigned bitmapId) { return {Kind::kPattern, 0, bitmapId}; }
  bool operator==(const BrushStyle&) const = default;
};
