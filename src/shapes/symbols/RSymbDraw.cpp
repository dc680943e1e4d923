// The placed symbol's drawing passes, its extents and its hit tests.
#include <cmath>
#include <optional>

#include "foundation/FreeSub.h"
#include "model/dc/SDCStyleScope.h"
#include "model/dc/SDC.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/symbols/RSymb.h"

namespace {

// Draws the member shapes and the label under the symbol's style, and answers extents and hits
// from the same data. Rira hands the fill its gradient frame first, then draws and keeps the
// members' extent in drawnExtent_. Qry_ExtentRect with flag 0 and Qry_HitOutline rely on that
// extent and on the label's cached layout, so they reflect the last drawing; a nonzero flag
// measures anew.
constexpr double kFullTurn = 6.28318531;

// Only the all-zero rect counts as empty; a rect without area elsewhere is still a place and gets
// united.
bool IsEmpty(const LRect& rect) { return rect == LRect{}; }

void UniteInto(LRect& total, const LRect& rect) {
  // An empty rect must be skipped, or the union would stretch to the origin.
  if (IsEmpty(rect)) return;
  if (IsEmpty(total)) {
    total = rect;
  } else {
    UniteRects(total, rect);
  }
}

// Crossing test of the closed outline of the four points.
bool InsideQuad(const std::array<SPoint, 4>& quad, const SPoint& point) {
  bool inside = false;
  for (std::size_t i = 0, j = quad.size() - 1; i < quad.size(); j = i++) {
    const double xi = quad[i].x, yi = quad[i].y, xj = quad[j].x, yj = quad[j].y;
    // Each edge that crosses the point's height to its right flips the result. Horizontal edges
    // fail the first test, so the division never meets a zero. For a square from 0 to 10 and the
    // point (5, 5) only the edge at x = 10 flips it: inside.
    if ((yi > point.y) != (yj > point.y) && point.x < (xj - xi) * (point.y - yi) / (yj - yi) + xi) {
      inside = !inside;
    }
  }
  return inside;
}

double NormalizeTurn(double angle) {
  // At most four turns are added or taken off, so angles further out stay out of range. -1.0
  // becomes 5.28318531; values close to 0 or to a full turn become exactly 0.
  for (int turns = 0; turns < 4 && (angle < 0.0 || angle > kFullTurn); ++turns)
    angle += angle < 0.0 ? kFullTurn : -kFullTurn;
  if (std::abs(angle) < kRect::kRotationTolerance ||
      std::abs(angle - kFullTurn) < kRect::kRotationTolerance)
    return 0.0;
  return angle;
}

}  // namespace

bool kRSymb::Qry_GradientFrame(kRect& out) const {
  const ksFill* fill = Style.Qry_Fill();
  if (fill == nullptr) return false;
  const kRect& frame = frame_.Rect();
  const int kind = fill->Pattern;
  if (kind == 21 || kind == 22) {
    out = kRect(frame.centre, frame.width, frame.height, frame.rotation);
    return true;
  }
  if (kind < 5 || kind > 7) return false;
  const double a = fill->Qry_FillRotation();
  if (a == 0.0) {
    out = kRect(frame.centre, frame.width, frame.height, frame.rotation);
    return true;
  }
  // The smallest rect turned by a that holds the frame's corners.
  std::array<SPoint, 4> corners = frame.corners;
  // Turning the corners back by the wanted angle makes the sought rect parallel to the axes, so a
  // plain bounding box gives its sides. An unturned 200 by 100 frame with a quarter turn gives 100
  // by 200.
  RotateQuad(corners, -(frame.rotation + a), frame.centre);
  LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const SPoint& p : corners) UniteRects(box, LRect{p.x, p.y, p.x, p.y});
  out = kRect(frame.centre, box.right - box.left, box.top - box.bottom,
              NormalizeTurn(frame.rotation + a));
  return true;
}

