// Rotation snapping with its tolerance from the settings store.
#include "settings/SnapRotation.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDrawing.h"

namespace {

// The setting, read as an unsigned number of degrees.
std::uint32_t RotationDegrees() {
  if (CKVSettings::Instance() == nullptr) {
    static std::atomic<bool> logged{false};
    // The exchange returns the old value, so when several threads get here at once just the first
    // one logs; later calls use the default silently.
    if (!logged.exchange(true)) {
      KLOG(Log::kWrn, "SnapRotationAngle", "Settings store not available");
    }
    return static_cast<std::uint32_t>(setting::kSnapRotationDegrees.defaultValue);
  }
  return static_cast<std::uint32_t>(setting::kSnapRotationDegrees.Get());
}

}  // namespace

double SnapRotationAngle(double angle) {
  const double tolerance = RotationDegrees() * kDegreeFactor;
  // The angle to compare with and the angle to return differ for the full turn alone, which comes
  // back as 0.
  struct Target {
    double angle;
    double result;
  };
  static constexpr Target kTargets[] = {
      {0.0, 0.0},
      {1.5707963267948966, 1.5707963267948966},
      {3.141592653589793, 3.141592653589793},
      {4.712388975, 4.712388975},
      {kFullTurn, 0.0},
  };
  // The first match wins. With a tolerance of 0.05, an angle of 1.60 is 0.029 away from pi/2 and
  // becomes 1.5708. A tolerance of 0 snaps nothing.
  for (const auto& target : kTargets) {
    if (tolerance > std::fabs(target.angle - angle)) return target.result;
  }
  return angle;
}
