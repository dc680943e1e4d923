// The circular arc: measuring, points along and beside it, bending, the dimension texts, edits,
// drawing and the stored form. An arc of direction 1 or 2 whose radius is 0 (only storage makes
// one) measures, traces and draws as its chord.
#include "model/figure/Arc.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandlePoint.h"
#include "resources/StringIds.h"

// Holds an arc as two ends, a centre, a whole-number radius and a direction, and treats it as its
// chord when it is flat. Points and lengths are measured from the start in the direction of
// travel, and tracing and trimming are built on them. Edits that may distort the circle do not
// carry the centre along: they save a middle point, an ordinate or its ratio to the chord, move
// the ends, and rebuild through BendThrough. That method sets centre, radius and direction
// together or falls back to Straighten, so the three stay in step.
FW_IMPLEMENT_SERIAL(olArc, outlineFigure, 1)

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// Largest bend radius; larger ones straighten.
constexpr double kMaxBendRadius = 214748364.7;
// A smaller bend radius straightens the arc as well.
constexpr double kMinBendRadius = 10.0;
// Tangent angles this close to 0 or a full turn count as 0.
constexpr double kAngleTolerance = 0.0087266465;
// Bound of dimension values.
constexpr int kMaxDimension = 11430000;
// Below this bulge in device pixels the mid-point handle snaps to the chord.
constexpr double kSnapPixels = 6.0;
constexpr std::uint32_t kHandleValue = 3;

// One flag for each reporting method, so that each reports once in a run of the program.
std::atomic<bool> pointAtLengthGuard{false};
std::atomic<bool> tessellateGuard{false};

void ReportZeroDivisor(std::atomic<bool>& reported, const char* scope, int line) {
  // Reads and sets the flag in one step, so of several threads arriving together just one writes
  // the log line.
  if (reported.exchange(true)) return;
  KLOG(Log::kErr, scope, "Divisor is 0 at olarc " << line);
}

bool StrictlyRight(const SPoint& x, const SPoint& a, const SPoint& b) {
  // A point exactly on the line is on neither side.
  return SideOf(x, a, b) > 0;
}

// The direction a mirror image runs: clockwise and counter-clockwise swap.
std::uint8_t MirroredDirection(std::uint8_t direction) {
  if (direction == olArc::kClockwise) return olArc::kCounterClockwise;
  if (direction == olArc::kCounterClockwise) return olArc::kClockwise;
  return direction;
}

// Strictly right of the chord for direction 2, strictly left of it for any other direction.
bool OnArcSide(const olArc& arc, const SPoint& point) {
  // An arc lies wholly on one side of its chord, so for a point of the circle this test tells
  // whether the arc passes through it.
  const SPoint s = arc.Qry_StartPoint();
  const SPoint e = arc.Qry_EndPoint();
  return arc.Qry_Direction() == olArc::kCounterClockwise ? StrictlyRight(point, s, e)
                                                         : StrictlyRight(point, e, s);
}

}  // namespace

// The radius comes from the start alone. The end is not tested, so the caller must pass one that
// lies on the same circle.
olArc::olArc(const SPoint& start, const SPoint& end, std::uint8_t direction, const SPoint& centre)
    : start_(start),
      end_(end),
      centre_(centre),
      radius_(direction != 0 ? RoundToInt(start.Distance(centre)) : 0),
      direction_(direction) {}

// The third point sets the height of the bend, not a place the arc must meet; see BendThrough.
olArc::olArc(const SPoint& start, const SPoint& end, const SPoint& through)
    : start_(start), end_(end) {
  BendThrough(through);
}

// Clears all three together; a straight arc has centre zero and radius 0, the same state loading
// leaves.
void olArc::Straighten() {
  centre_ = SPoint();
  radius_ = 0;
  direction_ = kStraight;
}

// Leaves centre, radius and direction as they are, unlike SetStart and SetEnd, which bend the arc
// anew.
void olArc::SetEndPoints(const SPoint& start, const SPoint& end) {
  start_ = start;
  end_ = end;
}

// ---- Measures ----

