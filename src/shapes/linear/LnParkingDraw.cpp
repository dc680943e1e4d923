// The parking-stall row's presentation: the stall marks of the three styles, the curb line up to
// the last stall, the selected and active drawing and the handles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "foundation/FreeSub.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "shapes/linear/LnParking.h"

namespace {

// The rotation handle's cursor priority.
constexpr std::int32_t kRotationHandlePriority = 2;

// A T mark at the far end of the line: the last c of it as the stem (all of it when shorter)
// and a bar of c on either side across its end.
void RiraTee(SDC& dc, const olLn& line, std::int32_t length, std::int32_t c) {
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  const double along = std::max(0.0, static_cast<double>(length) - c);
  dc.MoveTo(line.Qry_PointAtLength(along));
  dc.LineTo(end);
  const double dx = static_cast<double>(end.x) - start.x;
  const double dy = static_cast<double>(end.y) - start.y;
  const double reach = std::hypot(dx, dy);
  if (reach == 0.0) return;
  // The left normal of the line, c long.
  const double nx = -dy / reach * c;
  const double ny = dx / reach * c;
  dc.MoveTo(SPoint(RoundToInt(end.x + nx), RoundToInt(end.y + ny)));
  dc.LineTo(SPoint(RoundToInt(end.x - nx), RoundToInt(end.y - ny)));
}

}  // namespace

void kLnParking::RiraStallMarks(SDC& dc) const {
  if (stallStyle_ != kStyleTee) {
    for (const olLn& line : stallLines_) {
      dc.MoveTo(line.Qry_StartPoint());
      dc.LineTo(line.Qry_EndPoint());
    }
    return;
  }
  const std::int32_t c = Qry_SixInches(dc.scale);
  for (const olLn& line : stallLines_) RiraTee(dc, line, stallLength_, c);
}

void kLnParking::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  RiraStallMarks(dc);
  if (stallLines_.empty()) {
    Wrapper().Rira(dc);
    return;
  }
  // The curb ends at the last stall line's foot.
  const outlineFigure& outline = Outline();
  olArc curb(outline.Qry_StartPoint(), stallLines_.back().Qry_StartPoint(), outline.Qry_MidPoint());
  curb.Rira(dc);
}

void kLnParking::RiraActive(SDC& dc) {
  dc.MoveTo(Outline().Qry_MidPoint());
  dc.LineTo(Qry_RotationPoint());
  RiraStallMarks(dc);
  Wrapper().Rira(dc);
}

void kLnParking::RiraSelected(SDC& dc, int /*mode*/) { RiraActive(dc); }

void kLnParking::CollectHandles(SDC& dc) {
  kLnWrap::CollectHandles(dc);
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  const SPoint rotation = Qry_RotationPoint();
  cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
      rotation, rotation, 0u, CHandlePoint::kCrossCursor, kRotationHandlePriority, 0, dc, -1));
}
