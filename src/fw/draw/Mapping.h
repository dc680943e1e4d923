// The mapping of a drawing context: map mode, window and viewport origins and extents, and
// the conversions between logical units and device pixels (rounded to the nearest, halves
// away from zero). Fixed modes take their extents from the device's pixels per inch;
// the isotropic mode shrinks the viewport extent so both axes have the same scale.
#pragma once

#include "fw/draw/Point.h"
#include "fw/draw/Size.h"

namespace fw {

class Mapping {
 public:
  Mapping() = default;
  Mapping(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

  [[nodiscard]] int Mode() const { return mode_; }
  // Answers false (nothing changes) for an unknown mode.
  bool SetMode(int mode);
  [[nodiscard]] Size WindowExt() const { return windowExt_; }
  [[nodiscard]] Size ViewportExt() const { return viewportExt_; }
  [[nodiscard]] Point WindowOrg() const { return windowOrg_; }
  [[nodiscard]] Point ViewportOrg() const { return viewportOrg_; }
  // Extents change only in the isotropic and anisotropic modes and never become 0.
  bool SetWindowExt(int cx, int cy);
  bool SetViewportExt(int cx, int cy);
  void SetWindowOrg(Point origin) { windowOrg_ = origin; }
  void SetViewportOrg(Point origin) { viewportOrg_ = origin; }

  // Exact (unrounded) conversions.
  [[nodiscard]] double ToDeviceX(double x) const;
  [[nodiscard]] double ToDeviceY(double y) const;
  [[nodiscard]] double ToLogicalX(double x) const;
  [[nodiscard]] double ToLogicalY(double y) const;
  // Device pixels per logical unit along each axis (absolute values).
  [[nodiscard]] double ScaleX() const;
  [[nodiscard]] double ScaleY() const;

  // Rounded point conversions, clamped to the 32-bit range.
  [[nodiscard]] Point ToDevice(Point logical) const;
  [[nodiscard]] Point ToLogical(Point device) const;

 private:
  void ApplyFixedExtents();
  void AdjustIsotropic();

  int dpiX_ = 96;
  int dpiY_ = 96;
  int mode_ = 1;
  Size windowExt_{1, 1};
  Size viewportExt_{1, 1};
  Point windowOrg_;
  Point viewportOrg_;
};

}  // namespace fw
