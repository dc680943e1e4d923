// The poly-arc chain: construction, the outline contract walked over the segments, joint repair,
// offsetting, trimming, interactive drawing, handles, vertex edits and intersections.
#include "model/figure/PolyArc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/figure/ArcList.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Intersect.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/TouchScreen.h"
#include "resources/StringIds.h"

// Holds an ordered list of owned arcs and answers the outline questions by finding the segment
// concerned and passing the question on, or by summing over the segments. A length along the chain
// is turned into a segment and a rest by subtracting segment lengths from the front. Edits change
// segments first, then close joints with RepairJoints where ends may have drifted, and last mark
// or rebuild the shared trace, which Rira refreshes at the drawing step before it draws several
// segments. A chain of one segment mostly hands the work to that segment. The drawing tool keeps
// one extra segment at the end that follows the pointer until the chain is finished.
FW_IMPLEMENT_SERIAL(olPolyArc, outlineFigure, 1)

namespace {

// In the unit of kFullTurn; half of it again gives the quarter turn used in MoveMirroredHandle.
constexpr double kHalfTurn = kFullTurn / 2.0;

// The outline as an arc segment: a copy of an arc, a straight arc between the ends of a
// straight outline, else the arc through its start, middle and end.
std::unique_ptr<olArc> ArcCopyOf(const outlineFigure& figure) {
  // A chain is not an olArc, so it falls through to the cases below: one of several segments is
  // reduced to a single arc through its two ends and its middle.
  if (const auto* arc = dynamic_cast<const olArc*>(&figure)) return std::make_unique<olArc>(*arc);
  if (figure.Qry_IsStraight()) {
    return std::make_unique<olArc>(figure.Qry_StartPoint(), figure.Qry_EndPoint(), olArc::kStraight,
                                   SPoint());
  }
  return std::make_unique<olArc>(figure.Qry_StartPoint(), figure.Qry_EndPoint(),
                                 figure.Qry_MidPoint());
}

// Moves an end of a segment: a straight one takes the point, an arc is rebuilt with its
// direction and centre (radius from the new start).
void MoveSegmentStart(olArc& segment, const SPoint& point) {
  if (segment.Qry_IsStraight()) {
    segment.SetStart(point);
  } else {
    // The new arc is built completely from the old values before the assignment replaces them.
    segment = olArc(point, segment.Qry_EndPoint(), segment.Qry_Direction(), segment.Qry_Centre());
  }
}

// The arc case passes the unchanged start, so moving the end leaves the radius as it was.
void MoveSegmentEnd(olArc& segment, const SPoint& point) {
  if (segment.Qry_IsStraight()) {
    segment.SetEnd(point);
  } else {
    segment = olArc(segment.Qry_StartPoint(), point, segment.Qry_Direction(), segment.Qry_Centre());
  }
}

void ReleaseCapture(const event_mouse& event) {
  // An event may carry no window, and then there is no capture to give back.
  if (EditorWindow* window = event.Qry_Window()) window->ReleaseCapture();
}

// Copies all points but the last into a new array. An empty array stays empty, because 0 + 1 < 0
// is false.
void RemoveLastPoint(SPointArray& points) {
  SPointArray kept;
  for (int i = 0; i + 1 < points.GetSize(); ++i) kept.Add(points[i]);
  points = kept;
}

}  // namespace

// Three points give two segments that share the middle point. Fewer than two points give an empty
// chain.
olPolyArc::olPolyArc(const SPointArray& points) {
  for (int i = 1; i < points.GetSize(); ++i) {
    segments_.push_back(
        std::make_unique<olArc>(points[i - 1], points[i], olArc::kStraight, SPoint()));
  }
  Retrace();
}

olPolyArc::olPolyArc(const olPolyArc& other) : outlineFigure(other), trace(other.trace) {
  segments_.reserve(other.segments_.size());
  // Each arc is copied, so edits to one chain never reach the other. The copied trace describes
  // the same geometry and needs no rebuild.
  for (const auto& segment : other.segments_)
    segments_.push_back(std::make_unique<olArc>(*segment));
}

olPolyArc::olPolyArc(const outlineFigure& figure) { segments_.push_back(ArcCopyOf(figure)); }

olPolyArc::~olPolyArc() = default;

void olPolyArc::AssignFigure(const outlineFigure& figure) {
  // The copy is made before the old segments go, so the figure may be this chain or one of its own
  // segments.
  std::unique_ptr<olArc> copy = ArcCopyOf(figure);
  if (!copy) return;
  DeleteSegments();
  segments_.push_back(std::move(copy));
  Retrace();
}

void olPolyArc::TakeSegments(Segments& source) {
  if (!source.empty()) {
    DeleteSegments();
    // Only the pointers move; the arcs keep their addresses. Clearing the source afterwards
    // removes the null pointers left behind.
    for (auto& segment : source) segments_.push_back(std::move(segment));
    source.clear();
  }
  Retrace();
}