void kRSymb::Rira(SDC& dc) {
  kRect gradient;
  if (Qry_GradientFrame(gradient)) {
    if (ksFill* fill = Style.Qry_Fill()) fill->GradientFrame = gradient;
  }
  SDCStyleScope scope(dc, Style);
  displayShapes_.RiraAll(dc);
  displayShapes_.Qry_ExtentRect(drawnExtent_, &dc, 0);
  ksText* label = Style.Qry_Text();
  if (label == nullptr || label->TheText.empty() || !Qry_Property(kPropTextMult).empty()) return;
  // The members may leave their own font and colours selected; the label gets the chain again.
  SDCStyleScope textScope(dc, Style);
  LRect box;
  double angle = 0.0;
  if (textPosition_ >= kTextVehicle) {
    bool fit = false;
    if (Qry_VehicleLabelBox(box, angle, fit)) {
      label->RiraText(dc, box, NormalizeAngle(angle, kRect::kRotationTolerance), fit,
                      static_cast<std::int32_t>(dc.textBkColor));
      return;
    }
  }
  if (Qry_LabelBox(dc, box, angle)) label->LayoutText(dc, box, angle);
}

void kRSymb::RiraActive(SDC& dc) {
  frame_.Rira(dc);
  const ksText* label = Style.Qry_Text();
  if (label != nullptr && label->LayoutCache) RiraQuad(label->LayoutCache->corners, dc);
}

void kRSymb::RiraSelected(SDC& dc, int /*mode*/) {
  frame_.Rira(dc);
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr || tracker->DragKind != kDragTurn) return;
  dc.MoveTo(tracker->Pivot);
  (void)dc.LineTo(tracker->CurrentPoint);
}

LRect kRSymb::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect r = frame_.Qry_BoundRect();
  // A nonzero flag measures the members and the label box under the symbol's style; without a dc
  // the label is left out, because its text cannot be laid out.
  if (flag != 0) {
    std::optional<SDCStyleScope> scope;
    if (dc != nullptr) scope.emplace(*dc, Style);
    LRect shapes;
    displayShapes_.Qry_ExtentRect(shapes, dc, flag);
    UniteInto(r, shapes);
    if (dc == nullptr || !Qry_Property(kPropTextMult).empty()) return r;
    LRect box;
    double angle = 0.0;
    if (!Qry_LabelBox(*dc, box, angle)) return r;
    if (angle == 0.0) {
      UniteInto(r, box);
    } else {
      std::array<SPoint, 4> corners = {SPoint(box.left, box.top), SPoint(box.left, box.bottom),
                                       SPoint(box.right, box.bottom), SPoint(box.right, box.top)};
      RotateQuad(corners, angle, RectCenter(box));
      // Starts from a real corner, since uniting with the all-zero rect would pull in the origin.
      if (IsEmpty(r)) r = LRect{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
      CRectUnionQuad(r, corners);
    }
    return r;
  }
  const ksText* label = Style.Qry_Text();
  if (label != nullptr && label->LayoutCache) {
    if (IsEmpty(r)) {
      const SPoint& p = label->LayoutCache->corners[0];
      r = LRect{p.x, p.y, p.x, p.y};
    }
    CRectUnionQuad(r, label->LayoutCache->corners);
  }
  UniteInto(r, drawnExtent_);
  return r;
}

bool kRSymb::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const ksText* label = Style.Qry_Text();
  if (label != nullptr && label->LayoutCache && InsideQuad(label->LayoutCache->corners, point))
    return true;
  const bool outsideDrawn = point.x < drawnExtent_.left || point.x > drawnExtent_.right ||
                            point.y > drawnExtent_.top || point.y < drawnExtent_.bottom;
  // Quick refusal before the members are tested. A point outside the frame still goes on when it
  // lies within the drawn extent, as members may reach beyond the frame.
  if (!frame_.Qry_ContainsPoint(point) && outsideDrawn) return false;
  return displayShapes_.AnyHitOutline(point, tolerance);
}

double kRSymb::Qry_Distance(const SPoint& point) const { return displayShapes_.MinDistance(point); }
