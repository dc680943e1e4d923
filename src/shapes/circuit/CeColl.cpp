// The circuit's member collection: the collectors and the network operations of the line
// network's circuit kind.
#include "shapes/circuit/CeColl.h"

#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDC.h"
#include "model/shape/Shape.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/structures/LineNetwork.h"

// Gives the circuit typed access to its mixed member list and passes the network work to the
// shared line network functions, with CircuitNetworkKind() telling them which shapes are lines and
// elements. The collectors append to the caller's vector without clearing it, and the collection
// keeps ownership of what they point to. Drawing relies on the segments and junction flags left by
// the last MarkJunctions.
ceColl::ceColl() = default;

ceColl::~ceColl() = default;

void ceColl::SerializeMembers(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"ceColl");
  kShapeManager::SerializeMembers(archive);
}

void ceColl::CollectWires(std::vector<ceWire*>& out) const {
  for (const auto& member : Members()) {
    if (auto* wire = dynamic_cast<ceWire*>(member.get())) out.push_back(wire);
  }
}

void ceColl::CollectElements(std::vector<ceElement*>& out) const {
  for (const auto& member : Members()) {
    if (auto* element = dynamic_cast<ceElement*>(member.get())) out.push_back(element);
  }
}

void ceColl::ElementsOfWire(std::int32_t wireId, std::vector<ceElement*>& out) const {
  std::vector<kShape*> found;
  CollectElementsOfLine(CircuitNetworkKind(), *this, wireId, found);
  // The static_cast is unchecked and depends on the circuit kind gathering nothing but ceElement
  // shapes.
  for (kShape* shape : found) out.push_back(static_cast<ceElement*>(shape));
}

ceWire* ceColl::FindWire(std::int32_t id) const {
  kShape* shape = nullptr;
  if (!Lookup(id, shape)) return nullptr;
  // An id that belongs to an element also gives null, so callers need only one test.
  return dynamic_cast<ceWire*>(shape);
}

void ceColl::MarkJunctions(double angle) { JoinPass(CircuitNetworkKind(), *this, angle); }

void ceColl::ReattachElements() { AttachElements(CircuitNetworkKind(), *this); }

void ceColl::FollowMovedWire(ceWire& wire, const olLn& oldSegment) {
  ::FollowMovedLine(CircuitNetworkKind(), *this, wire, oldSegment);
}

void ceColl::InheritStyleAll(const kStyle* style) {
  ::InheritStyleAll(CircuitNetworkKind(), *this, style);
}

LRect ceColl::NetworkExtent() const { return Qry_LinesExtent(CircuitNetworkKind(), *this); }

void ceColl::RiraNetwork(SDC& dc) {
  std::vector<ceWire*> wires;
  CollectWires(wires);
  // Wires are finished before any element is drawn, so an element covers the wires even if it
  // comes first in the list.
  for (ceWire* wire : wires) wire->RiraWithJunctions(dc, *this);
  std::vector<ceElement*> elements;
  CollectElements(elements);
  for (ceElement* element : elements) element->Rira(dc);
}
