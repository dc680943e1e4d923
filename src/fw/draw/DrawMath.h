// Rounding and clamping shared by the drawing classes.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace fw {

// Largest device coordinate handed to Cairo, whose fixed-point paths hold 24 integer bits.
inline constexpr double kDeviceLimit = 4194303.0;

// Nearest integer, halves away from zero, clamped to the 32-bit range; NaN gives 0.
[[nodiscard]] inline std::int32_t RoundClamped(double v) {
  if (std::isnan(v)) return 0;
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(r);
}

// A device coordinate Cairo can take.
[[nodiscard]] inline double ClampDevice(double v) {
  if (std::isnan(v)) return 0.0;
  if (v > kDeviceLimit) return kDeviceLimit;
  if (v < -kDeviceLimit) return -kDeviceLimit;
  return v;
}

}  // namespace fw
