// The chain of offset arcs: rebuilding the outline from the base chain and the transitions,
// the end arrows and their drags, the edits and the stored form; the outline queries go to the
// outline.
#include "model/figure/PolyOffsetArc.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/figure/FigureMath.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(olPolyOffsetArc, outlineFigure, 1)

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// Handle angles this close to 0 or a full turn count as 0.
constexpr double kAngleTolerance = 0.0087266465;

// The value truncated to a whole unit, clamped to the int range; NaN gives 0.
int TruncatedDistance(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(std::trunc(value));
}

// The angle of travel of the outline at the distance.
double TangentAngle(const outlineFigure& outline, double distance) {
  double angle = 0.0;
  static_cast<void>(outline.Qry_PointTangentAt(distance, 0.0, &angle));
  return angle;
}

std::unique_ptr<olOffsetArc> CopyOf(const olOffsetArc* transition) {
  if (transition == nullptr) return nullptr;
  return std::make_unique<olOffsetArc>(transition->Qry_BaseArc(), transition->Qry_Offset(),
                                       transition->Qry_Ratio(), transition->Qry_Position());
}

// The transition laid over the segment again with offset 0.
void ResetOver(olOffsetArc& transition, const olArc& segment) {
  transition.AssignFrom(
      olOffsetArc(segment, 0.0, transition.Qry_Ratio(), transition.Qry_Position()));
}

}  // namespace

// ---- Construction ----

olPolyOffsetArc::olPolyOffsetArc(const olPolyOffsetArc& other)
    : outlineFigure(),
      chain_(other.chain_),
      outline_(other.outline_),
      startTransition_(CopyOf(other.startTransition_.get())),
      endTransition_(CopyOf(other.endTransition_.get())),
      startOffset_(other.startOffset_),
      endOffset_(other.endOffset_) {}

olPolyOffsetArc::~olPolyOffsetArc() = default;

std::unique_ptr<kFigure> olPolyOffsetArc::Clone() const {
  return std::make_unique<olPolyOffsetArc>(*this);
}

// ---- Rebuilding the outline ----

void olPolyOffsetArc::LayTransition(olOffsetArc& transition, double& sideOffset,
                                    const olArc& segment, olPolyArc::Segments& pieces) {
  // (A -0 becomes 0 as well.)
  if (transition.Qry_Offset() == 0.0 || sideOffset == 0.0) sideOffset = 0.0;
  if (sideOffset == 0.0) {
    transition.AssignFrom(segment);
  } else if (const auto moved = segment.NewOffset(TruncatedDistance(sideOffset))) {
    transition.AssignFrom(*moved);
  }
  // Laying it over the moved segment may clear its offset: then it lies over the segment
  // itself, as the next rebuild would lay it.
  if (transition.Qry_Offset() == 0.0 && sideOffset != 0.0) {
    sideOffset = 0.0;
    transition.AssignFrom(segment);
  }
  const olPolyArc& path = transition.Qry_Chain();
  for (int i = 0; i < path.Qry_SegmentCount(); ++i) {
    pieces.push_back(std::make_unique<olArc>(path.Qry_Segment(i)));
  }
}

bool olPolyOffsetArc::KeepSideWithinShift(const olOffsetArc& transition, double& sideOffset,
                                          double sign) {
  if (!kConversionContext::Current().polyOffsetSideWithinShift) return false;
  if (std::fabs(sideOffset) <= std::fabs(transition.Qry_Offset())) return false;
  sideOffset = sign * transition.Qry_Offset();
  return true;
}

