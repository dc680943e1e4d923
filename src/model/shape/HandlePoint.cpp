// The handle points: their squares on screen and in logical units, drawing and hit tests.
#include "model/shape/HandlePoint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "foundation/FreeSub.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Pen.h"
#include "model/dc/SDC.h"
#include "model/shape/TouchScreen.h"
#include "settings/GlobalOptions.h"

namespace {

// Quarter turn minus the line's direction: the handle stands across the line.
constexpr double kQuarterTurn = 1.5707963267948966;
// Pixels the split and arrow handles reach past the square on either side.
constexpr std::int32_t kWingPixels = 5;

// The device's own conversion when there is a device, else the context's saved mapping.
SPoint DeviceOf(const SDC& sdc, const SPoint& logical) {
  if (const fw::DeviceContext* dc = sdc.Dc()) {
    const fw::Point p = dc->LPtoDP(fw::Point{logical.x, logical.y});
    return SPoint(p.x, p.y);
  }
  return SPoint(sdc.LPtoDPX(logical.x), sdc.LPtoDPY(logical.y));
}

// Reverses DeviceOf with the same choice of mapping, so the constructor's way to pixels and back
// stays within one mapping even where the device's own differs from the saved one.
SPoint LogicalOf(const SDC& sdc, const SPoint& device) {
  if (const fw::DeviceContext* dc = sdc.Dc()) {
    const fw::Point p = dc->DPtoLP(fw::Point{device.x, device.y});
    return SPoint(p.x, p.y);
  }
  return SPoint(sdc.DPtoLPX(device.x), sdc.DPtoLPY(device.y));
}

}  // namespace

// ---- CHandlePoint ----

