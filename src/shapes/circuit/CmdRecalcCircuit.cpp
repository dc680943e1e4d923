// Re-joining a circuit wire with the other wires after it moved.
#include "shapes/circuit/CmdRecalcCircuit.h"

#include "model/cmd/EventContext.h"
#include "model/shape/Shape.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"

// Do compares the wire's model segment with the one stored at construction: if they differ, the
// wires that ended there follow and the geometry is refreshed; if they match, the captured circuit
// state is put back. Undo can therefore simply call Do.
kCmdRecalcCircuit::kCmdRecalcCircuit(kDrawing* drawing, const ShapeIdPath& path,
                                     const olLn& previous)
    : kCmd(drawing, path, 0, std::wstring_view{}), previous_(std::make_unique<olLn>(previous)) {
  if (auto* circuit = dynamic_cast<kCircuit*>(Qry_Parent()))
    circuitBefore_ = kShape::CaptureState(*circuit);
}

kCmdRecalcCircuit::~kCmdRecalcCircuit() = default;

int kCmdRecalcCircuit::Do(kEventContext& context) {
  auto* wire = dynamic_cast<ceWire*>(Qry_Target());
  auto* circuit = dynamic_cast<kCircuit*>(Qry_Parent());
  if (wire == nullptr || circuit == nullptr) return 0;
  // Invalidated both before and after the change, so the area the circuit leaves and the area it
  // takes up are both redrawn.
  context.InvalidateExtentOf(*circuit, 1);
  const bool undone = wire->Qry_Model().Qry_StartPoint() == previous_->Qry_StartPoint() &&
                      wire->Qry_Model().Qry_EndPoint() == previous_->Qry_EndPoint();
  if (undone && circuitBefore_ != nullptr) {
    circuit->RestoreState(circuitBefore_.get());
  } else {
    circuit->Members().FollowMovedWire(*wire, *previous_);
    circuit->RefreshGeometry();
  }
  context.InvalidateExtentOf(*circuit, 1);
  return 1;
}

void kCmdRecalcCircuit::Undo(kEventContext& context) { static_cast<void>(Do(context)); }
