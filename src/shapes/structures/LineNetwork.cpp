// The line network's join pass, attach step, follow step, style inheritance and collectors,
// written once over the kind description, and the wall kind with its corner join.
#include "shapes/structures/LineNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/SPoint.h"
#include "model/coll/ShapeColl.h"
#include "model/figure/CfRect.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePropertyNames.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace {

// Pi / 4, that is 45 degrees. JoinCorner compares the angle of a corner with it.
constexpr double kQuarterTurn = 0.7853981633974483;
// Lines whose directions differ by this many whole degrees or less (modulo 180) are parallel
// for the follow step.
constexpr int kParallelDegrees = 10;

// Out-of-range values stop at the nearest 32-bit limit instead of wrapping, so callers do their
// sums in 64 bits and narrow here last.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

SPoint EndOf(const olLn& line, bool start) {
  return start ? line.Qry_StartPoint() : line.Qry_EndPoint();
}

// The line with both ends moved away from each other by the distance.
olLn Extended(const olLn& line, double distance) {
  SPoint start = line.Qry_StartPoint();
  SPoint end = line.Qry_EndPoint();
  // A negative distance moves a point away from its target. Both calls aim at the ends of the
  // unchanged input line, so moving the start first has no effect on how the end moves. A line
  // from (0,0) to (10,0) with distance 5 becomes (-5,0) to (15,0).
  start.MoveToward(line.Qry_EndPoint(), -distance);
  end.MoveToward(line.Qry_StartPoint(), -distance);
  return olLn(start, end);
}

// The point is written only on a hit; after a false return the caller's variable still holds its
// old value.
bool Crosses(const olLn& a, const olLn& b, SPoint* point = nullptr) {
  kSingleIntersectColl hit;
  if (!a.IntersectWithLine(b, hit, false)) return false;
  if (point != nullptr) *point = hit.point;
  return true;
}

// Exact and ordered: the same segment with its ends swapped counts as a different line.
bool SameLine(const olLn& a, const olLn& b) {
  return a.Qry_StartPoint() == b.Qry_StartPoint() && a.Qry_EndPoint() == b.Qry_EndPoint();
}

// Whole degrees of the direction start to end, 0 to 359.
int DirectionDegrees(const olLn& line) {
  return RadiansToDegrees(AngleOfLine(line.Qry_StartPoint(), line.Qry_EndPoint()));
}

// The working line turned about the centre of the extent the way the rounding expects: about a
// far pivot on the centre's horizontal, then moved back by what that turn did to the centre.
olLn Turned(const olLn& base, double angle, const SPoint& pivot, const SPoint& shift) {
  // The caller passes the pivot already moved by the same shift, so shifting the ends before the
  // turn gives the same place as turning about the unshifted pivot and shifting afterwards.
  SPoint start(ClampToInt32(std::int64_t{base.Qry_StartPoint().x} + shift.x),
               ClampToInt32(std::int64_t{base.Qry_StartPoint().y} + shift.y));
  SPoint end(ClampToInt32(std::int64_t{base.Qry_EndPoint().x} + shift.x),
             ClampToInt32(std::int64_t{base.Qry_EndPoint().y} + shift.y));
  start.RotateAbout(angle, pivot);
  end.RotateAbout(angle, pivot);
  return olLn(start, end);
}

void TurnWorkingLines(const LineNetworkKind& kind, const kShapeColl& coll,
                      const std::vector<kShape*>& lines, double angle) {
  // The extent comes from the base lines, and the turned lines below start from the base lines
  // too. Repeated passes therefore do not add up turns or rounding.
  const LRect extent = Qry_LinesExtent(kind, coll);
  const std::int64_t width = std::int64_t{extent.right} - extent.left;
  const std::int64_t height = std::int64_t{extent.top} - extent.bottom;
  const SPoint centre(ClampToInt32(extent.left + width / 2),
                      ClampToInt32(extent.bottom + height / 2));
  // The pivot lies left of the centre by four times the sum of width and height. An extent 1000
  // wide and 500 high with its centre at x 500 gives 500 - 4 * 1500 = -5500.
  const SPoint pivot(ClampToInt32(centre.x - 4 * (width + height)), centre.y);
  SPoint turnedCentre = centre;
  turnedCentre.RotateAbout(angle, pivot);
  // What the turn did to the centre, taken back. The centre is turned about the clamped pivot that
  // the lines use as well, so the shift fits even when the clamp took effect.
  const SPoint shift(ClampToInt32(std::int64_t{centre.x} - turnedCentre.x),
                     ClampToInt32(std::int64_t{centre.y} - turnedCentre.y));
  const SPoint shiftedPivot(ClampToInt32(std::int64_t{pivot.x} + shift.x),
                            ClampToInt32(std::int64_t{pivot.y} + shift.y));
  for (kShape* line : lines) {
    kind.setWorkingLine(*line, Turned(kind.baseLine(*line), angle, shiftedPivot, shift));
  }
}