void olPolyArc::AssignChain(const olPolyArc& other) {
  // Without the self test, DeleteSegments would destroy the very segments about to be copied.
  if (&other != this && !other.segments_.empty()) {
    DeleteSegments();
    for (const auto& segment : other.segments_) {
      segments_.push_back(std::make_unique<olArc>(*segment));
    }
  }
  Retrace();
}

void olPolyArc::DeleteSegments() { segments_.clear(); }

olArc& olPolyArc::LastSegment() {
  if (segments_.empty()) throw std::invalid_argument("olPolyArc: the chain has no segment");
  return *segments_.back();
}

const olArc& olPolyArc::LastSegment() const {
  if (segments_.empty()) throw std::invalid_argument("olPolyArc: the chain has no segment");
  return *segments_.back();
}

const olArc& olPolyArc::Qry_Segment(int index) const {
  if (index < 0 || index >= Qry_SegmentCount()) {
    throw std::invalid_argument("olPolyArc: segment index outside the chain");
  }
  return *segments_[static_cast<std::size_t>(index)];
}

// Shares the range check of the const version. Dropping const is valid because this method runs
// only on a non-const chain. The caller must repair joints and retrace after changing the arc.
olArc& olPolyArc::Segment(int index) {
  return const_cast<olArc&>(std::as_const(*this).Qry_Segment(index));
}

void olPolyArc::AppendSegment(std::unique_ptr<olArc> segment) {
  if (segment) segments_.push_back(std::move(segment));
}

SPoint olPolyArc::Qry_Vertex(int k) const {
  const int n = Qry_SegmentCount();
  // Vertex n has no segment starting there, so it is read from the last end. With three segments,
  // k = 0, 1, 2 are starts and k = 3 is the end of segment 2. Any other k, and every k on an empty
  // chain, throws through Qry_Segment.
  if (k == n && n > 0) return LastSegment().Qry_EndPoint();
  return Qry_Segment(k).Qry_StartPoint();
}

void olPolyArc::RepairJoints() {
  // Works from front to back over neighbouring pairs. The end of the chain is never joined to its
  // start, so a closed chain must be kept closed by the caller.
  for (std::size_t i = 1; i < segments_.size(); ++i) JoinArcs(*segments_[i - 1], *segments_[i]);
}

// ---- Storage ----

void olPolyArc::Serialize(fw::Archive& archive) {
  // The schema byte comes ahead of the segment list, and that order is part of the stored layout.
  // The trace is not stored.
  SerializeByte(archive, kSchema);
  SerializeArcList(archive, segments_, L"olPolyArc: a segment of the chain is null");
}

// ---- Texts ----

int olPolyArc::Qry_ToolMessageId() const {
  return Qry_TouchScreenMode() != 0 ? ids::strings::kPolyArcTouchToolMessage
                                    : ids::strings::kPolyArcToolMessage;
}

void olPolyArc::WriteSizeText(std::wostream& out, const kScale& scale) const {
  if (segments_.size() == 1) {
    segments_.front()->WriteSizeText(out, scale);
  } else {
    outlineFigure::WriteSizeText(out, scale);
  }
}

void olPolyArc::WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                                  int handleIndex) const {
  if (handleIndex < 0 || handleIndex >= Qry_SegmentCount()) return;
  // Kinds 2 and 3 are the segment's start and end, which a neighbour may share, so they report the
  // whole chain. Kind 4 changes one segment only, so that segment's own text is written.
  if (handleKind == 4) {
    segments_[static_cast<std::size_t>(handleIndex)]->WriteSizeText(out, scale);
  } else {
    WriteSizeText(out, scale);
  }
}

void olPolyArc::WriteHandleText(std::wostream& out, const kScale& scale) const {
  if (!segments_.empty()) segments_.back()->WriteSizeText(out, scale);
}

std::wstring olPolyArc::Qry_DimensionText(const kScale& scale, int option) const {
  // Only a single segment has a dimension text; an empty or longer chain gives an empty string.
  if (segments_.size() != 1) return std::wstring();
  return segments_.front()->Qry_DimensionText(scale, option);
}

// ---- Measures ----

bool olPolyArc::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return std::any_of(segments_.begin(), segments_.end(),
                     [&](const auto& segment) { return segment->Qry_OnEdge(point, tolerance); });
}

double olPolyArc::Qry_Distance(const SPoint& point) const {
  // An empty chain keeps this largest value and so counts as infinitely far from any point.
  double best = std::numeric_limits<double>::max();
  for (const auto& segment : segments_) best = std::min(best, segment->Qry_Distance(point));
  return best;
}

LRect olPolyArc::Qry_BoundRect() const {
  if (segments_.empty()) return LRect{};
  // Starts from the first segment's rectangle, not an empty one, which could pull the origin into
  // the union.
  LRect total = segments_.front()->Qry_BoundRect();
  for (std::size_t i = 1; i < segments_.size(); ++i)
    UniteRects(total, segments_[i]->Qry_BoundRect());
  return total;
}

std::unique_ptr<kFigure> olPolyArc::Clone() const { return std::make_unique<olPolyArc>(*this); }

