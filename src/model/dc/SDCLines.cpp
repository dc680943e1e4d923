// The drawing context's lines: moves, lines, polylines and polygons with the dash engine that
// draws wide dashed pens and custom dashes segment by segment.
#include <cmath>
#include <numeric>

#include "foundation/Log.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"

namespace {

fw::Point ToFw(const SPoint& point) { return fw::Point{point.x, point.y}; }

std::vector<fw::Point> ToFw(const std::vector<SPoint>& points) {
  std::vector<fw::Point> out;
  out.reserve(points.size());
  for (const SPoint& p : points) out.push_back(ToFw(p));
  return out;
}

}  // namespace

// Dash and gap lengths alternate in logical units, starting with a dash; each list has an even
// count, so the walk can repeat it without swapping dashes and gaps. An empty list means the style
// has no pattern.
std::vector<std::uint32_t> SDC::BuildDashPattern() const {
  // Taken through 16 bits first, so a negative dashUnit isn't sign-extended: -1 counts as 65535.
  const auto u = static_cast<std::uint32_t>(static_cast<std::uint16_t>(dashUnit));
  switch (lineStyle) {
    case 1:
      return {8 * u, 2 * u};
    case 2:
      return {2 * u, 2 * u};
    case 3:
      return {8 * u, 2 * u, 2 * u, 2 * u};
    case 4:
      return {8 * u, 2 * u, 2 * u, 2 * u, 2 * u, 2 * u};
    case kLineCustom:
      if (customDash != 0 && customGap != 0) {
        return {static_cast<std::uint16_t>(customDash), static_cast<std::uint16_t>(customGap)};
      }
      return {8 * u, 2 * u};
    default:
      return {};
  }
}

bool SDC::IsWalkable(const std::vector<std::uint32_t>& pattern) const {
  const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
  // All-zero lengths never advance; a period under a pixel shows as a solid line anyway.
  return period > 0 && period >= luPerPixel;
}

// Adds a point at each change between dash and gap. The index names the pattern entry that starts
// at the next change and phase is that change's distance into the next segment, so the pattern
// carries over. With lengths 8 and 2 over 25 units, points fall at 0, 8, 10, 18 and 20; the next
// is due at 28, leaving phase 3, and the caller adds the end point to finish the dash.
void SDC::WalkDashes(const SPoint& from, const SPoint& to,
                     const std::vector<std::uint32_t>& pattern, std::size_t& index, double& phase,
                     std::vector<SPoint>& out) {
  const double length = from.Distance(to);
  double at = phase;
  while (at <= length && out.size() < kMaxDashPoints) {
    SPoint point = from;
    if (at != 0) point.MoveToward(to, at);
    out.push_back(point);
    at += pattern[index];
    index = (index + 1) % pattern.size();
  }
  phase = at - length;
}

void SDC::MoveTo(const SPoint& point) {
  if (dc_ != nullptr) dc_->MoveTo(ToFw(point));
}

void SDC::PaintUnder(const std::vector<SPoint>& points, bool polygon, bool opaque) {
  SDCExtLogPen current;
  Qry_CurrentPen(current);
  std::shared_ptr<const fw::Pen> temporary;
  // The opaque underlay fills the gaps with the background colour at the pen's full width, so it
  // has to be drawn before the dashes.
  if (opaque) {
    fw::LogPen under = current.pen;
    under.style = fw::kPsSolid;
    under.color = dc_->GetBkColor();
    temporary = fw::Pen::Create(under);
    if (!temporary) return;  // the dashes are still drawn
  } else {
    temporary = fw::Pen::StockNull();
  }
  const auto previous = dc_->SelectPen(temporary);
  const std::vector<fw::Point> device = ToFw(points);
  if (polygon) {
    dc_->Polygon(device);
  } else {
    dc_->Polyline(device);
  }
  dc_->SelectPen(previous);
}

void SDC::RiraDashPairs(const std::vector<SPoint>& points, bool skipEqual) {
  // A point left over at the end has no partner and is skipped, as when LineTo's target falls
  // inside a gap.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    if (skipEqual && points[i] == points[i + 1]) continue;
    dc_->MoveTo(ToFw(points[i]));
    dc_->LineTo(ToFw(points[i + 1]));
  }
}

int SDC::LineTo(const SPoint& target) {
  if (dc_ == nullptr) return 0;
  if (lineStyle == kLineSolid || (dashUnit == 0 && lineStyle >= 1 && lineStyle <= 4)) {
    return dc_->LineTo(ToFw(target)) ? 1 : 0;
  }
  const std::vector<std::uint32_t> pattern = BuildDashPattern();
  if (pattern.empty()) return 1;
  if (!IsWalkable(pattern)) return dc_->LineTo(ToFw(target)) ? 1 : 0;
  const fw::Point start = dc_->CurrentPosition();
  std::vector<SPoint> points;
  // The pattern starts afresh with a dash on each call, whereas RiraPolyline carries it round the
  // corners.
  std::size_t index = 0;
  double phase = 0;
  WalkDashes(SPoint(start.x, start.y), target, pattern, index, phase, points);
  if (points.size() >= kMaxDashPoints) return dc_->LineTo(ToFw(target)) ? 1 : 0;
  points.push_back(target);
  if (dc_->GetBkMode() == fw::kOpaque) PaintUnder(points, false, true);
  RiraDashPairs(points, false);
  // The last dash may end short of the target, so the position is moved there for the next LineTo.
  dc_->MoveTo(ToFw(target));
  return 1;
}

