// The member collection of a structure: its walls and openings in one ordered list, with the
// selection and the focus of every shape manager. An opening names its wall by the wall's id in
// this collection.
//
// Stored form: schema byte 1, then the shape manager's record (members with their classes, the
// last id).
#pragma once

#include <cstdint>

#include "model/coll/ShapeManager.h"
#include "model/geom/LRect.h"

class scShapeColl : public kShapeManager {
 public:
  static constexpr int kSchema = 1;

  scShapeColl();
  ~scShapeColl() override;

  // Schema byte 1 (a newer one is refused), then the shape manager's record.
  void SerializeMembers(fw::Archive& archive) override;

  // The union of the walls' bound rects; all zero when there is no wall.
  void Qry_WallsBoundRect(LRect& rect) const;
};