bool olPolyArc::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (segments_[i]->Qry_HandleRole(point, kind, index, angle)) {
      // The segment does not know its place in the chain, so whatever index it wrote is replaced.
      // Where two segments meet, the earlier one is asked first and wins if it answers.
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

SPoint olPolyArc::Qry_StartPoint() const {
  return segments_.empty() ? SPoint() : segments_.front()->Qry_StartPoint();
}

SPoint olPolyArc::Qry_EndPoint() const {
  return segments_.empty() ? SPoint() : segments_.back()->Qry_EndPoint();
}

// The middle is measured along the path, not between the ends. With segments of length 10 and 30,
// half is 20, which lies 10 into the second segment.
SPoint olPolyArc::Qry_MidPoint() const { return Qry_PointAtLength(Qry_Length() / 2.0); }

double olPolyArc::Qry_Length() const {
  double length = 0.0;
  for (const auto& segment : segments_) length += segment->Qry_Length();
  return length;
}

bool olPolyArc::Qry_IsStraight() const {
  return segments_.size() == 1 && segments_.front()->Qry_IsStraight();
}

const outlineFigure* olPolyArc::Qry_Base() const {
  // Exposes the single arc so that callers can treat such a chain as the arc itself. The pointer
  // belongs to the chain and dies when its segments are replaced.
  if (segments_.size() == 1) return segments_.front().get();
  return this;
}

SPoint olPolyArc::Qry_PointAtLength(double distance) const {
  return Qry_PointTangentAt(distance, 0.0, nullptr);
}

SPoint olPolyArc::Qry_PointTangentAt(double distance, double sideOffset, double* angle) const {
  if (segments_.empty()) return SPoint();
  std::size_t i = 0;
  // Lengths past the end carry on along the last segment.
  while (distance > segments_[i]->Qry_Length() && i + 1 < segments_.size()) {
    // With lengths 10, 10 and 20, a distance of 25 becomes 15, then 5, and lands 5 into the third
    // segment. The comparison is strict, so a distance of exactly 10 stays at the end of the first
    // segment; a negative one goes to the first segment unchanged.
    distance -= segments_[i]->Qry_Length();
    ++i;
  }
  if (angle == nullptr && sideOffset == 0.0) return segments_[i]->Qry_PointAtLength(distance);
  return segments_[i]->Qry_PointTangentAt(distance, sideOffset, angle);
}

int olPolyArc::NearestSegment(const SPoint& point) const {
  int best = -1;
  double bestDistance = 0.0;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    // Squared distances give the same order as real ones and save the square root.
    const double d = segments_[i]->Qry_NearestPoint(point).DistanceSquared(point);
    // The test on best accepts the first segment whatever its distance; the strict comparison
    // after it keeps the earlier segment when two are equally near, as at a shared vertex.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

SPoint olPolyArc::Qry_NearestPoint(const SPoint& point) const {
  const int k = NearestSegment(point);
  return k < 0 ? SPoint() : segments_[static_cast<std::size_t>(k)]->Qry_NearestPoint(point);
}

SPoint olPolyArc::Qry_OffsetPoint(const SPoint& point, double offset) const {
  const int k = NearestSegment(point);
  return k < 0 ? SPoint() : segments_[static_cast<std::size_t>(k)]->Qry_OffsetPoint(point, offset);
}

double olPolyArc::Qry_DistanceFromStart(const SPoint& point) const {
  if (segments_.empty()) return 0.0;
  if (segments_.size() == 1) return segments_.front()->Qry_DistanceFromStart(point);
  const int k = NearestSegment(point);
  double distance = 0.0;
  // Adds the full lengths ahead of the nearest segment. With lengths 10 and 20 and a point 5 into
  // the second, the answer is 15. At least two segments exist here, so k cannot be -1.
  for (int i = 0; i < k; ++i) distance += segments_[static_cast<std::size_t>(i)]->Qry_Length();
  return distance + segments_[static_cast<std::size_t>(k)]->Qry_DistanceFromStart(point);
}

// ---- Traces and drawing ----

void olPolyArc::TraceRange(SPointArray& points, double step, double from, double to) const {
  if (segments_.empty()) return;
  // The exact comparison works for a caller that passes Qry_Length() itself, since the same sum
  // gives the same value.
  if (from == 0.0 && to == Qry_Length()) {
    for (const auto& segment : segments_) segment->Tessellate(points, step);
    return;
  }
  if (segments_.size() == 1) {
    segments_.front()->TraceRange(points, step, from, to);
    return;
  }
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const olArc& segment = *segments_[i];
    const double length = segment.Qry_Length();
    // Both limits are shifted so that they stay relative to the segment at hand. A range that
    // starts exactly on a joint begins in the next segment.
    if (from >= length) {
      from -= length;
      to -= length;
      continue;
    }
    // With three segments of length 10 and the range 15 to 25, the first is skipped, leaving 5 to
    // 15; the second is traced from 5 to 10; the limits become -5 and 5, and the third is traced
    // from 0 to 5. The two clamps cut the range to the segment.
    segment.TraceRange(points, step, std::max(from, 0.0), std::min(to, length));
    if (to <= length) break;
    // The next segment's first point replaces this one's last.
    if (i + 1 < segments_.size() && points.GetSize() > 0) RemoveLastPoint(points);
    from -= length;
    to -= length;
  }
}

void olPolyArc::RefreshTrace(double step) { trace.RefreshPolyArcAt(*this, step); }

void olPolyArc::Rira(SDC& dc) {
  // A single segment draws itself and never touches the chain's trace.
  if (segments_.size() == 1) {
    segments_.front()->Rira(dc);
    return;
  }
  RefreshTrace(kTracer::StepOf(dc));
  // A line needs two points; an empty chain or a lone point draws nothing.
  if (trace.points.GetSize() > 1) dc.RiraPolyline(trace.points.GetData(), trace.points.GetSize());
}

std::unique_ptr<olPolyArc> olPolyArc::TrimmedChain(double trimStart, double trimEnd) const {
  // Works on a copy, so this chain keeps its full length.
  auto copy = std::make_unique<olPolyArc>(*this);
  Segments& pieces = copy->segments_;
  while (trimStart > 0 && !pieces.empty()) {
    olArc& first = *pieces.front();
    const double length = first.Qry_Length();
    if (length < trimStart) {
      // With three segments of length 10 and a start trim of 12, the first segment is dropped and
      // the second loses the remaining 2.
      trimStart -= length;
      pieces.erase(pieces.begin());
    } else {
      MoveSegmentStart(first, first.Qry_PointAtLength(trimStart));
      break;
    }
  }
  while (trimEnd > 0 && !pieces.empty()) {
    olArc& last = *pieces.back();
    // The length is measured anew because the start trim may have shortened this segment. Trimming
    // 12 at both ends of three segments of 10 leaves the middle one at 8 after the first loop, and
    // the second loop cuts 2 more from it, leaving 6.
    const double length = last.Qry_Length();
    if (trimEnd > length) {
      trimEnd -= length;
      pieces.pop_back();
    } else {
      MoveSegmentEnd(last, last.Qry_PointAtLength(length - trimEnd));
      break;
    }
  }
  if (pieces.empty()) return nullptr;
  copy->Retrace();
  return copy;
}

std::unique_ptr<outlineFigure> olPolyArc::NewTrimmed(double trimStart, double trimEnd) const {
  // Trims that use up the whole length count as nothing left, so equality gives null as well.
  if (Qry_Length() <= trimStart + trimEnd) return nullptr;
  if (segments_.size() == 1) return segments_.front()->NewTrimmed(trimStart, trimEnd);
  return TrimmedChain(trimStart, trimEnd);
}

void olPolyArc::RiraTrimmed(SDC& dc, double trimStart, double trimEnd) {
  // The untrimmed case goes through Rira and reuses this chain's trace, while a trimmed chain of
  // several segments is copied and traced on each call.
  if (trimStart == 0.0 && trimEnd == 0.0) {
    Rira(dc);
    return;
  }
  if (Qry_Length() <= trimStart + trimEnd) return;
  if (segments_.size() == 1) {
    segments_.front()->RiraTrimmed(dc, trimStart, trimEnd);
    return;
  }
  // One remaining segment draws itself; several are traced into the copy and drawn.
  if (std::unique_ptr<olPolyArc> copy = TrimmedChain(trimStart, trimEnd)) copy->Rira(dc);
}

// ---- Derived outlines ----

std::unique_ptr<outlineFigure> olPolyArc::NewOffset(int distance) const {
  Segments pieces;
  for (const auto& segment : segments_) {
    // An arc the offset would turn inside out is dropped (never the first piece).
    if (!pieces.empty() && segment->Qry_OffsetTurnsInsideOut(distance)) continue;
    // A segment without an offset is passed over, and the next piece is then joined to the last
    // one that was kept.
    std::unique_ptr<outlineFigure> offset = segment->NewOffset(distance);
    if (!offset) continue;
    std::unique_ptr<olArc> piece = ArcCopyOf(*offset);
    if (!pieces.empty()) {
      olArc& previous = *pieces.back();
      const SPoint end = previous.Qry_EndPoint();
      const SPoint start = piece->Qry_StartPoint();
      // Pieces that already touch, such as those of a smooth joint, need no joining.
      if (end != start) {
        kSingleIntersectColl hit;
        // Joining is tried in a fixed order. A real crossing gives a sharp corner and trims both
        // pieces to it. Without one, a gap below kConnectingArcGap closes at the point halfway
        // between. A gap of 1000 or more gets a connecting arc.
        if (IntersectArcs(previous, *piece, hit, false) && hit.found != 0) {
          MoveSegmentEnd(previous, hit.point);
          MoveSegmentStart(*piece, hit.point);
        } else if (end.Distance(start) < kConnectingArcGap) {
          const SPoint middle = TruncatedHalfSum(end, start);
          MoveSegmentEnd(previous, middle);
          MoveSegmentStart(*piece, middle);
        } else {
          // Round the corner about the vertex both pieces were offset from.
          const SPoint vertex = segment->Qry_StartPoint();
          // Counter-clockwise when the turn from end to start about the vertex is.
          pieces.push_back(std::make_unique<olArc>(
              end, start,
              vertex.IsCounterClockwise(end, start) ? olArc::kCounterClockwise : olArc::kClockwise,
              vertex));
        }
      }
    }
    pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return nullptr;
  auto chain = std::make_unique<olPolyArc>();
  // TakeSegments moves the pieces into the chain and builds its coarse trace.
  chain->TakeSegments(pieces);
  return chain;
}

void olPolyArc::AppendSegments(OutlineList& list, bool reversed) const {
  if (reversed) {
    // Walking backwards and reversing each segment together make one continuous outline from end
    // to start.
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
      (*it)->AppendSegments(list, true);
    }
  } else {
    for (const auto& segment : segments_) segment->AppendSegments(list, false);
  }
}

// ---- Geometry edits ----

void olPolyArc::Transform(const kMatrix& matrix) {
  for (auto& segment : segments_) segment->Transform(matrix);
  // Each segment was transformed on its own, so the two copies of a shared vertex may differ
  // slightly. The joints must be closed before the next trace is made.
  RepairJoints();
  trace.stale = 1;
}

void olPolyArc::Scale(double factor) {
  for (auto& segment : segments_) segment->Scale(factor);
  RepairJoints();
  trace.stale = 1;
}

void olPolyArc::Offset(std::int32_t dx, std::int32_t dy) {
  for (auto& segment : segments_) segment->Offset(dx, dy);
  // A shift by whole units moves both copies of a vertex alike, so the joints still match, and the
  // trace can be shifted along instead of being rebuilt.
  trace.Offset(dx, dy);
}

void olPolyArc::RotateAbout(double angle, const SPoint& centre) {
  for (auto& segment : segments_) segment->RotateAbout(angle, centre);
  RepairJoints();
  trace.stale = 1;
}

void olPolyArc::FlipHorizontalAbout(std::int32_t x) {
  for (auto& segment : segments_) segment->FlipHorizontalAbout(x);
  RepairJoints();
  trace.stale = 1;
}

void olPolyArc::FlipVerticalAbout(std::int32_t y) {
  for (auto& segment : segments_) segment->FlipVerticalAbout(y);
  RepairJoints();
  trace.stale = 1;
}

void olPolyArc::SetStart(const SPoint& point) {
  if (segments_.empty()) return;
  // Only the first segment changes; its far end stays joined to the second.
  segments_.front()->SetStart(point);
  Retrace();
}

void olPolyArc::SetEnd(const SPoint& point) {
  if (segments_.empty()) return;
  segments_.back()->SetEnd(point);
  Retrace();
}

void olPolyArc::AssignFrom(const outlineFigure& other) {
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&other)) {
    // Another chain is copied segment by segment. Everything else becomes one arc through its
    // start, middle and end, even when it is straight.
    AssignChain(*chain);
    return;
  }
  auto arc =
      std::make_unique<olArc>(other.Qry_StartPoint(), other.Qry_EndPoint(), other.Qry_MidPoint());
  // The new arc is already built at this point, so the other figure may be a segment of this
  // chain.
  DeleteSegments();
  segments_.push_back(std::move(arc));
  Retrace();
}

