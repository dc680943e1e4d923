// The offset arc: normalising the data, tracing the four arcs of the shift, the handles and
// their drags, the edits and the stored form; the outline queries go to the traced chain.
#include "model/figure/OffsetArc.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Intersect.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandlePoint.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(olOffsetArc, outlineFigure, 1)

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// Handle angles this close to 0 or a full turn count as 0.
constexpr double kAngleTolerance = 0.0087266465;
// A curved base whose radius plus T passes this is straightened.
constexpr double kMaxRadius = 1073741823.5;

std::atomic<bool> ratioGuard{false};
std::atomic<bool> radiusGuard{false};
std::atomic<bool> lengthGuard{false};

void ReportZeroDivisor(std::atomic<bool>& reported, const char* scope, int line) {
  if (reported.exchange(true)) return;
  KLOG(Log::kErr, scope, "Divisor is 0 at olarc " << line);
}

// |value| truncated to an integer, clamped to the int range.
std::int32_t TruncatedMagnitude(double value) {
  const double magnitude = std::trunc(std::fabs(value));
  if (!(magnitude < 2147483647.0)) return magnitude >= 2147483647.0 ? 2147483647 : 0;
  return static_cast<std::int32_t>(magnitude);
}

// The angle of travel of the outline at the distance.
double TangentAngle(const outlineFigure& outline, double distance) {
  double angle = 0.0;
  static_cast<void>(outline.Qry_PointTangentAt(distance, 0.0, &angle));
  return angle;
}

// The arc from start to end around the centre (a straight one for direction 0).
std::unique_ptr<olArc> ArcOf(const SPoint& start, const SPoint& end, std::uint8_t direction,
                             const SPoint& centre) {
  return std::make_unique<olArc>(start, end, direction, centre);
}

// The mirror image of an angle of travel: about a vertical axis pi - a, about a horizontal one -a.
double MirroredAngle(double angle, bool horizontal) {
  return NormalizeAngle(horizontal ? std::numbers::pi - angle : -angle, kAngleTolerance);
}

}  // namespace

// ---- Construction ----

olOffsetArc::olOffsetArc(double offset, double ratio, double position)
    : offset_(offset), ratio_(ratio), position_(position) {}

olOffsetArc::olOffsetArc(const olArc& base, double offset, double ratio, double position)
    : base_(base), offset_(offset), ratio_(ratio), position_(position) {
  Rebuild();
}

olOffsetArc::~olOffsetArc() = default;

std::unique_ptr<kFigure> olOffsetArc::Clone() const {
  return std::make_unique<olOffsetArc>(base_, offset_, ratio_, position_);
}

SPoint olOffsetArc::Qry_ShiftHandlePoint(int which) const {
  return which == 0 ? shiftHandle1_ : shiftHandle2_;
}

double olOffsetArc::Qry_ShiftHandleAngle(int which) const {
  return which == 0 ? shiftAngle1_ : shiftAngle2_;
}

// ---- Rebuilding the path ----

void olOffsetArc::ClampPosition(double g) {
  if (g > 0.5) {
    // No position keeps T / L from both ends: the crossing sits midway (either end would be
    // moved to the other by the next clamp).
    if (!std::isnan(position_)) position_ = 0.5;
  } else if (position_ < g) {
    position_ = g;
  } else if (position_ > 1.0 - g) {
    position_ = 1.0 - g;
  }
}

