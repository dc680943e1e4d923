// The drawing context's arcs, circles, ellipses, rectangles, frames and blits.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/FreeSub.h"
#include "fw/draw/DrawConstants.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/ClosedFigure.h"
#include "model/dc/SDC.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Arcs and ellipses are traced at points this many pixels apart: the context's own step, not
// the arc pixel gap that chains and tracers step by (an arc's step is never under one logical
// unit).
constexpr double kTraceStepPixels = 10.0;
constexpr double kMinDeviceChordPixels = 10.0;
constexpr double kMinDeviceHeightPixels = 4.0;
constexpr fw::ColorRef kGrey = 0x808080;
constexpr fw::ColorRef kLightGrey = 0xC0C0C0;

fw::Point ToFw(const SPoint& point) { return fw::Point{point.x, point.y}; }
fw::Rect ToFw(const LRect& rect) { return fw::Rect{rect.left, rect.top, rect.right, rect.bottom}; }

// Points on an ellipse about the centre with the half axes, turned by the rotation.
std::vector<SPoint> TraceEllipse(const SPoint& centre, double halfWidth, double halfHeight,
                                 double rotation, double step) {
  // Root-mean-square estimate of the perimeter, exact for a circle. Half axes of 100 with a step
  // of 10 give 628 / 10, so 62 points; the bounds keep tiny shapes at 8 points and cap the list
  // when the step is near zero.
  const double perimeter =
      kTwoPi * std::sqrt((halfWidth * halfWidth + halfHeight * halfHeight) / 2);
  const int count = static_cast<int>(std::clamp(perimeter / std::max(step, 1e-9), 8.0, 100000.0));
  std::vector<SPoint> points;
  points.reserve(static_cast<std::size_t>(count));
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  for (int i = 0; i < count; ++i) {
    const double a = kTwoPi * i / count;
    const double x = halfWidth * std::cos(a);
    const double y = halfHeight * std::sin(a);
    points.emplace_back(centre.x + RoundToInt(x * c - y * s), centre.y + RoundToInt(x * s + y * c));
  }
  return points;
}

}  // namespace

// Needs a non-null dc_, which the callers here test first. Normalizing matters because top and
// bottom may change order between logical and device space, and the blits use the width and
// height.
fw::Rect SDC::ToDevice(const LRect& rect) const { return dc_->LPtoDP(ToFw(rect)).Normalized(); }

LRect SDC::ToLogical(const fw::Rect& rect) const {
  const fw::Rect logical = dc_->DPtoLP(rect);
  return LRect{logical.left, logical.top, logical.right, logical.bottom};
}

bool SDC::Qry_UseDeviceArc(const olArc& arc) const {
  if (arc.Qry_IsStraight() || deviceArcBan != 0 || lineStyle == kLineCustom) return false;
  const SPoint s = arc.Qry_StartPoint();
  const SPoint e = arc.Qry_EndPoint();
  const double chord =
      std::fabs(static_cast<double>(s.x) - e.x) + std::fabs(static_cast<double>(s.y) - e.y);
  // The chord is measured as |dx| + |dy|, not as a straight distance: with 20 units per pixel, a
  // span of 120 by 90 gives 210 / 20 = 10.5 pixels and passes, though its true length is 7.5.
  if (chord / luPerPixel < kMinDeviceChordPixels) return false;
  if (arc.Qry_Radius() > kMaxDeviceCoordinate) return false;
  // A dashed arc is left to the device just while its dash unit is at most a pixel; longer dashes
  // need the dash engine behind RiraPolyline.
  if (lineStyle != kLineSolid && static_cast<std::uint16_t>(dashUnit) > luPerPixel) return false;
  return std::trunc(arc.Qry_Ordinate()) / luPerPixel >= kMinDeviceHeightPixels;
}

int SDC::RiraDeviceArc(const LRect& rect, const SPoint& start, const SPoint& end) {
  if (dc_ == nullptr) return 0;
  return dc_->Arc(ToFw(rect), ToFw(start), ToFw(end)) ? 1 : 0;
}

int SDC::RiraArc(const olArc& arc) {
  if (arc.Qry_Direction() == olArc::kUndrawn) return 0;
  const SPoint s = arc.Qry_StartPoint();
  const SPoint e = arc.Qry_EndPoint();
  if (arc.Qry_IsStraight()) {
    MoveTo(s);
    return LineTo(e);
  }
  if (Qry_UseDeviceArc(arc)) {
    const SPoint& c = arc.Qry_Centre();
    const std::int32_t r = arc.Qry_Radius();
    // Logical y grows upward here, so the top is centre plus radius.
    const LRect bounds{c.x - r, c.y + r, c.x + r, c.y - r};
    // The device call is given its ends in counter-clockwise order, so a clockwise arc is passed
    // with start and end exchanged. If the call fails, the arc is still drawn as a polyline below.
    const int drawn = arc.Qry_Direction() == olArc::kCounterClockwise ? RiraDeviceArc(bounds, s, e)
                                                                      : RiraDeviceArc(bounds, e, s);
    if (drawn != 0) return drawn;
  }
  SPointArray points;
  arc.Tessellate(points, PixelsToLu(kTraceStepPixels));
  if (points.GetSize() < 3) {
    MoveTo(s);
    LineTo(e);
    return 1;
  }
  return RiraPolyline(points.GetData(), points.GetSize());
}