// The ends and the width of a line, read once for the pair loops, with the box of the ends.
struct LineEnds {
  std::int64_t x[2];  // start, end
  std::int64_t y[2];
  int width;
  std::int64_t left, right, bottom, top;
};

// Two ends meet within the distance: both offsets and the Euclidean distance at most e.
bool EndsMeet(std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy, std::int64_t e) {
  const std::int64_t dx = px - qx;
  const std::int64_t dy = py - qy;
  // The order of the tests matters: once both offsets are within e, which comes from an int width,
  // the squares and their sum fit in 64 bits. With e 10, offsets 6 and 8 meet (36 + 64 = 100),
  // while 8 and 8 do not (128), though each offset alone is within 10. With e 0 the ends must
  // coincide.
  return std::llabs(dx) <= e && std::llabs(dy) <= e && dx * dx + dy * dy <= e * e;
}

// One end of a line, for the ends sorted by x.
struct EndAt {
  std::int64_t x;
  std::int64_t y;
  std::size_t line;
};

// Another line's end that meets the point, other than the two of the joint. Only ends within the
// distance on x can meet it.
bool ThirdLineMeets(const std::vector<EndAt>& byX, std::size_t i, std::size_t j, std::int64_t x,
                    std::int64_t y, std::int64_t e) {
  // The binary search needs byX sorted by x. For x 100 and e 10 the scan starts at the first end
  // with x 90 or more and stops after 110.
  auto it = std::lower_bound(byX.begin(), byX.end(), x - e,
                             [](const EndAt& end, std::int64_t value) { return end.x < value; });
  for (; it != byX.end() && it->x <= x + e; ++it) {
    // Skips both ends of the two joined lines, not just the ends that meet, so a very short line
    // cannot count as its own third line.
    if (it->line == i || it->line == j) continue;
    if (EndsMeet(it->x, it->y, x, y, e)) return true;
  }
  return false;
}

// Finds line ends that meet other line ends, flags them as joined and lets the kind close the
// corner. It reads base lines, so the container's angle has no influence on which ends meet. It
// has to run before EndOnBodyStep, which passes over ends already flagged here.
void CornerStep(const LineNetworkKind& kind, const std::vector<kShape*>& lines) {
  std::vector<LineEnds> ends;
  ends.reserve(lines.size());
  for (const kShape* line : lines) {
    const olLn& base = kind.baseLine(*line);
    const SPoint a = base.Qry_StartPoint();
    const SPoint b = base.Qry_EndPoint();
    ends.push_back({{a.x, b.x},
                    {a.y, b.y},
                    kind.width(*line),
                    std::min(a.x, b.x),
                    std::max(a.x, b.x),
                    std::min(a.y, b.y),
                    std::max(a.y, b.y)});
  }
  // Both ends of each line, sorted by x for ThirdLineMeets. The stored index k is the line's place
  // in both `lines` and `ends`, so those two must stay in the same order.
  std::vector<EndAt> byX;
  byX.reserve(2 * ends.size());
  for (std::size_t k = 0; k < ends.size(); ++k) {
    byX.push_back({ends[k].x[0], ends[k].y[0], k});
    byX.push_back({ends[k].x[1], ends[k].y[1], k});
  }
  std::sort(byX.begin(), byX.end(), [](const EndAt& a, const EndAt& b) { return a.x < b.x; });
  // Start with start, start with end, end with start, end with end; the first that meets.
  constexpr int kCombinations[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineEnds& a = ends[i];
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const LineEnds& b = ends[j];
      // The wider of the two lines sets the distance, and the same distance serves for the search
      // for a third line. Widths 10 and 20 let ends up to 20 apart meet.
      const std::int64_t e = std::max(a.width, b.width);
      // Boxes of the ends farther apart than the distance on one axis: no two ends meet.
      if (b.left > a.right + e || a.left > b.right + e || b.bottom > a.top + e ||
          a.bottom > b.top + e) {
        continue;
      }
      for (const auto& [ea, eb] : kCombinations) {
        if (!EndsMeet(a.x[ea], a.y[ea], b.x[eb], b.y[eb], e)) continue;
        const bool aStart = ea == 0;
        const bool bStart = eb == 0;
        // The flags are set before the search for a third line: where three or more lines meet,
        // the ends still count as joined, but no corner is closed for them.
        lines[i]->SetFlag(kind.flagWord, aStart ? kind.startBit : kind.endBit, true);
        lines[j]->SetFlag(kind.flagWord, bStart ? kind.startBit : kind.endBit, true);
        if (!ThirdLineMeets(byX, i, j, a.x[ea], a.y[ea], e))
          kind.joinCorner(*lines[i], aStart, *lines[j], bStart);
        // One joint per pair of lines: after the first combination that meets, the remaining ones
        // are not tried.
        break;
      }
    }
  }
}