void olPolyOffsetArc::Rebuild() {
  if (startTransition_ && startTransition_->Qry_Offset() == 0.0) startOffset_ = 0.0;
  if (endTransition_ && endTransition_->Qry_Offset() == 0.0) endOffset_ = 0.0;
  const int count = chain_.Qry_SegmentCount();
  if (count == 0) return;
  olPolyArc::Segments pieces;
  const olArc& first = chain_.Qry_Segment(0);
  if (startTransition_) {
    LayTransition(*startTransition_, startOffset_, first, pieces);
    if (count > 1 && KeepSideWithinShift(*startTransition_, startOffset_, -1.0)) {
      pieces.clear();
      LayTransition(*startTransition_, startOffset_, first, pieces);
    }
  } else {
    pieces.push_back(std::make_unique<olArc>(first));
  }
  if (count == 1) {
    endTransition_.reset();
    endOffset_ = 0.0;
  } else {
    for (int i = 1; i + 1 < count; ++i) {
      pieces.push_back(std::make_unique<olArc>(chain_.Qry_Segment(i)));
    }
    const olArc& last = chain_.Qry_Segment(count - 1);
    if (endTransition_) {
      const std::size_t before = pieces.size();
      LayTransition(*endTransition_, endOffset_, last, pieces);
      if (KeepSideWithinShift(*endTransition_, endOffset_, 1.0)) {
        pieces.resize(before);
        LayTransition(*endTransition_, endOffset_, last, pieces);
      }
    } else {
      pieces.push_back(std::make_unique<olArc>(last));
    }
  }
  outline_.TakeSegments(pieces);
}

// ---- Stored form and texts ----

void olPolyOffsetArc::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive.WriteObject(startTransition_.get());
    archive.WriteObject(endTransition_.get());
    if (startTransition_) archive << startOffset_;
    if (endTransition_) archive << endOffset_;
    chain_.Serialize(archive);
    return;
  }
  startTransition_.reset();
  endTransition_.reset();
  startOffset_ = 0.0;
  endOffset_ = 0.0;
  startTransition_ = archive.ReadObjectAs<olOffsetArc>();
  endTransition_ = archive.ReadObjectAs<olOffsetArc>();
  if (startTransition_) archive >> startOffset_;
  if (endTransition_) archive >> endOffset_;
  chain_.Serialize(archive);
  Rebuild();
}

int olPolyOffsetArc::Qry_NameId() const { return ids::strings::kPolyOffsetArcName; }

void olPolyOffsetArc::WriteSizeText(std::wostream& out, const kScale& scale) const {
  const int b = RoundToInt(2 * std::fabs(startOffset_));
  const int d = RoundToInt(2 * std::fabs(endOffset_));
  if (b == 0 && d == 0) return;
  std::wstring label = fw::StringTable::Load(ids::strings::kOffsetLabel);
  if (label.empty()) label = L"Offset";
  if (b != 0 && d != 0) {
    out << label << L" 1: " << scale.FormatLuForUser(b) << L"  " << label << L" 2: "
        << scale.FormatLuForUser(d);
    return;
  }
  out << label << L": " << scale.FormatLuForUser(b != 0 ? b : d);
}

std::wstring olPolyOffsetArc::Qry_DimensionText(const kScale& scale, int option) const {
  return outline_.Qry_DimensionText(scale, option);
}

bool olPolyOffsetArc::Qry_HasOffset() const { return startTransition_ || endTransition_; }

bool olPolyOffsetArc::Qry_OffsetTransitions(double& startOffset, double& startPosition,
                                            double& endOffset, double& endPosition) const {
  startOffset = startPosition = endOffset = endPosition = 0.0;
  if (!startTransition_ && !endTransition_) return false;
  if (chain_.Qry_SegmentCount() == 1 && startTransition_) {
    const olOffsetArc& t = *startTransition_;
    const double position = t.Qry_BaseArc().Qry_Length() * t.Qry_Position();
    const double atStart = outline_.Qry_StartPoint().DistanceSquared(chain_.Qry_StartPoint());
    const double atEnd = outline_.Qry_EndPoint().DistanceSquared(chain_.Qry_EndPoint());
    if (atStart < atEnd) {
      endOffset = t.Qry_Offset();
      endPosition = position;
    } else {
      startOffset = t.Qry_Offset();
      startPosition = position;
    }
    return true;
  }
  if (startTransition_) {
    startOffset = startTransition_->Qry_Offset();
    startPosition = startTransition_->Qry_BaseArc().Qry_Length() * startTransition_->Qry_Position();
  }
  if (endTransition_) {
    const double length = endTransition_->Qry_BaseArc().Qry_Length();
    endOffset = endTransition_->Qry_Offset();
    endPosition = chain_.Qry_Length() - (length - length * endTransition_->Qry_Position());
  }
  return true;
}

// ---- Handles ----

