// The transient node that holds a figure being drawn with the mouse; never stored.
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"
#include "model/style/BaseStyle.h"

class ksRiraTracker : public kBaseStyle {
  FW_DECLARE_DYNAMIC(ksRiraTracker)

 public:
  ksRiraTracker() = default;

  [[nodiscard]] ksRiraTracker* Qry_RiraTracker() override;
  [[nodiscard]] const ksRiraTracker* Qry_RiraTracker() const override;

  // Bits of State: drawing is under way (the shape shows its alternate cursor); the pointer is
  // dragged with the button held (freehand).
  static constexpr std::uint32_t kActive = 0x1;
  static constexpr std::uint32_t kDragging = 0x2;

  // Non-zero while drawing is under way.
  std::uint32_t State = 0;
  // StartPoint is the anchor of the drawing, CurrentPoint the last point.
  SPoint StartPoint;
  SPoint CurrentPoint;
};
