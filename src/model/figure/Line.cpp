// The straight segment: measures, points along and beside it, handles, edits, storage, the
// intersection dispatch, the length applier and the band drawings.
#include "model/figure/Line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Intersect.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "resources/StringIds.h"

// Implements the segment on its two end points alone: length, direction, bounds and handles are
// worked out on each call, so an edit needs to do no more than move the ends. Parallel copies and
// band corners come from the same normal offset, and the band drawings take width and colour from
// the context's current pen. An intersection is dispatched twice: the segment passes itself to the
// other figure, which calls back for a line and picks the matching routine. The length procedure
// works through the outlineFigure interface, so it can also stretch figures that are not segments.
FW_IMPLEMENT_SERIAL(olLn, outlineFigure, 1)

namespace {

// Handle value and priority of the segment's square handles.
constexpr std::uint32_t kHandleValue = 3;
constexpr std::int32_t kHandlePriority = -1;
// The longest length "_length_" accepts.
constexpr int kMaxLength = 11430000;
constexpr int kMinLength = 4;

// Fills the polygon with the pen's colour, outlined by a thin pen of that colour; the context's
// pen and brush are put back afterwards.
void FillWithPenColour(SDC& dc, const SPoint* points, int count) {
  // Pen and brush are read before anything is selected, because these copies are what the end of
  // the function puts back.
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  fw::LogBrush brush;
  dc.Qry_CurrentBrush(brush);
  SDCExtLogPen thin = pen;
  // The polygon already has the band's full width; outlining it with the wide pen would add half
  // that width again on each side.
  thin.pen.width = fw::Point{0, 0};
  thin.pen.style = fw::kPsSolid;
  thin.lineStyle = SDC::kLineSolid;
  dc.SelectPen(thin);
  dc.SelectBrush(fw::LogBrush{fw::kBsSolid, pen.pen.color, 0}, pen.pen.color);
  dc.RiraPolygon(points, count);
  dc.SelectBrush(brush, brush.color);
  dc.SelectPen(pen);
}

// One edge of a mitred band: the corner on the offset side and the corner across from it.
void MitreEdge(const olLn& line, const SPoint& end, int offset, int width, double half, int degrees,
               SPoint& near, SPoint& far) {
  // A square cut runs from near through the end by the full width, so odd widths stay whole: width
  // 5 has offset 2, leaving 2 on one side and 3 on the other.
  if (degrees == 0) {
    near = line.Qry_OffsetPoint(end, offset);
    far = Moved(near, end, width);
    return;
  }
  SPoint side = line.Qry_OffsetPoint(end, offset);
  side.RotateAbout(DegreesToRadians(degrees), end);
  // A cut along the edge (an odd multiple of 90 degrees) has no finite reach: cos() of it is
  // only nearly 0, so it is taken as 0.
  const double cosine =
      std::abs(degrees) % 180 == 90 ? 0.0 : std::cos(DegreesToRadians(std::abs(degrees)));
  // A slanted cut is longer by 1 / cos: width 10 at 60 degrees gives k = 5 / 0.5 = 10 and an edge
  // of 20. The rotated side point supplies just the direction.
  const double k = cosine == 0.0 ? half : half / cosine;
  near = Moved(end, side, k);
  far = Moved(near, end, 2.0 * k);
}

}  // namespace

SPoint olLn::Qry_PointAtLengthFromEnd(double distance) const {
  return distance == 0.0 ? end_ : Moved(end_, start_, distance);
}

void olLn::BuildEndHandle(SDC& dc, HandleList& handles, int which, bool flag, std::int32_t dx,
                          std::int32_t dy) const {
  if (which != 1 && which != 2) return;
  const SPoint& named = which == 1 ? start_ : end_;
  const SPoint& other = which == 1 ? end_ : start_;
  // With the flag set, dx and dy are ignored; the anchor stays at the named end even though the
  // handle sits at the other.
  const SPoint position = flag ? other
                               : SPoint(WrapToInt32(std::int64_t{named.x} + dx),
                                        WrapToInt32(std::int64_t{named.y} + dy));
  handles.push_back(std::make_unique<CRectHandlePoint>(
      position, named, kHandleValue, CHandlePoint::kCrossCursor, kHandlePriority, which, dc, -1));
}

// Both ends move by the same normal, so the copy is parallel; a distance strictly between -1 and 1
// gives a copy at the same place.
std::unique_ptr<olLn> olLn::NewOffsetBy(double distance) const {
  return std::make_unique<olLn>(Qry_OffsetPoint(start_, distance), Qry_OffsetPoint(end_, distance));
}

