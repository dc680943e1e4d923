// The shape collection of a layer. Its id map over the members is not built yet: lookups walk
// the list as the base collection does.
#pragma once

#include "model/coll/ShapeColl.h"

class kNdxOrdShapeColl : public kShapeColl {
 public:
  kNdxOrdShapeColl();
  ~kNdxOrdShapeColl() override;
};