void olOffsetArc::NormaliseJog() {
  if (offset_ > -kMinOffset && offset_ < kMinOffset) offset_ = 0.0;
  const SPoint s = base_.Qry_StartPoint();
  const SPoint e = base_.Qry_EndPoint();
  const double chord = s.Distance(e);
  if (offset_ != 0.0 && chord / 2 < curveRadius_) {
    if (ratio_ == 0.0) {
      ReportZeroDivisor(ratioGuard, "olOffsetArc::NormaliseJog", __LINE__);
    } else {
      const double reduced = std::fabs((chord / 2) / (2 * ratio_));
      offset_ = offset_ > 0.0 ? reduced : -reduced;
      curveRadius_ = TruncatedMagnitude(2 * offset_ * ratio_);
      // A short chord can leave an offset (or a -0) that the next rebuild would clear.
      if (offset_ > -kMinOffset && offset_ < kMinOffset) offset_ = 0.0;
    }
  }
  const double length = base_.Qry_Length();
  if (length == 0.0) return;
  ClampPosition(curveRadius_ / length);
  if (!base_.Qry_IsStraight() &&
      base_.Qry_Radius() + static_cast<double>(curveRadius_) > kMaxRadius)
    base_.Straighten();
  // Once more with the T the next rebuild derives from the offset and the base as they are now
  // (a cleared offset, a straightened base), so that a second rebuild keeps the position.
  const double settledLength = base_.Qry_Length();
  if (settledLength == 0.0) return;
  ClampPosition(TruncatedMagnitude(2 * offset_ * ratio_) / settledLength);
}

void olOffsetArc::RebuildPlain() {
  chain_.AssignFigure(base_);
  curveRadius_ = 0;
  crossing_ = base_.Qry_PointAtLength(base_.Qry_Length() * position_);
}

SPoint olOffsetArc::Qry_JogApex(const olArc& firstCentres, const olArc& secondCentres,
                                double d) const {
  const SPoint p = base_.Qry_PointAtLength(base_.Qry_Length() * position_);
  if (base_.Qry_IsStraight()) return p;
  const double rb = std::max(firstCentres.Qry_Radius(), secondCentres.Qry_Radius());
  const double rs = std::min(firstCentres.Qry_Radius(), secondCentres.Qry_Radius());
  if (rb == 0.0 || rs == 0.0) {
    ReportZeroDivisor(radiusGuard, "olOffsetArc::Qry_JogApex", __LINE__);
    return p;
  }
  const double t2 = 2.0 * curveRadius_;
  const double cosine = (rb - (rb * rb + t2 * t2 - rs * rs) / (2 * rb)) / rs;
  const double phi = std::acos(std::clamp(cosine, -1.0, 1.0));
  // The two curves' centres, phi apart about the base's centre: the first one behind the
  // position in the direction of travel, the second ahead of it.
  const double behind = base_.Qry_Direction() == olArc::kCounterClockwise ? -1.0 : 1.0;
  const SPoint& k = base_.Qry_Centre();
  SPoint q1 = base_.Qry_OffsetPoint(p, d);
  q1.RotateAbout(behind * phi / 2, k);
  SPoint q2 = base_.Qry_OffsetPoint(p, -d);
  q2.RotateAbout(-behind * phi / 2, k);
  return TruncatedMiddle(q1, q2);
}

