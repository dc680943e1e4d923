// The drawing context as the bitmap painter sees it: it receives the bitmap as plain pixels and
// either sets rows unchanged or stretches a source rectangle. The drawing layer implements it.
#pragma once

#include "foundation/DibPixels.h"

class DibPaintTarget {
 public:
  struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
  };

  // One drawing call. Source y counts rows from the bottom of the bitmap, as the bitmap stores
  // them; scan lines are used by direct rows only.
  struct Call {
    bool stretch = false;
    int destX = 0;
    int destY = 0;
    int destWidth = 0;
    int destHeight = 0;
    int srcX = 0;
    int srcY = 0;
    int srcWidth = 0;
    int srcHeight = 0;
    int startScan = 0;
    int scanLines = 0;
  };

  virtual ~DibPaintTarget() = default;
  // Sets the rows (stretch false) or stretches the source onto the destination by taking the
  // nearest pixel without blending. Returns the rows or lines drawn.
  virtual int Paint(const Call& call, const DibPixels& pixels) = 0;
};
