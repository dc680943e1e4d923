// The curb return's curve and drawing: the arc or Bezier trace, the fill, the line, the apex
// mark, the selection and drag feedback, the hit tests and the tooltip.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDisplay.h"
#include "shapes/streets/CrbRet.h"

namespace {

// The apex mark in device pixels: the square's reach before and after the apex.
constexpr int kMarkBefore = 3;
constexpr int kMarkAfter = 4;
constexpr fw::ColorRef kMarkLine = 0xFF0000;
constexpr fw::ColorRef kMarkFill = 0xFFFFFF;
constexpr fw::ColorRef kApexPixel = 0xFF0000;
constexpr fw::ColorRef kArcPixel = 0x0000FF;

void RiraPoints(SDC& dc, const kTracer& trace) {
  if (trace.points.GetSize() >= 2) dc.RiraPolyline(trace.points.GetData(), trace.points.GetSize());
}

// The square around the device point with its one-pixel outline, the apex pixel and, for an arc,
// the four diagonal pixels.
void RiraApexMark(SDC& dc, const SPoint& apex, bool arc) {
  fw::DeviceContext* device = dc.Dc();
  if (device == nullptr) return;
  // The apex is converted while the caller's mapping is still in force; once the text mode and the
  // zero origins are set, the same call would no longer give its place on the device.
  const fw::Point at = device->LPtoDP(fw::Point{apex.x, apex.y});
  const int saved = device->SaveDC();
  device->SetMapMode(fw::kMmText);
  device->SetWindowOrg(0, 0);
  device->SetViewportOrg(0, 0);
  // With right and bottom edges excluded, as in GDI, reaches of 3 and 4 give a square of seven
  // pixels with the apex pixel in the middle: an apex at 100 covers 97 to 103.
  const fw::Rect square{at.x - kMarkBefore, at.y - kMarkBefore, at.x + kMarkAfter,
                        at.y + kMarkAfter};
  device->FillSolidRect(square, kMarkLine);
  device->FillSolidRect(
      fw::Rect{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1}, kMarkFill);
  device->SetPixel(at, kApexPixel);
  if (arc) {
    for (const int dx : {-1, 1}) {
      for (const int dy : {-1, 1}) device->SetPixel(fw::Point{at.x + dx, at.y + dy}, kArcPixel);
    }
  }
  // SaveDC gives 0 when it fails, and then there is no saved state to go back to.
  if (saved != 0) device->RestoreDC(saved);
}

}  // namespace

// ---- Curve ----

void kCrbRet::BuildCurveAt(double step, double penWidth) {
  const SPoint& a = ends_[0].tangent;
  const SPoint& b = ends_[1].tangent;
  bool rebuilt = false;
  // A centre equal to the apex stands for "no centre fitted", so the curve is a Bezier without any
  // comparison of radii.
  if (centre_ == apex_) {
    isArc_ = 0;
  } else {
    UpdateArcFlag();
  }
  const std::int32_t wanted = isArc_ != 0 ? kTraceArc : kTraceBezier;
  // A switch between arc and Bezier empties the trace first, so that points of the other curve are
  // not taken for a current result.
  if (traced_ != wanted) trace_.Reset();
  traced_ = wanted;
  if (isArc_ != 0) {
    // The two products compare the apex with the chord A to B, in doubles because products of
    // 32-bit coordinates could overflow. For A (0,0), B (10,0) and apex (5,5), turn is 0 and other
    // is 50, so the direction is 1, the case that ApplyOrientation normally leaves; an apex right
    // of the chord gives 2.
    const double turn = (static_cast<double>(b.y) - a.y) * (static_cast<double>(apex_.x) - a.x);
    const double other = (static_cast<double>(apex_.y) - a.y) * (static_cast<double>(b.x) - a.x);
    const olArc arc(a, b, turn > other ? 2 : 1, centre_);
    rebuilt = trace_.RefreshArcAt(arc, step);
  } else {
    rebuilt = trace_.TraceBezierAt({a, apex_, b}, step);
  }
  // Only fresh points are roughened; doing it on every call would distort an unchanged trace
  // further with each drawing.
  if (rebuilt && styleKind_ == kStyleKindUnpaved) trace_.Roughen(std::max(penWidth / 2.0, 1.0));
}

