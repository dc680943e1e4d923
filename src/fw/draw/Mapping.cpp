// Logical-to-device mapping with the fixed, isotropic and anisotropic modes.
#include "fw/draw/Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/DrawMath.h"

namespace fw {
namespace {

// Logical units per inch of the fixed modes.
int UnitsPerInch(int mode) {
  // An inch is 25.4 mm, so 254 units make each a tenth of a millimetre. The 0 tells SetMode that
  // the mode has no fixed scale.
  switch (mode) {
    case kMmLoMetric:
      return 254;
    case kMmHiMetric:
      return 2540;
    case kMmLoEnglish:
      return 100;
    case kMmHiEnglish:
      return 1000;
    case kMmTwips:
      return 1440;
    default:
      return 0;
  }
}

}  // namespace

bool Mapping::SetMode(int mode) {
  if (mode < kMmText || mode > kMmAnisotropic) return false;
  const int previous = mode_;
  mode_ = mode;
  if (mode == kMmText) {
    windowExt_ = {1, 1};
    viewportExt_ = {1, 1};
  } else if (UnitsPerInch(mode) != 0) {
    ApplyFixedExtents();
  } else if (mode == kMmIsotropic) {
    // A fixed or anisotropic scale is kept as the start of the isotropic one.
    if (previous == kMmText) {
      windowExt_ = {1, 1};
      viewportExt_ = {1, 1};
    }
    AdjustIsotropic();
  }
  return true;
}

void Mapping::ApplyFixedExtents() {
  const int units = UnitsPerInch(mode_);
  windowExt_ = {units, units};
  // The negative height makes logical y grow upwards: with dpiY_ at 96, kMmLoMetric puts y = 254
  // at 96 pixels above the origin.
  viewportExt_ = {dpiX_, -dpiY_};
}

bool Mapping::SetWindowExt(int cx, int cy) {
  if (mode_ != kMmIsotropic && mode_ != kMmAnisotropic) return false;
  // Both extents serve as divisors, the window's towards device and the viewport's towards logical
  // units, so neither may be 0.
  if (cx == 0 || cy == 0) return false;
  windowExt_ = {cx, cy};
  // Refits the viewport as earlier calls left it, so order matters. From 1 x 1 extents, window 200
  // x 100 then viewport 200 x 100 keeps 200 x 100; the reverse order ends at 100 x 50.
  if (mode_ == kMmIsotropic) AdjustIsotropic();
  return true;
}

bool Mapping::SetViewportExt(int cx, int cy) {
  if (mode_ != kMmIsotropic && mode_ != kMmAnisotropic) return false;
  if (cx == 0 || cy == 0) return false;
  viewportExt_ = {cx, cy};
  if (mode_ == kMmIsotropic) AdjustIsotropic();
  return true;
}

// Shrinks the viewport extent on the axis with the larger scale, keeping its sign, so that a
// logical unit covers the same number of pixels across and down.
void Mapping::AdjustIsotropic() {
  // Window 100 x 100 with viewport 300 x -200 gives scales 3 and 2, so the viewport becomes 200 x
  // -200.
  const double sx = std::fabs(static_cast<double>(viewportExt_.cx) / windowExt_.cx);
  const double sy = std::fabs(static_cast<double>(viewportExt_.cy) / windowExt_.cy);
  if (sx > sy) {
    const double cx = std::fabs(static_cast<double>(windowExt_.cx)) * sy;
    const int sign = viewportExt_.cx < 0 ? -1 : 1;
    // At least one pixel remains, since a rounded 0 would be divided by in ToLogicalX.
    viewportExt_.cx = sign * std::max(1, RoundClamped(cx));
  } else if (sy > sx) {
    const double cy = std::fabs(static_cast<double>(windowExt_.cy)) * sx;
    const int sign = viewportExt_.cy < 0 ? -1 : 1;
    viewportExt_.cy = sign * std::max(1, RoundClamped(cy));
  }
}

double Mapping::ToDeviceX(double x) const {
  return viewportOrg_.x + (x - windowOrg_.x) * viewportExt_.cx / windowExt_.cx;
}
double Mapping::ToDeviceY(double y) const {
  return viewportOrg_.y + (y - windowOrg_.y) * viewportExt_.cy / windowExt_.cy;
}
double Mapping::ToLogicalX(double x) const {
  return windowOrg_.x + (x - viewportOrg_.x) * windowExt_.cx / viewportExt_.cx;
}
double Mapping::ToLogicalY(double y) const {
  return windowOrg_.y + (y - viewportOrg_.y) * windowExt_.cy / viewportExt_.cy;
}
double Mapping::ScaleX() const {
  // The magnitude only, so an axis that runs backwards still has a positive scale.
  return std::fabs(static_cast<double>(viewportExt_.cx) / windowExt_.cx);
}
double Mapping::ScaleY() const {
  return std::fabs(static_cast<double>(viewportExt_.cy) / windowExt_.cy);
}

Point Mapping::ToDevice(Point logical) const {
  // Rounded once, at the end, so a round trip can lose units: at 254 units to 96 pixels, logical 1
  // becomes 0.38, then device 0, then logical 0 with both origins at 0.
  return {RoundClamped(ToDeviceX(logical.x)), RoundClamped(ToDeviceY(logical.y))};
}

Point Mapping::ToLogical(Point device) const {
  return {RoundClamped(ToLogicalX(device.x)), RoundClamped(ToLogicalY(device.y))};
}

}  // namespace fw
