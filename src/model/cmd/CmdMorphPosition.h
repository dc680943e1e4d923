// A position change made directly on the shape: holds the state from before it; the first undo
// keeps the state after it for the redo.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"

class kCmdMorphPosition : public kCmd {
 public:
  kCmdMorphPosition(kDrawing* drawing, const ShapeIdPath& path, std::unique_ptr<GlobalBlock> before,
                    std::wstring_view label, unsigned labelId = 0);
  ~kCmdMorphPosition() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

 private:
  std::unique_ptr<GlobalBlock> before_;
  std::unique_ptr<GlobalBlock> after_;
};

// Adds a position change of the machine's shape to the machine, with the state from before it.
void QueueMorphPosition(kCmdMachine& machine, std::unique_ptr<GlobalBlock> before,
                        std::wstring_view label, unsigned labelId);