// A line's base segment with its box grown by half its width: no point outside the box is closer
// to the segment than half the width.
struct Body {
  // Points at the base line inside the shape, not at a copy. Setting a line's base line while the
  // bodies are in use could change what they describe without updating the box; EndOnBodyStep
  // changes flags and properties only.
  const olLn* base;
  int width;
  std::int64_t left, right, bottom, top;
};

std::vector<Body> BodiesOf(const LineNetworkKind& kind, const std::vector<kShape*>& lines) {
  std::vector<Body> bodies;
  bodies.reserve(lines.size());
  for (const kShape* line : lines) {
    const olLn& base = kind.baseLine(*line);
    const int width = kind.width(*line);
    const SPoint a = base.Qry_StartPoint();
    const SPoint b = base.Qry_EndPoint();
    // Rounded down, like the half width in LineUnderEnd, so the box and the exact test agree:
    // width 7 gives 3 in both.
    const std::int64_t half = width >> 1;
    bodies.push_back({&base, width, std::int64_t{std::min(a.x, b.x)} - half,
                      std::int64_t{std::max(a.x, b.x)} + half,
                      std::int64_t{std::min(a.y, b.y)} - half,
                      std::int64_t{std::max(a.y, b.y)} + half});
  }
  return bodies;
}

// The first other line whose body the end lies on under the kind's rule, or null.
kShape* LineUnderEnd(const LineNetworkKind& kind, const std::vector<kShape*>& lines,
                     const std::vector<Body>& bodies, std::size_t i, const SPoint& end) {
  // Collection order decides when an end lies on several bodies: the first line that passes the
  // tests is taken, not the nearest one.
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (j == i) continue;
    const Body& body = bodies[j];
    // A cheap rejection before the distance is computed. It loses no hit, because a point outside
    // the grown box is at least half the width away and the test below asks for less than that.
    if (end.x < body.left || end.x > body.right || end.y < body.bottom || end.y > body.top)
      continue;
    const olLn& other = *body.base;
    // Strictly less: with width 10 a distance of 4.9 is on the body and 5 is not. A line of width
    // 0 or 1 has a half width of 0, so no end can lie on it.
    if (!(other.Qry_Distance(end) < (body.width >> 1))) continue;
    // An end too near one of the other line's ends rules out this line only, and the search goes
    // on with the next. With width 10, an end 9 away from the other's end is passed over and one
    // 10 away is accepted.
    if (kind.endOnBody == LineNetworkKind::EndOnBody::kAwayFromEnds &&
        (end.Distance(other.Qry_StartPoint()) < body.width ||
         end.Distance(other.Qry_EndPoint()) < body.width))
      continue;
    return lines[j];
  }
  return nullptr;
}

// Flags the ends that lie on another line's body and, where the kind names a property, records
// that line's id. Base lines are read and never changed here, so the result for one line does not
// depend on those handled before it.
void EndOnBodyStep(const LineNetworkKind& kind, const std::vector<kShape*>& lines) {
  const std::vector<Body> bodies = BodiesOf(kind, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    kShape& line = *lines[i];
    const olLn& base = kind.baseLine(line);
    const std::array<std::pair<bool, std::uint16_t>, 2> ends{
        {{true, kind.startLineProperty}, {false, kind.endLineProperty}}};
    for (const auto& [start, property] : ends) {
      const std::uint32_t bit = start ? kind.startBit : kind.endBit;
      // Ends joined by CornerStep keep that joint. This relies on JoinPass having cleared the
      // flags first; a bit left from an earlier pass would hide the end from the search.
      if (line.Qry_Flag(kind.flagWord, bit) != 0) continue;
      kShape* other = LineUnderEnd(kind, lines, bodies, i, EndOf(base, start));
      if (other == nullptr) continue;
      line.SetFlag(kind.flagWord, bit, true);
      if (property != 0) line.SetPropertyInt(property, other->Qry_Id());
    }
  }
}

// ---- The wall kind's accessors ----

const seWall& AsWall(const kShape& shape) { return static_cast<const seWall&>(shape); }
// An unchecked cast, as in the other accessors of this kind: valid only for a shape that has
// passed the kind's isLine test, or isElement for the openings.
seWall& AsWall(kShape& shape) { return static_cast<seWall&>(shape); }
const seWallElement& AsOpening(const kShape& shape) {
  return static_cast<const seWallElement&>(shape);
}
seWallElement& AsOpening(kShape& shape) { return static_cast<seWallElement&>(shape); }