bool olPolyArc::EditPointAt(const SPoint& point) {
  for (auto& segment : segments_) {
    // The first segment with an end at the point decides the answer, and later ones are not asked,
    // even if it refuses the edit. A neighbour that shares the vertex follows through
    // RepairJoints.
    if (segment->Qry_StartPoint() != point && segment->Qry_EndPoint() != point) continue;
    const bool changed = segment->EditPointAt(point);
    if (changed) {
      RepairJoints();
      Retrace();
    }
    return changed;
  }
  return false;
}

// ---- Drawing tool ----

int olPolyArc::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  // State bit kActive (1): corners are being placed; bit kDragging (2): freehand.
  const bool active = (tracker.State & ksRiraTracker::kActive) != 0;
  // Runs ahead of the switch so that moving and clicking see the same snapped point. The angle is
  // taken about the start of the segment that follows the pointer, which is the last placed
  // corner.
  if ((event.keyFlags & key_flags::kControl) != 0 && active && !segments_.empty() &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftDown)) {
    event.point = SPoint::SnapTo15Degrees(event.point, LastSegment().Qry_StartPoint());
    // Later axis snapping leaves the point alone.
    event.xLocked = 1;
    event.yLocked = 1;
  }
  switch (event.kind) {
    case event_mouse::kLeftDown: {
      if (!active) {
        DeleteSegments();
        tracker.StartPoint = event.point;
        tracker.CurrentPoint = event.point;
        tracker.State |= ksRiraTracker::kActive;
        // Capture keeps pointer events coming when the pointer leaves the window; it is released
        // on finishing, or on cancelling the only segment.
        if (EditorWindow* window = event.Qry_Window()) window->SetCapture();
      } else {
        tracker.CurrentPoint = event.point;
      }
      // The new segment starts where the last one ends, so the chain stays joined. Clicking at A
      // and then at B leaves the segments A-B and B-B, and the second one is stretched by the
      // moves that follow.
      const SPoint from = segments_.empty() ? event.point : LastSegment().Qry_EndPoint();
      segments_.push_back(std::make_unique<olArc>(from, event.point, olArc::kStraight, SPoint()));
      trace.Reset();
      return kMouseGoOn;
    }
    case event_mouse::kMove: {
      if (!active || segments_.empty()) return kMouseGoOn;
      olArc& last = LastSegment();
      // With no button held, the last segment is a rubber band and only its end moves.
      if ((event.keyFlags & key_flags::kLeftButton) == 0) {
        last.SetEnd(event.point);
        trace.Reset();
        return kMouseGoOn;
      }
      tracker.State |= ksRiraTracker::kDragging;
      // Without a drawing context the step is the smallest, one logical unit.
      const SDC* dc = event.Qry_Dc();
      const double gap = dc != nullptr ? kTracer::StepOf(*dc) : 1.0;
      // Points closer than five steps are ignored, so a slow freehand stroke does not fill the
      // chain with tiny segments.
      if (event.point.Distance(last.Qry_EndPoint()) > kFreehandSteps * gap) {
        // The zero-length segment left by the click is stretched first; appending instead would
        // leave it in the chain for good.
        if (last.Qry_StartPoint() == last.Qry_EndPoint()) {
          last.SetEnd(event.point);
        } else {
          segments_.push_back(std::make_unique<olArc>(last.Qry_EndPoint(), event.point,
                                                      olArc::kStraight, SPoint()));
        }
        trace.Reset();
      }
      return kMouseGoOn;
    }
    case event_mouse::kRightUp:
    case event_mouse::kEnter:
      ReleaseCapture(event);
      // One segment is only the rubber band, so no corner pair has been placed and there is no
      // figure to deliver.
      if (segments_.size() < 2) return kMouseStop;
      // The segment that followed the pointer goes.
      segments_.pop_back();
      Retrace();
      return kMouseDone;
    case event_mouse::kCancel: {
      if (segments_.size() < 2) {
        ReleaseCapture(event);
        EditorServices::Get().MessageBeep();
        return kMouseStop;
      }
      // The last placed corner is dropped; the segment before it follows the pointer.
      const SPoint end = LastSegment().Qry_EndPoint();
      segments_.pop_back();
      LastSegment().SetEnd(end);
      trace.Reset();
      return kMouseGoOn;
    }
    default:
      return kMouseGoOn;
  }
}

