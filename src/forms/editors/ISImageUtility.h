// The image object the diagram viewport moves rasterised images into bitmaps with; it adds
// nothing to the image object.
#pragma once

#include "foundation/ISImageEx.h"

class CISImageUtility : public CISImageEx {
 public:
  using CISImageEx::CISImageEx;
};