bool olLn::ApplyDimensionText(olLn& line, const kScale& scale, std::wstring_view key, int value) {
  if (key != L"_length_") return false;
  // The current length is read back from the segment's own dimension text; if the key is absent
  // the "0" makes ScaleLengthTo refuse the change.
  const std::wstring current = GetKeyedValue(line.Qry_DimensionText(scale, 0), L"_length_", L"0");
  return ScaleLengthTo(line, scale, static_cast<int>(std::wcstol(current.c_str(), nullptr, 10)),
                       value);
}

bool olLn::ScaleLengthTo(outlineFigure& figure, const kScale& scale, int current, int value) {
  int factor = 2;
  switch (scale.realUnit) {
    case kScale::kRealFoot:
      factor = 24;
      break;
    case kScale::kRealMetre:
      factor = 200;
      break;
    case kScale::kRealInch:
      factor = 32;
      break;
    case kScale::kRealCentimetre:
      factor = 20;
      break;
    default:
      break;
  }
  // The upper bound is applied first, so the lower bounds win any conflict. With feet and divisor
  // 240 the least length is 240 / 24 = 10; with divisor 48 the quotient is 2 and kMinLength raises
  // it to 4.
  int wanted = std::min(value, kMaxLength);
  wanted = std::max(wanted, scale.divisor / factor);
  wanted = std::max(wanted, kMinLength);
  // A current length under 1 would make the factor below infinite or negative.
  if (current < 1 || wanted == current) return false;

  const double f = static_cast<double>(wanted) / current;
  // Centre and ends are read before the figure is turned; the same centre must serve both
  // rotations and the stretch, or the figure would drift.
  const SPoint centre = figure.Qry_Center();
  const SPoint start = figure.Qry_StartPoint();
  const SPoint end = figure.Qry_EndPoint();
  // Clockwise direction of start -> end.
  double theta = 0.0;
  if (start.y == end.y) {
    theta = end.x < start.x ? std::numbers::pi : 0.0;
  } else {
    // A reference point level with the start and to its right. The ends differ in y here, so it
    // never coincides with the start and the angle is defined.
    const SPoint horizontal(
        WrapToInt32(std::int64_t{start.x} + std::llabs(std::int64_t{end.x} - start.x) +
                    std::llabs(std::int64_t{end.y} - start.y)),
        start.y);
    theta = AngleBetween(start, end, horizontal);
    // An end above the start has its clockwise angle past a half turn: up and to the right at 45
    // degrees becomes 315.
    if (start.y < end.y) theta = kFullTurn - theta;
  }
  // Turns the ends level so that a stretch in x alone changes the length and leaves the extent
  // across it unchanged.
  if (theta != 0.0) figure.RotateAbout(theta, centre);
  kMatrix stretch(3, 3);
  stretch.At(0, 0) = f;
  stretch.At(1, 1) = 1.0;
  stretch.At(2, 2) = 1.0;
  // The shift keeps centre.x in place: with centre.x = 100 and f = 1.5 it is -50, so x = 120 goes
  // to 130, its distance from the centre growing from 20 to 30.
  stretch.At(2, 0) = centre.x * (1.0 - f);
  figure.Transform(stretch);
  if (theta != 0.0) figure.RotateAbout(-theta, centre);
  return true;
}

void olLn::RiraAsBand(SDC& dc) const {
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  const std::int32_t width = pen.pen.width.x;
  if (width == 0) {
    dc.MoveTo(start_);
    dc.LineTo(end_);
    return;
  }
  // The length is rounded up so that the band does not fall short of the segment, and the
  // clockwise line angle is turned into a counter-clockwise one.
  const cfRect band(Qry_MidPoint(), static_cast<std::int32_t>(std::ceil(Qry_Length())),
                    static_cast<std::int32_t>(std::ceil(static_cast<double>(width))),
                    kFullTurn - AngleOfLine(start_, end_));
  FillWithPenColour(dc, band.Rect().corners.data(), 4);
}

std::array<SPoint, 4> olLn::Qry_MiteredBand(std::int32_t width, int startAngle,
                                            int endAngle) const {
  const std::int32_t half = width / 2;
  const double exactHalf = width * 0.5;
  std::array<SPoint, 4> corners;
  MitreEdge(*this, start_, half, width, exactHalf, startAngle, corners[0], corners[1]);
  // The negated offset starts this edge on the opposite side from the first, so the four corners
  // run around the band; with the same sign the outline would cross itself.
  MitreEdge(*this, end_, -half, width, exactHalf, endAngle, corners[2], corners[3]);
  return corners;
}

bool olLn::RiraAsMiteredBand(SDC& dc, int startAngle, int endAngle) const {
  SDCExtLogPen pen;
  dc.Qry_CurrentPen(pen);
  const int width = pen.pen.width.x;
  // Unlike RiraAsBand this draws nothing without a pen width, and the result tells the caller so.
  if (width == 0) return false;
  const std::array<SPoint, 4> corners = Qry_MiteredBand(width, startAngle, endAngle);
  FillWithPenColour(dc, corners.data(), 4);
  return true;
}