void olPolyArc::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  const int n = Qry_SegmentCount();
  const int kind = tracker.DragKind;
  const int index = tracker.HandleParams.ints[0];
  // A handle index outside the chain leaves the event untouched; Qry_Vertex below would throw for
  // some of these values.
  if (n == 0 || index < 0 || index >= n) return;
  const bool control = (event.keyFlags & key_flags::kControl) != 0;
  if (kind == 2) {
    if (control) {
      // The angle is taken about a neighbouring vertex: V1 when the first vertex is dragged,
      // otherwise the one before. Dragging the start of segment 2 turns about V1.
      event.point = SPoint::SnapTo15Degrees(event.point, Qry_Vertex(index == 0 ? 1 : index - 1));
    } else if (index == 0) {
      // Closing the chain: the start snaps onto its end.
      if (n > 2) event.SnapToPoint(Qry_EndPoint());
      event.SnapToAxis(Qry_Vertex(1));
    }
  } else if (kind == 3) {
    if (control) {
      // Dragging the end of a segment turns about that segment's own start.
      event.point = SPoint::SnapTo15Degrees(event.point, Qry_Vertex(index));
    } else if (index == n - 1) {
      if (n > 2) event.SnapToPoint(Qry_StartPoint());
      event.SnapToAxis(Qry_Vertex(n - 1));
    }
  } else if (kind == 4) {
    // A change within one segment follows that segment's own rules.
    segments_[static_cast<std::size_t>(index)]->Ntfy_trackPoint(tracker, event);
  }
}