CHandlePoint::CHandlePoint(const SPoint& position_, const SPoint& anchor_,
                           const std::uint32_t& roleFlags_, std::uint64_t cursorId_,
                           std::int32_t cursorPriority_, std::int32_t index_, SDC& sdc,
                           std::int32_t tag_)
    : position(position_),
      anchor(anchor_),
      cursorId(cursorId_),
      cursorPriority(cursorPriority_),
      index(index_),
      roleFlags(roleFlags_),
      tag(tag_) {
  const int r = GetHandleRadius();
  const SPoint device = DeviceOf(sdc, position);
  // Held to the 32-bit range: a handle at the edge of the coordinates must not wrap.
  const auto at = [](std::int32_t v, std::int64_t d) {
    // The sum is taken in 64 bits before clamping: 2147483646 + 4 gives 2147483650 and is held at
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + d, INT32_MIN, INT32_MAX));
  };
  // Right and bottom are exclusive. With r = 3 and the device point (100, 50) the square runs from
  // 97 to 104 and from 47 to 54, which is 7 pixels each way.
  deviceSquare = {at(device.x, -r), at(device.y, -r), at(device.x, r + 1), at(device.y, r + 1)};
  const SPoint a = LogicalOf(sdc, SPoint(deviceSquare.left, deviceSquare.top));
  const SPoint b = LogicalOf(sdc, SPoint(deviceSquare.right, deviceSquare.bottom));
  // The mapping may flip either axis, so the corners are sorted. SquareWidth and HitTest need left
  // below right and bottom below top.
  logicalSquare = {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

CHandlePoint::~CHandlePoint() = default;

void CHandlePoint::Rira(SDC& /*sdc*/) {}

bool CHandlePoint::HitTest(const SPoint& point) const {
  const LRect& s = logicalSquare;
  // The 64-bit margin also widens the comparisons below, so a square near the edge of the
  // coordinates cannot overflow. A square 20 units wide gets a margin of 60 and accepts 140 units
  // across.
  const std::int64_t c =
      Qry_TouchScreenMode() != 0 ? 3 * static_cast<std::int64_t>(SquareWidth()) : 0;
  return point.x >= s.left - c && point.x <= s.right + c && point.y >= s.bottom - c &&
         point.y <= s.top + c;
}

std::uint32_t CHandlePoint::Qry_Flag() const { return 0; }

SPoint CHandlePoint::DeviceCentre() const {
  const fw::Rect& d = deviceSquare;
  // The y is halved starting from the bottom, so the rounding differs from x: a square from (97,
  // 47) to (104, 54) gives 100 across, but 54 - 3 = 51 down.
  return SPoint(d.left + (d.right - d.left) / 2, d.bottom + (d.top - d.bottom) / 2);
}

SPoint CHandlePoint::Turned(std::int32_t x, std::int32_t y, const SPoint& centre, double angle) {
  SPoint point(x, y);
  // At angle 0 this is a full quarter turn, which stands a horizontally built figure upright
  // across a level line. At an angle of a quarter turn the figure stays as built.
  point.RotateAbout(kQuarterTurn - angle, centre);
  return point;
}

SPoint CHandlePoint::ToLogical(const SDC& sdc, const SPoint& device) {
  return SPoint(sdc.DPtoLPX(device.x), sdc.DPtoLPY(device.y));
}

// ---- Simple handles ----

void CRectHandlePoint::Rira(SDC& sdc) {
  sdc.RiraRect(LRect{deviceSquare.left, deviceSquare.top, deviceSquare.right, deviceSquare.bottom});
}

void CCircleHandlePoint::Rira(SDC& sdc) {
  sdc.RiraEllipseRect(
      LRect{deviceSquare.left, deviceSquare.top, deviceSquare.right, deviceSquare.bottom});
}

CDiamondHandlePoint::CDiamondHandlePoint(const SPoint& position_, const SPoint& anchor_,
                                         const std::uint32_t& roleFlags_, SDC& sdc)
    : CHandlePoint(position_, anchor_, roleFlags_, kCrossCursor, 2, 0, sdc, -1) {
  const int r = GetHandleRadius();
  const std::int32_t a = r + 1;
  // Adding r to the square's corner gives back the device point. For r = 3 and the point (100, 50)
  // the tips are (100, 46), (104, 50), (100, 54) and (96, 50), one pixel outside the square's
  // radius.
  const std::int32_t dx = deviceSquare.left + r;
  const std::int32_t dy = deviceSquare.top + r;
  devicePoints = {fw::Point{dx, dy - a}, fw::Point{dx + a, dy}, fw::Point{dx, dy + a},
                  fw::Point{dx - a, dy}};
}

void CDiamondHandlePoint::Rira(SDC& sdc) {
  sdc.RiraPolygonPoints(devicePoints.data(), static_cast<int>(devicePoints.size()));
}

// ---- Split handle ----

CSplitHandlePoint::CSplitHandlePoint(const SPoint& position_, const double& angle_,
                                     const std::uint32_t& roleFlags_, std::uint64_t cursorId_,
                                     std::int32_t cursorPriority_, SDC& sdc, std::int32_t tag_)
    : CHandlePoint(position_, position_, roleFlags_, cursorId_, cursorPriority_, 0, sdc, tag_),
      angle(angle_) {
  const SPoint c = DeviceCentre();
  const fw::Rect& d = deviceSquare;
  // The strokes are the top and bottom edges of the square, made longer by the wings: with r = 3
  // each is 7 + 10 = 17 pixels long before the turn.
  const SPoint p0 = Turned(d.left - kWingPixels, d.top, c, angle);
  const SPoint p1 = Turned(d.right + kWingPixels, d.top, c, angle);
  const SPoint p3 = Turned(d.left - kWingPixels, d.bottom, c, angle);
  // The fourth corner is completed from the other three instead of being turned itself, so
  // opposite sides stay equal and parallel even if the turns round.
  const SPoint p2(p1.x + (p3.x - p0.x), p1.y + (p3.y - p0.y));
  // The corners run around the outline; HitTest takes them as a polygon, and another order would
  // make its sides cross.
  devicePoints = {p0, p1, p2, p3};
  for (std::size_t i = 0; i < devicePoints.size(); ++i) {
    logicalPoints[i] = ToLogical(sdc, devicePoints[i]);
  }
}

void CSplitHandlePoint::Rira(SDC& sdc) {
  // The caller's pen is read first because it is needed twice: for the second pass over the green
  // strokes, and to be left selected at the end.
  SDCExtLogPen remembered;
  sdc.Qry_CurrentPen(remembered);
  SDCExtLogPen green;
  green.pen.style = fw::kPsSolid;
  green.pen.width = fw::Point{3, 0};
  green.pen.color = kGreen;
  green.lineStyle = SDC::kLineSolid;
  green.dashUnit = 3;
  sdc.SelectPen(green);
  const auto& p = devicePoints;
  // Each stroke begins with its own MoveTo, so the two short sides of the quadrilateral are not
  // drawn.
  sdc.MoveTo(p[0]);
  sdc.LineTo(p[1]);
  sdc.MoveTo(p[2]);
  sdc.LineTo(p[3]);
  sdc.SelectPen(remembered);
  sdc.MoveTo(p[0]);
  sdc.LineTo(p[1]);
  sdc.MoveTo(p[3]);
  sdc.LineTo(p[2]);
}

// Replaces the base test altogether, so the touch margin of three widths is not added here.
bool CSplitHandlePoint::HitTest(const SPoint& point) const {
  return point.IsInsidePolygon(logicalPoints.data(), static_cast<int>(logicalPoints.size()));
}

// ---- Bar handle ----

CBarHandlePoint::CBarHandlePoint(const SPoint& position_, const double& angle_,
                                 const std::uint32_t& roleFlags_, std::uint64_t cursorId_, SDC& sdc,
                                 std::int32_t minWidth)
    : CHandlePoint(position_, position_, roleFlags_, cursorId_, 2, 1, sdc, -1), angle(angle_) {
  std::int32_t t = std::max(SquareWidth(), minWidth);
  // Two pixels' worth of logical units come off, then twice minWidth is the cap. With a square of
  // 300, minWidth 100 and 10 units per pixel, 300 becomes 280 and is cut to 200.
  t = std::min(t - RoundToInt(2.0 * sdc.luPerPixel), 2 * minWidth);
  logicalThickness = t;
  const std::int32_t squarePixels = deviceSquare.right - deviceSquare.left;
  // Converting both ends and subtracting cancels the mapping's origin, which a single converted
  // value would include. The bar is at least as thick as the square is wide.
  const std::int32_t thickness = std::max(squarePixels, sdc.LPtoDPX(t / 2) - sdc.LPtoDPX(-t / 2));
  // A square of 7 pixels and a thickness of 10 give max(21, 35) = 35, so the bar stays clearly
  // longer than it is thick.
  const std::int32_t length =
      RoundToInt(std::max(3.0 * squarePixels, 3.5 * static_cast<double>(thickness)));
  devicePenWidth = thickness - 2;
  const SPoint c((deviceSquare.left + deviceSquare.right) / 2,
                 (deviceSquare.top + deviceSquare.bottom) / 2);
  const std::int32_t h = length / 2;
  const SPoint a = Turned(c.x - h, c.y, c, angle);
  const SPoint b = Turned(c.x + h, c.y, c, angle);
  logicalPoints = {ToLogical(sdc, a), ToLogical(sdc, b)};
  // The device ends are derived from the logical ends already stored, not from a and b, so the bar
  // that is drawn follows the axis that HitTest measures against.
  devicePoints = {DeviceOf(sdc, logicalPoints[0]), DeviceOf(sdc, logicalPoints[1])};
}

void CBarHandlePoint::Rira(SDC& sdc) {
  SDCExtLogPen remembered;
  sdc.Qry_CurrentPen(remembered);
  fw::DeviceContext* dc = sdc.Dc();
  // Leaves before any pen is changed, so nothing has to be restored on this path.
  if (dc == nullptr) return;
  fw::LogPen bar;
  // Flat caps stop the bar at the ends of its axis; round or square ones would reach half the pen
  // width further.
  bar.style = static_cast<std::uint32_t>(fw::kPsSolid | fw::kPsEndCapFlat);
  bar.width = fw::Point{devicePenWidth, 0};
  bar.color = kGreen;
  dc->SelectPen(fw::Pen::Create(bar));
  sdc.MoveTo(devicePoints[0]);
  sdc.LineTo(devicePoints[1]);
  // The bar's pen was selected on the device directly, so the remembered one has to be put back
  // through the context.
  sdc.SelectPen(remembered);
}

bool CBarHandlePoint::HitTest(const SPoint& point) const {
  const SPoint nearest = SPoint::FromNearestOnSegment(point, logicalPoints[0], logicalPoints[1]);
  // Distance is taken to the nearest point of the segment, so the hit area also reaches half the
  // thickness past each end, in a half circle.
  return point.Distance(nearest) <= logicalThickness * 0.5;
}

// ---- Arrow handle ----

CArrowHandlePoint::CArrowHandlePoint(const SPoint& position_, const SPoint& anchor_,
                                     const double& angle_, const std::uint32_t& roleFlags_,
                                     std::uint64_t cursorId_, std::int32_t cursorPriority_,
                                     std::int32_t index_, SDC& sdc)
    : CHandlePoint(position_, anchor_, roleFlags_, cursorId_, cursorPriority_, index_, sdc, -1),
      angle(angle_) {
  const SPoint c = DeviceCentre();
  const fw::Rect& d = deviceSquare;
  const SPoint p0 = Turned(d.left - kWingPixels, d.top, c, angle);
  const SPoint p1 = Turned(d.right + kWingPixels, d.top, c, angle);
  const SPoint q = Turned(d.left - kWingPixels, d.bottom, c, angle);
  // The tip is the middle of p0 and p1 moved by the step from p0 to q. Unturned, with p0 (92, 47),
  // p1 (109, 47) and q (92, 54), it falls at (101, 54), opposite the long side.
  const SPoint p2(p1.x + q.x + (p0.x - p1.x) / 2 - p0.x, q.y + p1.y + (p0.y - p1.y) / 2 - p0.y);
  devicePoints = {p0, p1, p2};
  for (std::size_t i = 0; i < devicePoints.size(); ++i) {
    logicalPoints[i] = ToLogical(sdc, devicePoints[i]);
  }
}

void CArrowHandlePoint::Rira(SDC& sdc) {
  sdc.RiraPolygon(devicePoints.data(), static_cast<int>(devicePoints.size()));
}

// Tests the triangle itself, so the corners of the square outside it do not hit and the base's
// touch margin is not added.
bool CArrowHandlePoint::HitTest(const SPoint& point) const {
  return point.IsInsidePolygon(logicalPoints.data(), static_cast<int>(logicalPoints.size()));
}