int SDC::RiraArcs(const std::vector<const olArc*>& arcs) {
  if (arcs.empty()) return 0;
  // One drawn curve that the device can't take sends the whole run through the polyline, so that
  // dashes carry on across the joints instead of starting afresh at each arc.
  bool flatten = false;
  for (const olArc* arc : arcs) {
    if (!arc->Qry_IsStraight() && arc->Qry_Direction() != olArc::kUndrawn &&
        !Qry_UseDeviceArc(*arc))
      flatten = true;
  }
  if (flatten) {
    // One polyline through the arcs, broken where an undrawn arc lies.
    int result = 0;
    SPointArray points;
    const auto flush = [this, &points, &result]() {
      // One stretch drawn is enough for success on this path, while the arc-by-arc path below
      // needs each drawn arc to succeed.
      if (points.GetSize() >= 2 && RiraPolyline(points.GetData(), points.GetSize()) != 0)
        result = 1;
      points.RemoveAll();
    };
    const double step = PixelsToLu(kTraceStepPixels);
    for (const olArc* arc : arcs) {
      if (arc->Qry_Direction() == olArc::kUndrawn) {
        flush();
      } else {
        arc->Tessellate(points, step);
      }
    }
    flush();
    return result;
  }
  int result = 1;
  for (const olArc* arc : arcs) {
    if (arc->Qry_Direction() == olArc::kUndrawn) continue;
    // RiraArc stands first in the test, so the remaining arcs are still drawn after one has
    // failed.
    result = (RiraArc(*arc) != 0 && result != 0) ? 1 : 0;
  }
  return result;
}

int SDC::RiraPie(const LRect& rect, const SPoint& start, const SPoint& end) {
  return dc_ != nullptr && dc_->Pie(ToFw(rect), ToFw(start), ToFw(end)) ? 1 : 0;
}

int SDC::RiraRect(const LRect& rect) {
  return dc_ != nullptr && dc_->Rectangle(ToFw(rect)) ? 1 : 0;
}

int SDC::RiraRoundRect(const LRect& rect, std::int32_t corner) {
  return RiraRoundRectXY(rect, fw::Size{corner, corner});
}

int SDC::RiraRoundRectXY(const LRect& rect, fw::Size corner) {
  return dc_ != nullptr && dc_->RoundRect(ToFw(rect), corner.cx, corner.cy) ? 1 : 0;
}

int SDC::RiraEllipseLTRB(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
  return dc_ != nullptr && dc_->Ellipse(fw::Rect{left, top, right, bottom}) ? 1 : 0;
}

int SDC::RiraEllipseRect(const LRect& rect) {
  return RiraEllipseLTRB(rect.left, rect.top, rect.right, rect.bottom);
}

int SDC::RiraCircleFigure(const closedFigure& circle) {
  SDCExtLogPen pen;
  Qry_CurrentPen(pen);
  const SPoint centre = circle.Qry_CenterPoint();
  const std::int32_t width = circle.Qry_Width();
  // A solid or zero-width pen can use the device ellipse; a wide dashed one must become a polygon
  // to reach the dash engine.
  if (pen.pen.width.x == 0 || pen.lineStyle == kLineSolid) {
    const std::int32_t half = width / 2;
    return RiraEllipseLTRB(centre.x - half, centre.y + half, centre.x + half, centre.y - half);
  }
  const double radius = width / 2.0;
  if (radius <= 0) return 0;
  const double step = PixelsToLu(kTraceStepPixels);
  if (const auto* own = dynamic_cast<const cfCirc*>(&circle)) {
    // The circle's trace steps by angle: the arc step over the radius.
    SPointArray points;
    own->TracePoints(points, std::max(1.0, step) / radius);
    return RiraPolygon(points.GetData(), points.GetSize());
  }
  const std::vector<SPoint> points = TraceEllipse(centre, radius, radius, 0.0, step);
  return RiraPolygon(points.data(), static_cast<int>(points.size()));
}