void olLn::Serialize(fw::Archive& archive) {
  // The schema byte precedes the points, and both branches take the start before the end; that
  // order is the stored layout.
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    start_.Store(archive);
    end_.Store(archive);
  } else {
    start_.Load(archive);
    end_.Load(archive);
  }
}

bool olLn::Qry_OnEdge(const SPoint& point, double tolerance) const {
  // The box test spares the distance computation for far points. Rounding the tolerance up keeps
  // the box from cutting off valid hits: 2.5 grows it by 3, and the last line still applies 2.5.
  // The double arithmetic cannot wrap near the coordinate limits.
  const double grow = std::ceil(tolerance);
  const double left = std::min(start_.x, end_.x) - grow;
  const double right = std::max(start_.x, end_.x) + grow;
  const double bottom = std::min(start_.y, end_.y) - grow;
  const double top = std::max(start_.y, end_.y) + grow;
  if (point.x < left || point.x > right || point.y < bottom || point.y > top) return false;
  return tolerance >= Qry_Distance(point);
}

double olLn::Qry_Distance(const SPoint& point) const {
  // Measured to the nearest point of the segment, not of its infinite line; that point has whole
  // coordinates.
  return point.Distance(SPoint::FromNearestOnSegment(point, start_, end_));
}

void olLn::BuildHandles(SDC& dc, HandleList& handles) const {
  for (const SPoint* end : {&start_, &end_}) {
    handles.push_back(std::make_unique<CRectHandlePoint>(
        *end, *end, kHandleValue, CHandlePoint::kCrossCursor, kHandlePriority, 0, dc, -1));
  }
}

LRect olLn::Qry_BoundRect() const {
  // The order is left, top, right, bottom with y growing upward, so the second value is the larger
  // y.
  return LRect{std::min(start_.x, end_.x), std::max(start_.y, end_.y), std::max(start_.x, end_.x),
               std::min(start_.y, end_.y)};
}

std::unique_ptr<kFigure> olLn::Clone() const { return std::make_unique<olLn>(start_, end_); }

// The kinds 2 and 3 are the ones MoveHandle understands, so the two must change together. When
// both ends coincide the start is chosen; the angle is not written.
bool olLn::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& /*angle*/) const {
  if (point == start_) {
    kind = 2;
  } else if (point == end_) {
    kind = 3;
  } else {
    return false;
  }
  index = 0;
  return true;
}

void olLn::Transform(const kMatrix& matrix) {
  matrix.Transform(start_);
  matrix.Transform(end_);
}

void olLn::Scale(double factor) {
  start_.Scale(factor);
  end_.Scale(factor);
}

void olLn::Offset(std::int32_t dx, std::int32_t dy) {
  for (SPoint* end : {&start_, &end_}) end->OffsetRounded(dx, dy);
}

void olLn::RotateAbout(double angle, const SPoint& centre) {
  start_.RotateAbout(angle, centre);
  end_.RotateAbout(angle, centre);
}

void olLn::FlipHorizontalAbout(std::int32_t x) {
  for (SPoint* end : {&start_, &end_}) end->x = MirrorCoordinate(x, end->x);
}

void olLn::FlipVerticalAbout(std::int32_t y) {
  for (SPoint* end : {&start_, &end_}) end->y = MirrorCoordinate(y, end->y);
}

void olLn::Rira(SDC& dc) {
  dc.MoveTo(start_);
  dc.LineTo(end_);
}

void olLn::MoveHandle(const SPoint& point, int kind, int /*index*/, double /*angle*/,
                      std::int32_t& /*extra1*/, std::int32_t& /*extra2*/) {
  if (kind == 2) {
    SetStart(point);
  } else if (kind == 3) {
    SetEnd(point);
  }
}

SPoint olLn::Qry_MidPoint() const { return TruncatedMiddle(start_, end_); }

double olLn::Qry_Length() const { return start_.Distance(end_); }

SPoint olLn::Qry_PointAtLength(double distance) const {
  return distance == 0.0 ? start_ : Moved(start_, end_, distance);
}

SPoint olLn::Qry_OffsetPoint(const SPoint& point, double offset) const {
  // Equal ends have no normal and would divide by zero below.
  if (start_ == end_ || (offset > -1.0 && offset < 1.0)) return point;
  // For (0,0)-(30,40) the length is 50, so offset 10 gives along = 0.2 and a move of (-8, 6).
  const double along = offset / start_.Distance(end_);
  SPoint moved = point;
  moved.OffsetRounded(along * -(static_cast<double>(end_.y) - start_.y),
                      along * (static_cast<double>(end_.x) - start_.x));
  return moved;
}

