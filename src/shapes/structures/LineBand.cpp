// The thick line's shared pieces: flag word and segment pair records, paired edits, bounds, hit
// tests and an element's stretch.
#include "shapes/structures/LineBand.h"

#include <algorithm>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"

namespace line_band {

// Gives thick line shapes their common arithmetic on a pair of segments and on a band around one
// segment. The functions keep no state of their own: they change the caller's lines, lengths and
// flags in place, and the pair edits treat both lines alike, so that equal lines stay equal.
// Storing and loading must keep the same field order, and the end handle grab leaves its result in
// the shape's drag tracker.
int WidthOf(const kStyle& style) {
  return (style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : style.LineWeightLu;
}

void SerializeFlagWord(fw::Archive& archive, std::uint32_t& flags, bool present) {
  // A zero word costs one marker byte; any other value is stored as marker 1 followed by the word.
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(flags != 0 ? 1 : 0);
    if (flags != 0) archive << flags;
    return;
  }
  flags = 0;
  // When present is false not even the marker is read, so the archive position stays put and flags
  // end as 0.
  if (present && archive.Read<std::uint8_t>() != 0) archive >> flags;
}

void SerializeSegments(fw::Archive& archive, olLn& first, olLn& second) {
  if (archive.IsStoring()) {
    // Equal end points store the segment once behind marker 1; otherwise marker 0 is followed by
    // both. Loading has to read the marker first to know whether a second segment follows.
    const bool same = first.Qry_StartPoint() == second.Qry_StartPoint() &&
                      first.Qry_EndPoint() == second.Qry_EndPoint();
    archive << static_cast<std::uint8_t>(same ? 1 : 0);
    first.Serialize(archive);
    if (!same) second.Serialize(archive);
    return;
  }
  const auto same = archive.Read<std::uint8_t>();
  first.Serialize(archive);
  if (same != 0) {
    second = first;
  } else {
    second.Serialize(archive);
  }
}

void Transform(olLn& first, olLn& second, const kMatrix& matrix) {
  first.Transform(matrix);
  second.Transform(matrix);
}

void Scale(olLn& first, olLn& second, double factor) {
  first.Scale(factor);
  second.Scale(factor);
}

void Offset(olLn& first, olLn& second, std::int32_t dx, std::int32_t dy) {
  first.Offset(dx, dy);
  second.Offset(dx, dy);
}

void RotateAbout(olLn& first, olLn& second, double radians, const SPoint& pivot) {
  first.RotateAbout(radians, pivot);
  second.RotateAbout(radians, pivot);
}

LRect BoundsOf(const std::array<SPoint, 4>& corners) {
  // Starting from a real corner rather than from zero keeps the origin out of the box; top is the
  // larger y.
  LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const SPoint& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

bool HitsBand(const olLn& segment, const SPoint& point, double tolerance, int half) {
  // The tolerance is not added to the half width, the larger of the two wins: with half 5,
  // tolerance 2 gives a reach of 6 and tolerance 10 gives 10.
  return segment.Qry_OnEdge(point, std::max(tolerance, static_cast<double>(half + 1)));
}

double DistanceToBand(const olLn& segment, const SPoint& point, int half) {
  // Points inside the band count as distance 0: with half 5, a distance of 12 gives 7 and a
  // distance of 3 gives 0.
  return std::max(segment.Qry_Distance(point) - half, 0.0);
}

void LengthenSide(SPoint& start, SPoint& end, const kShape& shape, std::uint16_t startId,
                  std::uint16_t endId, PropertyLength length) {
  // Both original ends are kept, so that moving the start does not alter the direction used for
  // the end. The negative distance moves each end outward, and an end without a stored property
  // stays.
  const SPoint from = start;
  const SPoint to = end;
  if (!shape.Qry_StoredProperty(startId).empty()) start.MoveToward(to, -length(shape, startId));
  if (!shape.Qry_StoredProperty(endId).empty()) end.MoveToward(from, -length(shape, endId));
}

int GrabEndHandle(kShape& shape, const olLn& segment, const SPoint& point, SDC* dc, int startKind,
                  int endKind) {
  kStyle& style = shape.GetStyle();
  const ksHandleCache* cache = style.Qry_HandleCache();
  // The cache is built only when it is missing and a drawing context is at hand; without either,
  // nothing is grabbed.
  if (cache == nullptr && dc != nullptr) cache = style.EnsureHandleCache(shape, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  int role = 0;
  int index = 0;
  double angle = 0.0;
  if (!segment.Qry_HandleRole(hit->anchor, role, index, angle)) return 0;
  // Handles with other roles are refused before a tracker is made, so a failed grab leaves no drag
  // behind.
  if (role != startKind && role != endKind) return 0;
  ksDragTracker* tracker = style.EnsureDragTracker(shape, shape.Qry_ExtentRect(dc, 0), role, point);
  tracker->HandleParams.ints[0] = index;
  tracker->HandleParams.value = angle;
  return 1;
}

void TransformStretch(const kMatrix& matrix, double& length, olLn& segment) {
  SPoint origin(0, 0);
  // The length is measured as a horizontal vector, whose transformed origin cancels any
  // translation. Doubling with a shift of (5, 5) takes length 10 to the points (5, 5) and (25, 5),
  // hence 20. The length is rounded to a whole unit first, and the segment's own direction plays
  // no part.
  SPoint along(RoundToInt(length), 0);
  matrix.Transform(origin);
  matrix.Transform(along);
  length = origin.Distance(along);
  segment.Transform(matrix);
}

void ScaleStretch(double factor, double& length, olLn& segment) {
  // A plain factor needs no probe points, so the length keeps its fraction here.
  length *= factor;
  segment.Scale(factor);
}

}  // namespace line_band