void olPolyOffsetArc::BuildHandles2(SDC& dc, HandleList& handles) const {
  const int count = chain_.Qry_SegmentCount();
  if (count == 0) return;
  const olArc& first = chain_.Qry_Segment(0);
  const olArc& last = chain_.Qry_Segment(count - 1);
  const SPoint start = outline_.Qry_StartPoint();
  const SPoint end = outline_.Qry_EndPoint();
  const double startAngle = NormalizeAngle(TangentAngle(first, 0.0) + kHalfPi, kAngleTolerance);
  handles.push_back(std::make_unique<CArrowHandlePoint>(start, start, startAngle, kEndHandleValue,
                                                        kEndCursorId, 0, 0, dc));
  if (startTransition_) startTransition_->BuildHandles2(dc, handles);
  const double endAngle =
      NormalizeAngle(TangentAngle(last, last.Qry_Length()) + kHalfPi, kAngleTolerance);
  handles.push_back(std::make_unique<CArrowHandlePoint>(end, end, endAngle, kEndHandleValue,
                                                        kEndCursorId, 0, 0, dc));
  if (endTransition_) endTransition_->BuildHandles2(dc, handles);
}

bool olPolyOffsetArc::Qry_HandleRole(const SPoint& point, int& kind, int& index,
                                     double& /*angle*/) const {
  return Qry_HandleRole2(point, kind, index);
}

bool olPolyOffsetArc::Qry_HandleRole2(const SPoint& point, int& kind, int& index) const {
  index = 0;
  const int count = chain_.Qry_SegmentCount();
  if (point == outline_.Qry_StartPoint()) {
    kind = kStartHandle;
    if (count == 1 && startTransition_ && startTransition_->Qry_Offset() != 0.0) {
      const olArc& segment = chain_.Qry_Segment(0);
      olOffsetArc& t = *startTransition_;
      if (t.Qry_StartPoint().DistanceSquared(segment.Qry_StartPoint()) <
          t.Qry_EndPoint().DistanceSquared(segment.Qry_EndPoint())) {
        ResetOver(t, segment);
      }
    }
    return true;
  }
  if (point == outline_.Qry_EndPoint()) {
    kind = kEndHandle;
    if (count > 1 && endTransition_) {
      const olArc& segment = chain_.Qry_Segment(count - 1);
      olOffsetArc& t = *endTransition_;
      if (t.Qry_StartPoint().DistanceSquared(segment.Qry_StartPoint()) >
          t.Qry_EndPoint().DistanceSquared(segment.Qry_EndPoint())) {
        ResetOver(t, segment);
      }
    } else if (count == 1 && startTransition_) {
      const olArc& segment = chain_.Qry_Segment(0);
      olOffsetArc& t = *startTransition_;
      if (t.Qry_StartPoint().DistanceSquared(segment.Qry_StartPoint()) >
          t.Qry_EndPoint().DistanceSquared(segment.Qry_EndPoint())) {
        ResetOver(t, segment);
      }
    }
    return true;
  }
  if (startTransition_ && point == startTransition_->Qry_CrossingPoint()) {
    kind = kCrossingHandle;
    index = kStartTransitionIndex;
    return true;
  }
  if (endTransition_ && point == endTransition_->Qry_CrossingPoint()) {
    kind = kCrossingHandle;
    index = kEndTransitionIndex;
    return true;
  }
  return false;
}

olOffsetArc& olPolyOffsetArc::EnsureTransition(std::unique_ptr<olOffsetArc>& transition,
                                               const olArc& segment, double position) {
  if (!transition) {
    transition = std::make_unique<olOffsetArc>(segment, 0.0, olOffsetArc::kDefaultRatio, position);
  }
  return *transition;
}

double olPolyOffsetArc::SideOffsetAt(const SPoint& baseEnd, const olArc& segment,
                                     const SPoint& end) {
  const double distance = baseEnd.Distance(end);
  const SPoint left = segment.Qry_OffsetPoint(end, distance);
  const SPoint right = segment.Qry_OffsetPoint(end, -distance);
  return baseEnd.DistanceSquared(right) < baseEnd.DistanceSquared(left) ? -distance : distance;
}

