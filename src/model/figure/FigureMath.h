// Integer helpers the figures share: coordinates wrap as 32-bit values instead of overflowing,
// and the middle of two points by the figures' rule.
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"

[[nodiscard]] inline std::int32_t WrapToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// a + (b - a) / 2 per coordinate, the half truncated toward zero.
[[nodiscard]] inline SPoint TruncatedMiddle(const SPoint& a, const SPoint& b) {
  return SPoint(WrapToInt32(a.x + (std::int64_t{b.x} - a.x) / 2),
                WrapToInt32(a.y + (std::int64_t{b.y} - a.y) / 2));
}
