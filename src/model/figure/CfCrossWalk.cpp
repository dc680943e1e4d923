// The crosswalk: its outline from axis, width and extents, record, hit tests, handles and their
// drags, transforms, the four drawing styles and the street fitting.
#include "model/figure/CfCrossWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Intersect.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "model/shape/StreetHooks.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"

// Keeps a crosswalk as a centre line, a width across it and four extents along it. RebuildOutline
// derives the six outline points and the two long edges from these, and hit tests, handles and
// drawing read that result, so it has to run after an edit and before the outline is used. The
// outline is not part of the record. With the owner's snap flag set, end handle moves and rotate
// commands refit the figure to the street under its midpoint, which sets axis, extents, end angles
// and street id. Rira then draws by style, mitring the edges with the end angles.
FW_IMPLEMENT_SERIAL(cfCrossWalk, closedFigure, 1)

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2;
constexpr double kSnapTolerance = 0.0087266465;
constexpr int kHandlePriority = 2;

// Distance from p to the infinite line through a and b (to a when they coincide).
double DistanceToLine(const SPoint& p, const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return p.Distance(a);
  return std::fabs(dx * (static_cast<double>(p.y) - a.y) - dy * (static_cast<double>(p.x) - a.x)) /
         length;
}

// The length of (0, 0) -> (value, 0) after both points went through the edit, rounded.
template <typename Edit>
std::int32_t EditedLength(std::int32_t value, const Edit& edit) {
  // Both ends go through the edit, so a shift cancels out and only the stretch along x counts: 100
  // under a factor of 1.5 gives 150. The result is a distance and so never negative.
  SPoint origin(0, 0);
  SPoint end(value, 0);
  edit(origin);
  edit(end);
  return RoundToInt(origin.Distance(end));
}

double NormalizedTurn(double angle) { return NormalizeAngle(angle, kSnapTolerance); }

// Narrows a 64-bit sum by saturating at the 32-bit limits, so an extreme coordinate or length
// stays at the limit instead of wrapping to the other sign.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Fills the polygon with the brush and no outline; the context's pen and brush are put back.
void FillWithoutPen(SDC& dc, const SPoint* points, int count, const fw::LogBrush* brush) {
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  fw::LogBrush previous;
  dc.Qry_CurrentBrush(previous);
  SDCExtLogPen none = pen;
  none.pen.style = fw::kPsNull;
  none.lineStyle = SDC::kLineSolid;
  dc.SelectPen(none);
  // Without a brush the one already selected fills the polygon, so it needs no putting back
  // afterwards.
  if (brush != nullptr) dc.SelectBrush(*brush, brush->color);
  dc.RiraPolygon(points, count);
  if (brush != nullptr) dc.SelectBrush(previous, previous.color);
  dc.SelectPen(pen);
}

std::int32_t PenWidthOf(SDC& dc) {
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  return pen.pen.width.x;
}

// A bar length setting of the scale; a third of the width when the text is no length, and at
// least one unit whatever the setting or the width say.
std::int32_t BarLength(const kScale& scale, const setting::TextSetting& length,
                       std::int32_t width) {
  // The lower bound of one also keeps the pitch in RiraBars and the step in RiraHatch from being
  // zero, since both are divisors. A width of 100 offers 33 as the fallback, a width of 2 offers 0
  // and ends as 1.
  return std::max(
      1, scale.ReadLengthSetting(length.section, length.key, length.defaultValue, width / 3));
}

// Narrows the device's clip to the polygon; false when it covers no pixel.
bool ClipToPolygon(SDC& dc, const SPoint* points, int count) {
  // The polygon is drawn only to collect its region. The clip stays narrowed after the call, so
  // the caller has to save the device state before and restore it after.
  const std::unique_ptr<fw::Region> region =
      dc.OutlineRegion([&] { dc.RiraPolygon(points, count); });
  return region && dc.Dc()->SelectClipRegion(region.get(), fw::kRgnAnd);
}

// The line lengthened by the distance at both ends.
olLn Lengthened(const olLn& line, double distance) {
  const SPoint s = line.Qry_StartPoint();
  const SPoint e = line.Qry_EndPoint();
  return olLn(Moved(s, e, -distance), Moved(e, s, -distance));
}

// The line made level (its end at its start's height), then lengthened at both ends.
olLn Levelled(const olLn& line, double distance) {
  const SPoint s = line.Qry_StartPoint();
  // The height of the end is dropped, not turned, so the line should be nearly level already;
  // FitToStreet turns its lines first. With x from 100 to 300 and a reach of 50 the result runs
  // from 50 to 350, and the reverse line from 350 to 50.
  const SPoint e(line.Qry_EndPoint().x, s.y);
  const std::int32_t reach = RoundToInt(distance);
  const bool rightward = e.x >= s.x;
  return olLn(SPoint(Clamped(std::int64_t{s.x} + (rightward ? -reach : reach)), s.y),
              SPoint(Clamped(std::int64_t{e.x} + (rightward ? reach : -reach)), e.y));
}

