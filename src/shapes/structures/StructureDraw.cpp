// The structure's drawing: its members under its style, walls before openings, and the extent of
// what it draws. The name label is not drawn yet.
#include <atomic>
#include <vector>

#include "foundation/Log.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace {

bool HasLabelText(const kStyle& style) {
  const ksText* label = style.Qry_Text();
  return label != nullptr && !label->TheText.empty();
}

}  // namespace

void scStructure::RiraMembers(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  for (const auto& member : walls_.Members()) {
    if (dynamic_cast<const seWall*>(member.get()) != nullptr) member->Rira(dc);
  }
  for (const auto& member : walls_.Members()) {
    if (dynamic_cast<const seWall*>(member.get()) == nullptr) member->Rira(dc);
  }
  if (HasLabelText(Style)) {
    static std::atomic<bool> logged{false};
    // WAITS(structure drawing): the name label drawn in its box on the frame's top edge.
    Log::NotAvailableOnce(logged, "scStructure::Rira", "the structure's name label");
  }
}

void scStructure::Rira(SDC& dc) {
  RiraMembers(dc);
  walls_.Qry_ExtentRect(drawnExtent_, &dc, 1);
}

void scStructure::RiraForPrint(SDC& dc) { RiraMembers(dc); }

LRect scStructure::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect = frame_.Qry_BoundRect2();
  if (flag != 0) {
    LRect members;
    walls_.Qry_ExtentRect(members, dc, flag);
    if (!IsRectZero(members)) UniteRects(rect, members);
    // WAITS(structure drawing): the name label's box is added.
  } else {
    const ksText* label = Style.Qry_Text();
    if (label != nullptr && label->LayoutCache) CRectUnionQuad(rect, label->LayoutCache->corners);
    if (IsRectZero(rect)) {
      rect = drawnExtent_;
    } else if (!IsRectZero(drawnExtent_)) {
      UniteRects(rect, drawnExtent_);
    }
  }
  // The extent is asked of a const shape; the dimension lines are a cache built on demand.
  const_cast<scStructure*>(this)->AddOutsideDimExtents(rect, dc, flag);
  return rect;
}
