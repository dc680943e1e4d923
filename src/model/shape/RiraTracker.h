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

  // Non-zero while drawing is under way (the shape shows its alternate cursor).
  std::uint32_t State = 0;
  SPoint StartPoint;
  SPoint CurrentPoint;
};