// The turn about s that makes the direction s -> e point along +x; 0 or a half turn when it is
// level already.
double TurnToTheRight(const SPoint& s, const SPoint& e) {
  if (e.y == s.y) return e.x >= s.x ? 0.0 : kPi;
  // For s (0, 0) and e (0, 10) this is minus a quarter turn.
  return -std::atan2(static_cast<double>(e.y) - s.y, static_cast<double>(e.x) - s.x);
}

}  // namespace

cfCrossWalk::cfCrossWalk(const olLn& axis, std::int32_t width)
    : width_(width), extents_{kNewExtent, kNewExtent, kNewExtent, kNewExtent} {
  axis_.AssignFrom(axis);
  RebuildOutline();
}

cfCrossWalk::cfCrossWalk(const cfCrossWalk& other)
    : closedFigure(), style_(other.style_), width_(other.width_), extents_(other.extents_) {
  // The street id and the end angles are not taken from the other figure. The outline is rebuilt
  // from the copied axis, width and extents rather than copied.
  axis_.AssignFrom(other.axis_);
  RebuildOutline();
}

// Goes to the next style; the last one, a negative one or one beyond the range leads back to 0, so
// a bad value from a record recovers here.
void cfCrossWalk::StepStyle() { style_ = style_ >= 0 && style_ < kStyleCount - 1 ? style_ + 1 : 0; }

// ---- Geometry ----

void cfCrossWalk::RebuildOutline() {
  // Points a and b are the middles of the two long sides, half the width from the axis midpoint.
  // The half is an integer division, so a width of 5 puts the sides 4 apart.
  const SPoint c = axis_.Qry_MidPoint();
  const std::int32_t half = width_ / 2;
  const SPoint a = axis_.Qry_OffsetPoint(c, half);
  const SPoint b = axis_.Qry_OffsetPoint(c, -half);
  const olLn cross(a, b);
  // Extents 0 and 2 reach from a and b towards the axis start, 1 and 3 towards its end. The slots
  // are numbered per side, the outline points around the polygon, hence the crossed indices:
  // extent 1 makes point 4, extent 2 makes point 1.
  outline_[0] = cross.Qry_OffsetPoint(a, -static_cast<double>(extents_[0]));
  outline_[4] = cross.Qry_OffsetPoint(a, extents_[1]);
  outline_[1] = cross.Qry_OffsetPoint(b, -static_cast<double>(extents_[2]));
  outline_[3] = cross.Qry_OffsetPoint(b, extents_[3]);
  outline_[2] = b;
  outline_[5] = a;
  // Edge A runs from point 0 to 4 and edge B from 1 to 3, both in the direction of the axis. The
  // end angles rely on this order.
  edgeA_.SetStart(outline_[0]);
  edgeA_.SetEnd(outline_[4]);
  edgeB_.SetStart(outline_[1]);
  edgeB_.SetEnd(outline_[3]);
}

void cfCrossWalk::SetGeometry(std::int32_t width, const std::array<std::int32_t, 4>& extents,
                              const olLn& axis) {
  // All three inputs are set before the single rebuild, so no outline is made from a mix of old
  // and new values.
  width_ = width;
  extents_ = extents;
  axis_.AssignFrom(axis);
  RebuildOutline();
}

void cfCrossWalk::TrimAxisToEdges() {
  const SPoint c = axis_.Qry_MidPoint();
  const SPoint s = axis_.Qry_StartPoint();
  // The shorter reach on each end counts, so the axis stays where both sides exist: extents 30,
  // 50, 20, 60 give 20 back and 50 forward. Extents and outline are left as they are, though
  // unequal reaches move the axis midpoint.
  const std::int32_t back = std::min(extents_[0], extents_[2]);
  const std::int32_t forward = std::min(extents_[1], extents_[3]);
  axis_.SetStart(back == 0 ? c : Moved(c, s, back));
  axis_.SetEnd(forward == 0 ? c : Moved(c, s, -static_cast<double>(forward)));
}

void cfCrossWalk::FitToLayer(kLayer* layer) {
  if (layer == nullptr) return;
  const SPoint c = axis_.Qry_MidPoint();
  for (const auto& member : layer->Manager().Members()) {
    // The first street whose outline is hit at the axis midpoint is used, and no other is tried
    // even if its fit gives up. With no hit nothing changes, the stored street id and end angles
    // included.
    if (member && StreetHooks::IsStreet(*member) && member->Qry_HitOutline(c, 0.0)) {
      FitToStreet(*member);
      return;
    }
  }
}