// ---- Handles ----

void olPolyArc::BuildHandles(SDC& dc, HandleList& handles) const {
  const std::uint32_t square = 3;
  const std::uint32_t diamond = 2;
  // Each segment adds its start and its middle, and the last end follows after the loop, so a
  // shared vertex gets one square only. Three segments give seven handles.
  for (const auto& segment : segments_) {
    const SPoint start = segment->Qry_StartPoint();
    handles.push_back(std::make_unique<CRectHandlePoint>(
        start, start, square, CHandlePoint::kCrossCursor, -1, 0, dc, -1));
    const SPoint middle = segment->Qry_MidPoint();
    auto handle = std::make_unique<CDiamondHandlePoint>(middle, middle, diamond, dc);
    handle->cursorPriority = -1;
    handles.push_back(std::move(handle));
  }
  if (!segments_.empty()) {
    const SPoint end = Qry_EndPoint();
    handles.push_back(std::make_unique<CRectHandlePoint>(
        end, end, square, CHandlePoint::kCrossCursor, -1, 0, dc, -1));
  }
}

void olPolyArc::MoveHandle(const SPoint& point, int kind, int index, double angle,
                           std::int32_t& extra1, std::int32_t& extra2) {
  const int n = Qry_SegmentCount();
  if (index >= 0 && index < n) {
    segments_[static_cast<std::size_t>(index)]->MoveHandle(point, kind, index, angle, extra1,
                                                           extra2);
    // The neighbour must take the same point, or the joint would open. Dragging the start of
    // segment 2 also sets the end of segment 1. The two ends of a closed chain are not tied
    // together here.
    if (kind == 2 && index > 0) segments_[static_cast<std::size_t>(index - 1)]->SetEnd(point);
    if (kind == 3 && index < n - 1) segments_[static_cast<std::size_t>(index + 1)]->SetStart(point);
  }
  Retrace();
}

