// Moves a shape by a vector in logical units. Moves of one shape along one axis in one
// direction merge, so a run of nudges undoes in one step.
#pragma once

#include <cstdint>

#include "model/cmd/Cmd.h"

class kCmdOffset : public kCmd {
 public:
  static constexpr unsigned kLabelId = 5553;  // "Move Shape."

  kCmdOffset(kDrawing* drawing, const ShapeIdPath& path, std::int32_t dx, std::int32_t dy,
             std::wstring_view label = {}, unsigned labelId = kLabelId);

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  int CanMerge(kCmd& next) override;
  void Merge(kCmd& next) override;

  [[nodiscard]] std::int32_t Qry_Dx() const { return dx_; }
  [[nodiscard]] std::int32_t Qry_Dy() const { return dy_; }

 private:
  std::int32_t dx_;
  std::int32_t dy_;
};