void cfCrossWalk::FitToStreet(kShape& street) {
  // Cleared first and set again only at the end, so each early return leaves the figure without a
  // street and with zero end angles. The centring shift below may have been applied by then.
  streetId_ = 0;
  endAngles_ = {};
  const outlineFigure* profile = StreetHooks::Profile(street);
  if (profile == nullptr) return;
  const double total = StreetHooks::TotalRegionWidth(street);
  // Centred on the street's own figure.
  {
    kSingleIntersectColl crossing;
    // The axis is lengthened by the full street width so that one ending short of the street's
    // figure can still cross it.
    profile->IntersectWithLine(Lengthened(axis_, total), crossing, false);
    if (crossing.found != 0) {
      const SPoint c = axis_.Qry_MidPoint();
      Offset(crossing.point.x - c.x, crossing.point.y - c.y);
    }
  }
  // The turning is done on a copy, so the street in the drawing is not changed.
  const std::unique_ptr<kShape> copy = street.Clone(nullptr);
  if (!copy) return;
  // The frame turned about S so that the axis runs to the right.
  const SPoint s = axis_.Qry_StartPoint();
  // Both s and the turn are taken after the centring shift. s is a copy, so it can still serve as
  // pivot for turning back once the axis has been overwritten.
  const double turn = TurnToTheRight(s, axis_.Qry_EndPoint());
  olLn axis(axis_.Qry_StartPoint(), axis_.Qry_EndPoint());
  olLn edgeA(edgeA_.Qry_StartPoint(), edgeA_.Qry_EndPoint());
  olLn edgeB(edgeB_.Qry_StartPoint(), edgeB_.Qry_EndPoint());
  if (turn != 0.0) {
    for (olLn* line : {&axis, &edgeA, &edgeB}) line->RotateAbout(turn, s);
    copy->RotateAbout(turn, s);
  }
  // Lengthening by the street's width lets a crosswalk narrower than the street meet both borders;
  // levelling removes the height differences left by rounding in the turn.
  const double copyTotal = StreetHooks::TotalRegionWidth(*copy);
  for (olLn* line : {&axis, &edgeA, &edgeB}) {
    *line = Levelled(*line, copyTotal);
  }
  StreetHooks::Border first;
  StreetHooks::Border last;
  if (!StreetHooks::Borders(*copy, first, last)) return;
  // Border 1 is crossed first along the axis, on the side of S.
  {
    kSingleIntersectColl atFirst;
    kSingleIntersectColl atLast;
    first.outline->IntersectWithLine(axis, atFirst, false);
    last.outline->IntersectWithLine(axis, atLast, false);
    // The axis now runs to the right, so the smaller x is the one met first. If either border is
    // missed the order stays, and ClipLineBetween then ends the fit.
    if (atFirst.found != 0 && atLast.found != 0 && atLast.point.x < atFirst.point.x) {
      std::swap(first, last);
    }
  }
  const Border border1{first.outline, first.line};
  const Border border2{last.outline, last.line};
  SPoint a1;
  SPoint a2;
  SPoint b1;
  SPoint b2;
  SPoint x1;
  SPoint x2;
  std::array<std::int16_t, 4> angles{};
  std::int16_t unused1 = 0;
  std::int16_t unused2 = 0;
  // Both edges and the axis have to meet both borders; one miss ends the fit before axis or
  // extents are replaced. The angles of the axis itself are not needed.
  if (!ClipLineBetween(edgeA, border1, border2, a1, a2, angles[0], angles[1]) ||
      !ClipLineBetween(edgeB, border1, border2, b1, b2, angles[2], angles[3]) ||
      !ClipLineBetween(axis, border1, border2, x1, x2, unused1, unused2)) {
    return;
  }
  if (const outlineFigure* copyProfile = StreetHooks::Profile(*copy)) {
    const SPoint start = copyProfile->Qry_StartPoint();
    for (const SPoint& p : {a1, a2, b1, b2, x1, x2}) {
      // A crossing that falls exactly on the start point of the street's figure gives up the fit.
      if (p == start) return;
    }
  }
  // The new axis covers the stretch where both edges lie between the borders, so on a slanted
  // street the inner crossing counts at each end. Edge A from 10 to 90 and edge B from 14 to 96
  // give an axis from 14 to 90.
  const olLn turned(SPoint(std::max(a1.x, b1.x), x1.y), SPoint(std::min(a2.x, b2.x), x2.y));
  const SPoint mid = turned.Qry_MidPoint();
  const SPoint at = turned.Qry_OffsetPoint(mid, width_ / 2.0);
  const SPoint bt = turned.Qry_OffsetPoint(mid, -width_ / 2.0);
  olLn fitted(turned.Qry_StartPoint(), turned.Qry_EndPoint());
  // Back into the drawing's frame, with the same pivot and the opposite turn.
  if (turn != 0.0) fitted.RotateAbout(-turn, s);
  axis_.SetStart(fitted.Qry_StartPoint());
  axis_.SetEnd(fitted.Qry_EndPoint());
  // Listed in the slot order of the extents. They are measured in the turned frame from the middle
  // of each side: with the middle at 52, edge A from 10 to 90 gives 42 and 38, edge B from 14 to
  // 96 gives 38 and 44.
  const std::pair<const SPoint*, const SPoint*> reaches[] = {
      {&at, &a1}, {&at, &a2}, {&bt, &b1}, {&bt, &b2}};
  for (std::size_t i = 0; i < extents_.size(); ++i) {
    extents_[i] = RoundToInt(reaches[i].first->Distance(*reaches[i].second));
    RebuildOutline();
  }
  // Kept only now that every step has succeeded; a link set earlier would claim a fit that did not
  // happen.
  endAngles_ = angles;
  RebuildOutline();
  streetId_ = street.Qry_Id();
}

