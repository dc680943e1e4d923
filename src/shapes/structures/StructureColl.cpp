// The structure's member collection: its own schema byte before the shape manager's record.
#include "shapes/structures/StructureColl.h"

#include "fw/core/ArchiveSchema.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "shapes/structures/Wall.h"

// Reads and writes a structure's walls and openings behind a schema byte of its own, and computes
// the box around the walls alone.
scShapeColl::scShapeColl() = default;

scShapeColl::~scShapeColl() = default;

void scShapeColl::SerializeMembers(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"scShapeColl");
  kShapeManager::SerializeMembers(archive);
}

void scShapeColl::Qry_WallsBoundRect(LRect& rect) const {
  rect = {};
  bool first = true;
  for (const auto& member : Members()) {
    if (dynamic_cast<const seWall*>(member.get()) == nullptr) continue;
    const LRect bound = member->Qry_BoundRect();
    // The first wall's rect is copied, so the zeroed starting rect never enters a union and cannot
    // pull the origin in.
    if (first) {
      rect = bound;
      first = false;
    } else {
      UniteRects(rect, bound);
    }
  }
}
