// A pen description laid out like the platform's logical pen record (16 bytes): style,
// width (only x is used; logical units, 0 is one device pixel) and colour.
#pragma once

#include <cstdint>

#include "fw/draw/Color.h"
#include "fw/draw/Point.h"

namespace fw {

struct LogPen {
  std::uint32_t style = 0;
  Point width;
  ColorRef color = 0;

  friend bool operator==(const LogPen&, const LogPen&) = default;
};

}  // namespace fw