bool cfCrossWalk::ClipLineBetween(const olLn& line, const Border& border1, const Border& border2,
                                  SPoint& p1, SPoint& p2, std::int16_t& angle1,
                                  std::int16_t& angle2) const {
  // The outline of a border is used for the crossing, its line for the direction at that crossing,
  // so both are required.
  if (border1.outline == nullptr || border2.outline == nullptr || border1.line == nullptr ||
      border2.line == nullptr) {
    return false;
  }
  kSingleIntersectColl first;
  kSingleIntersectColl second;
  border1.outline->IntersectWithLine(line, first, false);
  border2.outline->IntersectWithLine(line, second, false);
  if (first.found == 0 || second.found == 0) return false;
  p1 = first.point;
  p2 = second.point;
  const SPoint middle = line.Qry_MidPoint();
  // Despite its name, Qry_Width measures along the axis, which makes the offset points below far
  // enough apart to tell the near side from the far one.
  const double reach = Qry_Width();
  const auto endAngle = [&](const outlineFigure& border, const SPoint& at, const SPoint& other) {
    const SPoint minus = border.Qry_OffsetPoint(at, -reach);
    const SPoint plus = border.Qry_OffsetPoint(at, reach);
    // Of the two points square to the border, the one nearer the line's middle is taken, so n
    // faces into the street at either border.
    const SPoint n = plus.DistanceSquared(middle) < minus.DistanceSquared(middle) ? plus : minus;
    const double w = AngleBetween(at, other, n);
    // The angle is a quarter turn plus or minus w, depending on the side on which the line's
    // middle lies. A w of 0 gives 90 degrees, a w of 20 degrees gives 110 or 70.
    return StrictlyLeft(middle, n, at) ? RadiansToDegrees(w + kHalfPi)
                                       : RadiansToDegrees(kHalfPi - w);
  };
  angle1 = endAngle(*border1.line, p1, p2);
  angle2 = endAngle(*border2.line, p2, p1);
  return true;
}

// ---- Record ----

void cfCrossWalk::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"cfCrossWalk");
  // The axis comes first, then street id, width, extents, style and end angles. Loading has to
  // read in exactly this order, as the fields carry no names.
  axis_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << streetId_ << width_;
    for (const std::int32_t extent : extents_) archive << extent;
    archive << style_;
    for (const std::int16_t angle : endAngles_) archive << angle;
    return;
  }
  // The street id is read from schema 2 on and the end angles from schema 3 on. Older records get
  // zeros, so reading into a used object leaves no old values behind.
  streetId_ = 0;
  if (schema >= 2) archive >> streetId_;
  archive >> width_;
  for (std::int32_t& extent : extents_) archive >> extent;
  archive >> style_;
  endAngles_ = {};
  if (schema >= 3) {
    for (std::int16_t& angle : endAngles_) archive >> angle;
  }
  // The record holds no outline, so it has to be made here before the figure can be hit or drawn.
  RebuildOutline();
}

// ---- Queries ----

int cfCrossWalk::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  // The release is snapped like the moves, so the final point matches the one shown while
  // dragging. The event is changed in place, and this has to happen before the base class handles
  // it.
  if ((tracker.State & ksRiraTracker::kActive) != 0 &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp)) {
    if ((event.keyFlags & key_flags::kControl) != 0) {
      event.point = SPoint::SnapTo15Degrees(event.point, event.previous);
      event.xLocked = 1;
      event.yLocked = 1;
    } else {
      event.SnapToAxis(event.previous);
    }
  }
  return closedFigure::Ntfy_mouse(event, tracker);
}

void cfCrossWalk::WriteSizeText(std::wostream& out, const kScale& scale) const {
  std::wstring label = fw::StringTable::Load(static_cast<unsigned>(ids::strings::kWidthLabel));
  if (label.empty()) label = L"Width: ";
  out << label << scale.FormatLuForUser(width_);
}