double olArc::Qry_Length() const {
  if (Qry_IsFlat()) return start_.Distance(end_);
  // The smaller angle at the centre; the side the centre lies on tells whether the arc runs
  // through it or through the rest of the turn. With radius 100 and a quarter turn the length is
  // about 157 or 471.
  const double x = AngleBetween(centre_, start_, end_);
  const bool minor = direction_ == kCounterClockwise ? StrictlyLeft(centre_, start_, end_)
                                                     : StrictlyRight(centre_, start_, end_);
  return minor ? radius_ * x : (kFullTurn - x) * radius_;
}

SPoint olArc::Qry_MidPoint() const {
  if (direction_ == kStraight) return TruncatedMiddle(start_, end_);
  return Qry_PointAtLength(Qry_Length() / 2);
}

SPoint olArc::Qry_PointAtLength(double distance) const {
  if (distance == 0.0) return start_;
  SPoint point = start_;
  if (direction_ != kStraight && radius_ == 0)
    ReportZeroDivisor(pointAtLengthGuard, "olArc::Qry_PointAtLength", __LINE__);
  // Has to stand before the division by the radius; a bent arc with radius 0 leaves here too.
  if (Qry_IsFlat()) {
    point.MoveToward(end_, distance);
    return point;
  }
  // Length divided by radius is the angle in radians: 157.08 on radius 100 is a quarter turn.
  // Nothing limits the distance, so one beyond the arc's length goes on round the circle.
  const double turn = distance / radius_;
  point.RotateAbout(direction_ == kCounterClockwise ? turn : -turn, centre_);
  return point;
}

SPoint olArc::Qry_OffsetPoint(const SPoint& point, double offset) const {
  // Offsets of less than one unit and arcs without a chord leave the point where it is.
  if ((offset > -1.0 && offset < 1.0) || start_ == end_) return point;
  if (!Qry_IsFlat() && point != centre_) {
    const double l = point.Distance(centre_);
    // The share of the way to the centre. On a counter-clockwise arc a positive offset goes toward
    // the centre: 100 away with offset 20 gives 0.2. On a clockwise arc it goes outward, so the
    // sign means the same side of travel for both.
    const double m = direction_ == kCounterClockwise ? offset / l : -offset / l;
    SPoint moved = point;
    moved.OffsetRounded((static_cast<double>(centre_.x) - point.x) * m,
                        (static_cast<double>(centre_.y) - point.y) * m);
    return moved;
  }
  // Also serves a point exactly on the centre, from which no direction leads to the centre.
  return olLn(start_, end_).Qry_OffsetPoint(point, offset);
}

SPoint olArc::Qry_PointTangentAt(double distance, double sideOffset, double* angle) const {
  const SPoint point = Qry_PointAtLength(distance);
  if (angle != nullptr) {
    if (Qry_IsFlat()) {
      // Turns the angle's sense round; 0 stays 0 and does not become a full turn.
      const double a = AngleOfLine(start_, end_);
      *angle = a != 0.0 ? kFullTurn - a : 0.0;
    } else {
      // A far offset gives a long line across the arc, so rounding to whole coordinates hardly
      // changes its angle.
      const SPoint q = Qry_OffsetPoint(point, 10000);
      *angle = NormalizeAngle(kFullTurn - AngleOfLine(point, q) - kHalfPi, kAngleTolerance);
    }
  }
  return sideOffset != 0.0 ? Qry_OffsetPoint(point, sideOffset) : point;
}

SPoint olArc::Qry_NearestPoint(const SPoint& point) const {
  if (Qry_IsFlat()) return SPoint::FromNearestOnSegment(point, start_, end_);
  // Every point of the arc is equally far from the centre, so the middle is chosen; this also
  // keeps the division by g below from meeting 0.
  if (point == centre_) return Qry_MidPoint();
  const double g = point.Distance(centre_);
  const double h = start_.Distance(centre_);
  // Pushes the point along its ray onto the circle. With g 50 and h 100 a point (30, 40) from the
  // centre lands at (60, 80).
  SPoint q = centre_;
  q.OffsetRounded(h / g * (static_cast<double>(point.x) - centre_.x),
                  h / g * (static_cast<double>(point.y) - centre_.y));
  if (OnArcSide(*this, q)) return q;
  // The foot lies on the other part of the circle, so the nearer end is the answer; on a tie it is
  // the start.
  return q.DistanceSquared(end_) < q.DistanceSquared(start_) ? end_ : start_;
}