// JoinPass empties these before corners are closed, so walls that no longer meet do not keep the
// extension of their former corner. The kind refers to this array through a span, so it must live
// as long as the kind does.
constexpr std::array<std::uint16_t, 4> kWallClearedProperties{
    seWall::kPropExtStartN, seWall::kPropExtStartO, seWall::kPropExtStopN, seWall::kPropExtStopO};

// Walls are the kind that closes corners, and both line properties are 0, so a joined end sets its
// flag without recording the other wall's id. The lambdas capture nothing, which lets them convert
// to the plain function pointers of LineNetworkKind; designated initializers must follow that
// struct's member order.
const LineNetworkKind kWallKind{
    .isLine = [](const kShape& shape) { return dynamic_cast<const seWall*>(&shape) != nullptr; },
    .isElement =
        [](const kShape& shape) { return dynamic_cast<const seWallElement*>(&shape) != nullptr; },
    .baseLine = [](const kShape& line) -> const olLn& { return AsWall(line).Qry_BaseLine(); },
    .setBaseLine = [](kShape& line, const olLn& figure) { AsWall(line).SetBaseLine(figure); },
    .workingLine = [](const kShape& line) -> const olLn& { return AsWall(line).Qry_WorkingLine(); },
    .setWorkingLine = [](kShape& line, const olLn& figure) { AsWall(line).SetWorkingLine(figure); },
    .width = [](const kShape& line) { return AsWall(line).Qry_Thickness(); },
    .lineId = [](const kShape& element) { return AsOpening(element).Qry_LineId(); },
    .position = [](const kShape& element) { return AsOpening(element).Qry_Position(); },
    .setPosition = [](kShape& element,
                      double fraction) { AsOpening(element).SetPosition(fraction); },
    .takeLine = [](kShape& element,
                   const kShape& line) { AsOpening(element).TakeWall(AsWall(line)); },
    .setReferencePoint = [](kShape& element,
                            const SPoint& point) { AsOpening(element).SetReferencePoint(point); },
    .flagWord = seWall::kFlagWord,
    .startBit = seWall::kFlagStartJoined,
    .endBit = seWall::kFlagEndJoined,
    .rotates = true,
    .clearedProperties = kWallClearedProperties,
    .joinCorner = [](kShape& a, bool aStart, kShape& b,
                     bool bStart) { JoinCorner(AsWall(a), aStart, AsWall(b), bStart); },
    .endOnBody = LineNetworkKind::EndOnBody::kWithinHalfWidth,
    .startLineProperty = 0,
    .endLineProperty = 0,
    .followSortedByPosition = false,
};

// ---- The form-layout kind's accessors (form layouts) ----

const flLine& AsFormLine(const kShape& shape) { return static_cast<const flLine&>(shape); }
flLine& AsFormLine(kShape& shape) { return static_cast<flLine&>(shape); }
flElement& AsFormElement(kShape& shape) { return static_cast<flElement&>(shape); }

// The null pointers and false values switch off whole steps: JoinPass copies the base lines
// whatever the angle, skips CornerStep and has no properties to empty, and AttachElements does not
// work out the lines' extent.
const LineNetworkKind kFormLayoutKind{
    .isLine = [](const kShape& shape) { return dynamic_cast<const flLine*>(&shape) != nullptr; },
    .isElement =
        [](const kShape& shape) { return dynamic_cast<const flElement*>(&shape) != nullptr; },
    .baseLine = [](const kShape& line) -> const olLn& { return AsFormLine(line).Qry_Defined(); },
    .setBaseLine = [](kShape& line, const olLn& figure) { AsFormLine(line).SetDefined(figure); },
    .workingLine = [](const kShape& line) -> const olLn& {
      return AsFormLine(line).Qry_Effective();
    },
    .setWorkingLine = [](kShape& line,
                         const olLn& figure) { AsFormLine(line).SetEffective(figure); },
    .width = [](const kShape& line) { return AsFormLine(line).Qry_Width(); },
    .lineId =
        [](const kShape& element) { return static_cast<const flElement&>(element).Qry_LineId(); },
    .position =
        [](const kShape& element) { return static_cast<const flElement&>(element).Qry_Position(); },
    .setPosition = [](kShape& element,
                      double fraction) { AsFormElement(element).SetPosition(fraction); },
    .takeLine = [](kShape& element,
                   const kShape& line) { AsFormElement(element).AttachToLine(AsFormLine(line)); },
    .setReferencePoint = nullptr,
    .flagWord = flLine::kFlagWord,
    .startBit = flLine::kFlagStartOnLine,
    .endBit = flLine::kFlagEndOnLine,
    .rotates = false,
    .clearedProperties = {},
    .joinCorner = nullptr,
    .endOnBody = LineNetworkKind::EndOnBody::kAwayFromEnds,
    .startLineProperty = 0,
    .endLineProperty = 0,
    .followSortedByPosition = true,
};