int SDC::RiraEllipseFigure(const cfEllip& ellipse) {
  SDCExtLogPen pen;
  Qry_CurrentPen(pen);
  const double rotation = ellipse.Qry_Rotation();
  // The device ellipse has its axes parallel to the coordinate axes, so a turned one is drawn as a
  // polygon even with a solid pen.
  if (rotation != 0.0 || (pen.pen.width.x != 0 && pen.lineStyle != kLineSolid)) {
    // The ellipse's own trace, or its tessellation at the arc step while that trace is stale.
    SPointArray traced;
    if (ellipse.IsTraceStale()) ellipse.TracePoints(traced, PixelsToLu(kTraceStepPixels));
    const SPointArray& points = ellipse.IsTraceStale() ? traced : ellipse.TracePoints();
    if (points.GetSize() > 0) RiraPolygon(points.GetData(), points.GetSize());
    return 1;
  }
  return RiraEllipseRect(ellipse.Qry_BoundRect2());
}

int SDC::RiraRaisedFrame(const LRect& rect) {
  if (dc_ == nullptr) return 0;
  fw::Rect d = ToDevice(rect);
  d = {d.left - 3, d.top - 3, d.right + 3, d.bottom + 3};
  const auto fill = [this](const fw::Rect& device, fw::ColorRef color) {
    dc_->FillSolidRect(dc_->DPtoLP(device), color);
  };
  // Each fill covers all that is left inside, and shrinking two sides before the next leaves a
  // one-pixel edge of the earlier colour: black and grey at right and bottom, light grey and white
  // at left and top. A device span of 10 to 50 starts as 7 to 53 and ends with a face from 9 to
  // 51, so contents must be drawn after the frame.
  fill(d, 0x000000);
  d.right -= 1;
  d.bottom -= 1;
  fill(d, kLightGrey);
  d.left += 1;
  d.top += 1;
  fill(d, kGrey);
  d.right -= 1;
  d.bottom -= 1;
  fill(d, 0xFFFFFF);
  d.left += 1;
  d.top += 1;
  fill(d, kLightGrey);
  return 1;
}

int SDC::RiraEtchedFrame(const LRect& r) {
  if (dc_ == nullptr) return 0;
  const auto previous = dc_->SelectPen(fw::Pen::StockWhite());
  MoveTo(r.left, r.top);
  LineTo(r.left, r.bottom + 1);
  LineTo(r.right - 1, r.bottom + 1);
  LineTo(r.right - 1, r.top);
  LineTo(r.left, r.top);
  fw::LogPen greyPen;
  greyPen.width = {1, 0};
  greyPen.color = kGrey;
  // This call hands back the white pen, which isn't kept; the pen to restore at the end is in
  // previous.
  dc_->SelectPen(fw::Pen::Create(greyPen));
  MoveTo(r.left + 1, r.bottom + 2);
  LineTo(r.left + 1, r.top - 1);
  LineTo(r.right - 1, r.top - 1);
  MoveTo(r.left, r.bottom);
  LineTo(r.right, r.bottom);
  LineTo(r.right, r.top + 1);
  dc_->SelectPen(previous);
  return 1;
}

int SDC::XorBlit(const fw::DeviceContext& source, const LRect& rect, fw::Rect* remembered) {
  if (dc_ == nullptr) return 0;
  fw::Rect d = ToDevice(rect);
  if (remembered != nullptr) {
    // An empty rectangle marks the first call, which stores the device position. Later calls reuse
    // it, so a second XOR hits the same pixels and erases the first even if the mapping has
    // changed in between.
    if (remembered->IsEmpty()) {
      *remembered = d;
    } else {
      d = *remembered;
    }
  }
  // The device rectangle has to be worked out before this, while the mapping is still in force;
  // the blit then takes plain device pixels.
  ResetMapping();
  const bool done =
      dc_->BitBlt(d.left, d.top, d.Width(), d.Height(), &source, 0, 0, fw::kSrcInvert);
  RestoreMapping();
  return done ? 1 : 0;
}

int SDC::BlitRect(SDC& source, const LRect& rect) {
  if (dc_ == nullptr || source.dc_ == nullptr) return 0;
  const fw::Rect d = ToDevice(rect);
  source.ResetMapping();
  ResetMapping();
  // Source and target share one device rectangle, so the source must hold its picture at the same
  // pixel position.
  const bool done =
      dc_->BitBlt(d.left, d.top, d.Width(), d.Height(), source.dc_, d.left, d.top, fw::kSrcCopy);
  source.RestoreMapping();
  RestoreMapping();
  return done ? 1 : 0;
}

std::unique_ptr<fw::Region> SDC::OutlineRegion(const std::function<void()>& draw) {
  // Between BeginPath and EndPath the device records outlines instead of painting them, so the
  // callback has to draw through this context.
  if (dc_ == nullptr || !dc_->BeginPath()) return nullptr;
  // The dash engine would break outlines into open pieces.
  const std::int16_t style = lineStyle;
  lineStyle = kLineSolid;
  draw();
  // Put back before EndPath is tested, so a failed path still leaves the dash style as it was.
  lineStyle = style;
  if (!dc_->EndPath()) return nullptr;
  return dc_->PathToRegion();
}