double olArc::Qry_DistanceFromStart(const SPoint& point) const {
  if (Qry_IsFlat()) return point.Distance(start_);
  if (point == start_) return 0.0;
  // Gives the smaller angle, so the side of the line from start to centre decides whether the arc
  // has gone less than half a turn or more. Only the point's direction from the centre counts, not
  // its distance.
  const double g = AngleBetween(centre_, start_, point);
  const bool right = StrictlyRight(point, start_, centre_);
  return right == (direction_ == kCounterClockwise) ? radius_ * g : radius_ * (kFullTurn - g);
}

double olArc::Qry_Distance(const SPoint& point) const {
  return point.Distance(Qry_NearestPoint(point));
}

bool olArc::Qry_OnEdge(const SPoint& point, double tolerance) const {
  if (Qry_IsFlat()) return olLn(start_, end_).Qry_OnEdge(point, tolerance);
  // The circle's box grown by the tolerance, then the distance.
  const double reach = radius_ + std::ceil(tolerance);
  if (point.x < centre_.x - reach || point.x > centre_.x + reach || point.y < centre_.y - reach ||
      point.y > centre_.y + reach) {
    return false;
  }
  return tolerance >= Qry_Distance(point);
}

LRect olArc::Qry_BoundRect() const {
  LRect rect = olLn(start_, end_).Qry_BoundRect();
  if (Qry_IsFlat()) return rect;
  // Widened to 64 bits so that adding or subtracting the radius cannot overflow before
  // WrapToInt32.
  const std::int64_t cx = centre_.x;
  const std::int64_t cy = centre_.y;
  // The circle's four outermost points. Those on the arc's side can reach past the chord's box:
  // for a half circle from (-100, 0) to (100, 0) round the origin this adds one point, 100 above
  // or below.
  const SPoint axes[] = {
      SPoint(WrapToInt32(cx - radius_), centre_.y), SPoint(WrapToInt32(cx + radius_), centre_.y),
      SPoint(centre_.x, WrapToInt32(cy - radius_)), SPoint(centre_.x, WrapToInt32(cy + radius_))};
  for (const SPoint& p : axes) {
    if (OnArcSide(*this, p)) UniteRects(rect, RectAtPoint(p));
  }
  return rect;
}

// ---- Tracing ----

int olArc::Tessellate(SPointArray& points, double step) const {
  // Joins on to points already in the list without repeating a shared corner.
  if (points.GetSize() == 0 || points[points.GetSize() - 1] != start_) points.Add(start_);
  SPoint last = points[points.GetSize() - 1];
  if (direction_ == kClockwise || direction_ == kCounterClockwise) {
    if (radius_ == 0) {
      ReportZeroDivisor(tessellateGuard, "olArc::Tessellate", __LINE__);
    } else {
      // Never less than one logical unit, so the walk ends, and at most a million points, so a
      // huge arc cannot exhaust memory.
      const double length = Qry_Length();
      const double gap = std::max({step >= 1.0 ? step : 1.0, length / kMaxTessellationPoints});
      const double sense = direction_ == kCounterClockwise ? 1.0 : -1.0;
      for (std::int64_t k = 1;; ++k) {
        // Measured from the start for every point, so rounding does not add up along the arc. A
        // length of 157 with step 50 gives points at 50, 100 and 150, then the exact end.
        const double g = static_cast<double>(k) * gap;
        if (!(g < length)) break;
        SPoint p = start_;
        p.RotateAbout(sense * g / radius_, centre_);
        // Rounding can put neighbouring steps on the same coordinates; the repeat is left out.
        if (p != last) {
          points.Add(p);
          last = p;
        }
      }
    }
  }
  if (end_ != last) points.Add(end_);
  // The size of the whole list, including points that were there before the call.
  return points.GetSize();
}