void olPolyOffsetArc::MoveHandle(const SPoint& point, int kind, int index, double angle,
                                 std::int32_t& extra1, std::int32_t& extra2) {
  const int count = chain_.Qry_SegmentCount();
  if (count == 0) return;
  const olArc& first = chain_.Qry_Segment(0);
  const olArc& last = chain_.Qry_Segment(count - 1);
  if (kind == kStartHandle) {
    olOffsetArc& t = EnsureTransition(startTransition_, first, kStartPosition);
    t.MoveHandle(point, olOffsetArc::kFirstShiftHandle, 0, angle, extra1, extra2);
    startOffset_ = SideOffsetAt(t.Qry_BaseArc().Qry_StartPoint(), first, first.Qry_StartPoint());
  } else if (kind == kEndHandle && count == 1) {
    olOffsetArc& t = EnsureTransition(startTransition_, first, kSingleEndPosition);
    t.MoveHandle(point, olOffsetArc::kSecondShiftHandle, 0, angle, extra1, extra2);
    startOffset_ = SideOffsetAt(t.Qry_BaseArc().Qry_EndPoint(), first, first.Qry_EndPoint());
  } else if (kind == kEndHandle) {
    olOffsetArc& t = EnsureTransition(endTransition_, last, kEndPosition);
    t.MoveHandle(point, olOffsetArc::kSecondShiftHandle, 0, angle, extra1, extra2);
    endOffset_ = SideOffsetAt(t.Qry_BaseArc().Qry_EndPoint(), last, last.Qry_EndPoint());
  } else if (kind == kCrossingHandle) {
    olOffsetArc* t = index == kStartTransitionIndex ? startTransition_.get()
                     : index == kEndTransitionIndex ? endTransition_.get()
                                                    : nullptr;
    if (t != nullptr) t->MoveHandle(point, olOffsetArc::kCrossingHandle, 0, angle, extra1, extra2);
  }
  Rebuild();
}

void olPolyOffsetArc::Ntfy_dragEnd() {
  if (startTransition_ && startTransition_->Qry_Offset() == 0.0) {
    startTransition_.reset();
    startOffset_ = 0.0;
  }
  if (endTransition_ && endTransition_->Qry_Offset() == 0.0) {
    endTransition_.reset();
    endOffset_ = 0.0;
  }
  Rebuild();
}

void olPolyOffsetArc::ClearOffsetBelow(double value) {
  if (startTransition_ && std::fabs(startOffset_) < value) {
    startTransition_.reset();
    startOffset_ = 0.0;
  }
  if (endTransition_ && std::fabs(endOffset_) < value) {
    endTransition_.reset();
    endOffset_ = 0.0;
  }
  Rebuild();
}

// ---- Geometry edits ----

void olPolyOffsetArc::Transform(const kMatrix& matrix) {
  chain_.Transform(matrix);
  Rebuild();
}

void olPolyOffsetArc::Scale(double factor) {
  chain_.Scale(factor);
  startOffset_ *= factor;
  endOffset_ *= factor;
  if (startTransition_) startTransition_->Scale(factor);
  if (endTransition_) endTransition_->Scale(factor);
  Rebuild();
}

void olPolyOffsetArc::Offset(std::int32_t dx, std::int32_t dy) {
  chain_.Offset(dx, dy);
  outline_.Offset(dx, dy);
  if (startTransition_) startTransition_->Offset(dx, dy);
  if (endTransition_) endTransition_->Offset(dx, dy);
}

void olPolyOffsetArc::RotateAbout(double angle, const SPoint& centre) {
  chain_.RotateAbout(angle, centre);
  Rebuild();
}

void olPolyOffsetArc::FlipHorizontalAbout(std::int32_t x) {
  chain_.FlipHorizontalAbout(x);
  Rebuild();
}

void olPolyOffsetArc::FlipVerticalAbout(std::int32_t y) {
  chain_.FlipVerticalAbout(y);
  Rebuild();
}

void olPolyOffsetArc::SetStart(const SPoint& point) {
  chain_.SetStart(point);
  Rebuild();
}

void olPolyOffsetArc::SetEnd(const SPoint& point) {
  chain_.SetEnd(point);
  Rebuild();
}

