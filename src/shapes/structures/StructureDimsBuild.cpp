// The structure's dimension lines: the side and end builders of one wall, the whole build with
// its turn into the display frame, classification and label layout, and the queries of the lines
// that belong to a wall.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "model/dc/SDC.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace {

// Builds dimension lines for the walls of a structure in three passes. Side lines come from
// cutting a wall's side at the stops where other walls or openings meet it, and end lines measure
// from a free wall end to a nearby wall's face. BuildDimensionLines runs both builders into
// dimLines_, turns the result into the display frame, sorts it by group key and only then lays out
// labels. Lines carry zero-padded wall ids as text properties, and the queries at the end compare
// those texts to find the lines of one wall.
constexpr double kMinRightAngle = 1.5533430342749535;
// Radians, as AngleAt returns them: the two limits are 89 and 91 degrees, so an end line may miss
// a true right angle by one degree.
constexpr double kMaxRightAngle = 1.5882496193148399;
// 15 degrees; an end line closer than this to its own wall's direction is rejected.
constexpr double kMinSlant = 0.2617993877991494;
// Counts lines made for one wall end, not candidates tried.
constexpr int kMaxEndLines = 3;
constexpr double kDefaultOffsetPixels = 12.0;

// Twice the signed area of o, a, b: positive when b lies to the left of the direction o to a, with
// y growing upward. The differences are widened to double so that the products cannot overflow 32
// bits.
double Cross(const SPoint& o, const SPoint& a, const SPoint& b) {
  return static_cast<double>(a.x - o.x) * (b.y - o.y) -
         static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// The angle at the vertex between the directions to a and to b; NaN when either has no length.
double AngleAt(const SPoint& vertex, const SPoint& a, const SPoint& b) {
  const double ax = a.x - vertex.x;
  const double ay = a.y - vertex.y;
  const double bx = b.x - vertex.x;
  const double by = b.y - vertex.y;
  const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
  if (lengths == 0.0) return std::nan("");
  double cosine = (ax * bx + ay * by) / lengths;
  // Rounding can push the quotient slightly past 1 for parallel directions, and acos would then
  // return NaN, which callers take to mean a direction without length.
  if (cosine > 1.0) cosine = 1.0;
  if (cosine < -1.0) cosine = -1.0;
  return std::acos(cosine);
}

double DistanceToSegment(const SPoint& point, const olLn& segment) {
  return point.Distance(
      SPoint::FromNearestOnSegment(point, segment.Qry_StartPoint(), segment.Qry_EndPoint()));
}

// An empty property counts as no extension, and text that does not start with a number also yields
// 0 through wcstod.
double ExtensionOf(const seWall& wall, std::uint16_t id) {
  const std::wstring text(wall.Qry_StoredProperty(id));
  return text.empty() ? 0.0 : std::wcstod(text.c_str(), nullptr);
}

// The wall id's key text; empty when the key names no wall of the structure.
seWall* WallOfKey(scShapeColl& coll, const std::wstring& key) {
  // Base 10 is given explicitly because the keys are zero-padded: with base 0, "00000012" would be
  // read as octal. The key of an opening can also arrive here; the cast turns it into null.
  const long id = std::wcstol(key.c_str(), nullptr, 10);
  kShape* shape = nullptr;
  if (!coll.Lookup(static_cast<std::int32_t>(id), shape)) return nullptr;
  return dynamic_cast<seWall*>(shape);
}

// Orders the two ids so that a stretch measured from A to B and one measured from B to A get the
// same group key. Ids 7 and 3 with a length text of "250" give "00000003 00000007 250".
// BuildDimensionLines counts equal keys to find stretches that are dimensioned more than once, so
// the length text must be formatted the same way for a match.
void SetKeys(kStructDimLine& line, const std::wstring& a, const std::wstring& b,
             const std::wstring& length) {
  const bool aFirst = a.compare(b) <= 0;
  const std::wstring& first = aFirst ? a : b;
  const std::wstring& second = aFirst ? b : a;
  line.SetProperty(kStructDimLine::kPropWallIdInt1, first);
  line.SetProperty(kStructDimLine::kPropWallIdInt2, second);
  std::wstring key;
  key.reserve(first.size() + second.size() + length.size() + 2);
  key.append(first).append(1, L' ').append(second).append(1, L' ').append(length);
  line.SetGroupKey(key);
}

// The segment's box grown by the margin on every side.
LRect BoxOf(const olLn& line, std::int32_t margin) {
  const SPoint a = line.Qry_StartPoint();
  const SPoint b = line.Qry_EndPoint();
  // Top takes the larger y and bottom the smaller; Overlap relies on this orientation.
  return LRect{std::min(a.x, b.x) - margin, std::max(a.y, b.y) + margin,
               std::max(a.x, b.x) + margin, std::min(a.y, b.y) - margin};
}

bool Overlap(const LRect& a, const LRect& b) {
  // Edges that merely touch count as overlapping, so a wall that just reaches the side is still
  // tested exactly.
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// A place where a side is cut: the point, its distance from the side's start, and the id text of
// the wall or opening that causes the cut.
struct Stop {
  SPoint point;
  double distance = 0.0;
  std::wstring key;
};

// Keeps the list ascending by distance. A stop with an equal distance goes after those already
// there, so ties keep their order of insertion.
void InsertStop(std::vector<Stop>& stops, Stop stop) {
  auto it = stops.begin();
  while (it != stops.end() && !(it->distance > stop.distance)) ++it;
  stops.insert(it, std::move(stop));
}

}  // namespace

// ---- Measuring labels on the screen ----

scStructure::ScreenMeasure::ScreenMeasure(SDC& dc) : image_(8, 8) {
  // With no screen device, or when the image device cannot be made, device_ stays empty and
  // BuildDimensionLines leaves out the label layout that needs it.
  fw::DeviceContext* screen = dc.Dc();
  if (screen == nullptr) return;
  device_ = fw::DeviceContext::ForImage(image_, screen->DpiX());
  if (!device_) return;
  device_->SetMapMode(fw::kMmText);
  if (const auto& current = screen->CurrentFont()) {
    fw::LogFont font = current->Description();
    // Two points are converted and subtracted so that the origin of the mapping drops out and only
    // the scaled height remains.
    const fw::Point zero = screen->LPtoDP(fw::Point{0, 0});
    const fw::Point tall = screen->LPtoDP(fw::Point{0, font.height});
    const int pixels = std::abs(tall.y - zero.y);
    // The sign is kept because it tells whether a font height means character or cell height; only
    // the magnitude becomes pixels.
    font.height = font.height < 0 ? -pixels : pixels;
    if (pixels > 0) device_->SelectFont(fw::Font::Create(font));
  }
}

// The turn of the display frame applied to lines in the unrotated frame (as the join pass turns
// the walls).
void scStructure::TurnDimsIntoDisplayFrame(std::vector<std::unique_ptr<kStructDimLine>>& lines,
                                           const LRect& extent) const {
  const double angle = angle_;
  const SPoint centre = RectCenter(extent);
  // The sum is formed in 64 bits because the extent's width plus height, times four, may exceed 32
  // bits.
  const std::int64_t reach = 4LL * ((static_cast<std::int64_t>(extent.right) - extent.left) +
                                    (static_cast<std::int64_t>(extent.top) - extent.bottom));
  // The pivot lies far to the left of the centre, at the same height. Turning the centre about it
  // moves the centre; dx and dy measure that drift in whole units.
  const SPoint pivot(static_cast<std::int32_t>(centre.x - reach), centre.y);
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  const double rx = centre.x - pivot.x;
  const double ry = centre.y - pivot.y;
  const SPoint turned(RoundToInt(pivot.x + rx * cosine - ry * sine),
                      RoundToInt(pivot.y + rx * sine + ry * cosine));
  const std::int32_t dx = centre.x - turned.x;
  const std::int32_t dy = centre.y - turned.y;
  // Shifting both the lines and the pivot by the drift makes the net effect a turn about the
  // extent's centre, up to rounding. This holds as long as RotateAbout turns in the same sense as
  // the formula above.
  const SPoint about(pivot.x + dx, pivot.y + dy);
  for (auto& line : lines) {
    line->Offset(dx, dy);
    line->RotateAbout(angle, about);
  }
}

std::wstring scStructure::IdText(std::int32_t id) {
  // As "%08d", without the wide formatter: the sign, zeros to eight characters, the digits.
  char digits[16];
  // Sixteen characters are enough for any 32-bit value: the longest has eleven with its sign.
  const char* const end = std::to_chars(std::begin(digits), std::end(digits), id).ptr;
  const bool negative = id < 0;
  const auto size = static_cast<std::size_t>(end - digits);
  std::wstring text;
  text.reserve(std::max<std::size_t>(size, 8));
  if (negative) text.push_back(L'-');
  // The minus sign is part of size, so it counts toward the eight characters: 42 gives "00000042"
  // and -42 gives "-0000042". An id of more than eight characters is written in full.
  for (std::size_t n = size; n < 8; ++n) text.push_back(L'0');
  for (const char* at = digits + (negative ? 1 : 0); at != end; ++at) {
    text.push_back(static_cast<wchar_t>(*at));
  }
  return text;
}

double scStructure::Qry_DefaultDimOffset(const SDC& dc) {
  // Multiplying by the units per pixel keeps the gap at 12 pixels on the screen whatever the zoom
  // at the time of the build.
  return kDefaultOffsetPixels * dc.luPerPixel;
}

std::vector<scStructure::SideDimWall> scStructure::SideDimWallsOf(
    const std::vector<seWall*>& walls) {
  // The result runs parallel to walls, entry k belonging to walls[k]. Gathering it once spares the
  // side builder from asking for the same side lines again for each wall it handles.
  std::vector<SideDimWall> gathered;
  gathered.reserve(walls.size());
  for (const seWall* wall : walls) {
    SideDimWall& entry = gathered.emplace_back();
    // The base line's box is grown by half the thickness, plus two units of slack for the halving
    // and for rounded side lines.
    entry.band = BoxOf(wall->Qry_BaseLine(), wall->Qry_Thickness() / 2 + 2);
    entry.key = IdText(wall->GetId());
    wall->Qry_SideLines(entry.left, entry.right);
  }
  return gathered;
}

void scStructure::BuildWallSideDims(const seWall& wall, const std::vector<seWall*>& walls,
                                    bool left, bool openings, double offset, SDC& dc,
                                    std::vector<std::unique_ptr<kStructDimLine>>& out) {
  // For a single wall: gathers the data for this one call. A build over many walls should gather
  // once and call the other overload.
  BuildWallSideDims(wall, walls, SideDimWallsOf(walls), left, openings, offset, dc, out);
}

// Extends the side by the stored extensions, collects sorted stops from crossing walls and
// openings, then walks from stop to stop and makes a line for the pieces worth measuring. gathered
// must come from SideDimWallsOf for the same walls in the same order, since both are read with one
// index. New lines are appended to out.
void scStructure::BuildWallSideDims(const seWall& wall, const std::vector<seWall*>& walls,
                                    std::span<const SideDimWall> gathered, bool left, bool openings,
                                    double offset, SDC& dc,
                                    std::vector<std::unique_ptr<kStructDimLine>>& out) {
  olLn leftLine;
  olLn rightLine;
  wall.Qry_SideLines(leftLine, rightLine);
  olLn side = left ? leftLine : rightLine;
  const double signedOffset = left ? offset : -offset;
  const SPoint start0 = side.Qry_StartPoint();
  const SPoint shifted = side.Qry_OffsetPoint(start0, signedOffset);
  // The shift is taken once, from the side as it stands before extension. Pieces are cut and
  // measured on the side itself and moved outward by this vector only when they become lines.
  const std::int32_t vx = shifted.x - start0.x;
  const std::int32_t vy = shifted.y - start0.y;

  // A side of zero length has no direction to extend along, so it keeps its ends.
  if (!(side.Qry_StartPoint() == side.Qry_EndPoint())) {
    const double extStart =
        ExtensionOf(wall, left ? seWall::kPropExtStartN : seWall::kPropExtStartO);
    const double extStop = ExtensionOf(wall, left ? seWall::kPropExtStopN : seWall::kPropExtStopO);
    // Negative lengths reach outward past the ends for a positive extension. Both new points are
    // computed before either is set, so each comes from the original side.
    const SPoint newStart = side.Qry_PointAtLength(-extStart);
    const SPoint newEnd = side.Qry_PointAtLengthFromEnd(-extStop);
    side.SetStart(newStart);
    side.SetEnd(newEnd);
  }
  const double length = side.Qry_Length();
  const std::wstring ownKey = IdText(wall.GetId());

  std::vector<Stop> stops;
  const LRect sideBox = BoxOf(side, 1);
  const std::int32_t id = wall.GetId();
  for (std::size_t k = 0; k < walls.size(); ++k) {
    // A wall whose band lies clear of the side cannot cross it.
    if (!Overlap(sideBox, gathered[k].band)) continue;
    if (walls[k]->GetId() == id) continue;
    // Both faces of a crossing wall are tested. Two hits give two stops with the same key, and the
    // piece between them spans that wall's thickness.
    for (const olLn* otherSide : {&gathered[k].left, &gathered[k].right}) {
      kSingleIntersectColl hit;
      if (IntersectSegments(side, *otherSide, hit, false)) {
        InsertStop(stops, Stop{hit.point, hit.first, gathered[k].key});
      }
    }
  }
  if (openings) {
    std::vector<seWallElement*> elements;
    CollectOpeningsOfWall(walls_, wall.GetId(), elements);
    for (const seWallElement* element : elements) {
      // An opening's position is a fraction of the extended side. On a side of 1000, position 0.5
      // and width 200 give stops at 400 and 600.
      const double centre = length * element->Qry_Position();
      const double half = element->Qry_Width() / 2.0;
      double nearEdge = centre - half;
      double farEdge = centre + half;
      if (const auto* pocket = dynamic_cast<const sePocketDoor*>(element)) {
        // A pocket door with an active leaf is measured over one half only: in the same example,
        // leaf 1 gives 400 to 500 and leaf 2 gives 500 to 600.
        if (pocket->Qry_ActiveLeaf() == 1) farEdge = centre;
        if (pocket->Qry_ActiveLeaf() == 2) nearEdge = centre;
      }
      const std::wstring key = IdText(element->GetId());
      for (const double distance : {nearEdge, farEdge}) {
        const SPoint point =
            distance == 0.0 ? side.Qry_StartPoint() : side.Qry_PointAtLength(distance);
        InsertStop(stops, Stop{point, distance, key});
      }
    }
  }
  // Closes the walk at the side's end unless the last stop is already there. The list is therefore
  // never empty, and a side that nothing meets yields one piece over its whole length.
  if (stops.empty() || !(stops.back().point == side.Qry_EndPoint())) {
    stops.push_back(Stop{side.Qry_EndPoint(), length, ownKey});
  }

  const std::size_t count = stops.size();
  const std::int32_t weight = Style.Qry_LineWeight();
  SPoint from = side.Qry_StartPoint();
  // The side's start counts as belonging to the wall itself, just as the closing stop does.
  std::wstring previous = ownKey;
  for (std::size_t n = 0; n < count; ++n) {
    const SPoint to = stops[n].point;
    const std::wstring& current = stops[n].key;
    const olLn piece(from, to);
    bool measured = true;
    // Equal foreign keys mean the piece spans one crossing wall or one opening. It is dropped when
    // another wall's base line runs along it; asking at both the middle and a third tells such a
    // wall from one that merely crosses at the middle.
    if (previous == current && previous != ownKey) {
      const SPoint mid = piece.Qry_MidPoint();
      const SPoint third = piece.Qry_PointAtLength(piece.Qry_Length() / 3.0);
      for (const seWall* other : walls) {
        if (other->GetId() == wall.GetId()) continue;
        if (other->Qry_TouchesBaseLine(mid) && other->Qry_TouchesBaseLine(third)) {
          measured = false;
          break;
        }
      }
    }
    // Stops that coincide, such as two walls meeting the side at one point, leave a piece without
    // length.
    if (from == to) measured = false;
    // At a corner the side starts inside the neighbouring wall, and the stub up to that wall's
    // face is not worth a dimension. When the first stop belongs to an opening, the lookup gives
    // null and the piece stays. A lone piece is exempt.
    if (measured && count > 1 && n == 0) {
      if (const seWall* at = WallOfKey(walls_, current);
          at != nullptr && at->Qry_TouchesBaseLine(from)) {
        measured = false;
      }
    }
    // The same test for the far end, where the wall to ask is the one at the stop before the last
    // piece.
    if (measured && count > 1 && n == count - 1) {
      if (const seWall* at = WallOfKey(walls_, previous);
          at != nullptr && at->Qry_TouchesBaseLine(to)) {
        measured = false;
      }
    }
    // A piece shorter than the structure's line weight would vanish under the stroke.
    if (measured && piece.Qry_Length() < weight) measured = false;
    if (measured) {
      auto line = std::make_unique<kStructDimLine>();
      line->SetFromLine(piece);
      line->Offset(vx, vy);
      const SPoint h = line->Outline().Qry_MidPoint();
      // The label goes on the line's left: a line whose left faces the wall is reversed. (With
      // the side's signed offset the test would never reverse a line, and the right side's
      // labels would face the wall.)
      const SPoint p = line->Outline().Qry_OffsetPoint(h, offset);
      const olLn& base = wall.Qry_BaseLine();
      const SPoint wn = SPoint::FromNearestOnSegment(h, base.Qry_StartPoint(), base.Qry_EndPoint());
      // If moving to the line's left brings its midpoint nearer to the base line, the left faces
      // the wall and the ends are swapped.
      if (wn.Distance(p) < wn.Distance(h)) {
        line->SetFromLine(olLn(line->Outline().Qry_EndPoint(), line->Outline().Qry_StartPoint()));
      }
      // The text is taken from the cut piece, rounded to whole units first, so neither the outward
      // shift nor fractions affect it.
      const double real = dc.scale.LuToReal(RoundToInt(piece.Qry_Length()));
      const std::wstring lengthText =
          dc.scale.FormatLength(real, kScale::UserIsMetric(), true, kScale::UserUsLinearStyle());
      // Only side lines get this property. The queries use it to tell a wall's own side lines from
      // end lines and from lines of other walls.
      line->SetProperty(kStructDimLine::kPropWallId, ownKey);
      SetKeys(*line, previous, current, lengthText);
      out.push_back(std::move(line));
    }
    // The walk advances past dropped pieces too, so the next piece starts at this stop and is not
    // lengthened by the one left out.
    from = to;
    previous = current;
  }
}

// Measures from a free wall end to the faces of other walls, nearest first. A candidate counts
// only if the line meets its face at a right angle, does not run too close to the wall's own
// direction and crosses no other candidate's base line.
void scStructure::BuildWallEndDims(const seWall& wall, const std::vector<seWall*>& walls,
                                   bool atStart, double offset, SDC& dc,
                                   std::vector<std::unique_ptr<kStructDimLine>>& out) {
  const olLn& base = wall.Qry_BaseLine();
  const SPoint p0 = atStart ? base.Qry_StartPoint() : base.Qry_EndPoint();
  const SPoint p1 = atStart ? base.Qry_EndPoint() : base.Qry_StartPoint();
  olLn leftSide;
  olLn rightSide;
  wall.Qry_SideLines(leftSide, rightSide);
  const SPoint l0 = atStart ? leftSide.Qry_StartPoint() : leftSide.Qry_EndPoint();
  const SPoint r0 = atStart ? rightSide.Qry_StartPoint() : rightSide.Qry_EndPoint();

  std::vector<std::pair<double, const seWall*>> candidates;
  for (const seWall* other : walls) {
    if (other->GetId() == wall.GetId()) continue;
    const double d = DistanceToSegment(p0, other->Qry_BaseLine());
    // An end lying within another wall's thickness is not free, so it gets no end lines. Nothing
    // has been appended to out at this point.
    if (d < other->Qry_Thickness() / 2.0) return;
    candidates.emplace_back(d, other);
  }
  // Stable exchange sort by distance.
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    // The strict comparison keeps candidates at equal distance in the order of walls.
    for (std::size_t j = i; j > 0 && candidates[j].first < candidates[j - 1].first; --j) {
      std::swap(candidates[j], candidates[j - 1]);
    }
  }

  const std::int32_t weight = Style.Qry_LineWeight();
  const std::wstring ownKey = IdText(wall.GetId());
  int made = 0;
  for (const auto& [distance, other] : candidates) {
    if (made >= kMaxEndLines) break;
    const olLn& otherBase = other->Qry_BaseLine();
    const SPoint nearest =
        SPoint::FromNearestOnSegment(p0, otherBase.Qry_StartPoint(), otherBase.Qry_EndPoint());
    // Compares the direction from the other wall to this end with the direction from this end into
    // its own wall. Zero means the other wall lies straight ahead. Directions of 0.1 and 359.9
    // degrees differ by 359.8, which rounds to 360 and is folded to 0.
    const double turn = std::fabs(AngleOfLine(nearest, p0) - AngleOfLine(p0, p1));
    int a = RoundToInt(turn * 180.0 / std::numbers::pi);
    if (a == 360) a = 0;

    SPoint t = l0;
    // Straight ahead, the left corner is used. Otherwise the line leaves from the corner nearer to
    // the other wall, the right one on a tie.
    if (a > 1 && !(DistanceToSegment(l0, otherBase) < DistanceToSegment(r0, otherBase))) t = r0;

    olLn otherLeft;
    olLn otherRight;
    other->Qry_SideLines(otherLeft, otherRight);
    const SPoint dl =
        SPoint::FromNearestOnSegment(t, otherLeft.Qry_StartPoint(), otherLeft.Qry_EndPoint());
    const SPoint dr =
        SPoint::FromNearestOnSegment(t, otherRight.Qry_StartPoint(), otherRight.Qry_EndPoint());
    // Picks the face of the other wall that looks toward this corner, which is the nearer one; a
    // tie goes to the right face.
    const bool useLeft = t.Distance(dl) < t.Distance(dr);
    const SPoint d = useLeft ? dl : dr;
    const olLn& s = useLeft ? otherLeft : otherRight;
    // The end of the face farther from the foot is used, so that the angle has a leg with length
    // even when the foot sits on the other end.
    const SPoint far = d.Distance(s.Qry_StartPoint()) > d.Distance(s.Qry_EndPoint())
                           ? s.Qry_StartPoint()
                           : s.Qry_EndPoint();
    const double right = AngleAt(d, t, far);
    // A nearest point clamped to the end of the face usually gives an oblique angle and is
    // rejected here. The negated form also rejects NaN, which arises when the corner already lies
    // on the face.
    if (!(right >= kMinRightAngle && right <= kMaxRightAngle)) continue;

    olLn piece(t, d);
    if (a > 1) {
      if (!(AngleAt(t, d, p1) >= kMinSlant)) continue;
    } else {
      // Both forms run in the direction of the base line, so the offset falls on the wall's left
      // at either end, in line with the left side's dimensions.
      olLn straight = atStart ? olLn(d, t) : olLn(t, d);
      const SPoint a0 = straight.Qry_OffsetPoint(straight.Qry_StartPoint(), offset);
      const SPoint a1 = straight.Qry_OffsetPoint(straight.Qry_EndPoint(), offset);
      piece = olLn(a0, a1);
    }
    bool crosses = false;
    for (const auto& [unused, third] : candidates) {
      // The target itself is left out, and the measured wall was never a candidate, so only walls
      // in between can reject the piece.
      if (third == other) continue;
      kSingleIntersectColl hit;
      if (IntersectSegments(piece, third->Qry_BaseLine(), hit, false)) {
        crosses = true;
        break;
      }
    }
    if (crosses) continue;
    if (!(piece.Qry_Length() > weight)) continue;

    auto line = std::make_unique<kStructDimLine>(piece.Qry_StartPoint(), piece.Qry_EndPoint());
    // Reverses a slanted line whose foot lies to the left of the direction from the wall's
    // opposite end to the corner, which settles the side its label takes.
    if (a >= 2 && Cross(p1, t, d) > 0.0) {
      line->SetFromLine(olLn(piece.Qry_EndPoint(), piece.Qry_StartPoint()));
    }
    const std::wstring lengthText =
        dc.scale.FormatLu(RoundToInt(piece.Qry_Length()), kScale::UserIsMetric());
    SetKeys(*line, ownKey, IdText(other->GetId()), lengthText);
    out.push_back(std::move(line));
    ++made;
  }
}

