// Re-joins a form layout line with the other lines after it moved: the lines that ended on its
// previous defined segment follow it, then the layout refreshes its geometry. The path addresses
// the line; its parent is the layout. The label is empty.
//
// Contract:
//  - Do fails (0) unless the target is an flLine whose parent is a kFormLayout; else 1.
//  - Made while its action is queued, before the action runs: it keeps the layout's state from
//    then, and on its first Do how far the line had moved from the previous geometry. Undo
//    (which runs just before the undo of the command that moved the line) puts that state back
//    and moves the line by that distance again, so the move's own undo then returns the layout
//    exactly to the state before the action, however many lines the action moved.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/cmd/Cmd.h"
#include "model/figure/Line.h"

class kCmdRecalcFormLayout : public kCmd {
 public:
  kCmdRecalcFormLayout(kDrawing* drawing, const ShapeIdPath& path, const olLn& previous);
  ~kCmdRecalcFormLayout() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

 private:
  std::unique_ptr<olLn> previous_;
  std::unique_ptr<GlobalBlock> layoutBefore_;
  bool ran_ = false;
  SPoint moved_;
};
