// Integer helpers the figures share: coordinates wrap as 32-bit values instead of overflowing,
// the middle of two points by the figures' two rules, the mirror image of a coordinate, a point
// moved toward another, and the exact side of a point against a line.
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"

[[nodiscard]] inline std::int32_t WrapToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// a + (b - a) / 2 per coordinate, the half truncated toward zero, so an odd difference leaves
// the middle half a unit nearer a.
[[nodiscard]] inline SPoint TruncatedMiddle(const SPoint& a, const SPoint& b) {
  return SPoint(WrapToInt32(a.x + (std::int64_t{b.x} - a.x) / 2),
                WrapToInt32(a.y + (std::int64_t{b.y} - a.y) / 2));
}

// (a + b) / 2 per coordinate in 64 bits, truncated toward zero; TruncatedMiddle instead takes
// an odd sum's half toward a (a = -3, b = 0: -1 here, -2 there).
[[nodiscard]] inline SPoint TruncatedHalfSum(const SPoint& a, const SPoint& b) {
  return SPoint(static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2));
}

// The coordinate mirrored about the axis, 2 * axis - value, wrapped.
[[nodiscard]] inline std::int32_t MirrorCoordinate(std::int32_t axis, std::int32_t value) {
  return WrapToInt32(2 * std::int64_t{axis} - value);
}

// The point moved the distance toward the target (away for a negative distance).
[[nodiscard]] inline SPoint Moved(const SPoint& from, const SPoint& toward, double distance) {
  SPoint point = from;
  point.MoveToward(toward, distance);
  return point;
}

// Sign of the side of x against the line a -> b, exact: positive strictly right (y up),
// negative strictly left, 0 on the line.
[[nodiscard]] inline int SideOf(const SPoint& x, const SPoint& a, const SPoint& b) {
  const __int128 lhs = static_cast<__int128>(static_cast<std::int64_t>(b.y) - a.y) *
                       (static_cast<std::int64_t>(x.x) - a.x);
  const __int128 rhs = static_cast<__int128>(static_cast<std::int64_t>(x.y) - a.y) *
                       (static_cast<std::int64_t>(b.x) - a.x);
  return lhs > rhs ? 1 : (lhs < rhs ? -1 : 0);
}

[[nodiscard]] inline bool StrictlyLeft(const SPoint& x, const SPoint& a, const SPoint& b) {
  return SideOf(x, a, b) < 0;
}
