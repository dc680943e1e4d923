// An integer point of a drawing context, in logical or device units as the call says.
#pragma once

#include <cstdint>

namespace fw {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace fw
