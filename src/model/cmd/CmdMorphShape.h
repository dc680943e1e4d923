// A geometry, name or text change made directly on the shape: holds the whole shape from before
// it; the first undo keeps the shape after it for the redo. Runs of text or name edits of one
// shape merge, so they undo in one step.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"

class kCmdMorphShape : public kCmd {
 public:
  static constexpr unsigned kSetTextId = 5532;  // "Set Text."
  static constexpr unsigned kSetNameId = 5529;  // "Set Name."

  kCmdMorphShape(kDrawing* drawing, const ShapeIdPath& path, std::unique_ptr<GlobalBlock> before,
                 std::wstring_view label, unsigned labelId = 0);
  ~kCmdMorphShape() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  int CanMerge(kCmd& next) override;
  void Merge(kCmd& next) override;

 private:
  std::unique_ptr<GlobalBlock> before_;
  std::unique_ptr<GlobalBlock> after_;
};

// Adds a change of the machine's shape to the machine, with the state from before it.
void QueueMorphShape(kCmdMachine& machine, std::unique_ptr<GlobalBlock> before, unsigned labelId);
