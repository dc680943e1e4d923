// The state of a drawing context that SaveDC keeps and RestoreDC puts back.
#pragma once

#include <memory>

#include "fw/draw/Brush.h"
#include "fw/draw/ClipRegion.h"
#include "fw/draw/Color.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/Mapping.h"
#include "fw/draw/Pen.h"
#include "fw/draw/Point.h"

namespace fw {

// Plain value copied whole by SaveDC, so a setting added here is saved and restored without
// further code. Copies share the pen, brush and font, which are const.
struct DcState {
  Mapping mapping;
  std::shared_ptr<const Pen> pen = Pen::StockBlack();
  std::shared_ptr<const Brush> brush = Brush::StockWhite();
  std::shared_ptr<const Font> font = Font::StockSystem();
  ColorRef textColor = MakeColor(0, 0, 0);
  ColorRef bkColor = MakeColor(255, 255, 255);
  int bkMode = kOpaque;
  int rop2 = kR2CopyPen;
  unsigned textAlign = kTaLeft | kTaTop;
  int polyFillMode = kAlternate;
  int arcDirection = kCounterClockwise;
  bool antialias = true;
  Point position;
  // Held in device pixels, so a later mapping change does not move it.
  ClipRegion clip;
};

}  // namespace fw
