/*
 * Gives the linear shapes' editing code its repaint margin, its measuring scale, the outlines that
 * replace a base, and the step from a handle to a running drag. These are free functions with no
 * shared state; what outlives a call sits in the objects passed in or returned. The outline makers
 * read only points from the base and return a new figure that the caller owns. A grab goes from
 * the shape's handle cache through the figure's role to the shape's drag tracker.
 */
#include "shapes/linear/LinearEdit.h"

#include <cmath>
#include <utility>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/Shape.h"
#include "settings/SettingKeysDrawing.h"

namespace linear_edit {

void InvalidateRect(kEventContext* context, const SDC* dc, LRect rect) {
  if (context == nullptr) return;
  const double margin = dc != nullptr ? kRepaintPixels * dc->luPerPixel : kRepaintPixels;
  // Rounding up keeps the margin from falling short: at 0.3 units per pixel, 8.4 becomes 9.
  const auto m = static_cast<std::int32_t>(std::ceil(margin));
  rect.left -= m;
  rect.right += m;
  // Logical y grows upward, so top is the larger value: top 100 and bottom 0 with a margin of 9
  // become 109 and -9.
  rect.top += m;
  rect.bottom -= m;
  context->InvalidateLogicalRect(rect);
}

kScale ScaleOf(const kEvent& event, const kCmdMachine& machine) {
  if (const kDrawing* drawing = machine.Qry_Drawing()) return drawing->Qry_Scale();
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  return {};
}

std::unique_ptr<outlineFigure> LineOf(const outlineFigure& base) {
  return std::make_unique<olLn>(base.Qry_StartPoint(), base.Qry_EndPoint());
}

std::unique_ptr<outlineFigure> FlatArcOf(const outlineFigure& base) {
  return std::make_unique<olArc>(base.Qry_StartPoint(), base.Qry_EndPoint(), olArc::kStraight,
                                 SPoint(0, 0));
}

std::unique_ptr<outlineFigure> MultipleArcOf(const outlineFigure& base) {
  SPointArray points;
  points.Add(base.Qry_StartPoint());
  points.Add(base.Qry_MidPoint());
  points.Add(base.Qry_EndPoint());
  return std::make_unique<olPolyArc>(points);
}

std::unique_ptr<outlineFigure> OffsetArcOf(const outlineFigure& base, const kScale& scale) {
  const SPoint s = base.Qry_StartPoint();
  const SPoint e = base.Qry_EndPoint();
  const auto& lane = setting::kTravelLaneWidth;
  const double halfLane =
      scale.ReadLengthSetting(lane.section, lane.key, lane.defaultValue, kLaneWidthFallback) / 2.0;
  const double quarter = s.Distance(e) / 4.0;
  // The quarter keeps short chords in proportion: with a half lane of 25, a chord of 80 gives 20
  // and a chord of 400 gives 25. Coinciding ends give 0.
  const double offset = quarter > halfLane ? halfLane : quarter;
  const olArc flat(s, e, olArc::kStraight, SPoint(0, 0));
  return std::make_unique<olOffsetArc>(flat, offset, olOffsetArc::kDefaultRatio,
                                       olOffsetArc::kDefaultPosition);
}

int GrabFigureHandle(kShape& shape, const kFigure& figure, const SPoint& point, SDC* dc) {
  const ksHandleCache* cache = std::as_const(shape).GetStyle().Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = shape.GetStyle().EnsureHandleCache(shape, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (!figure.Qry_HandleRole(hit->anchor, kind, index, angle)) return 0;
  ksDragTracker* tracker =
      shape.GetStyle().EnsureDragTracker(shape, shape.Qry_ExtentRect(dc, 0), kind, point);
  // The tracker carries the role to the later drag steps, as kFrStrp::DragOffset shows when it
  // passes these fields to MoveHandle.
  tracker->HandleParams.ints[0] = index;
  tracker->HandleParams.value = angle;
  return 1;
}

}  // namespace linear_edit
