// The shape collection of a layer.
#include "model/NdxOrdShapeColl.h"

kNdxOrdShapeColl::kNdxOrdShapeColl() = default;

kNdxOrdShapeColl::~kNdxOrdShapeColl() = default;