bool SDC::DrawsWithDevice(const SDCExtLogPen& pen,
                          const std::vector<std::uint32_t>& pattern) const {
  const bool deviceStyle = pen.lineStyle >= 0 && pen.lineStyle <= 4;
  // The device dashes zero-width pens by itself for styles 0 to 4, and takes over patterns too
  // fine to walk. An empty pattern isn't counted as too fine: the callers then draw nothing and
  // return 1.
  return ((pen.pen.width.x == 0 || pen.lineStyle == kLineSolid) && deviceStyle) ||
         (!pattern.empty() && !IsWalkable(pattern));
}

bool SDC::CollectDashes(const SPoint* points, int count, bool closed,
                        const std::vector<std::uint32_t>& pattern, std::vector<SPoint>& out) const {
  std::size_t index = 0;
  double phase = 0;
  for (int j = 1; j < count; ++j) {
    WalkDashes(points[j - 1], points[j], pattern, index, phase, out);
    // A vertex twice: a dash through it continues as a new pair, a gap gives an empty pair.
    out.push_back(points[j]);
    out.push_back(points[j]);
    if (out.size() >= kMaxDashPoints) return false;
  }
  if (closed) {
    WalkDashes(points[count - 1], points[0], pattern, index, phase, out);
    out.push_back(points[0]);
  }
  return out.size() < kMaxDashPoints;
}

int SDC::RiraPolyline(const SPoint* points, int count) {
  if (dc_ == nullptr || points == nullptr || count <= 0) return 0;
  SDCExtLogPen pen;
  Qry_CurrentPen(pen);
  // Separate lines overlap at their joints, which doesn't show when the pen is copied; under an
  // operation such as XOR it would, so a solid pen in other modes goes to a single device call.
  if (pen.lineStyle == kLineSolid && dc_->GetROP2() == fw::kR2CopyPen) {
    dc_->MoveTo(ToFw(points[0]));
    for (int i = 0; i < count; ++i) dc_->LineTo(ToFw(points[i]));
    return 1;
  }
  const std::vector<SPoint> all(points, points + count);
  const std::vector<std::uint32_t> pattern = BuildDashPattern();
  if (DrawsWithDevice(pen, pattern)) return dc_->Polyline(ToFw(all)) ? 1 : 0;
  if (pattern.empty()) return 1;
  std::vector<SPoint> dashes;
  if (!CollectDashes(points, count, false, pattern, dashes))
    return dc_->Polyline(ToFw(all)) ? 1 : 0;
  // The dash points lie along the line and include each corner, so they serve as the underlay's
  // outline too.
  if (dc_->GetBkMode() == fw::kOpaque) PaintUnder(dashes, false, true);
  RiraDashPairs(dashes, true);
  return 1;
}

int SDC::RiraPolygon(const SPoint* points, int count) {
  if (dc_ == nullptr || points == nullptr || count <= 0) return 0;
  SDCExtLogPen pen;
  Qry_CurrentPen(pen);
  const std::vector<SPoint> all(points, points + count);
  const std::vector<std::uint32_t> pattern = BuildDashPattern();
  if (DrawsWithDevice(pen, pattern)) return dc_->Polygon(ToFw(all)) ? 1 : 0;
  if (pattern.empty()) return 1;
  std::vector<SPoint> dashes;
  if (!CollectDashes(points, count, true, pattern, dashes)) return dc_->Polygon(ToFw(all)) ? 1 : 0;
  fw::LogBrush brush;
  Qry_CurrentBrush(brush);
  const bool opaque = dc_->GetBkMode() == fw::kOpaque;
  // Dashes alone would leave the inside unpainted, so the fill is done first, with a null pen or,
  // when gaps are opaque, a background-coloured one.
  if (brush.style != static_cast<std::uint32_t>(fw::kBsNull) || opaque)
    PaintUnder(dashes, true, opaque);
  RiraDashPairs(dashes, true);
  return 1;
}

int SDC::RiraPolygonPoints(const fw::Point* points, int count) {
  if (dc_ == nullptr || points == nullptr || count <= 0) return 0;
  // Goes straight to the device with the pen as selected, past the dash engine; the span copies no
  // points.
  return dc_->Polygon(std::span<const fw::Point>(points, static_cast<std::size_t>(count))) ? 1 : 0;
}
