// Turns a shape about a pivot; undo restores the state captured before the first turn.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/cmd/Cmd.h"

class kCmdRotate : public kCmd {
 public:
  static constexpr unsigned kLabelId = 7102;  // "Rotate Shape."

  kCmdRotate(kDrawing* drawing, const ShapeIdPath& path, double angle, const SPoint& pivot,
             std::wstring_view label = {}, unsigned labelId = kLabelId);
  ~kCmdRotate() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

  [[nodiscard]] double Qry_Angle() const { return angle_; }
  [[nodiscard]] const SPoint& Qry_Pivot() const { return pivot_; }

 private:
  double angle_;
  SPoint pivot_;
  std::unique_ptr<GlobalBlock> state_;
};