void olOffsetArc::Rebuild() {
  const double w0 = offset_;
  curveRadius_ = TruncatedMagnitude(2 * w0 * ratio_);
  NormaliseJog();
  const double w = offset_;
  const double t = curveRadius_;
  const SPoint s = base_.Qry_StartPoint();
  const SPoint e = base_.Qry_EndPoint();
  const double length = base_.Qry_Length();
  startHandle_ = base_.Qry_OffsetPoint(s, -w);
  endHandle_ = base_.Qry_OffsetPoint(e, w);
  const double d1 = length * position_ / 4;
  shiftHandle1_ = base_.Qry_OffsetPoint(base_.Qry_PointAtLength(d1), -w);
  shiftAngle1_ = TangentAngle(base_, d1);
  const double d2 = length - (1.0 - position_) * length / 4;
  shiftHandle2_ = base_.Qry_OffsetPoint(base_.Qry_PointAtLength(d2), w);
  shiftAngle2_ = TangentAngle(base_, d2);
  crossingAngle_ = TangentAngle(base_, length * position_);
  if (ratio_ == 0.0 || w == 0.0) {
    RebuildPlain();
    return;
  }

  const double d = w > 0.0 ? t - w : std::fabs(w) - t;
  const bool curved = !base_.Qry_IsStraight();
  const std::uint8_t direction = base_.Qry_Direction();
  const SPoint k = curved ? base_.Qry_Centre() : SPoint();
  const olArc before(base_.Qry_OffsetPoint(s, -w), base_.Qry_OffsetPoint(e, -w), direction, k);
  const olArc after(base_.Qry_OffsetPoint(s, w), base_.Qry_OffsetPoint(e, w), direction, k);
  double overhang = 2 * t;
  if (curved) {
    overhang = std::min(overhang, (2.0 * base_.Qry_Radius() * std::numbers::pi - length) / 4);
  }
  const SPoint pb = base_.Qry_PointAtLength(-overhang);
  const SPoint pe = base_.Qry_PointAtLength(length + overhang);
  const olArc firstCentres(base_.Qry_OffsetPoint(pb, d), base_.Qry_OffsetPoint(pe, d), direction,
                           k);
  const olArc secondCentres(base_.Qry_OffsetPoint(pb, -d), base_.Qry_OffsetPoint(pe, -d), direction,
                            k);
  const SPoint x = Qry_JogApex(firstCentres, secondCentres, d);
  crossing_ = x;
  const olArc firstHalf(base_.Qry_OffsetPoint(x, t), base_.Qry_OffsetPoint(x, -t),
                        olArc::kCounterClockwise, x);
  const olArc secondHalf(base_.Qry_OffsetPoint(x, t), base_.Qry_OffsetPoint(x, -t),
                         olArc::kClockwise, x);

  olPolyArc::Segments pieces;
  kSingleIntersectColl hit;
  if (!IntersectArcs(firstCentres, firstHalf, hit, false) || hit.found == 0) {
    RebuildPlain();
    return;
  }
  const SPoint y1 = hit.point;
  const SPoint b = before.Qry_NearestPoint(y1);
  if (startHandle_ != b) pieces.push_back(ArcOf(startHandle_, b, direction, k));
  pieces.push_back(ArcOf(b, x, w < 0.0 ? olArc::kClockwise : olArc::kCounterClockwise, y1));
  hit.Reset();
  if (!IntersectArcs(secondCentres, secondHalf, hit, false) || hit.found == 0) {
    RebuildPlain();
    return;
  }
  const SPoint y2 = hit.point;
  const SPoint c = after.Qry_NearestPoint(y2);
  pieces.push_back(ArcOf(x, c, w < 0.0 ? olArc::kCounterClockwise : olArc::kClockwise, y2));
  if (c != endHandle_) pieces.push_back(ArcOf(c, endHandle_, direction, k));
  if (pieces.size() == 4) {
    chain_.TakeSegments(pieces);
  } else {
    chain_.AssignFigure(base_);
  }
}

void olOffsetArc::AppendChainCopies(OutlineList& list) const {
  for (int i = 0; i < chain_.Qry_SegmentCount(); ++i) {
    list.push_back(std::make_unique<olArc>(chain_.Qry_Segment(i)));
  }
}

// ---- Stored form and texts ----

void olOffsetArc::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  base_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << offset_ << ratio_ << position_;
    return;
  }
  archive >> offset_ >> ratio_ >> position_;
  Rebuild();
}

int olOffsetArc::Qry_NameId() const { return ids::strings::kOffsetArcName; }

void olOffsetArc::WriteSizeText(std::wostream& out, const kScale& scale) const {
  if (offset_ == 0.0) return;
  std::wstring label = fw::StringTable::Load(ids::strings::kOffsetLabel);
  if (label.empty()) label = L"Offset";
  out << label << L": " << scale.FormatLuForUser(RoundToInt(std::fabs(2 * offset_)));
}