void olArc::TraceRange(SPointArray& points, double step, double from, double to) const {
  const double length = Qry_Length();
  // A range that covers the arc to within one unit takes the full trace, which keeps the stored
  // ends exact.
  if (from == 0.0 && std::fabs(length - to) < 1.0) {
    Tessellate(points, step);
    return;
  }
  if (Qry_IsFlat()) {
    olLn(start_, end_).TraceRange(points, step, from, to);
    return;
  }
  const SPoint p1 = Qry_PointAtLength(from);
  const SPoint p2 = Qry_PointAtLength(to);
  if (p1 == p2) {
    points.Add(p1);
    return;
  }
  const olArc piece(p1, p2, direction_, centre_);
  // On a very short range rounding can put the second point behind the first, and the piece would
  // then run almost the whole way round. The two points alone stand in for it.
  if (piece.Qry_Length() > length) {
    points.Add(p1);
    points.Add(p2);
    return;
  }
  piece.Tessellate(points, step);
}

// ---- Bending ----

void olArc::BendThrough(const SPoint& point) {
  if (start_ == end_) {
    Straighten();
    return;
  }
  const SPoint m = TruncatedMiddle(start_, end_);
  if (point == m) {
    Straighten();
    return;
  }
  // Both ends are pushed outward by the point's distance from the middle. The line turned upright
  // from them then reaches far enough that the foot of the point cannot fall beyond its ends.
  const double g = point.Distance(m);
  SPoint s = start_;
  s.MoveToward(end_, -g);
  SPoint e = end_;
  e.MoveToward(start_, -g);
  const SPoint mid = TruncatedMiddle(s, e);
  SPoint a = s;
  a.RotateAbout(kHalfPi, mid);
  SPoint b = e;
  b.RotateAbout(kHalfPi, mid);
  // Only the height over the chord's middle is kept. With ends (0, 0) and (80, 0) the point (50,
  // 20) becomes (40, 20).
  const SPoint q = SPoint::FromNearestOnSegment(point, a, b);
  if (q == m) {
    Straighten();
    return;
  }
  const double u = AngleBetween(q, start_, end_);
  if (u / 2 == 0.0) {
    Straighten();
    return;
  }
  const double w = std::cos(u / 2);
  // The angle at q is nearly a half turn, so the bend is too flat to see, and the division below
  // would blow up.
  if (std::fabs(w) <= 0.001) {
    Straighten();
    return;
  }
  // The radius of the circle through both ends and q: for the chord of 80 and height 20 it is
  // 44.72 / (2 * 0.4472), that is 50.
  const double rho = start_.Distance(q) / (2 * w);
  if (rho > kMaxBendRadius || rho < kMinBendRadius) {
    Straighten();
    return;
  }
  radius_ = RoundToInt(rho);
  const double toQ = a.Distance(q);
  centre_ = a;
  // The centre lies rho from q, toward the chord. Point a is on the chord's right, so with q on
  // the right the way from a passes q first and goes on by rho; with q on the left the centre
  // comes rho before q.
  if (StrictlyRight(q, start_, end_)) {
    centre_.MoveToward(q, toQ + rho);
    direction_ = kCounterClockwise;
  } else {
    centre_.MoveToward(q, toQ - rho);
    direction_ = kClockwise;
  }
}

double olArc::Qry_Ordinate() const {
  if (Qry_IsFlat()) return 0.0;
  // The height of the arc over its chord. With radius 50 and the centre 30 from the chord it is 20
  // for the minor arc and 80 for the major one.
  const double x = centre_.Distance(TruncatedMiddle(start_, end_));
  return Qry_IsMajor() ? radius_ + x : radius_ - x;
}

double olArc::Qry_OrdinateRatio() const {
  if (start_ == end_) return 0.0;
  return Qry_Ordinate() / start_.Distance(end_);
}

bool olArc::Qry_IsMajor() const {
  if (Qry_IsFlat()) return false;
  // The opposite of the minor test in Qry_Length. With the centre on the chord a counter-clockwise
  // arc counts as major and a clockwise one as minor, but lengths and ordinates agree either way.
  return StrictlyLeft(centre_, start_, end_) != (direction_ == kCounterClockwise);
}