bool cfCrossWalk::Qry_ContainsPoint(const SPoint& point) const {
  // The axis can reach beyond the corners, so a second hexagon takes the axis ends as its tips.
  // With all extents 50 and the axis reaching 80 from its middle, a point on the axis at 70 is
  // found only there.
  if (point.IsInsidePolygon(outline_.data(), static_cast<int>(outline_.size()))) return true;
  const SPoint& s = axis_.Qry_StartPoint();
  const SPoint& e = axis_.Qry_EndPoint();
  const SPoint hexagon[6] = {outline_[0], s, outline_[1], outline_[3], e, outline_[4]};
  return point.IsInsidePolygon(hexagon, 6);
}

bool cfCrossWalk::Qry_OnEdge(const SPoint& point, double tolerance) const {
  // The two long edges and the two short ends make up the whole outline, since points 2 and 5 lie
  // on the edges. The axis does not count as an edge.
  return edgeA_.Qry_OnEdge(point, tolerance) || edgeB_.Qry_OnEdge(point, tolerance) ||
         olLn(outline_[0], outline_[1]).Qry_OnEdge(point, tolerance) ||
         olLn(outline_[3], outline_[4]).Qry_OnEdge(point, tolerance);
}

double cfCrossWalk::Qry_Distance(const SPoint& point) const {
  return std::min({edgeA_.Qry_Distance(point), edgeB_.Qry_Distance(point),
                   olLn(outline_[0], outline_[1]).Qry_Distance(point),
                   olLn(outline_[3], outline_[4]).Qry_Distance(point)});
}

void cfCrossWalk::BuildHandles(SDC& dc, HandleList& handles) const {
  axis_.BuildHandles(dc, handles);
  const double line = AngleOfLine(axis_.Qry_StartPoint(), axis_.Qry_EndPoint());
  // Handle angles run opposite to the line's angle. A level line stays at 0 instead of becoming a
  // full turn.
  const double d = line == 0.0 ? 0.0 : kFullTurn - line;
  const double back = NormalizedTurn(d + kPi);
  const double out = d + kHalfPi;
  const double in = NormalizedTurn(d + kHalfPi + kPi);
  const struct {
    int corner;
    double angle;
  } arrows[] = {{4, d}, {3, d}, {0, back}, {1, back}, {5, out}, {2, in}};
  for (const auto& arrow : arrows) {
    const SPoint& p = outline_[static_cast<std::size_t>(arrow.corner)];
    handles.push_back(std::make_unique<CArrowHandlePoint>(p, p, arrow.angle, 0u, kArrowCursorId,
                                                          kHandlePriority, arrow.corner, dc));
  }
}

LRect cfCrossWalk::Qry_BoundRect() const {
  // The oriented rectangle is centred on the axis midpoint, so with unequal extents a corner can
  // lie outside it: 90 and 130 give a rectangle reaching 110 each way. The box is therefore
  // widened by the corners and the axis ends. Point 5 is left out, as it lies between points 0 and
  // 4 when the extents are not negative.
  LRect box = QuadBoundRect(Qry_OrientedRect()->Rect().corners);
  const auto widen = [&box](const SPoint& p) { UniteRects(box, LRect{p.x, p.y, p.x, p.y}); };
  for (int i = 0; i < 5; ++i) widen(outline_[static_cast<std::size_t>(i)]);
  widen(axis_.Qry_StartPoint());
  widen(axis_.Qry_EndPoint());
  return box;
}

std::unique_ptr<kFigure> cfCrossWalk::Clone() const { return std::make_unique<cfCrossWalk>(*this); }

bool cfCrossWalk::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  struct Role {
    SPoint at;
    int kind;
    int index;
  };
  const Role roles[] = {{axis_.Qry_StartPoint(), 2, 0},  {axis_.Qry_EndPoint(), 3, 1},
                        {outline_[0], kCornerHandle, 0}, {outline_[1], kCornerHandle, 1},
                        {outline_[3], kCornerHandle, 3}, {outline_[4], kCornerHandle, 4},
                        {outline_[2], kSideHandle, 2},   {outline_[5], kSideHandle, 5}};
  // The match is exact and the first one wins, so an axis end takes precedence over a corner at
  // the same spot. Without a match the output arguments keep their values.
  for (const Role& role : roles) {
    if (point == role.at) {
      kind = role.kind;
      index = role.index;
      angle = 0.0;
      return true;
    }
  }
  return false;
}

std::unique_ptr<cfRect> cfCrossWalk::Qry_OrientedRect() const {
  // The longest of axis, edge A and edge B decides: a length of 200 with extents 90 and 130 on one
  // side gives 220. The sums are made in 64 bits before clamping.
  const std::int32_t along = Clamped(std::max<std::int64_t>(
      {RoundToInt(axis_.Qry_Length()), std::int64_t{extents_[0]} + extents_[1],
       std::int64_t{extents_[2]} + extents_[3]}));
  return std::make_unique<cfRect>(
      axis_.Qry_MidPoint(), along, width_,
      kFullTurn - AngleOfLine(axis_.Qry_StartPoint(), axis_.Qry_EndPoint()));
}