// ---- The circuit kind's accessors (circuits) ----

const ceWire& AsWire(const kShape& shape) { return static_cast<const ceWire&>(shape); }
ceWire& AsWire(kShape& shape) { return static_cast<ceWire&>(shape); }
ceElement& AsCircuitElement(kShape& shape) { return static_cast<ceElement&>(shape); }

// The same two ids appear below as startLineProperty and endLineProperty. JoinPass empties them
// before EndOnBodyStep writes, so an end that has left its wire is empty instead of naming the old
// one. A change to one pair needs the same change in the other.
constexpr std::array<std::uint16_t, 2> kWireJunctionProperties{ceWire::kPropStartWire,
                                                               ceWire::kPropEndWire};

// This kind turns its lines like the walls, but has no corner join: ends that merely meet end to
// end are not flagged by CornerStep, which does not run. An end on another wire's body also
// records that wire's id.
const LineNetworkKind kCircuitKind{
    .isLine = [](const kShape& shape) { return dynamic_cast<const ceWire*>(&shape) != nullptr; },
    .isElement =
        [](const kShape& shape) { return dynamic_cast<const ceElement*>(&shape) != nullptr; },
    .baseLine = [](const kShape& line) -> const olLn& { return AsWire(line).Qry_Model(); },
    .setBaseLine = [](kShape& line, const olLn& figure) { AsWire(line).SetModel(figure); },
    .workingLine = [](const kShape& line) -> const olLn& { return AsWire(line).Qry_Drawn(); },
    .setWorkingLine = [](kShape& line, const olLn& figure) { AsWire(line).SetDrawn(figure); },
    .width = [](const kShape& line) { return AsWire(line).Qry_Width(); },
    .lineId =
        [](const kShape& element) { return static_cast<const ceElement&>(element).Qry_WireId(); },
    .position =
        [](const kShape& element) { return static_cast<const ceElement&>(element).Qry_Position(); },
    .setPosition = [](kShape& element,
                      double fraction) { AsCircuitElement(element).SetPosition(fraction); },
    .takeLine = [](kShape& element,
                   const kShape& line) { AsCircuitElement(element).AttachToLine(AsWire(line)); },
    .setReferencePoint = nullptr,
    .flagWord = ceWire::kFlagWord,
    .startBit = ceWire::kFlagStartOnWire,
    .endBit = ceWire::kFlagEndOnWire,
    .rotates = true,
    .clearedProperties = kWireJunctionProperties,
    .joinCorner = nullptr,
    .endOnBody = LineNetworkKind::EndOnBody::kAwayFromEnds,
    .startLineProperty = ceWire::kPropStartWire,
    .endLineProperty = ceWire::kPropEndWire,
    .followSortedByPosition = true,
};

// The elements of the collection in collection order.
void CollectElements(const LineNetworkKind& kind, const kShapeColl& coll,
                     std::vector<kShape*>& out) {
  // Empty slots are passed over. The pointers are borrowed from the collection and are valid as
  // long as it keeps the members.
  for (const auto& member : coll.Members()) {
    if (member && kind.isElement(*member)) out.push_back(member.get());
  }
}

SPoint ExtentCentre(const LRect& extent) {
  const std::int64_t width = std::int64_t{extent.right} - extent.left;
  const std::int64_t height = std::int64_t{extent.top} - extent.bottom;
  // Half the size is added to the lower edge, and the division drops the fraction: 0 to 5 gives 2.
  // An all-zero extent gives the origin.
  return SPoint(ClampToInt32(extent.left + width / 2), ClampToInt32(extent.bottom + height / 2));
}

}  // namespace

const LineNetworkKind& WallNetworkKind() { return kWallKind; }

const LineNetworkKind& FormLayoutNetworkKind() { return kFormLayoutKind; }

const LineNetworkKind& CircuitNetworkKind() { return kCircuitKind; }

LRect LineElementExtent(const olLn& baseLine, int width) {
  // A line of 32-bit points is shorter than 2^33.
  const auto length = static_cast<std::int64_t>(std::ceil(baseLine.Qry_Length()));
  const cfRect rect(baseLine.Qry_MidPoint(), ClampToInt32(length + width), width,
                    kFullTurn - AngleOfLine(baseLine.Qry_StartPoint(), baseLine.Qry_EndPoint()));
  return rect.Qry_BoundRect();
}

// ---- The algorithm over a kind ----

void CollectLines(const LineNetworkKind& kind, const kShapeColl& coll, std::vector<kShape*>& out) {
  // Appends without clearing `out`. The order matters to the callers: it decides which pair
  // CornerStep handles first and which body LineUnderEnd finds first.
  for (const auto& member : coll.Members()) {
    if (member && kind.isLine(*member)) out.push_back(member.get());
  }
}