std::wstring olOffsetArc::Qry_DimensionText(const kScale& scale, int option) const {
  return chain_.outlineFigure::Qry_DimensionText(scale, option);
}

// ---- Handles ----

void olOffsetArc::BuildHandles(SDC& dc, HandleList& handles) const {
  base_.BuildHandles(dc, handles);
  BuildHandles2(dc, handles);
}

void olOffsetArc::BuildPositionHandle(SDC& dc, HandleList& handles) const {
  handles.push_back(std::make_unique<CArrowHandlePoint>(
      crossing_, crossing_, crossingAngle_, kCrossingHandleValue, kCrossingCursorId, 0, 0, dc));
}

void olOffsetArc::BuildHandles2(SDC& dc, HandleList& handles) const {
  if (offset_ != 0.0) BuildPositionHandle(dc, handles);
  const double first = NormalizeAngle(shiftAngle1_ + kHalfPi, kAngleTolerance);
  const double second = NormalizeAngle(shiftAngle2_ - kHalfPi, kAngleTolerance);
  handles.push_back(std::make_unique<CArrowHandlePoint>(
      shiftHandle1_, shiftHandle1_, first, kShiftHandleValue, kShiftCursorId, 0, 0, dc));
  handles.push_back(std::make_unique<CArrowHandlePoint>(
      shiftHandle2_, shiftHandle2_, second, kShiftHandleValue, kShiftCursorId, 0, 0, dc));
}

bool olOffsetArc::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  if (point == crossing_) {
    kind = kCrossingHandle;
    index = 0;
    return true;
  }
  if (base_.Qry_HandleRole(point, kind, index, angle)) return true;
  return Qry_HandleRole2(point, kind, index);
}

bool olOffsetArc::Qry_HandleRole2(const SPoint& point, int& kind, int& index) const {
  if (point == crossing_) {
    kind = kCrossingHandle;
  } else if (point == shiftHandle1_) {
    kind = kFirstShiftHandle;
  } else if (point == shiftHandle2_) {
    kind = kSecondShiftHandle;
  } else {
    return false;
  }
  index = 0;
  return true;
}

void olOffsetArc::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  const int kind = tracker.DragKind;
  if (kind == kFirstShiftHandle || kind == kSecondShiftHandle || kind == kCrossingHandle) return;
  base_.Ntfy_trackPoint(tracker, event);
}

void olOffsetArc::MoveShiftHandle(const SPoint& point, bool first) {
  const double f = offset_;
  const SPoint s = base_.Qry_StartPoint();
  const SPoint e = base_.Qry_EndPoint();
  const SPoint end = first ? s : e;
  const SPoint n = base_.Qry_NearestPoint(point);
  const double delta = point.Distance(n);
  double g = 0.0;
  if (n == end) {
    const SPoint l1 = base_.Qry_OffsetPoint(end, delta);
    const SPoint l2 = base_.Qry_OffsetPoint(end, -delta);
    const bool nearer = point.DistanceSquared(l1) < point.DistanceSquared(l2);
    const double along1 = delta * std::cos(AngleBetween(end, point, l1));
    const double along2 = delta * std::cos(AngleBetween(end, point, l2));
    if (first) {
      g = nearer ? f - along1 : f + along2;
    } else {
      g = nearer ? f + along1 : f - along2;
    }
  } else {
    g = SideOf(point, end, n) > 0 ? f + delta : f - delta;
  }
  if (std::fabs(g * ratio_) > s.Distance(e) / 3) return;
  const double newOffset = g / 2;
  if (!base_.Qry_IsStraight()) {
    const double shift = first ? f - newOffset : newOffset - f;
    base_ = olArc(base_.Qry_OffsetPoint(s, shift), base_.Qry_OffsetPoint(e, shift),
                  base_.Qry_Direction(), base_.Qry_Centre());
  }
  offset_ = newOffset;
  const SPoint kept = first ? chain_.Qry_EndPoint() : chain_.Qry_StartPoint();
  Rebuild();
  const SPoint now = first ? chain_.Qry_EndPoint() : chain_.Qry_StartPoint();
  Offset(WrapToInt32(std::int64_t{kept.x} - now.x), WrapToInt32(std::int64_t{kept.y} - now.y));
}