double cfCrossWalk::Qry_Rotation() const {
  return NormalizedTurn(kFullTurn - AngleOfLine(axis_.Qry_StartPoint(), axis_.Qry_EndPoint()));
}

std::int32_t cfCrossWalk::Qry_Width() const {
  // Measured along the axis, not across it: twice the largest of half the axis and the two forward
  // extents. A length of 201 with forward extents 120 and 90 gives 240.
  const std::int32_t half = RoundToInt(axis_.Qry_Length()) / 2;
  return Clamped(std::int64_t{2} * std::max({half, extents_[1], extents_[3]}));
}

std::wstring cfCrossWalk::Qry_DimensionText(int /*unused*/, std::uint16_t addition) const {
  // Added in 64 bits, so a large width plus the addition cannot overflow.
  return L"_width_=" + FormatDimensionInt(std::int64_t{width_} + addition) + L";_rotation_=" +
         FormatDimensionReal(Qry_Rotation());
}

// ---- Edits ----

void cfCrossWalk::MoveHandle(const SPoint& point, int kind, int index, double /*angle*/,
                             std::int32_t& extra1, std::int32_t& /*extra2*/) {
  if (kind == 3) {
    const SPoint s = axis_.Qry_StartPoint();
    const SPoint e = axis_.Qry_EndPoint();
    std::int32_t unused1 = 0;
    std::int32_t unused2 = 0;
    axis_.MoveHandle(point, 3, index, 0.0, unused1, unused2);
    // A drag onto the other end would leave the axis without a direction, from which no outline
    // can be built, so the old ends are put back.
    if (axis_.Qry_StartPoint() == axis_.Qry_EndPoint()) {
      axis_.SetStart(s);
      axis_.SetEnd(e);
      return;
    }
    // All four corners are brought level with the axis ends, which replaces extents set by earlier
    // corner drags.
    extents_.fill(RoundToInt(0.5 * axis_.Qry_Length()));
    RebuildOutline();
    return;
  }
  if (kind == kSideHandle) {
    // The dragged side moves; the opposite one stays where it was.
    const bool atB = index == 2;
    const SPoint& from = atB ? outline_[0] : outline_[1];
    const SPoint& to = atB ? outline_[4] : outline_[3];
    // A pointer that has crossed to the far side of the opposite edge is ignored, so the two sides
    // cannot change places.
    if (StrictlyLeft(point, from, to) == atB) return;
    // A copy is needed, as from refers into the outline that the rebuild overwrites.
    const SPoint kept = from;
    // extra1 is the lower bound for the width.
    width_ = std::max(RoundToInt(DistanceToLine(point, from, to)), extra1);
    RebuildOutline();
    const SPoint& moved = atB ? outline_[0] : outline_[1];
    // The rebuild widens on both sides of the axis, so the figure is shifted to bring the opposite
    // corner back. From 100 to 140 each side moves by 20, and the shift of 20 leaves the whole
    // gain on the dragged side.
    Offset(kept.x - moved.x, kept.y - moved.y);
    return;
  }
  if (kind == kCornerHandle) {
    // Translates the outline index into the extent slot; an index that is no corner changes
    // nothing.
    const int slot = index == 0 ? 0 : index == 4 ? 1 : index == 1 ? 2 : index == 3 ? 3 : -1;
    if (slot < 0) return;
    const SPoint c = axis_.Qry_MidPoint();
    const std::int32_t half = width_ / 2;
    const SPoint middle = axis_.Qry_OffsetPoint(c, slot < 2 ? half : -half);
    // The straight distance from the middle of the side counts, so moving across the axis
    // lengthens the extent too: a point 30 along and 40 across gives 50.
    extents_[static_cast<std::size_t>(slot)] = RoundToInt(middle.Distance(point));
    RebuildOutline();
  }
}

void cfCrossWalk::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  // End handles snap about the other end as the axis's own handles do.
  axis_.Ntfy_trackPoint(tracker, event);
  // One real foot in the drawing's scale is stored as the least width for the drag. An event
  // without a drawing context leaves the slot as it was.
  if (const SDC* dc = event.Qry_Dc()) {
    tracker.HandleParams.ints[kMinWidthSlot] = dc->scale.ValueToLu(1.0, kScale::kRealFoot);
  }
}

void cfCrossWalk::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  // Half the dragged length on each side of the middle puts the corners level with both axis ends.
  // The width is kept.
  extents_.fill(RoundToInt(0.5 * anchor.Distance(current)));
  axis_.SetStart(anchor);
  axis_.SetEnd(current);
  RebuildOutline();
}

