// The layer's member collection with its selection.
#include "model/coll/ShapeManager.h"

#include "model/cmd/EventShapeAttrib.h"
#include "model/shape/Shape.h"

kShapeManager::kShapeManager() = default;

kShapeManager::~kShapeManager() = default;

kShape* kShapeManager::FindNearest(const event_shapeAttrib& event, int argument) const {
  kShape* nearest = nullptr;
  double best = kNoDistance;
  const auto members = Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    kShape* member = it->get();
    if (!member->Qry_AttribTarget(event, argument)) continue;
    const double distance = member->Qry_Distance(event.Qry_LogicalPoint());
    if (distance < best) {
      best = distance;
      nearest = member;
    }
  }
  return nearest;
}
