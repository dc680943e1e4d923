// One vertex of a gradient mesh: a logical point and 16-bit colour channels (the 8-bit
// value shifted left by 8), as the triangle gradient fill takes them.
#pragma once

#include <cstdint>

namespace fw {

struct TriVertex {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  std::uint16_t alpha = 0;
};

}  // namespace fw