void cfCrossWalk::Transform(const kMatrix& matrix) {
  // The side of edge A is noted before the axis changes, because the test after the transform
  // needs the old position for comparison.
  const SPoint s0 = axis_.Qry_StartPoint();
  const SPoint e0 = axis_.Qry_EndPoint();
  const SPoint m0 = edgeA_.Qry_MidPoint();
  olLn edge;
  edge.AssignFrom(edgeA_);
  edge.Transform(matrix);
  const SPoint m1 = edge.Qry_MidPoint();
  axis_.Transform(matrix);
  const auto through = [&matrix](SPoint& p) { matrix.Transform(p); };
  width_ = EditedLength(width_, through);
  std::array<std::int32_t, 4> extents{};
  for (std::size_t i = 0; i < 4; ++i) extents[i] = EditedLength(extents_[i], through);
  const bool leftBefore = StrictlyLeft(m0, s0, e0);
  const bool leftAfter = StrictlyLeft(m1, axis_.Qry_StartPoint(), axis_.Qry_EndPoint());
  // A mirroring matrix moves edge A to the other side of the axis, while the rebuild places it by
  // the axis direction alone. The pairs are swapped so each physical side keeps its extents: 10,
  // 20, 30, 40 become 30, 40, 10, 20.
  if (leftBefore != leftAfter) extents = {extents[2], extents[3], extents[0], extents[1]};
  extents_ = extents;
  RebuildOutline();
}

void cfCrossWalk::Scale(double factor) {
  axis_.Scale(factor);
  const auto scaled = [factor](SPoint& p) { p.Scale(factor); };
  width_ = EditedLength(width_, scaled);
  for (std::int32_t& extent : extents_) extent = EditedLength(extent, scaled);
  RebuildOutline();
}

void cfCrossWalk::Offset(std::int32_t dx, std::int32_t dy) {
  // Moving the axis is enough, as width and extents are lengths and do not depend on the position.
  axis_.Offset(dx, dy);
  RebuildOutline();
}

void cfCrossWalk::Rotate(double angle) { RotateAbout(angle, axis_.Qry_MidPoint()); }

void cfCrossWalk::RotateAbout(double angle, const SPoint& centre) {
  axis_.RotateAbout(angle, centre);
  RebuildOutline();
}

void cfCrossWalk::FlipHorizontalAbout(std::int32_t x) {
  axis_.FlipHorizontalAbout(x);
  RebuildOutline();
}

void cfCrossWalk::FlipVerticalAbout(std::int32_t y) {
  axis_.FlipVerticalAbout(y);
  RebuildOutline();
}

void cfCrossWalk::Exec_AfterHandleMove(kShape& owner, kLayer* layer, int handleKind) {
  // Side and corner drags only rebuild: a refit would recompute the extents and undo what the user
  // has just set.
  if (owner.Qry_Flag(kSnapFlagWord, kSnapFlag) != 0 && handleKind != kSideHandle &&
      handleKind != kCornerHandle) {
    FitToLayer(layer);
  } else {
    RebuildOutline();
  }
}

void cfCrossWalk::Exec_FitToLayer(kLayer& layer) { FitToLayer(&layer); }

int cfCrossWalk::Exec_AfterCommand(const kCmd& command, kLayer* layer, kShape& owner) {
  // Among commands only a rotation triggers the refit, and the result is 0 either way.
  if (owner.Qry_Flag(kSnapFlagWord, kSnapFlag) != 0 &&
      dynamic_cast<const kCmdRotate*>(&command) != nullptr) {
    FitToLayer(layer);
  }
  return 0;
}

// ---- Drawing ----

kRect cfCrossWalk::CoreRect(std::int32_t penWidth) const {
  // All angles are within one degree of zero when no fit has set them, as FitToStreet starts by
  // clearing them. The core then loses half a pen width in length, otherwise a whole one: 1000
  // with a pen of 20 gives 990 or 980. It never goes below zero.
  const bool square = std::all_of(endAngles_.begin(), endAngles_.end(),
                                  [](std::int16_t a) { return a >= -1 && a <= 1; });
  const double shorter = square ? penWidth * 0.5 : static_cast<double>(penWidth);
  const std::int32_t length = std::max(0, RoundToInt(axis_.Qry_Length() - shorter));
  return kRect(axis_.Qry_MidPoint(), width_, length,
               -AngleOfLine(axis_.Qry_StartPoint(), axis_.Qry_EndPoint()) - kHalfPi);
}

void cfCrossWalk::RiraCore(SDC& dc, std::int32_t penWidth) const {
  const kRect core = CoreRect(penWidth);
  FillWithoutPen(dc, core.corners.data(), 4, nullptr);
}

