// The structure's drawing: its members under its style, walls before openings, and the extent of
// what it draws, and its name label resting on the frame's top edge.
#include <cstdlib>
#include <numbers>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace {

// Half a degree: a turn this close to a whole turn counts as none.
constexpr double kAngleTolerance = 0.0087266465;

// Guards RiraLabelAbove, which uses the style's text without a further null check.
bool HasLabelText(const kStyle& style) {
  const ksText* label = style.Qry_Text();
  return label != nullptr && !label->TheText.empty();
}

}  // namespace

bool scStructure::Qry_LabelBox(SDC& dc, LRect& box, double& angle) const {
  return Qry_LabelBoxAbove(frame_, Style, dc, box, angle);
}

// Places a label box so that it rests on the frame's top edge and follows the frame's rotation.
// The box itself comes back unrotated, centred where the label belongs, with the turn given
// separately in angle. On false neither output has been written.
bool scStructure::Qry_LabelBoxAbove(const cfRect& frame, const kStyle& style, SDC& dc, LRect& box,
                                    double& angle) {
  const ksText* label = style.Qry_Text();
  if (label == nullptr || label->TheText.empty()) return false;
  const SPoint centre = frame.Qry_Center();
  const std::int32_t e = RoundToInt(kLabelGapPixels * dc.luPerPixel);
  // Half the frame's width, rounded up, less the gap on either side; this is the width the text
  // gets before the box has to grow.
  const std::int32_t half = (frame.Qry_Width() + 1) / 2 - e;
  const std::int32_t hh = (frame.Qry_Height() + 1) / 2;
  box = LRect{centre.x - half, centre.y + hh, centre.x + half, centre.y - hh};
  LRect inner = box;
  LRect text;
  label->Qry_TextRect(text, inner, 0.0, dc, style);
  std::int32_t tw = std::abs(text.right - text.left);
  std::int32_t th = std::abs(text.top - text.bottom);
  // The margin grows with the font: an "A" 50 units tall adds 12 to the height and 22 to the
  // width.
  if (label->MarginPts > 0) {
    const std::int32_t ah = dc.TextExtent(L"A").cy;
    th += ah * 20 / 100 + 2;
    tw += ah * 40 / 100 + 2;
  }
  // Text wider than the box widens it equally on both sides, rounded up. With half at 40 and a
  // text width of 101 the excess is 21, so each side moves by 11.
  const std::int32_t more = tw - 2 * half;
  if (more >= 1) {
    box.left -= (more + 1) / 2;
    box.right += (more + 1) / 2;
  }
  box.bottom = centre.y + hh;
  box.top = box.bottom + th;
  // The label's centre for an upright frame, half a label above the top edge. It is turned about
  // the frame's centre, and the box is then moved to it.
  SPoint anchor(centre.x, centre.y + (th + 1) / 2 + hh);
  const double rotation = frame.Qry_Rotation();
  if (rotation != 0.0) anchor.RotateAbout(rotation, centre);
  const SPoint boxCentre = RectCenter(box);
  const std::int32_t dx = anchor.x - boxCentre.x;
  const std::int32_t dy = anchor.y - boxCentre.y;
  box.left += dx;
  box.right += dx;
  box.top += dy;
  box.bottom += dy;
  angle = rotation;
  if (angle != 0.0) {
    angle = NormalizeAngle(angle, kAngleTolerance);
    // Keeps the text from standing upside down: 170 degrees becomes -10. The anchor was turned by
    // the full rotation, so the label stays on the same edge of the frame.
    if (angle > std::numbers::pi / 2 && angle < 3 * std::numbers::pi / 2) angle -= std::numbers::pi;
  }
  return true;
}