// ---- Vertex edits ----

bool olPolyArc::Qry_HasVertexAt(const SPoint& point) const {
  if (segments_.empty()) return false;
  // The starts cover V0 to Vn-1, so only the last end needs its own test.
  return segments_.back()->Qry_EndPoint() == point ||
         std::any_of(segments_.begin(), segments_.end(),
                     [&](const auto& segment) { return segment->Qry_StartPoint() == point; });
}

bool olPolyArc::SplitSegmentAt(const SPoint& point) {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    olArc& segment = *segments_[i];
    // The point must equal the computed middle exactly, so callers should pass the middle handle's
    // position.
    if (segment.Qry_MidPoint() != point) continue;
    auto front = std::make_unique<olArc>(
        segment.Qry_StartPoint(), point,
        segment.Qry_IsStraight() ? olArc::kStraight : segment.Qry_Direction(),
        segment.Qry_IsStraight() ? SPoint() : segment.Qry_Centre());
    // The front half is already built from the old start and centre, so the original can now
    // become the back half. Splitting 0-10 at 5 gives 0-5, inserted ahead, and 5-10.
    MoveSegmentStart(segment, point);
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(i), std::move(front));
    RepairJoints();
    Retrace();
    return true;
  }
  return false;
}

bool olPolyArc::RemoveVertexAt(const SPoint& point) {
  for (std::size_t i = 1; i < segments_.size(); ++i) {
    if (segments_[i]->Qry_StartPoint() != point) continue;
    // The later segment survives and takes over the earlier one's start, which must be read before
    // the erase destroys it. The kind of the merged segment is therefore that of the later one.
    segments_[i]->SetStart(segments_[i - 1]->Qry_StartPoint());
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    RepairJoints();
    Retrace();
    return true;
  }
  return false;
}

void olPolyArc::MirrorExtend() {
  if (segments_.empty()) return;
  const std::int32_t axis = Qry_EndPoint().x;
  const auto mirror = [axis](const SPoint& p) { return SPoint(MirrorCoordinate(axis, p.x), p.y); };
  // The count is read once, before anything is appended, so only original segments are mirrored.
  // Going backwards with swapped ends continues the path from the axis: two segments become four,
  // and vertex k mirrors vertex 4 - k.
  for (int i = Qry_SegmentCount() - 1; i >= 0; --i) {
    // The reference is to the arc, not to its slot, and stays valid when push_back reallocates the
    // vector.
    const olArc& segment = *segments_[static_cast<std::size_t>(i)];
    const SPoint from = mirror(segment.Qry_EndPoint());
    const SPoint to = mirror(segment.Qry_StartPoint());
    if (segment.Qry_IsStraight()) {
      segments_.push_back(std::make_unique<olArc>(from, to, olArc::kStraight, SPoint()));
    } else {
      // Rebuilding from three mirrored points spares working out direction and centre.
      segments_.push_back(std::make_unique<olArc>(from, to, mirror(segment.Qry_MidPoint())));
    }
  }
  RepairJoints();
  Retrace();
}