void CollectElementsOfLine(const LineNetworkKind& kind, const kShapeColl& coll, std::int32_t lineId,
                           std::vector<kShape*>& out) {
  // What the caller already had in `out` stays in front untouched; the sorting covers only the
  // elements added by this call.
  const std::size_t first = out.size();
  for (const auto& member : coll.Members()) {
    if (!member || !kind.isElement(*member) || kind.lineId(*member) != lineId) continue;
    if (!kind.followSortedByPosition) {
      out.push_back(member.get());
      continue;
    }
    const double position = kind.position(*member);
    // Inserting before the first strictly greater position keeps equal positions in collection
    // order. Positions 0.5, 0.2, 0.5 come out as 0.2, then the first 0.5, then the second.
    const auto place = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                    [&](const kShape* e) { return kind.position(*e) > position; });
    out.insert(place, member.get());
  }
}

LRect Qry_LinesExtent(const LineNetworkKind& kind, const kShapeColl& coll) {
  LRect total;
  bool any = false;
  for (const auto& member : coll.Members()) {
    if (!member || !kind.isLine(*member)) continue;
    const LRect extent = LineElementExtent(kind.baseLine(*member), kind.width(*member));
    if (IsRectZero(extent)) continue;
    // The first extent replaces the total instead of being united with it, so the starting
    // rectangle does not enter the result.
    if (!any) {
      total = extent;
      any = true;
    } else {
      UniteRects(total, extent);
    }
  }
  return total;
}

void AttachElements(const LineNetworkKind& kind, kShapeColl& coll) {
  std::vector<kShape*> elements;
  CollectElements(kind, coll, elements);
  // The reference points are handed out before any element takes its line. An element whose line
  // id matches no line still gets one, but its copy of the line is left as it was.
  if (kind.setReferencePoint != nullptr && !elements.empty()) {
    const SPoint centre = ExtentCentre(Qry_LinesExtent(kind, coll));
    for (kShape* element : elements) kind.setReferencePoint(*element, centre);
  }
  std::vector<kShape*> lines;
  CollectLines(kind, coll, lines);
  for (kShape* line : lines) {
    const std::int32_t id = line->Qry_Id();
    for (kShape* element : elements) {
      if (kind.lineId(*element) == id) kind.takeLine(*element, *line);
    }
  }
}

// Rebuilds what is derived from the base lines. The order counts: working lines first, because the
// elements take them at the end; then old flags and properties cleared; then corners, then ends on
// bodies.
void JoinPass(const LineNetworkKind& kind, kShapeColl& coll, double angle) {
  std::vector<kShape*> lines;
  CollectLines(kind, coll, lines);
  if (kind.rotates && angle != 0.0) {
    TurnWorkingLines(kind, coll, lines, angle);
  } else {
    // Without a turn the working line is the base line itself, with no rounding from a rotation
    // about a far pivot.
    for (kShape* line : lines) kind.setWorkingLine(*line, kind.baseLine(*line));
  }
  // All lines are cleared before any joint is looked for. CornerStep sets flags on both lines of a
  // pair, so clearing and joining in one loop would wipe joints found for later lines.
  for (kShape* line : lines) {
    line->SetFlag(kind.flagWord, kind.startBit, false);
    line->SetFlag(kind.flagWord, kind.endBit, false);
    for (const std::uint16_t id : kind.clearedProperties) line->SetProperty(id, L"");
  }
  if (kind.joinCorner != nullptr) CornerStep(kind, lines);
  EndOnBodyStep(kind, lines);
  AttachElements(kind, coll);
}