void scStructure::UniteLabelExtent(LRect& rect, const cfRect& frame, const kStyle& style, SDC* dc,
                                   int flag) {
  // Flag 0 uses the corners of the last layout and measures nothing; a label not yet laid out adds
  // nothing. Other flags measure afresh and need a device.
  if (flag == 0) {
    const ksText* label = style.Qry_Text();
    if (label != nullptr && label->LayoutCache) CRectUnionQuad(rect, label->LayoutCache->corners);
    return;
  }
  if (dc == nullptr || style.Qry_Text() == nullptr) return;
  // The text measurements depend on the font in the device, so the style is applied before the box
  // is computed.
  SDCStyleScope scope(*dc, style);
  LRect box;
  double angle = 0.0;
  if (!Qry_LabelBoxAbove(frame, style, *dc, box, angle)) return;
  if (angle != 0.0) {
    Quad corners;
    InitCornerPointsFromRect(corners, box);
    RotateQuad(corners, angle, RectCenter(box));
    CRectUnionQuad(rect, corners);
  } else {
    UniteRects(rect, box);
  }
}

// Tests the corners of the last layout, so a label that has not been laid out cannot be hit.
bool scStructure::Qry_LabelHit(const kStyle& style, const SPoint& point) {
  const ksText* label = style.Qry_Text();
  if (label == nullptr || !label->LayoutCache) return false;
  const auto& corners = label->LayoutCache->corners;
  return point.IsInsidePolygon(corners.data(), static_cast<int>(corners.size()));
}

void scStructure::OffsetLabelFrame(kStyle& style, std::int32_t dx, std::int32_t dy) {
  ksText* label = style.Qry_Text();
  if (label == nullptr || !label->LayoutCache) return;
  // Moves the cached corners along with the shape, so that hit tests and the flag 0 extent stay
  // right without a new layout.
  for (SPoint& corner : label->LayoutCache->corners) {
    corner = SPoint(RoundToInt(static_cast<double>(corner.x) + dx),
                    RoundToInt(static_cast<double>(corner.y) + dy));
  }
}

void scStructure::RiraLabelAbove(const cfRect& frame, kStyle& style, SDC& dc) {
  if (!HasLabelText(style)) return;
  LRect box;
  double angle = 0.0;
  if (!Qry_LabelBoxAbove(frame, style, dc, box, angle)) return;
  SDCStyleScope scope(dc, style);
  style.Qry_Text()->LayoutText(dc, box, angle);
}

void scStructure::RiraMembers(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  // Two passes over the members: walls first, then the rest, so that doors and windows are painted
  // over their walls whatever the order in the collection.
  for (const auto& member : walls_.Members()) {
    if (dynamic_cast<const seWall*>(member.get()) != nullptr) member->Rira(dc);
  }
  for (const auto& member : walls_.Members()) {
    if (dynamic_cast<const seWall*>(member.get()) == nullptr) member->Rira(dc);
  }
}

void scStructure::RiraNameLabel(SDC& dc) { RiraLabelAbove(frame_, Style, dc); }

void scStructure::Rira(SDC& dc) {
  RiraMembers(dc);
  // Stores the extent of the members as drawn, which Qry_ExtentRect falls back on for flag 0.
  walls_.Qry_ExtentRect(drawnExtent_, &dc, 1);
  RiraNameLabel(dc);
}

// Leaves drawnExtent_ alone, so printing does not disturb the extent kept from the last Rira.
void scStructure::RiraForPrint(SDC& dc) {
  RiraMembers(dc);
  RiraNameLabel(dc);
}

LRect scStructure::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect = frame_.Qry_BoundRect2();
  if (flag != 0) {
    LRect members;
    walls_.Qry_ExtentRect(members, dc, flag);
    // An all-zero rectangle stands for no extent; uniting it would stretch the result to the
    // origin.
    if (!IsRectZero(members)) UniteRects(rect, members);
    UniteLabelExtent(rect, frame_, Style, dc, flag);
  } else {
    UniteLabelExtent(rect, frame_, Style, dc, flag);
    if (IsRectZero(rect)) {
      // With neither frame nor label to start from, the drawn extent replaces the zero rectangle,
      // for the same reason.
      rect = drawnExtent_;
    } else if (!IsRectZero(drawnExtent_)) {
      UniteRects(rect, drawnExtent_);
    }
  }
  // The extent is asked of a const shape; the dimension lines are a cache built on demand.
  const_cast<scStructure*>(this)->AddOutsideDimExtents(rect, dc, flag);
  return rect;
}
