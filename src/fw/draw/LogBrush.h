// A brush description laid out like the platform's logical brush record: style, colour and
// the hatch kind (hatched brushes) or pattern id (pattern brushes).
#pragma once

#include <cstdint>

#include "fw/draw/Color.h"

namespace fw {

struct LogBrush {
  std::uint32_t style = 0;
  ColorRef color = 0;
  std::uintptr_t hatch = 0;

  friend bool operator==(const LogBrush&, const LogBrush&) = default;
};

}  // namespace fw