void kCrbRet::BuildCurve(SDC& dc) {
  BuildCurveAt(kTracer::StepOf(dc), static_cast<double>(Qry_EffectiveLineWeight()));
}

// ---- Drawing ----

void kCrbRet::Rira(SDC& dc) {
  BuildCurve(dc);
  viColor fill;
  // The fill covers the area between the curve and the corner, so the polygon starts and ends at
  // the apex. It is drawn without a line, since a stroke here would also run along the two
  // straight edges to the apex; the curve alone is stroked afterwards.
  if ((Style.FlagBits & kStyle::kFlagNoFill) == 0 && Style.Qry_FillColor(fill) && fill.IsColor() &&
      trace_.points.GetSize() >= 2) {
    kStyle fillOnly;
    Style.CopyTo(fillOnly);
    fillOnly.SetLineColor(viColor(viColor::kNone, 0));
    std::vector<SPoint> polygon;
    polygon.reserve(static_cast<std::size_t>(trace_.points.GetSize()) + 2);
    polygon.push_back(apex_);
    for (int i = 0; i < trace_.points.GetSize(); ++i) polygon.push_back(trace_.points.GetData()[i]);
    polygon.push_back(apex_);
    SDCStyleScope scope(dc, fillOnly);
    dc.RiraPolygon(polygon.data(), static_cast<int>(polygon.size()));
  }
  {
    SDCStyleScope scope(dc, Style);
    RiraPoints(dc, trace_);
  }
  if (dc.editorDisplay != 0 && setting::kShowApexMarks.Get() != 0) {
    RiraApexMark(dc, apex_, isArc_ != 0);
  }
}

void kCrbRet::RiraActive(SDC& dc) {
  BuildCurve(dc);
  RiraPoints(dc, trace_);
}

void kCrbRet::RiraSelected(SDC& dc, int /*mode*/) {
  // The flag stays cleared until BuildCurveAt or ComputeCentre sets it again, and until then
  // Qry_TooltipText gives no radius.
  isArc_ = 0;
  if (traced_ != kTraceBezier) trace_.Reset();
  traced_ = kTraceBezier;
  trace_.TraceBezierAt({ends_[0].tangent, apex_, ends_[1].tangent}, kTracer::StepOf(dc));
  RiraPoints(dc, trace_);
}

// ---- Hits and texts ----

bool kCrbRet::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // The reach is never less than half the line weight plus one, so a weight of 25 accepts points
  // up to 13 away. The points come from the last trace, and an empty trace is never hit.
  const double t = std::max(tolerance, static_cast<double>(Qry_EffectiveLineWeight() / 2 + 1));
  for (int i = 0; i < trace_.points.GetSize(); ++i) {
    const SPoint& p = trace_.points.GetData()[i];
    if (std::abs(static_cast<double>(p.x) - point.x) > t ||
        std::abs(static_cast<double>(p.y) - point.y) > t) {
      continue;
    }
    if (p.DistanceSquared(point) <= t * t) return true;
  }
  return false;
}

double kCrbRet::Qry_Distance(const SPoint& point) const {
  double nearest = std::numeric_limits<double>::max();
  for (int i = 0; i < trace_.points.GetSize(); ++i) {
    nearest = std::min(nearest, trace_.points.GetData()[i].Distance(point));
  }
  // An empty trace answers the largest double, so it loses to every shape that has a real
  // distance.
  if (nearest == std::numeric_limits<double>::max()) return nearest;
  // Measured from the edge of the line, not its middle: weight 20 and a nearest point 15 away give
  // 15 - 11 = 4, and a point within the line gives 0.
  return std::max(nearest - (Qry_EffectiveLineWeight() / 2 + 1), 0.0);
}

std::wstring kCrbRet::Qry_TooltipText(const kScale* scale, int /*options*/) const {
  if (isArc_ == 0 || scale == nullptr) return {};
  const std::int32_t radius = RoundToInt(centre_.Distance(ends_[0].tangent));
  return fw::StringTable::Load(ids::strings::kArcRadiusLabel) + L" " +
         scale->FormatLuForUser(radius);
}