void olArc::SetOrdinate(double ordinate) {
  if (ordinate == 0.0) {
    Straighten();
    return;
  }
  // Without a chord there is no side to bend to, and the arc is left as it was.
  if (start_ == end_) return;
  const SPoint m = TruncatedMiddle(start_, end_);
  // Keeps the bulge on the arc's present side; a negative ordinate puts it on the other. A
  // straight arc takes the sign of a clockwise one.
  const double side = direction_ == kCounterClockwise ? -ordinate : ordinate;
  BendThrough(olLn(start_, end_).Qry_OffsetPoint(m, side));
}

bool olArc::SetRadius(std::int32_t radius) {
  const SPoint m = TruncatedMiddle(start_, end_);
  const double f = start_.Distance(end_) / 2;
  SPoint p1 = m;
  SPoint p2 = m;
  std::int32_t newRadius = radius;
  // Stands for the half circle over the chord, with the centre in its middle.
  if (radius == -1) {
    newRadius = RoundToInt(f);
  } else if (IntersectCircles(start_, radius, end_, radius, p1, p2) == 0) {
    // The circles do not meet, so the radius is too small for the chord. Less than a tenth short
    // of the half chord still gives the half circle: for a half chord of 50, 46 is accepted and 45
    // refused. A refusal leaves the arc unchanged.
    if (!(f / 10 > std::fabs(f - radius))) return false;
    newRadius = RoundToInt(f);
    p1 = m;
    p2 = m;
  }
  radius_ = newRadius;
  if (p1 == p2) {
    centre_ = p1;
    if (direction_ == kStraight) direction_ = kCounterClockwise;
  } else if (direction_ != kStraight && centre_ == m) {
    // The old centre was on the chord and favours neither side, so the one that makes the arc
    // major is taken.
    centre_ = p1;
    if (!Qry_IsMajor()) centre_ = p2;
  } else if (direction_ != kStraight) {
    // p1 and p2 are the two possible centres; the one nearer the old centre keeps the arc minor or
    // major as it was.
    centre_ = centre_.DistanceSquared(p1) < centre_.DistanceSquared(p2) ? p1 : p2;
  } else {
    // Direction, radius and centre have to be set before Qry_IsMajor, which reads them. A straight
    // arc becomes the minor counter-clockwise one.
    direction_ = kCounterClockwise;
    centre_ = p1;
    if (Qry_IsMajor()) centre_ = p2;
  }
  return true;
}

// ---- Dimension texts ----

std::wstring olArc::Qry_DimensionText(const kScale& /*scale*/, int /*option*/) const {
  if (direction_ == kStraight) return StraightDimensionText() + L";_radius_=0;_ordinate_=0.0";
  const std::wstring rotation = FormatDimensionReal(kFullTurn - AngleOfLine(start_, end_));
  return L"_length_=-1;_rotation_=" + rotation + L";_radius_=" + FormatDimensionInt(radius_) +
         L";_ordinate_=" + FormatDimensionReal(Qry_Ordinate()) + L";_chord_=" +
         FormatDimensionReal(start_.Distance(end_));
}

bool olArc::ApplyDimensionText(olArc& arc, const kScale& scale, std::wstring_view key, int value) {
  if (key == L"_length_" || key == L"_chord_") {
    const std::wstring text = GetKeyedValue(arc.Qry_DimensionText(scale, 0), key, L"0");
    const int current = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    return olLn::ScaleLengthTo(arc, scale, current, value);
  }
  if (key == L"_ordinate_") {
    if (value > 0) {
      // Limits the bulge to ten chords: a chord of 80 allows 800 at most. Zero and negative values
      // pass on as they are.
      const double tenChords = std::trunc(10 * arc.start_.Distance(arc.end_));
      value = static_cast<int>(
          std::min({static_cast<double>(value), tenChords, static_cast<double>(kMaxDimension)}));
    }
    arc.SetOrdinate(value);
    return true;
  }
  if (key == L"_radius_") {
    value = std::min(value, kMaxDimension);
    // No circle smaller than half the chord reaches both ends, so such a value gives the half
    // circle.
    if (value < std::ceil(arc.start_.Distance(arc.end_) / 2)) return arc.SetRadius(-1);
    return arc.SetRadius(value);
  }
  return false;
}

