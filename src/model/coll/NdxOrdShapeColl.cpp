// The shape collection of a layer.
#include "model/coll/NdxOrdShapeColl.h"

kNdxOrdShapeColl::kNdxOrdShapeColl() = default;

kNdxOrdShapeColl::~kNdxOrdShapeColl() = default;
