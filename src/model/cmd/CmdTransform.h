// Applies a matrix to a shape (flips and general transforms); undo restores the state captured
// before the first application.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"
#include "model/geom/Matrix.h"

class kCmdTransform : public kCmd {
 public:
  kCmdTransform(kDrawing* drawing, const ShapeIdPath& path, const kMatrix& matrix,
                std::wstring_view label, unsigned labelId = 0);
  ~kCmdTransform() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

  [[nodiscard]] const kMatrix& Qry_Matrix() const { return matrix_; }

 private:
  kMatrix matrix_;
  std::unique_ptr<GlobalBlock> state_;
};