SPoint olLn::Qry_PointTangentAt(double distance, double sideOffset, double* angle) const {
  SPoint point = Qry_PointAtLength(distance);
  if (sideOffset != 0.0) point = Qry_OffsetPoint(point, sideOffset);
  if (angle != nullptr) {
    // Converts clockwise to counter-clockwise; 0 is kept as 0 so that a level line does not report
    // a full turn.
    const double clockwise = AngleOfLine(start_, end_);
    *angle = clockwise != 0.0 ? kFullTurn - clockwise : 0.0;
  }
  return point;
}

SPoint olLn::Qry_NearestPoint(const SPoint& point) const {
  return SPoint::FromNearestOnSegment(point, start_, end_);
}

double olLn::Qry_DistanceFromStart(const SPoint& point) const { return start_.Distance(point); }

// A straight run needs no points between its ends, so the step is unused. When the range reaches
// the full length the stored end is added, free of rounding.
void olLn::TraceRange(SPointArray& points, double /*step*/, double from, double to) const {
  points.Add(Qry_PointAtLength(from));
  points.Add(to == Qry_Length() ? end_ : Qry_PointAtLength(to));
}

std::unique_ptr<outlineFigure> olLn::NewOffset(int distance) const { return NewOffsetBy(distance); }

void olLn::AppendSegments(OutlineList& list, bool reversed) const {
  // A segment without length contributes nothing; others are added as straight arcs, with the ends
  // exchanged for the reversed direction.
  if (start_ == end_) return;
  list.push_back(reversed ? std::make_unique<olArc>(end_, start_, olArc::kStraight, SPoint())
                          : std::make_unique<olArc>(start_, end_, olArc::kStraight, SPoint()));
}

std::unique_ptr<outlineFigure> olLn::NewTrimmed(double trimStart, double trimEnd) const {
  // Trims that use up the whole length, exactly or beyond, give no figure.
  if (Qry_Length() <= trimStart + trimEnd) return nullptr;
  auto copy = std::make_unique<olLn>(start_, end_);
  if (trimStart != 0.0 && copy->start_ != copy->end_)
    copy->start_.MoveToward(copy->end_, trimStart);
  // The end moves toward the already trimmed start. The ends are compared again because the first
  // move may have rounded them onto one point, which leaves no direction.
  if (trimEnd != 0.0 && copy->start_ != copy->end_) copy->end_.MoveToward(copy->start_, trimEnd);
  return copy;
}

bool olLn::IntersectWith(const outlineFigure& other, kIntersectColl& result, bool swapped) const {
  // The other figure becomes the first one in the callback, so the flag is inverted. With swapped
  // false, another segment calls IntersectSegments(other, this, true), and Add then puts the
  // distance along this segment first.
  return other.IntersectWithLine(*this, result, !swapped);
}

bool olLn::IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const {
  return IntersectSegmentArc(*this, arc, result, swapped);
}

bool olLn::IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const {
  return IntersectSegments(*this, line, result, swapped);
}

bool olLn::IntersectWith2(const outlineFigure& other, kIntersectColl& result, bool swapped) const {
  return IntersectWith(other, result, swapped);
}

void olLn::RiraTrimmed(SDC& dc, double trimStart, double trimEnd) {
  if (!(Qry_Length() > trimStart + trimEnd)) return;
  // Both trimmed points are computed from the untouched ends, so neither trim influences the other
  // and the segment itself is not changed.
  const SPoint from = trimStart != 0.0 ? Moved(start_, end_, trimStart) : start_;
  const SPoint to = trimEnd != 0.0 ? Moved(end_, start_, trimEnd) : end_;
  dc.MoveTo(from);
  dc.LineTo(to);
}

void olLn::AssignFrom(const outlineFigure& other) {
  // Nothing but the ends is taken over, so a curved figure is reduced to its chord.
  SetStart(other.Qry_StartPoint());
  SetEnd(other.Qry_EndPoint());
}

bool olLn::EditPointAt(const SPoint& point) {
  const bool atStart = point == start_;
  if (!atStart && point != end_) return false;
  // The dialog works on a copy, so a cancelled edit leaves the segment as it was. The point must
  // match an end exactly, and the start is edited when both ends coincide.
  SPoint edited = point;
  if (!edited.EditDialog()) return false;
  if (atStart) {
    SetStart(edited);
  } else {
    SetEnd(edited);
  }
  return true;
}

int olLn::Qry_NameId() const { return ids::strings::kLineName; }

int olLn::Qry_ToolMessageId() const { return ids::strings::kLineToolMessage; }