// Replaces dimLines_ as a whole. The order matters: build in the unrotated frame, turn, group,
// then lay out labels, which depend on the final position. An offset of 0 asks for the default
// gap.
void scStructure::BuildDimensionLines(SDC& dc, double offset, int layoutMode) {
  if (offset == 0.0) offset = Qry_DefaultDimOffset(dc);
  DropDimensionLines();
  // Remembers the zoom of this build, since the default offset depends on the scale.
  dimScale_ = dc.zoom;

  std::vector<seWall*> walls;
  CollectLines(walls_, walls);
  const std::vector<SideDimWall> gathered = SideDimWallsOf(walls);
  LRect extent;
  bool first = true;
  for (seWall* wall : walls) {
    const LRect wallExtent = wall->Qry_ExtentRect(&dc, 1);
    // The first wall sets the extent outright; uniting with the initial rectangle could pull that
    // rectangle into the result.
    if (first) {
      extent = wallExtent;
      first = false;
    } else {
      UniteRects(extent, wallExtent);
    }
    // Openings are not passed as stops here, so a door does not split the side lines of the whole
    // build.
    BuildWallSideDims(*wall, walls, gathered, true, false, offset, dc, dimLines_);
    BuildWallSideDims(*wall, walls, gathered, false, false, offset, dc, dimLines_);
    // A joined end has no gap to measure, so end lines are built only where the flag is clear.
    if ((wall->Qry_ExtraFlags() & seWall::kFlagStartJoined) == 0) {
      BuildWallEndDims(*wall, walls, true, offset, dc, dimLines_);
    }
    if ((wall->Qry_ExtraFlags() & seWall::kFlagEndJoined) == 0) {
      BuildWallEndDims(*wall, walls, false, offset, dc, dimLines_);
    }
  }
  // Twice the width plus height exceeds the extent's diagonal, so a probe of this length from
  // inside the extent ends outside it.
  const double probe = 2.0 * ((static_cast<double>(extent.top) - extent.bottom) +
                              (static_cast<double>(extent.right) - extent.left));

  if (angle_ != 0.0 && !dimLines_.empty()) TurnDimsIntoDisplayFrame(dimLines_, extent);

  // With one or two lines there is no grouping, and the single-group flag is not set.
  if (dimLines_.size() > 2) {
    // The keys stay with their lines while the lines are regrouped.
    std::unordered_map<std::wstring_view, int> counts;
    // The map's views point into the key strings held by the lines. Moving the owning pointers
    // leaves those strings in place, but changing a group key while the map is in use would
    // invalidate its view.
    counts.reserve(dimLines_.size());
    for (const auto& line : dimLines_) {
      const std::wstring& key = line->Qry_GroupKey();
      if (!key.empty()) ++counts[key];
    }
    const auto single = [&counts](const std::wstring& key) {
      // Lines without a group key count as single.
      if (key.empty()) return true;
      const auto found = counts.find(key);
      return found == counts.end() || found->second == 1;
    };
    std::vector<std::unique_ptr<kStructDimLine>> firstGroup;
    std::vector<std::unique_ptr<kStructDimLine>> secondGroup;
    for (auto& line : dimLines_) {
      if (single(line->Qry_GroupKey())) {
        line->SetStateFlags(line->GetStateFlags() | kStructDimLine::kStateSingleGroup);
        firstGroup.push_back(std::move(line));
      } else {
        secondGroup.push_back(std::move(line));
      }
    }
    // Single lines come first, repeated ones after them, and both groups keep their build order.
    dimLines_ = std::move(firstGroup);
    for (auto& line : secondGroup) dimLines_.push_back(std::move(line));
  }

  const std::span<const std::unique_ptr<kStructDimLine>> none;
  // The label search below gets the structure's obstacles but an empty list of other lines;
  // Qry_WallDims is where lines are searched against one another.
  const kStructDimLine::Obstacles obstacles = kStructDimLine::ObstaclesOf(this);
  ScreenMeasure measure(dc);
  for (auto& line : dimLines_) {
    if (layoutMode == 1) {
      // The label needs a text style before it can be laid out, so a line without one takes the
      // device's current font.
      if (line->GetStyle().Qry_Text() == nullptr) {
        fw::LogFont font{};
        dc.Qry_CurrentFont(font);
        line->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
      }
      line->LayoutLabelAlong(dc);
      // ProbeOutside must come before Qry_Outside is read. Only lines found outside look for a
      // free label spot.
      line->ProbeOutside(*this, probe);
      if (line->Qry_Outside()) line->FindFreeLabelSpotRotated(none, obstacles);
    } else if (fw::DeviceContext* device = measure.Dc()) {
      line->LayoutLabelBeside(dc, *device);
      line->ProbeOutside(*this, probe);
      if (line->Qry_Outside()) line->FindFreeLabelSpot(none, obstacles);
    }
  }
}