void olPolyOffsetArc::AssignFrom(const outlineFigure& other) {
  if (&other == this) {
    Rebuild();
    return;
  }
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&other)) {
    if (chain->Qry_SegmentCount() > 1 && chain_.Qry_SegmentCount() == 1 && startTransition_ &&
        !endTransition_ && outline_.Qry_StartPoint() == chain_.Qry_StartPoint()) {
      endTransition_ = std::move(startTransition_);
      endOffset_ = std::exchange(startOffset_, 0.0);
    }
    chain_.AssignChain(*chain);
  } else {
    chain_.AssignFigure(olArc(other.Qry_StartPoint(), other.Qry_EndPoint(), other.Qry_MidPoint()));
  }
  Rebuild();
}

// ---- Drawing ----

void olPolyOffsetArc::Rira(SDC& dc) { outline_.Rira(dc); }

void olPolyOffsetArc::RiraPlain(SDC& dc) { outline_.RiraPlain(dc); }

void olPolyOffsetArc::RiraActive(SDC& dc) {
  outline_.Rira(dc);
  chain_.RiraActive(dc);
}

// ---- Queries of the outline ----

const outlineFigure* olPolyOffsetArc::Qry_Base() const {
  if (outline_.Qry_SegmentCount() == 0) return this;
  return outline_.Qry_Base();
}

bool olPolyOffsetArc::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return outline_.Qry_OnEdge(point, tolerance);
}

double olPolyOffsetArc::Qry_Distance(const SPoint& point) const {
  return outline_.Qry_Distance(point);
}

LRect olPolyOffsetArc::Qry_BoundRect() const { return outline_.Qry_BoundRect(); }

SPoint olPolyOffsetArc::Qry_StartPoint() const { return outline_.Qry_StartPoint(); }

SPoint olPolyOffsetArc::Qry_EndPoint() const { return outline_.Qry_EndPoint(); }

SPoint olPolyOffsetArc::Qry_MidPoint() const { return outline_.Qry_MidPoint(); }

double olPolyOffsetArc::Qry_Length() const { return outline_.Qry_Length(); }

bool olPolyOffsetArc::Qry_IsStraight() const { return outline_.Qry_IsStraight(); }

SPoint olPolyOffsetArc::Qry_PointAtLength(double distance) const {
  return outline_.Qry_PointAtLength(distance);
}

SPoint olPolyOffsetArc::Qry_OffsetPoint(const SPoint& point, double offset) const {
  return outline_.Qry_OffsetPoint(point, offset);
}

SPoint olPolyOffsetArc::Qry_PointTangentAt(double distance, double sideOffset,
                                           double* angle) const {
  return outline_.Qry_PointTangentAt(distance, sideOffset, angle);
}

SPoint olPolyOffsetArc::Qry_NearestPoint(const SPoint& point) const {
  return outline_.Qry_NearestPoint(point);
}

double olPolyOffsetArc::Qry_DistanceFromStart(const SPoint& point) const {
  return outline_.Qry_DistanceFromStart(point);
}

void olPolyOffsetArc::TraceRange(SPointArray& points, double step, double from, double to) const {
  outline_.TraceRange(points, step, from, to);
}

std::unique_ptr<outlineFigure> olPolyOffsetArc::NewOffset(int distance) const {
  return outline_.NewOffset(distance);
}

void olPolyOffsetArc::AppendSegments(OutlineList& list, bool reversed) const {
  outline_.AppendSegments(list, reversed);
}

std::unique_ptr<outlineFigure> olPolyOffsetArc::NewTrimmed(double trimStart, double trimEnd) const {
  if (!kConversionContext::Current().offsetArcTrimsChain) return nullptr;
  return outline_.NewTrimmed(trimStart, trimEnd);
}

bool olPolyOffsetArc::IntersectWith(const outlineFigure& other, kIntersectColl& result,
                                    bool swapped) const {
  return outline_.IntersectWith(other, result, swapped);
}

bool olPolyOffsetArc::IntersectWithArc(const olArc& arc, kIntersectColl& result,
                                       bool swapped) const {
  return outline_.IntersectWithArc(arc, result, swapped);
}

bool olPolyOffsetArc::IntersectWithLine(const olLn& line, kIntersectColl& result,
                                        bool swapped) const {
  return outline_.IntersectWithLine(line, result, swapped);
}

bool olPolyOffsetArc::IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                                     bool swapped) const {
  return outline_.IntersectWith2(other, result, swapped);
}