void FollowMovedLine(const LineNetworkKind& kind, kShapeColl& coll, kShape& line,
                     const kFigure& oldFigure) {
  // A copy of the line as it is after the move; the caller must have set the new base line
  // already.
  const olLn moved = kind.baseLine(line);
  const int a = DirectionDegrees(moved);
  LRect united = moved.Qry_BoundRect();
  UniteRects(united, oldFigure.Qry_BoundRect());
  // How far the other lines are lengthened in search of the moved line, measured from the box
  // around its old and new place. A box 100 wide and 20 high gives 4 * 120 = 480.
  const double reach = 4.0 * (static_cast<double>(united.right) - united.left +
                              (static_cast<double>(united.top) - united.bottom));
  const double tolerance = kind.width(line) >> 1;

  std::vector<kShape*> lines;
  CollectLines(kind, coll, lines);
  // Each line is compared with the old figure and the moved line, not with lines trimmed earlier
  // in the loop, so the order does not affect the trimming.
  for (kShape* other : lines) {
    if (other == &line) continue;
    // A copy, because the comparison and the length below need the values from before the trim.
    const olLn base = kind.baseLine(*other);
    // Directions compared modulo 180 across the wrap, so 179 and 1 degrees are 2 apart.
    const int difference = std::abs(a % 180 - DirectionDegrees(base) % 180);
    // Nearly parallel lines cross far away or not at all, and trimming to such a crossing would
    // throw the end a long way off. Directions 178 and 3 differ by 175, and min(175, 5) = 5 leaves
    // the line alone; a difference of 11 is followed.
    if (std::min(difference, 180 - difference) <= kParallelDegrees) continue;

    const SPoint start = base.Qry_StartPoint();
    const SPoint end = base.Qry_EndPoint();
    const double length = base.Qry_Length();
    const olLn extended = Extended(base, reach);
    // The new end on the moved line: the crossing with the extended line, else the nearest point.
    const auto onMoved = [&](const SPoint& point) {
      SPoint hit;
      // The moved line itself is not lengthened: a crossing beyond its ends does not count, and
      // the nearest point on it is used instead.
      if (Crosses(moved, extended, &hit)) return hit;
      return SPoint::FromNearestOnSegment(point, moved.Qry_StartPoint(), moved.Qry_EndPoint());
    };
    SPoint s1 = start;
    SPoint s2 = end;
    // The start is tested first and the end only when the start was not on the old line, so at
    // most one end of a line follows.
    if (oldFigure.Qry_OnEdge(start, tolerance)) {
      s1 = onMoved(start);
      // A level or upright line stays so: the computed point may be a unit off through rounding,
      // so the coordinate the two ends shared is put back.
      if (start.y == end.y) {
        s1.y = end.y;
      } else if (start.x == end.x) {
        s1.x = end.x;
      }
    } else if (oldFigure.Qry_OnEdge(end, tolerance)) {
      s2 = onMoved(end);
      if (start.y == end.y) {
        s2.y = s1.y;
      } else if (start.x == end.x) {
        s2.x = s1.x;
      }
    }
    const olLn trimmed(s1, s2);
    if (SameLine(trimmed, base)) continue;
    // Must come before takeLine, which copies the working line into the elements. This is the
    // trimmed line without any turn; JoinPass derives the working line anew from the base line.
    kind.setWorkingLine(*other, trimmed);
    std::vector<kShape*> elements;
    CollectElementsOfLine(kind, coll, other->Qry_Id(), elements);
    const double newLength = trimmed.Qry_Length();
    // The second test prevents a division by zero when the line has been trimmed to a point.
    if (newLength != length && newLength > 0.0) {
      const bool startKept = s1 == start;
      for (kShape* element : elements) {
        kind.takeLine(*element, *other);
        const double p = kind.position(*element);
        // Keeps the element's distance from the end that stayed. Take length 100, new length 150
        // and position 0.3. With the start kept, 30 / 150 = 0.2. With the end kept, (30 - (100 -
        // 150)) / 150 = 0.533, still 70 from the end.
        kind.setPosition(*element, startKept ? p * length / newLength
                                             : (p * length - (length - newLength)) / newLength);
      }
    }
    kind.setBaseLine(*other, trimmed);
  }
}

void InheritStyleAll(const LineNetworkKind& kind, kShapeColl& coll, const kStyle* style) {
  std::vector<kShape*> lines;
  CollectLines(kind, coll, lines);
  std::vector<kShape*> elements;
  CollectElements(kind, coll, elements);
  for (kShape* line : lines) {
    // The line goes first, since its elements then inherit from the line's resulting style and not
    // from the style passed in. Elements whose id matches no line are left alone.
    line->InheritStyle(style);
    const std::int32_t id = line->Qry_Id();
    for (kShape* element : elements) {
      if (kind.lineId(*element) == id) element->InheritStyle(&line->GetStyle());
    }
  }
}

// ---- The wall kind ----