// ---- Tags and texts ----

int olArc::Qry_NameId() const { return ids::strings::kArcName; }

int olArc::Qry_ToolMessageId() const { return ids::strings::kArcToolMessage; }

int olArc::Qry_Cursor() const { return olLn::kCursorId; }

void olArc::WriteSizeText(std::wostream& out, const kScale& scale) const {
  if (direction_ == kStraight) outlineFigure::WriteSizeText(out, scale);
}

std::wstring olArc::Qry_SegmentTag() const { return direction_ == kStraight ? L"arc_s" : L"arc_c"; }

std::wstring olArc::Qry_ClassTag() const { return direction_ == kStraight ? L"line" : L"arc"; }

// ---- Handles ----

void olArc::BuildHandles(SDC& dc, HandleList& handles) const {
  olLn(start_, end_).BuildHandles(dc, handles);
  // Qry_HandleRole finds this handle by working out the same point again, so the two must use the
  // same method.
  const SPoint middle = Qry_MidPoint();
  handles.push_back(std::make_unique<CDiamondHandlePoint>(middle, middle, kHandleValue, dc));
}

bool olArc::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& /*angle*/) const {
  // The kinds 2, 3 and 4 are the ones MoveHandle and Ntfy_trackPoint act on. The ends are tested
  // before the middle.
  if (point == start_) {
    kind = 2;
  } else if (point == end_) {
    kind = 3;
  } else if (point == Qry_MidPoint()) {
    kind = 4;
  } else {
    return false;
  }
  index = 0;
  return true;
}

void olArc::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  if (tracker.DragKind != 4) {
    outlineFigure::Ntfy_trackPoint(tracker, event);
    return;
  }
  const SDC* dc = event.Qry_Dc();
  // Without a device or a usable scale there is no pixel size to compare with, and the point stays
  // free.
  if (dc == nullptr || dc->luPerPixel <= 0.0) return;
  // The bend is tried on a copy; the arc itself changes in MoveHandle.
  olArc bent(*this);
  bent.BendThrough(event.point);
  // With 10 units to a pixel an ordinate of 50 is 5 pixels, so the point snaps to the chord's
  // middle, which BendThrough turns into a straight arc.
  if (std::trunc(bent.Qry_Ordinate()) / dc->luPerPixel < kSnapPixels) {
    event.point = TruncatedMiddle(start_, end_);
    event.xLocked = 1;
    event.yLocked = 1;
  }
}

void olArc::MoveHandle(const SPoint& point, int kind, int /*index*/, double /*angle*/,
                       std::int32_t& /*extra1*/, std::int32_t& /*extra2*/) {
  switch (kind) {
    case 2:
      SetStart(point);
      break;
    case 3:
      SetEnd(point);
      break;
    case 4:
      BendThrough(point);
      break;
    default:
      break;
  }
}

// ---- Geometry edits ----

std::unique_ptr<kFigure> olArc::Clone() const { return std::make_unique<olArc>(*this); }

void olArc::Transform(const kMatrix& matrix) {
  if (direction_ == kStraight) {
    matrix.Transform(start_);
    matrix.Transform(end_);
    return;
  }
  // Taken before the ends move, because it is worked out from them. A matrix may turn the circle
  // into an ellipse, so a new circular arc is bent through the three moved points.
  SPoint middle = Qry_MidPoint();
  matrix.Transform(start_);
  matrix.Transform(end_);
  matrix.Transform(middle);
  if (start_ == end_) {
    Straighten();
  } else {
    BendThrough(middle);
  }
}

void olArc::Scale(double factor) {
  if (direction_ == kStraight) {
    start_.Scale(factor);
    end_.Scale(factor);
    return;
  }
  SPoint middle = Qry_MidPoint();
  start_.Scale(factor);
  end_.Scale(factor);
  middle.Scale(factor);
  if (start_ == end_) {
    Straighten();
  } else {
    BendThrough(middle);
  }
}

