// Re-joins a circuit wire with the other wires after it moved: the wires that ended on its
// previous model segment follow it, then the circuit refreshes its geometry. The path addresses
// the wire; its parent is the circuit. The label is empty. Deferred: it runs after the move.
//
// Contract:
//  - Do fails (0) unless the target is a ceWire whose parent is a kCircuit; else 1.
//  - Made while its action is queued, before the action runs: it keeps the circuit's state from
//    then. The machine runs it again after undoing the action; when the wire is back on its
//    previous segment it puts that state back, so the followers return with the wire and undo
//    gives the circuit exactly as before. Undo does the same as Do.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"
#include "model/figure/Line.h"

class kCmdRecalcCircuit : public kCmd {
 public:
  kCmdRecalcCircuit(kDrawing* drawing, const ShapeIdPath& path, const olLn& previous);
  ~kCmdRecalcCircuit() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  [[nodiscard]] int IsDeferred() const override { return 1; }

 private:
  std::unique_ptr<olLn> previous_;
  std::unique_ptr<GlobalBlock> circuitBefore_;
};