void olOffsetArc::MoveHandle(const SPoint& point, int kind, int index, double angle,
                             std::int32_t& extra1, std::int32_t& extra2) {
  switch (kind) {
    case kFirstShiftHandle:
      MoveShiftHandle(point, true);
      return;
    case kSecondShiftHandle:
      MoveShiftHandle(point, false);
      return;
    case kCrossingHandle: {
      const double length = base_.Qry_Length();
      if (length == 0.0) {
        ReportZeroDivisor(lengthGuard, "olOffsetArc::MoveHandle", __LINE__);
      } else {
        position_ = base_.Qry_DistanceFromStart(point) / length;
      }
      Rebuild();
      return;
    }
    default:
      base_.MoveHandle(point, kind, index, angle, extra1, extra2);
      Rebuild();
      return;
  }
}

// ---- Geometry edits ----

void olOffsetArc::Transform(const kMatrix& matrix) {
  base_.Transform(matrix);
  // A mirroring matrix turns left into right.
  if (matrix.Rows() >= 2 && matrix.Cols() >= 2 &&
      matrix.At(0, 0) * matrix.At(1, 1) - matrix.At(0, 1) * matrix.At(1, 0) < 0.0) {
    offset_ = -offset_;
  }
  Rebuild();
}

void olOffsetArc::Scale(double factor) {
  base_.Scale(factor);
  offset_ *= factor;
  Rebuild();
}

void olOffsetArc::RotateAbout(double angle, const SPoint& centre) {
  base_.RotateAbout(angle, centre);
  Rebuild();
}

void olOffsetArc::Offset(std::int32_t dx, std::int32_t dy) {
  base_.Offset(dx, dy);
  chain_.Offset(dx, dy);
  for (SPoint* p : {&startHandle_, &endHandle_, &shiftHandle1_, &shiftHandle2_, &crossing_}) {
    p->x = WrapToInt32(std::int64_t{p->x} + dx);
    p->y = WrapToInt32(std::int64_t{p->y} + dy);
  }
}

void olOffsetArc::MirrorDerived(bool horizontal, std::int32_t axis) {
  for (SPoint* p : {&startHandle_, &endHandle_, &shiftHandle1_, &shiftHandle2_, &crossing_}) {
    std::int32_t& value = horizontal ? p->x : p->y;
    if (value != axis) value = MirrorCoordinate(axis, value);
  }
  shiftAngle1_ = MirroredAngle(shiftAngle1_, horizontal);
  shiftAngle2_ = MirroredAngle(shiftAngle2_, horizontal);
  crossingAngle_ = MirroredAngle(crossingAngle_, horizontal);
  // The mirror puts the path's start on the other side of the base.
  offset_ = -offset_;
}

void olOffsetArc::FlipHorizontalAbout(std::int32_t x) {
  base_.FlipHorizontalAbout(x);
  chain_.FlipHorizontalAbout(x);
  MirrorDerived(true, x);
}

void olOffsetArc::FlipVerticalAbout(std::int32_t y) {
  base_.FlipVerticalAbout(y);
  chain_.FlipVerticalAbout(y);
  MirrorDerived(false, y);
}

void olOffsetArc::SetStart(const SPoint& point) {
  base_.SetStart(point);
  Rebuild();
}

void olOffsetArc::SetEnd(const SPoint& point) {
  base_.SetEnd(point);
  Rebuild();
}

