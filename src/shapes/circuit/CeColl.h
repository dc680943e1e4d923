// The member collection of a circuit: its wires and elements in one ordered list. An element
// names its wire by the wire's id here. The network operations are the line network's circuit
// kind (structures/LineNetwork.h).
//
// Stored form: its own byte 1, then the shape manager's record (members with their classes, the
// last id).
#pragma once

#include <cstdint>
#include <vector>

#include "model/coll/ShapeManager.h"
#include "model/geom/LRect.h"

class SDC;
class ceElement;
class ceWire;
class kStyle;
class olLn;

class ceColl : public kShapeManager {
 public:
  static constexpr int kSchema = 1;

  ceColl();
  ~ceColl() override;

  void SerializeMembers(fw::Archive& archive) override;

  // The wires in list order.
  void CollectWires(std::vector<ceWire*>& out) const;
  // Every element in list order.
  void CollectElements(std::vector<ceElement*>& out) const;
  // The elements holding the wire id, by position ascending (stable).
  void ElementsOfWire(std::int32_t wireId, std::vector<ceElement*>& out) const;
  // The wire with the id, or null.
  [[nodiscard]] ceWire* FindWire(std::int32_t id) const;

  // Drawn segments turned by the angle, junction marks recomputed, every element re-attached.
  void MarkJunctions(double angle);
  // Every element holding a wire's id takes that wire.
  void ReattachElements();
  // The wires that ended on the moved wire's old model segment follow it; their elements keep
  // their distance from the end that stayed.
  void FollowMovedWire(ceWire& wire, const olLn& oldSegment);
  void InheritStyleAll(const kStyle* style);
  // The union of the wires' outline rects; all zero without wires.
  [[nodiscard]] LRect NetworkExtent() const;
  // Every wire with its junctions, then every element.
  void RiraNetwork(SDC& dc);
};