void olArc::Offset(std::int32_t dx, std::int32_t dy) {
  start_.OffsetRounded(dx, dy);
  end_.OffsetRounded(dx, dy);
  // A shift keeps the shape, so the centre simply moves along; a straight arc keeps its zero
  // centre.
  if (direction_ != kStraight) centre_.OffsetRounded(dx, dy);
}

void olArc::RotateAbout(double angle, const SPoint& centre) {
  if (direction_ == kStraight) {
    start_.RotateAbout(angle, centre);
    end_.RotateAbout(angle, centre);
    return;
  }
  // Saved first and applied to the turned, rounded ends, so the centre is found afresh to fit
  // them.
  const double ordinate = Qry_Ordinate();
  start_.RotateAbout(angle, centre);
  end_.RotateAbout(angle, centre);
  SetOrdinate(ordinate);
}

void olArc::FlipHorizontalAbout(std::int32_t x) {
  const double ordinate = Qry_Ordinate();
  start_.x = MirrorCoordinate(x, start_.x);
  end_.x = MirrorCoordinate(x, end_.x);
  // Has to be swapped before SetOrdinate, which picks the side of the bulge from the direction.
  direction_ = MirroredDirection(direction_);
  SetOrdinate(ordinate);
}

void olArc::FlipVerticalAbout(std::int32_t y) {
  const double ordinate = Qry_Ordinate();
  start_.y = MirrorCoordinate(y, start_.y);
  end_.y = MirrorCoordinate(y, end_.y);
  direction_ = MirroredDirection(direction_);
  SetOrdinate(ordinate);
}

void olArc::RefitOrdinate(double ratio) {
  if (start_ == end_) {
    Straighten();
  } else {
    // Keeps the arc's proportions when the chord changes: ratio 0.25 gives an ordinate of 20 on a
    // chord of 80 and 30 on one of 120.
    SetOrdinate(ratio * start_.Distance(end_));
  }
}

void olArc::SetStart(const SPoint& point) {
  // Read while both old ends are in place. Ends that coincided give 0, so the arc comes out
  // straight.
  const double ratio = Qry_OrdinateRatio();
  start_ = point;
  RefitOrdinate(ratio);
}

void olArc::SetEnd(const SPoint& point) {
  const double ratio = Qry_OrdinateRatio();
  end_ = point;
  RefitOrdinate(ratio);
}

void olArc::AssignFrom(const outlineFigure& other) {
  *this = olArc(other.Qry_StartPoint(), other.Qry_EndPoint(), other.Qry_MidPoint());
}

bool olArc::EditPointAt(const SPoint& point) {
  const double ratio = Qry_OrdinateRatio();
  SPoint* end = nullptr;
  if (point == start_) {
    end = &start_;
  } else if (point == end_) {
    end = &end_;
  } else {
    return false;
  }
  // Edits a copy, so a cancelled dialog leaves the arc untouched.
  SPoint edited = *end;
  if (!edited.EditDialog()) return false;
  *end = edited;
  RefitOrdinate(ratio);
  return true;
}

// ---- Derived outlines ----

bool olArc::Qry_OffsetTurnsInsideOut(int distance) const {
  // True when the offset heads toward the centre and goes past it: on a counter-clockwise arc of
  // radius 100, 120 does and -120 does not.
  return ((direction_ == kCounterClockwise && distance > 0) ||
          (direction_ == kClockwise && distance < 0)) &&
         std::abs(static_cast<double>(distance)) > radius_;
}

std::unique_ptr<outlineFigure> olArc::NewOffset(int distance) const {
  const SPoint s = Qry_OffsetPoint(start_, distance);
  const SPoint e = Qry_OffsetPoint(end_, distance);
  if (Qry_IsFlat()) return std::make_unique<olArc>(s, e, kStraight, SPoint());
  if (!Qry_OffsetTurnsInsideOut(distance))
    return std::make_unique<olArc>(s, e, direction_, centre_);
  // The parallel passes the centre: the arc turned half round it and shrunk, so run backward
  // it turns the other way. A positive ordinate bends a straight arc to the left (clockwise).
  auto reversed = std::make_unique<olArc>(e, s, kStraight, SPoint());
  if (e != s) {
    // The shrunk arc spans the same angle, so the ratio of ordinate to chord carries over and only
    // its sign depends on the direction.
    double ratio = Qry_OrdinateRatio();
    if (direction_ == kClockwise) ratio = -ratio;
    reversed->SetOrdinate(ratio * e.Distance(s));
  }
  return reversed;
}