void olOffsetArc::AssignFrom(const outlineFigure& other) {
  if (&other == this) {
    Rebuild();
    return;
  }
  if (const auto* arc = dynamic_cast<const olArc*>(&other)) {
    base_ = *arc;
  } else if (const auto* offsetArc = dynamic_cast<const olOffsetArc*>(&other)) {
    base_ = offsetArc->base_;
    offset_ = offsetArc->offset_;
    ratio_ = offsetArc->ratio_;
    position_ = offsetArc->position_;
  } else {
    base_ = olArc(other.Qry_StartPoint(), other.Qry_EndPoint(), other.Qry_MidPoint());
  }
  Rebuild();
}

void olOffsetArc::ClearOffsetBelow(double value) {
  if (value <= std::fabs(offset_)) return;
  offset_ = 0.0;
  Rebuild();
}

// ---- Drawing ----

void olOffsetArc::Rira(SDC& dc) { chain_.Rira(dc); }

void olOffsetArc::RiraActive(SDC& dc) {
  chain_.Rira(dc);
  base_.Rira(dc);
}

void olOffsetArc::RiraTrimmed(SDC& dc, double trimStart, double trimEnd) {
  chain_.RiraTrimmed(dc, trimStart, trimEnd);
}

// ---- Queries of the path ----

bool olOffsetArc::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return chain_.Qry_OnEdge(point, tolerance);
}

double olOffsetArc::Qry_Distance(const SPoint& point) const { return chain_.Qry_Distance(point); }

LRect olOffsetArc::Qry_BoundRect() const {
  LRect rect = chain_.Qry_BoundRect();
  UniteRects(rect, base_.Qry_BoundRect());
  return rect;
}

SPoint olOffsetArc::Qry_StartPoint() const { return chain_.Qry_StartPoint(); }

SPoint olOffsetArc::Qry_EndPoint() const { return chain_.Qry_EndPoint(); }

SPoint olOffsetArc::Qry_MidPoint() const { return chain_.Qry_MidPoint(); }

double olOffsetArc::Qry_Length() const { return chain_.Qry_Length(); }

bool olOffsetArc::Qry_IsStraight() const { return chain_.Qry_IsStraight(); }

SPoint olOffsetArc::Qry_PointAtLength(double distance) const {
  return chain_.Qry_PointAtLength(distance);
}

SPoint olOffsetArc::Qry_OffsetPoint(const SPoint& point, double offset) const {
  return chain_.Qry_OffsetPoint(point, offset);
}

SPoint olOffsetArc::Qry_PointTangentAt(double distance, double sideOffset, double* angle) const {
  return chain_.Qry_PointTangentAt(distance, sideOffset, angle);
}

SPoint olOffsetArc::Qry_NearestPoint(const SPoint& point) const {
  return chain_.Qry_NearestPoint(point);
}

double olOffsetArc::Qry_DistanceFromStart(const SPoint& point) const {
  return chain_.Qry_DistanceFromStart(point);
}

void olOffsetArc::TraceRange(SPointArray& points, double step, double from, double to) const {
  chain_.TraceRange(points, step, from, to);
}

std::unique_ptr<outlineFigure> olOffsetArc::NewOffset(int distance) const {
  return chain_.NewOffset(distance);
}

void olOffsetArc::AppendSegments(OutlineList& list, bool reversed) const {
  chain_.AppendSegments(list, reversed);
}

std::unique_ptr<outlineFigure> olOffsetArc::NewTrimmed(double trimStart, double trimEnd) const {
  if (!kConversionContext::Current().offsetArcTrimsChain) return nullptr;
  return chain_.NewTrimmed(trimStart, trimEnd);
}

bool olOffsetArc::IntersectWith(const outlineFigure& other, kIntersectColl& result,
                                bool swapped) const {
  return chain_.IntersectWith(other, result, swapped);
}

bool olOffsetArc::IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const {
  return chain_.IntersectWithArc(arc, result, swapped);
}

bool olOffsetArc::IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const {
  return chain_.IntersectWithLine(line, result, swapped);
}

bool olOffsetArc::IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                                 bool swapped) const {
  return chain_.IntersectWith2(other, result, swapped);
}