bool olPolyArc::MoveMirroredHandle(const SPoint& point, int kind, int index, double angle,
                                   std::int32_t& extra1, std::int32_t& extra2) {
  const int n = Qry_SegmentCount();
  if (n == 0 || n % 2 != 0) return false;
  // An even count leaves one vertex in the middle that is its own mirror partner. With four
  // segments it is V2, V0 pairs with V4 and V1 with V3.
  const SPoint axisVertex = Qry_Vertex(n / 2);
  // The reference pair of mirrored vertices, the widest one not holding the moved vertex.
  SPoint a = Qry_Vertex(0);
  SPoint b = Qry_Vertex(n);
  if ((kind == 2 && index == 0) || (kind == 3 && index == n - 1)) {
    a = Qry_Vertex(1);
    b = Qry_Vertex(n - 1);
  }
  // The vertex number of the dragged handle: the end of segment i is vertex i + 1. Other kinds
  // move no vertex, and -1 matches none.
  const int moved = kind == 2 ? index : (kind == 3 ? index + 1 : -1);
  double widest = a.DistanceSquared(b);
  for (int k = 1; k <= 3 && k < n - 1 - k; ++k) {
    const int first = k + 1;
    const int second = n - 1 - k;
    // A pair with the moved vertex no longer lies symmetrically and would tilt the axis. The
    // indices of a pair add up to n; for n = 8, k = 1 compares V2 with V6.
    if (first == moved || second == moved) continue;
    const double d = Qry_Vertex(first).DistanceSquared(Qry_Vertex(second));
    // A wide pair fixes the axis direction best, as rounding of its coordinates weighs less.
    if (d > widest) {
      widest = d;
      a = Qry_Vertex(first);
      b = Qry_Vertex(second);
    }
  }
  const SPoint q = TruncatedHalfSum(a, b);
  double theta = 0.0;
  if (a.y != b.y) {
    const double between = AngleBetween(a, b, SPoint(a.x + 1, a.y));
    // The tilt of the reference pair against the horizontal. Zero means a vertical mirror axis.
    theta = a.y < b.y ? between : kFullTurn - between;
  }

  if ((kind == 2 && index == n / 2) || (kind == 3 && index == n / 2 - 1)) {
    // The axis vertex stays on the axis: the reference pair turned across, grown to reach it.
    SPoint axisA = a;
    SPoint axisB = b;
    axisA.RotateAbout(kHalfTurn / 2.0, q);
    axisB.RotateAbout(kHalfTurn / 2.0, q);
    const double reach = q.Distance(axisVertex);
    // The old place is kept because the next line moves axisA, and axisB must grow away from where
    // it stood.
    const SPoint farA = axisA;
    axisA.MoveToward(axisB, -reach);
    axisB.MoveToward(farA, -reach);
    // Only the dragged vertex itself moves here, to the nearest point on the axis line, since it
    // has no partner.
    MoveHandle(SPoint::FromNearestOnSegment(point, axisA, axisB), kind, index, angle, extra1,
               extra2);
    return true;
  }
  const int mirrored = n - 1 - index;
  if (mirrored == index) return false;
  SPoint reflected = point;
  if (theta == 0.0) {
    reflected.x = MirrorCoordinate(q.x, reflected.x);
  } else {
    // Turning the pair level about its middle makes the axis vertical, so a plain mirroring of x
    // is enough; turning back restores the tilt.
    reflected.RotateAbout(-theta, q);
    reflected.x = MirrorCoordinate(q.x, reflected.x);
    reflected.RotateAbout(theta, q);
  }
  // Mirroring swaps start and end. With four segments, the start of segment 0 (V0) corresponds to
  // the end of segment 3 (V4).
  const int mirroredKind = kind == 2 ? 3 : (kind == 3 ? 2 : kind);
  MoveHandle(reflected, mirroredKind, mirrored, angle, extra1, extra2);
  return true;
}

// ---- Intersections ----

bool olPolyArc::IntersectEachSegment(kIntersectColl& result, bool swapped,
                                     const std::function<bool(const olArc&)>& intersect) const {
  bool hit = false;
  double running = 0.0;
  for (const auto& segment : segments_) {
    // Positions along the chain: the length walked so far is the chain's base.
    if (swapped) {
      result.SetBase2(running);
    } else {
      result.SetBase1(running);
    }
    // The call stands first so that every segment is intersected; the other order would stop after
    // the first hit and lose later points.
    hit = intersect(*segment) || hit;
    // Segments of length 10 and 20 give the third one the base 30.
    running += segment->Qry_Length();
  }
  return hit;
}

bool olPolyArc::IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const {
  return IntersectEachSegment(result, swapped, [&](const olArc& segment) {
    return segment.IntersectWithLine(line, result, swapped);
  });
}

bool olPolyArc::IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const {
  return IntersectEachSegment(result, swapped, [&](const olArc& segment) {
    return segment.IntersectWithArc(arc, result, swapped);
  });
}

bool olPolyArc::IntersectWith(const outlineFigure& other, kIntersectColl& result,
                              bool swapped) const {
  const auto* chain = dynamic_cast<const olPolyArc*>(&other);
  if (chain == nullptr) {
    // Another outline meets each segment in turn.
    return IntersectEachSegment(result, swapped, [&](const olArc& segment) {
      return segment.IntersectWith(other, result, swapped);
    });
  }
  bool hit = false;
  double running = 0.0;
  for (const auto& segment : segments_) {
    // Starts again at zero for each own segment, because the other chain is walked from its
    // beginning every time.
    double otherRunning = 0.0;
    for (const auto& otherSegment : chain->segments_) {
      if (swapped) {
        // The swapped flag tells which of the two bases belongs to this chain, so each running
        // length must go to its own side.
        result.SetBase2(running);
        result.SetBase1(otherRunning);
      } else {
        result.SetBase1(running);
        result.SetBase2(otherRunning);
      }
      hit = segment->IntersectWith(*otherSegment, result, swapped) || hit;
      otherRunning += otherSegment->Qry_Length();
    }
    running += segment->Qry_Length();
  }
  return hit;
}

bool olPolyArc::IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                               bool swapped) const {
  // Hands the work to the other figure with the roles exchanged, so the flag is inverted to keep
  // positions on their original sides.
  return other.IntersectWith(*this, result, !swapped);
}

int olPolyArc::Qry_NameId() const { return ids::strings::kPolyArcName; }
