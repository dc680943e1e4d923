// One triangle of a gradient mesh: three indices into its vertex array.
#pragma once

#include <cstdint>

namespace fw {

struct GradientTriangle {
  std::uint32_t vertex1 = 0;
  std::uint32_t vertex2 = 0;
  std::uint32_t vertex3 = 0;
};

}  // namespace fw
