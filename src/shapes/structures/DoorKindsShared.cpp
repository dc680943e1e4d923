// The helpers of the door kinds.
#include "shapes/structures/DoorKindsShared.h"

#include "shapes/structures/Door.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/Arc.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"

namespace door_kinds {

namespace {

constexpr std::uint16_t kSolidFill = 1;

}  // namespace

// Out-of-range values stop at the nearest 32-bit limit instead of wrapping.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

SPoint Midway(const SPoint& a, const SPoint& b) {
  // Halving truncates toward a, so the order matters for odd distances: from 0 to 5 the middle is
  // 2, from 5 to 0 it is 3.
  return SPoint(Clamp32(a.x + (std::int64_t{b.x} - a.x) / 2),
                Clamp32(a.y + (std::int64_t{b.y} - a.y) / 2));
}

SPoint Difference(const SPoint& from, const SPoint& to) {
  return SPoint(Clamp32(std::int64_t{to.x} - from.x), Clamp32(std::int64_t{to.y} - from.y));
}

cfRect RectAlong(const olLn& line, std::int32_t height) {
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  // The rotation handed over is the full turn less the line's angle, the same form
  // seDoor::LeafRectOf uses, so both build matching rectangles.
  return cfRect(Midway(start, end), RoundToInt(start.Distance(end)), height,
                kFullTurn - AngleOfLine(start, end));
}

// Unlike seDoor::PaintRect, takes separate outline and fill colours and sets no raster operation.
void PaintRect(SDC& dc, const cfRect& rect, std::int32_t lineRgb, std::int32_t fillRgb) {
  kStyle style;
  style.SetLinePattern(0);
  style.SetLineWeight(0);
  style.SetLineColorRgb(lineRgb, 0);
  style.SetFillColor(viColor(fillRgb, 0), kSolidFill);
  const SDCStyleScope scope(dc, style);
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void PaintArc(SDC& dc, const olArc& arc, std::int32_t width) {
  kStyle style;
  style.SetLinePattern(0);
  style.SetLineWeight(width);
  style.SetLineColorRgb(viColor::kBlack, 0);
  style.SetNoFill();
  const SDCStyleScope scope(dc, style);
  // Drawing from a copy leaves the caller's const arc untouched.
  olArc copy(arc);
  copy.Rira(dc);
}

bool InsideRect(const cfRect& rect, const SPoint& point) {
  const auto& corners = rect.Rect().corners;
  return point.IsInsidePolygon(corners.data(), static_cast<int>(corners.size()));
}

bool RectHit(const cfRect& rect, const SPoint& point, double tolerance) {
  // The tolerance widens only the edge test; a point inside hits whatever its value.
  return InsideRect(rect, point) || rect.Qry_OnEdge(point, tolerance);
}

void JoinRect(LRect& box, const cfRect& rect) {
  UniteRects(box, QuadBoundRect(rect.Rect().corners));
}

void JoinArc(LRect& box, const olArc& arc, std::int32_t grow) {
  LRect arcBox = arc.Qry_BoundRect();
  // The arc's box covers just the curve, so callers pass as grow the room its stroke needs, such
  // as HalfSwingWidth.
  InflateClamped(arcBox, grow);
  UniteRects(box, arcBox);
}

double InchFactor(const kScale& scale) {
  if (scale.realUnit == kScale::kRealInch) return 1.0;
  const double metres = kScale::MetresPerUnit(scale.realUnit);
  // A unit without a positive metre size counts as an inch, so widths built on this factor do not
  // fall to 0.
  return metres > 0.0 ? 0.0254 / metres : 1.0;
}

std::int32_t HalfSwingWidth(const kScale& scale) {
  // A divisor of 1000 in inches gives 50, half of a 0.1 inch stroke.
  return RoundToInt(0.05 * scale.divisor * InchFactor(scale));
}

std::int32_t SnapLeafAngle(std::int32_t angle) {
  // Works in 64 bits because the lowest 32-bit angle has no positive counterpart and subtracting
  // 90 from it would overflow.
  const std::int64_t value = angle;
  if (std::llabs(value) < 3) return 0;
  if (std::llabs(value - 90) <= 2) return 90;
  if (std::llabs(value + 90) <= 2) return -90;
  return angle;
}

// Null at any missing link, and the caller then leaves the thickness alone. The pointer is
// borrowed from the drawing and must not outlive it.
const kScale* GrabScaleOf(const SDC* dc) {
  if (dc == nullptr || dc->document == nullptr || dc->workbook == nullptr) return nullptr;
  const kDrawing* scene = dc->workbook->FindSceneById(dc->sceneId);
  return scene != nullptr ? &scene->Qry_Scale() : nullptr;
}

// Only the low 16 bits count, so the result lies between 0 and 65535.
std::int32_t CurrentPenWidth(const SDC& dc) { return static_cast<std::uint16_t>(dc.dashUnit); }

std::wstring OpenTooltip(std::int32_t activeLeaf, std::int32_t leafPos1, std::int32_t leafPos2) {
  // Only the active leaf's angle is shown; when activeLeaf is neither 1 nor 2 the text is empty.
  std::int32_t angle = 0;
  if (activeLeaf == 1) {
    angle = leafPos1;
  } else if (activeLeaf == 2) {
    angle = leafPos2;
  }
  if (angle == 0) return {};
  return fw::StringTable::LoadFormat(ids::strings::kDoorOpenTooltip,
                                     {std::to_wstring(std::abs(static_cast<std::int64_t>(angle)))});
}

bool SlidePanel(const olLn& line, int panel, std::int32_t thickness, std::int32_t leafPos1,
                std::int32_t leafPos2, cfRect& rect, SPoint& slide) {
  // The unshifted rectangle is set even for other panel numbers, which return false and leave
  // slide untouched.
  rect = RectAlong(line, thickness);
  if (panel != 1 && panel != 2) return false;
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  const std::int64_t width = rect.Rect().width;
  SPoint offset;
  if (panel == 1) {
    // leafPos1 is a percentage of the panel's width, and its sign is dropped: width 800 at 25 or
    // -25 gives a shift of 200 from the start toward the end.
    const std::int64_t s = std::llabs(width * leafPos1 / 100);
    SPoint moved = start;
    if (s != 0) moved.MoveToward(end, static_cast<double>(s));
    offset = Difference(start, moved);
  } else {
    // Here the sign is kept. The offset runs from the moved point to the end, so a width of 800 at
    // 25 shifts the panel 200 in the start-to-end direction.
    const std::int64_t s = width * leafPos2 / 100;
    SPoint moved = end;
    if (s != 0) moved.MoveToward(start, static_cast<double>(s));
    offset = Difference(moved, end);
  }
  rect.Offset(offset.x, offset.y);
  slide = offset;
  return true;
}

PanelReach ReachOf(const olLn& line, const SPoint& point) {
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  PanelReach reach;
  reach.length = static_cast<std::int32_t>(start.Distance(end));
  const SPoint nearest = SPoint::FromNearestOnSegment(point, start, end);
  // The distance across the line, cut to a whole number, is removed by Pythagoras. On a line from
  // (0, 0) to (1000, 0), point (300, 40) gives e = 40, fromStart 300 and fromEnd 700. Past an end
  // the nearest point is that end, so its reach is about 0.
  const auto e = static_cast<double>(static_cast<std::int32_t>(nearest.Distance(point)));
  // Rounding in e can push the difference slightly below 0, and the root needs the floor.
  reach.fromStart = std::sqrt(std::max(0.0, point.DistanceSquared(start) - e * e));
  reach.fromEnd = std::sqrt(std::max(0.0, point.DistanceSquared(end) - e * e));
  return reach;
}

}  // namespace door_kinds

int seDoor::GrabLineHandle(const SPoint& point, SDC* dc,
                           const std::function<void(olLn&, int)>& lineOf, int startRole,
                           int endRole) const {
  auto& self = const_cast<seDoor&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  if (hit->index != 1 && hit->index != 2) {
    self.activeLeaf = hit->index;
    return 0;
  }
  olLn line;
  // The kind rebuilds the line for the handle's leaf, and the anchor must equal one of its ends
  // exactly.
  lineOf(line, hit->index);
  int role = 0;
  if (hit->anchor == line.Qry_StartPoint()) {
    role = startRole;
  } else if (hit->anchor == line.Qry_EndPoint()) {
    role = endRole;
  } else {
    self.activeLeaf = hit->index;
    return 0;
  }
  // The drag's snapshot keeps the leaf that was active before the grab, for its undo.
  ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), role, point);
  self.activeLeaf = hit->index;
  // Filled in after the snapshot, which therefore keeps the thickness of 0.
  if (tracker != nullptr && leafThickness == 0) {
    if (const kScale* scale = door_kinds::GrabScaleOf(dc)) self.ApplyDefaultThickness(*scale);
  }
  return 1;
}