void olArc::AppendSegments(OutlineList& list, bool reversed) const {
  // An arc without length adds nothing to the list.
  if (!(Qry_Length() > 0.0)) return;
  if (!reversed) {
    list.push_back(std::make_unique<olArc>(*this));
  } else if (direction_ == kStraight) {
    list.push_back(std::make_unique<olArc>(end_, start_, kStraight, SPoint()));
  } else {
    // Swapping the ends would need the other direction as well; building through the middle point
    // works it out.
    list.push_back(std::make_unique<olArc>(end_, start_, Qry_MidPoint()));
  }
}

std::unique_ptr<outlineFigure> olArc::NewTrimmed(double trimStart, double trimEnd) const {
  const double length = Qry_Length();
  if (length <= trimStart + trimEnd) return nullptr;
  // An untrimmed end is taken as stored and not computed again, so it stays exact.
  const SPoint s = trimStart == 0.0 ? start_ : Qry_PointAtLength(trimStart);
  const SPoint e = trimEnd == 0.0 ? end_ : Qry_PointAtLength(length - trimEnd);
  if (Qry_IsFlat()) return std::make_unique<olArc>(s, e, kStraight, SPoint());
  return std::make_unique<olArc>(s, e, direction_, centre_);
}

// ---- Intersections ----

bool olArc::IntersectWith(const outlineFigure& other, kIntersectColl& result, bool swapped) const {
  // The other outline's type picks the routine that does the work. The two change places in that
  // call, so the flag is turned over.
  return other.IntersectWithArc(*this, result, !swapped);
}

bool olArc::IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const {
  return IntersectArcs(*this, arc, result, swapped);
}

bool olArc::IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const {
  return IntersectSegmentArc(line, *this, result, !swapped);
}

bool olArc::IntersectWith2(const outlineFigure& other, kIntersectColl& result, bool swapped) const {
  return other.IntersectWithArc(*this, result, !swapped);
}

// ---- Drawing ----

void olArc::Rira(SDC& dc) { dc.RiraArc(*this); }

void olArc::RiraTrimmed(SDC& dc, double trimStart, double trimEnd) {
  if (trimStart == 0.0 && trimEnd == 0.0) {
    Rira(dc);
    return;
  }
  // Trims that use up the whole arc draw nothing.
  if (!(Qry_Length() > trimStart + trimEnd)) return;
  if (Qry_IsFlat()) {
    olLn(start_, end_).RiraTrimmed(dc, trimStart, trimEnd);
    return;
  }
  const std::unique_ptr<outlineFigure> piece = NewTrimmed(trimStart, trimEnd);
  if (piece != nullptr) piece->Rira(dc);
}

// ---- Storage ----

void olArc::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"olArc");
  if (archive.IsStoring()) {
    start_.Store(archive);
    end_.Store(archive);
    archive << direction_;
    // Centre and radius are stored only for a bent arc, so the direction must come before them for
    // the reader to know.
    if (direction_ != kStraight) {
      centre_.Store(archive);
      archive << radius_;
    }
    return;
  }
  start_.Load(archive);
  end_.Load(archive);
  if (schema >= 2) {
    archive >> direction_;
    if (direction_ != kStraight) {
      centre_.Load(archive);
      archive >> radius_;
    }
  } else {
    // Below schema 2 centre and radius are always present and the direction comes last.
    centre_.Load(archive);
    archive >> radius_;
    archive >> direction_;
  }
  // Clears whatever centre and radius the file held for a straight arc.
  if (direction_ == kStraight) {
    centre_ = SPoint();
    radius_ = 0;
  }
}