void JoinCorner(seWall& a, bool aStart, seWall& b, bool bStart) {
  olLn aLeft;
  olLn aRight;
  olLn bLeft;
  olLn bRight;
  a.Qry_SideLines(aLeft, aRight);
  b.Qry_SideLines(bLeft, bRight);
  const SPoint aMid = a.Qry_BaseLine().Qry_MidPoint();
  const SPoint bMid = b.Qry_BaseLine().Qry_MidPoint();
  // Halfway between the midpoints of the two walls, which lies inside the corner. Walls
  // (0,0)-(100,0) and (100,0)-(100,100) have midpoints (50,0) and (100,50), giving (75,25).
  const SPoint reference(ClampToInt32(aMid.x + (std::int64_t{bMid.x} - aMid.x) / 2),
                         ClampToInt32(aMid.y + (std::int64_t{bMid.y} - aMid.y) / 2));
  // The inner side is the one nearer the reference; the letter names the outer side.
  struct Sides {
    const olLn* inner;
    const olLn* outer;
    wchar_t letter;
  };
  const auto sidesOf = [&](const olLn& left, const olLn& right) {
    // Equal distances make the right side the inner one, so the outer letter is then N. O stands
    // for the right side being outside and N for the left.
    if (right.Qry_MidPoint().Distance(reference) > left.Qry_MidPoint().Distance(reference))
      return Sides{&left, &right, L'O'};
    return Sides{&right, &left, L'N'};
  };
  const Sides sa = sidesOf(aLeft, aRight);
  const Sides sb = sidesOf(bLeft, bRight);
  // The corner is closed only when the inner sides cross and neither inner side reaches the other
  // wall's outer side. In the example above, with sides 5 from the base lines, y = 5 and x = 95
  // cross at (95,5), while x = 105 and y = -5 stay clear of them.
  if (!Crosses(*sa.inner, *sb.inner) || Crosses(*sa.inner, *sb.outer) ||
      Crosses(*sa.outer, *sb.inner))
    return;
  const double reach = 2.0 * (sa.outer->Qry_Length() + sb.outer->Qry_Length());
  SPoint crossing;
  // The outer sides usually stop short of each other, so they are lengthened to find the corner's
  // tip. In the example they meet at (105,-5).
  if (!Crosses(Extended(*sa.outer, reach), Extended(*sb.outer, reach), &crossing)) return;
  // Takes the side's start for the wall's start, which relies on the side lines running in the
  // same direction as the base line.
  const SPoint pa = EndOf(*sa.outer, aStart);
  const SPoint pb = EndOf(*sb.outer, bStart);
  // The angle at the tip between the two outer ends. The sharper the corner, the farther its tip
  // lies from the walls, so 45 degrees or less gets no extension. The negated form also rejects a
  // result that is not a number.
  if (!(AngleBetween(crossing, pa, pb) > kQuarterTurn)) return;
  // Writes the distance from the outer side's end to the tip, with three decimals. In the example
  // the ends (100,-5) and (105,0) are both 5 from (105,-5), so both walls get 5.000. A name that
  // is not found leaves that wall unchanged.
  const auto setExtension = [&](seWall& wall, bool start, wchar_t letter, const SPoint& end) {
    std::wstring name = start ? L"ExtStart" : L"ExtStop";
    name.push_back(letter);
    const ShapePropertyName* property = ShapePropertyNames::FindByName(name);
    if (property == nullptr) return;
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f", end.Distance(crossing));
    wall.SetProperty(property->id, text);
  };
  setExtension(a, aStart, sa.letter, pa);
  setExtension(b, bStart, sb.letter, pb);
}

// From here on, the overloads without a kind run the same steps with the wall kind filled in.
void JoinPass(kShapeColl& coll, double angle) { JoinPass(kWallKind, coll, angle); }

void AttachElements(kShapeColl& coll) { AttachElements(kWallKind, coll); }

void FollowMovedLine(kShapeColl& coll, seWall& wall, const kFigure& oldFigure) {
  FollowMovedLine(kWallKind, coll, wall, oldFigure);
}

void InheritStyleAll(kShapeColl& coll, const kStyle* style) {
  InheritStyleAll(kWallKind, coll, style);
}

void CollectLines(const kShapeColl& coll, std::vector<seWall*>& out) {
  for (const auto& member : coll.Members()) {
    // The cast of an empty member gives null, so no separate test for empty slots is needed.
    if (auto* wall = dynamic_cast<seWall*>(member.get())) out.push_back(wall);
  }
}

void CollectOpenings(const kShapeColl& coll, std::vector<seWallElement*>& out) {
  const SPoint centre = ExtentCentre(Qry_LinesExtent(kWallKind, coll));
  for (const auto& member : coll.Members()) {
    if (auto* opening = dynamic_cast<seWallElement*>(member.get())) {
      // The collection is const but its members are not: gathering the openings also changes their
      // reference point. Without walls the extent is all zero and the point is the origin.
      opening->SetReferencePoint(centre);
      out.push_back(opening);
    }
  }
}

void CollectOpeningsOfWall(const kShapeColl& coll, std::int32_t wallId,
                           std::vector<seWallElement*>& out) {
  for (const auto& member : coll.Members()) {
    auto* opening = dynamic_cast<seWallElement*>(member.get());
    // Unlike CollectOpenings, this leaves the reference points as they are.
    if (opening != nullptr && opening->Qry_LineId() == wallId) out.push_back(opening);
  }
}

LRect Qry_LinesExtent(const kShapeColl& coll) { return Qry_LinesExtent(kWallKind, coll); }