void cfCrossWalk::RiraBars(SDC& dc, bool penColourFill) const {
  const std::int32_t barWidth = BarLength(dc.scale, setting::kCrossWalkBarWidth, width_);
  const std::int32_t barGap = BarLength(dc.scale, setting::kCrossWalkBarGap, width_);
  const double pitch = static_cast<double>(barWidth) + barGap;
  // Whole bars only, rounded: a length of 1000 with bars of 60 and gaps of 40 gives 10 bars,
  // centred at 30, 130 and so on up to 930 from the axis start.
  const int count = RoundToInt(axis_.Qry_Length() / pitch);
  const double rotation =
      NormalizedTurn(kHalfPi - AngleOfLine(axis_.Qry_StartPoint(), axis_.Qry_EndPoint()));
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  // A pen without colour gives a null brush, so the bars stay unfilled instead of being painted
  // with the marker value.
  const bool noFill = penColourFill && pen.pen.color == fw::kNoColor;
  const fw::LogBrush penBrush{static_cast<std::uint32_t>(noFill ? fw::kBsNull : fw::kBsSolid),
                              pen.pen.color, 0};
  for (int i = 0; i < count; ++i) {
    // The bar's long side is the crosswalk's width and lies across the axis, hence the quarter
    // turn in the rotation.
    cfRect bar(SPoint(0, 0), width_, barWidth, rotation);
    bar.MoveCenterTo(axis_.Qry_PointAtLength(i * pitch + barWidth / 2));
    if (penColourFill) {
      FillWithoutPen(dc, bar.Rect().corners.data(), 4, &penBrush);
    } else {
      dc.RiraPolygon(bar.Rect().corners.data(), 4);
    }
  }
}

void cfCrossWalk::RiraHatch(SDC& dc, std::int32_t penWidth) const {
  fw::DeviceContext* device = dc.Dc();
  if (device == nullptr) return;
  const kRect core = CoreRect(penWidth);
  // The saved state is what removes the clip again, so both ways out below restore it. A result of
  // 0 means nothing was saved.
  const int saved = device->SaveDC();
  if (!ClipToPolygon(dc, core.corners.data(), 4)) {
    if (saved != 0) device->RestoreDC(saved);
    return;
  }
  const double step =
      static_cast<double>(BarLength(dc.scale, setting::kCrossWalkBarGap, width_)) + penWidth;
  const int steps = RoundToInt(axis_.Qry_Length() / step);
  const std::int32_t v = width_ / 4064;
  // Lines start before the axis and go on past its end, because slanted lines from there still
  // cross the corners; the clip cuts the rest. With v 0 and 10 steps, k runs from -4 to 13.
  for (std::int64_t k = -(std::int64_t{v} + 4); k <= std::int64_t{v} + steps + 3; ++k) {
    const SPoint at = axis_.Qry_PointAtLength(static_cast<double>(k) * step + penWidth / 2);
    SPoint from = axis_.Qry_OffsetPoint(at, width_);
    SPoint to = axis_.Qry_OffsetPoint(at, -static_cast<double>(width_));
    // Each line reaches one full width to both sides before the turn of 45 degrees. About 0.71 of
    // the width remains across the axis, more than the half needed to reach the edges.
    from.RotateAbout(0.7853981633974483, at);
    to.RotateAbout(0.7853981633974483, at);
    dc.MoveTo(from);
    dc.LineTo(to);
  }
  if (saved != 0) device->RestoreDC(saved);
}

void cfCrossWalk::RiraEdges(SDC& dc) {
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  // Only a solid pen is drawn as a band; other line styles go through the plain line drawing.
  if (pen.lineStyle != SDC::kLineSolid) {
    edgeA_.Rira(dc);
    edgeB_.Rira(dc);
    return;
  }
  // Angles 0 and 1 belong to the start and end of edge A, 2 and 3 to those of edge B. When no
  // mitred band can be drawn, the plain band takes its place.
  if (!edgeA_.RiraAsMiteredBand(dc, endAngles_[0], endAngles_[1])) edgeA_.RiraAsBand(dc);
  if (!edgeB_.RiraAsMiteredBand(dc, endAngles_[2], endAngles_[3])) edgeB_.RiraAsBand(dc);
}

void cfCrossWalk::Rira(SDC& dc) {
  // The fill comes first and the edges last, so the edges stay on top of core and bars. A style
  // outside 0 to 3 draws nothing.
  const std::int32_t penWidth = PenWidthOf(dc);
  switch (style_) {
    case 0:
      RiraCore(dc, penWidth);
      RiraEdges(dc);
      break;
    case 1:
      RiraCore(dc, penWidth);
      RiraBars(dc, true);
      RiraEdges(dc);
      break;
    case 2:
      RiraBars(dc, false);
      break;
    case 3:
      RiraHatch(dc, penWidth);
      break;
    default:
      break;
  }
}

void cfCrossWalk::RiraPlain(SDC& dc) {
  edgeA_.Rira(dc);
  edgeB_.Rira(dc);
}

void cfCrossWalk::RiraActive(SDC& dc) {
  edgeA_.Rira(dc);
  edgeB_.Rira(dc);
  axis_.Rira(dc);
  // The line between the two side middles, where the side handles sit.
  olLn(outline_[5], outline_[2]).Rira(dc);
}

int cfCrossWalk::Qry_NameId() const { return ids::strings::kCrosswalkName; }

int cfCrossWalk::Qry_ToolMessageId() const { return ids::strings::kCrosswalkToolMessage; }