void scStructure::Qry_DimsTouchingWall(const seWall& wall,
                                       std::vector<kStructDimLine*>& out) const {
  const std::wstring key = IdText(wall.GetId());
  for (const auto& line : dimLines_) {
    // Side lines built for this wall are excluded, as they belong to the other query. End lines
    // carry no owner property, so the end lines of this very wall do count as touching.
    if (line->Qry_StoredProperty(kStructDimLine::kPropWallId) == key) continue;
    if (line->Qry_StoredProperty(kStructDimLine::kPropWallIdInt1) == key ||
        line->Qry_StoredProperty(kStructDimLine::kPropWallIdInt2) == key) {
      // The pointers refer to lines owned by dimLines_ and go stale with the next build. The list
      // is appended to, not cleared.
      out.push_back(line.get());
    }
  }
}

void scStructure::Qry_WallDims(const seWall& wall, SDC& dc, bool touching, bool own,
                               std::vector<kStructDimLine*>& out) {
  // Builds on demand with the default offset and the layout beside the line; an existing set is
  // used as it is.
  if (dimLines_.empty()) BuildDimensionLines(dc, 0.0, 0);
  std::vector<kStructDimLine*> candidates;
  // The touching query leaves out the lines that the own pass picks, so no line is a candidate
  // twice.
  if (touching) Qry_DimsTouchingWall(wall, candidates);
  if (own) {
    const std::wstring key = IdText(wall.GetId());
    for (const auto& line : dimLines_) {
      if (line->Qry_StoredProperty(kStructDimLine::kPropWallId) == key)
        candidates.push_back(line.get());
    }
  }
  const kStructDimLine::Obstacles obstacles = kStructDimLine::ObstaclesOf(this);
  for (kStructDimLine* line : candidates) {
    // Only lines for which the search returns nonzero reach the caller; the rest remain in
    // dimLines_ untouched by this list.
    if (line->FindFreeLabelSpot(std::span<kStructDimLine* const>(candidates), obstacles) != 0)
      out.push_back(line);
  }
}
