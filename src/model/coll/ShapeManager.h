// The member collection of a layer with its selection: finds the member an editor event aims at.
#pragma once

#include "model/coll/NdxOrdShapeColl.h"

class kShapeManager : public kNdxOrdShapeColl {
 public:
  kShapeManager();
  ~kShapeManager() override;

  // The member nearest to the event's logical point among those that answer
  // kShape::Qry_AttribTarget (event, argument) with true; the topmost of equal distances; null
  // when none qualifies.
  [[nodiscard]] kShape* FindNearest(const event_shapeAttrib& event, int argument) const;
};
