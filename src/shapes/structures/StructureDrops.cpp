// Walls, doors and windows dropped onto a structure: the drop test, the drag-over preview, the
// drop itself and the placement of the new wall or opening.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <memory>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfRect.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallWindow.h"
#include "shapes/symbols/RSymb.h"

namespace {

// Lets walls, doors and windows be dropped on a structure. Qry_AttribTarget decides whether the
// dragged word may land at a point, Exec_AttribAt stores a feedback shape in the drag, and
// Exec_shapeEdit adds the element to walls_, recalculates and records one command. Preview and
// drop both take their geometry from PlaceNewWall or PlaceOpening, so they agree on where the
// element goes. Those two work in the unrotated plan, and only display points are turned by
// angle_. An opening is tied to its wall by the wall's id and a fraction along the base line.
constexpr unsigned kLabelAddDoor = 5002;    // "Add Door."
constexpr unsigned kLabelAddWall = 5006;    // "Add Wall."
constexpr unsigned kLabelAddWindow = 5007;  // "Add Window."
constexpr std::int32_t kPreviewColor = 0xFF00FF;
constexpr std::int32_t kFallbackWallLength = 7620;
// A dropped symbol's side of the wall it turns to: "B", "T", "L", "R".
constexpr std::uint16_t kPropAlignToWall = 13;

// Exact halves go toward zero, where lround alone would take them away from it: 2.5 gives 2 and
// -2.5 gives -2, while 2.6 still gives 3. The value must fit 32 bits.
std::int32_t RoundHalfTowardZero(double value) {
  const double whole = std::trunc(value);
  if (std::fabs(value - whole) == 0.5) return static_cast<std::int32_t>(whole);
  return static_cast<std::int32_t>(std::lround(value));
}

// The differences are taken in double, so points far apart cannot overflow 32 bits. The root is
// left out because the results are only compared with each other.
double SquaredDistance(const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// Takes the start by value, so MoveToward shifts a copy and the caller's point stays where it is.
SPoint Toward(SPoint from, const SPoint& target, double distance) {
  from.MoveToward(target, distance);
  return from;
}

// Door words are the ones with a row in the door creation table, so a new row there is accepted
// here without a change. NewOpening relies on the same two tests.
bool IsOpeningWord(std::wstring_view word) {
  return word == L"ADDWINDOW" || FindDoorCreationValues(word) != nullptr;
}

// The event's device context wins over the drawing. The static default gives the returned
// reference something that outlives the call when neither is there.
const kScale& ScaleOf(const kEvent& event, const kCmdMachine& machine) {
  static const kScale kDefault;
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return drawing->Qry_Scale();
  return kDefault;
}

// Knows no drawing, so an event without a device context gets the default scale.
const kScale& ScaleOf(const kEvent& event) {
  static const kScale kDefault;
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  return kDefault;
}

// Twice three device pixels in logical units, four times that in touch mode.
double DropTolerance(const kEvent& event) {
  // Drop test, preview and drop share this distance, so a corner snap or a wall hit is judged
  // alike in all three.
  return 2.0 * kEventContext::DeviceTolerance(event.Qry_Dc(), 3);
}

// A new opening of the word's class, the door fields as the word's row gives them.
std::unique_ptr<seWallElement> NewOpening(std::wstring_view word) {
  // Windows have no row in the door table, so they must be answered before the lookup.
  if (word == L"ADDWINDOW") return std::make_unique<seWin>();
  const DoorCreationValues* values = FindDoorCreationValues(word);
  // Null comes back just for words that IsOpeningWord rejects. Exec_shapeEdit asks that first and
  // then uses the result without a null test.
  if (values == nullptr) return nullptr;
  const std::string_view cls = values->className;
  std::unique_ptr<seDoor> door;
  if (cls == "seFrenchDoor") {
    door = std::make_unique<seFrenchDoor>();
  } else if (cls == "seGarageDoor") {
    door = std::make_unique<seGarageDoor>();
  } else if (cls == "seSlidingDoor") {
    door = std::make_unique<seSlidingDoor>();
  } else if (cls == "sePocketDoor") {
    door = std::make_unique<sePocketDoor>();
  } else {
    // Any other class name in the row ends as a plain door, so a further door class needs its own
    // branch above.
    door = std::make_unique<seDoor>();
  }
  ApplyDoorCreationValues(*door, *values);
  return door;
}

}  // namespace

// ---- Placement ----

scStructure::NewWallPlace scStructure::PlaceNewWall(const SPoint& point, double direction,
                                                    const kScale& scale, double tolerance) const {
  // Sends a long probe line through the point in the given direction, cuts it with the walls' base
  // lines and ends the new wall at the nearest cut on each side. A side without a cut gets half
  // the default length. The probe must reach past the plan: a bound of 4000 by 3000 gives 2 * 7000
  // + 1000 = 15000 each way.
  const LRect bound = Qry_BoundRect();
  const double reach = 2.0 * ((static_cast<double>(bound.right) - bound.left) +
                              (static_cast<double>(bound.top) - bound.bottom)) +
                       1000.0;
  const SPoint x = ToUnrotated(point);
  // The cap keeps the cast within 32 bits for a huge plan.
  const auto c = static_cast<std::int32_t>(std::min(reach, 1.0e9));
  SPoint probeStart(x.x - c, x.y);
  SPoint probeEnd(x.x + c, x.y);
  // The direction is in radians and applies in the unrotated plan, because x has already been
  // turned back.
  if (direction != 0.0) {
    probeStart.RotateAbout(direction, x);
    probeEnd.RotateAbout(direction, x);
  }
  const olLn probe(probeStart, probeEnd);
  const auto& length = setting::kNewWallLength;
  // Half the default length is how far a free end lies from the point: a length of 7620 puts it
  // 3810 away.
  const double half = scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                              kFallbackWallLength) /
                      2;

  // The wall is kept with its cut because the corner snap needs the ends of that wall's base line.
  struct Crossing {
    SPoint point;
    const seWall* wall;
  };
  std::vector<Crossing> crossings;
  for (const auto& member : walls_.Members()) {
    const auto* wall = dynamic_cast<const seWall*>(member.get());
    if (wall == nullptr) continue;
    kSingleIntersectColl hit;
    if (wall->Qry_BaseLine().IntersectWithLine(probe, hit, false)) {
      crossings.push_back({hit.point, wall});
    }
  }

  NewWallPlace place;
  const seWall* startWall = nullptr;
  const seWall* endWall = nullptr;
  // With one cut or none the wall starts out centred on the point. A single cut then replaces
  // whichever end is nearer to it, even if that makes the wall longer: with the point at 0, half
  // 3810 and a cut at -5000, the wall runs from -5000 to 3810.
  if (crossings.size() <= 1) {
    place.start = Toward(x, probeStart, half);
    place.end = Toward(x, probeEnd, half);
    if (crossings.size() == 1) {
      const SPoint& s = crossings.front().point;
      if (place.start.Distance(s) < place.end.Distance(s)) {
        place.start = s;
        startWall = crossings.front().wall;
      } else {
        place.end = s;
        endWall = crossings.front().wall;
      }
    }
  } else {
    // The probe's own ends serve as marks for "no cut yet". Every cut nearer to the point replaces
    // them, and an end that still equals its mark after the loop had no cut on its side.
    place.start = probeStart;
    place.end = probeEnd;
    for (const Crossing& crossing : crossings) {
      const SPoint& s = crossing.point;
      // The point is the middle of the probe, so the nearer probe end tells the side of the cut.
      // Cuts at -3000, -1000 and 2000 around a point at 0 give a wall from -1000 to 2000.
      if (SquaredDistance(s, probeStart) < SquaredDistance(s, probeEnd)) {
        if (SquaredDistance(s, x) < SquaredDistance(place.start, x)) {
          place.start = s;
          startWall = crossing.wall;
        }
      } else if (SquaredDistance(s, x) < SquaredDistance(place.end, x)) {
        place.end = s;
        endWall = crossing.wall;
      }
    }
    if (place.start == probeStart) {
      place.start = Toward(x, probeStart, half);
      startWall = nullptr;
    }
    if (place.end == probeEnd) {
      place.end = Toward(x, probeEnd, half);
      endWall = nullptr;
    }
  }
  // Set before the snap, which shifts the ends but does not change which of them met a wall.
  place.startOnWall = startWall != nullptr;
  place.endOnWall = endWall != nullptr;

  // Corner snap: an end-side snap replaces a start-side one.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  // Records a shift rather than a new end, because both ends then move by it and the wall keeps
  // its length and direction. With a tolerance of 6, an end at (1004, 3) lies 5 from a corner at
  // (1000, 0), so both ends move by (-4, -3). A free end has no wall and does not snap.
  const auto snapTo = [&](const seWall* wall, const SPoint& end) {
    if (wall == nullptr) return;
    const olLn& base = wall->Qry_BaseLine();
    for (const SPoint& corner : {base.Qry_StartPoint(), base.Qry_EndPoint()}) {
      if (corner.Distance(end) < tolerance) {
        dx = static_cast<std::int64_t>(corner.x) - end.x;
        dy = static_cast<std::int64_t>(corner.y) - end.y;
        return;
      }
    }
  };
  snapTo(startWall, place.start);
  snapTo(endWall, place.end);
  for (SPoint* end : {&place.start, &place.end}) {
    end->x = static_cast<std::int32_t>(end->x + dx);
    end->y = static_cast<std::int32_t>(end->y + dy);
  }

  place.displayStart = place.start;
  place.displayEnd = place.end;
  // The plan is drawn turned about the centre of its walls' extent. The display ends take that
  // turn, while start and end stay unrotated for the wall that is stored.
  if (angle_ != 0.0) {
    const LRect extent = Qry_LinesExtent(walls_);
    const SPoint centre((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
    place.displayStart.RotateAbout(angle_, centre);
    place.displayEnd.RotateAbout(angle_, centre);
  }
  return place;
}

// Takes the first wall in list order whose base line lies within reach of the point. The out
// parameters are written only on a hit, so after false they hold what the caller put there.
bool scStructure::PlaceOpening(const SPoint& point, std::wstring_view widthText,
                               const kScale& scale, double pixelTolerance, std::int32_t& wallId,
                               double& position, double& width) const {
  const SPoint x = ToUnrotated(point);
  std::int32_t typed = 0;
  double w = 0.0;
  if (scale.ParseLengthText(widthText, typed)) {
    w = typed;
  } else {
    // Text that is no length means three feet. The variable foot is a foot in the scale's real
    // unit, 1 for feet and 0.3048 for metres: with metres and a divisor of 100, 100 * 3 * 0.3048 =
    // 91.44 gives 91.
    const double perUnit = kScale::MetresPerUnit(scale.realUnit);
    const double foot = scale.realUnit == kScale::kRealFoot
                            ? 1.0
                            : kScale::MetresPerUnit(kScale::kRealFoot) / perUnit;
    w = RoundHalfTowardZero(scale.divisor * 3.0 * foot);
  }
  for (const auto& member : walls_.Members()) {
    const auto* wall = dynamic_cast<const seWall*>(member.get());
    if (wall == nullptr) continue;
    // Half the line weight plus one lets a thick wall be hit across its drawn width even when the
    // pixel tolerance is smaller: a weight of 300 reaches 151.
    const double reach =
        std::max(pixelTolerance, static_cast<double>(wall->GetStyle().Qry_LineWeight() / 2 + 1));
    const olLn& base = wall->Qry_BaseLine();
    if (!base.Qry_OnEdge(x, reach)) continue;
    wallId = wall->GetId();
    width = w;
    const double length = base.Qry_StartPoint().Distance(base.Qry_EndPoint());
    // A point 1500 along a wall of 6000 gives 0.25. A wall without length, which would divide by
    // zero, or a width that is not positive gives the middle.
    position = w > 0.0 && length > 0.0 ? base.Qry_StartPoint().Distance(x) / length : 0.5;
    return true;
  }
  return false;
}

// Repeats the drop's own search and turns the hit into the two ends of the opening on the base
// line, once unrotated and once as drawn. On false the four points stay untouched.
bool scStructure::Qry_OpeningPreviewEnds(const SPoint& point, std::wstring_view widthText,
                                         const kScale& scale, double pixelTolerance, SPoint& start,
                                         SPoint& end, SPoint& displayStart,
                                         SPoint& displayEnd) const {
  std::int32_t wallId = 0;
  double position = 0.0;
  double width = 0.0;
  kShape* member = nullptr;
  if (!PlaceOpening(point, widthText, scale, pixelTolerance, wallId, position, width) ||
      !walls_.Lookup(wallId, member)) {
    return false;
  }
  const olLn& base = static_cast<seWall*>(member)->Qry_BaseLine();
  const SPoint x = ToUnrotated(point);
  const double d = base.Qry_StartPoint().Distance(x);
  const double length = base.Qry_StartPoint().Distance(base.Qry_EndPoint());
  // Each end is clamped to the wall by itself, so near a wall end the preview gets shorter instead
  // of sliding along: 300 along a wall of 5000 with a width of 900 gives 0 to 750.
  start = Toward(base.Qry_StartPoint(), base.Qry_EndPoint(), std::max(0.0, d - width / 2));
  end = Toward(base.Qry_StartPoint(), base.Qry_EndPoint(), std::min(d + width / 2, length));
  displayStart = start;
  displayEnd = end;
  if (angle_ != 0.0) {
    const SPoint centre = frame_.Qry_Center();
    displayStart.RotateAbout(angle_, centre);
    displayEnd.RotateAbout(angle_, centre);
  }
  return true;
}

// ---- Drop test and preview ----

bool scStructure::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const std::wstring& word = event.command;
  const SPoint& point = event.Qry_LogicalPoint();
  if (word == L"ADDWALL") {
    // The key holds whole degrees, so 90 becomes a quarter turn. Text without a number reads as 0.
    const double direction = std::wcstol(event.key.c_str(), nullptr, 10) * std::numbers::pi / 180.0;
    const NewWallPlace place = PlaceNewWall(point, direction, ScaleOf(event), DropTolerance(event));
    const LRect extent =
        LineElementExtent(olLn(place.start, place.end), std::max(2, Qry_EffectiveLineWeight()));
    // A new wall needs no hit on the outline, just an extent that overlaps the plan's. The
    // comparisons are strict, so extents that merely touch do not count, and ADDWALL then ends in
    // false further down.
    const LRect lines = Qry_LinesExtent(walls_);
    if (extent.left < lines.right && lines.left < extent.right && extent.bottom < lines.top &&
        lines.bottom < extent.top) {
      return true;
    }
  }
  if (!Qry_HitOutline(point, argument)) return false;
  if (IsOpeningWord(word)) return true;
  // A symbol is accepted while it is dragged but refused at the drop itself, so the turning below
  // serves the drag only.
  if (word != L"ADDSHAPE" || event.number1 == event_OLEDrag::kDrop) return false;
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  const kShape* dragged = drag != nullptr ? drag->dragged.get() : nullptr;
  const std::wstring align = dragged != nullptr ? dragged->Qry_Property(kPropAlignToWall) : L"";
  // A symbol that names no side may land at any angle, so its drag is left alone.
  if (align.empty()) return true;
  const seWall* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const auto& member : walls_.Members()) {
    const auto* wall = dynamic_cast<const seWall*>(member.get());
    if (wall == nullptr) continue;
    const double distance = wall->Qry_Distance(point);
    if (distance < best) {
      best = distance;
      nearest = wall;
    }
  }
  if (nearest == nullptr) return true;
  const SPoint& ws = nearest->Qry_WorkingLine().Qry_StartPoint();
  const SPoint& we = nearest->Qry_WorkingLine().Qry_EndPoint();
  const double lineAngle = AngleOfLine(ws, we);
  // The wall's angle is taken from a full turn, with 0 kept at 0 so that it does not become a
  // whole turn. The side then adds a half, a quarter or three quarters, and "B" adds nothing.
  double b = lineAngle != 0.0 ? kFullTurn - lineAngle : 0.0;
  if (align == L"T") {
    b += std::numbers::pi;
  } else if (align == L"L") {
    b += std::numbers::pi / 2;
  } else if (align == L"R") {
    b += 3 * std::numbers::pi / 2;
  } else if (align != L"B") {
    // An unknown side forgets the wall's angle, though the half turn below can still apply.
    b = 0.0;
  }
  // The sign of the cross product tells on which side of the wall the point lies, and one side, or
  // a point on the line, gets a further half turn. With a wall angle of 0, from (0, 0) to (1000,
  // 0), a point at (500, -200) and "R", 270 degrees become 450, which the loop brings back to 90.
  const double cross = (static_cast<double>(we.x) - ws.x) * (static_cast<double>(point.y) - ws.y) -
                       (static_cast<double>(we.y) - ws.y) * (static_cast<double>(point.x) - ws.x);
  if (cross <= 0.0) b += std::numbers::pi;
  int steps = 0;
  while ((b < 0.0 || b > kFullTurn) && steps < 4) {
    b += b < 0.0 ? kFullTurn : -kFullTurn;
    ++steps;
  }
  if (b < 0.0 || b > kFullTurn) b = 0.0;
  // A result of 0 leaves the drag's angle as it was. The drag cannot be null here, since a side
  // can only have come from its dragged shape.
  if (b != 0.0) drag->angle = b;
  return true;
}

// Lets a copy of the structure do the measuring: the wall joins the copy, the copy recalculates
// and builds its dimension lines, and the wall and its lines are then taken out into one shape.
// This structure's members do not change; it only gives up its dimension lines.
std::unique_ptr<kRSymb> scStructure::NewWallPreview(const event_shapeAttrib& event, SDC& dc) {
  // The structure's own lines give way to the preview's.
  if (!dimLines_.empty()) {
    if (const kShape* focused = Qry_FocusedElement()) {
      EraseHighlight(*focused, dc);
    } else {
      EraseAllShownDims(dc);
    }
    // Leaves dimLines_ empty, so the next call skips this block unless the lines have been built
    // again.
    DropDimensionLines();
  }
  const double direction = std::wcstol(event.key.c_str(), nullptr, 10) * std::numbers::pi / 180.0;
  const NewWallPlace place =
      PlaceNewWall(event.Qry_LogicalPoint(), direction, ScaleOf(event), DropTolerance(event));
  auto wall = std::make_unique<seWall>(place.start, place.end);
  // Like a dropped wall it is made from the unrotated ends, and the turned ends become its working
  // line.
  wall->SetWorkingLine(olLn(place.displayStart, place.displayEnd));
  wall->GetStyle().SetLineWeight(Qry_EffectiveLineWeight());

  // A copy with the wall measures it among the other walls.
  std::unique_ptr<kShape> cloned = Clone(nullptr);
  auto* copy = dynamic_cast<scStructure*>(cloned.get());
  if (copy == nullptr) return nullptr;
  const std::int32_t wallId = copy->walls_.AddTail(std::move(wall));
  // Has to come before the lines are built, because Recalculate clears the dimension lines.
  copy->Recalculate();
  copy->BuildDimensionLines(dc, 0.0, 0);
  kShape* added = nullptr;
  copy->walls_.Lookup(wallId, added);
  std::vector<kStructDimLine*> touching;
  if (const auto* placed = dynamic_cast<const seWall*>(added)) {
    copy->Qry_DimsTouchingWall(*placed, touching);
  }
  // One line of each group, each with a free label spot among the others.
  std::set<std::wstring> seen;
  std::vector<std::unique_ptr<kStructDimLine>> lines;
  for (const kStructDimLine* line : touching) {
    if (!seen.insert(line->Qry_GroupKey()).second) continue;
    // The lines in touching belong to the copy, which is gone before the preview is returned, so
    // each one kept is cloned.
    std::unique_ptr<kShape> clone = line->Clone(nullptr);
    if (auto* dim = dynamic_cast<kStructDimLine*>(clone.get())) {
      // Ownership moves only once the cast has succeeded; otherwise clone still frees the shape.
      clone.release();
      lines.emplace_back(dim);
    }
  }
  // After an erase the next line slides into slot i, so the index advances only when a line is
  // kept.
  for (std::size_t i = 0; i < lines.size();) {
    if (lines[i]->FindFreeLabelSpot(std::span<const std::unique_ptr<kStructDimLine>>(lines),
                                    nullptr) == 0) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }

  std::vector<std::unique_ptr<kShape>> shapes;
  // Remove hands the wall over to the caller, which lets it outlive the copy released below.
  if (std::unique_ptr<kShape> measured = copy->walls_.Remove(wallId)) {
    shapes.push_back(std::move(measured));
  }
  cloned.reset();
  if (shapes.empty()) return nullptr;
  for (auto& line : lines) shapes.push_back(std::move(line));

  return std::make_unique<kRSymb>(shapes);
}

// Returns 1 only when new feedback was stored. On 0 the drag keeps the feedback it had.
int scStructure::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  const std::wstring& word = event.command;
  if (drag == nullptr) return 0;
  if (word == L"ADDWALL") {
    SDC* dc = event.Qry_Dc();
    if (dc == nullptr) return 0;
    std::unique_ptr<kRSymb> preview = NewWallPreview(event, *dc);
    if (!preview) return 0;
    drag->feedback = std::move(preview);
    return 1;
  }
  if (!IsOpeningWord(word)) return 0;
  SPoint start, end, s, t;
  if (!Qry_OpeningPreviewEnds(event.Qry_LogicalPoint(), event.key, ScaleOf(event),
                              DropTolerance(event), start, end, s, t)) {
    return 0;
  }
  double g = 0.0;
  // Level ends are answered directly, which also covers two equal points. Otherwise the angle is
  // measured against a point straight to the right of s and taken from a full turn when t lies
  // higher.
  if (s.y == t.y) {
    g = t.x >= s.x ? 0.0 : std::numbers::pi;
  } else {
    g = AngleBetween(s, t, SPoint(s.x + 1000, s.y));
    if (s.y < t.y) g = kFullTurn - g;
  }
  // The sums are formed in 64 bits, since two large coordinates could overflow 32.
  const SPoint centre(static_cast<std::int32_t>((static_cast<std::int64_t>(s.x) + t.x) / 2),
                      static_cast<std::int32_t>((static_cast<std::int64_t>(s.y) + t.y) / 2));
  // The length is rounded up so the rectangle does not fall short of the opening, and the wall's
  // line weight is its thickness.
  auto rect = std::make_unique<cfRect>(centre, static_cast<std::int32_t>(std::ceil(s.Distance(t))),
                                       Qry_EffectiveLineWeight(), kFullTurn - g);
  auto preview = std::make_unique<kCfWrap>(std::move(rect));
  preview->GetStyle().SetFillRgb(kPreviewColor, 1, 0);
  preview->GetStyle().SetLineWeight(0);
  drag->feedback = std::move(preview);
  return 1;
}

// ---- Drops ----

int scStructure::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  // Takes the word from texts[0], the wall's direction or the opening's width from texts[1] and
  // the opening's scheme from texts[2]. Returns 0 for an event or word it does not take, and 1
  // once the word is known, even if nothing could be placed.
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring& word = event.texts[0];
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const kScale& scale = ScaleOf(event, machine);
  std::unique_ptr<kShape> added;
  unsigned label = 0;
  if (word == L"ADDWALL") {
    label = kLabelAddWall;
  } else if (IsOpeningWord(word)) {
    label = word == L"ADDWINDOW" ? kLabelAddWindow : kLabelAddDoor;
  } else {
    return 0;
  }
  // Must be taken before the first change, since the command keeps it as the earlier state. The
  // old extent is invalidated here too, because Recalculate may move the frame.
  auto snapshot = SerializeToMemory(*this);
  if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(dc, 0));

  if (word == L"ADDWALL") {
    const double direction =
        std::wcstol(event.texts[1].c_str(), nullptr, 10) * std::numbers::pi / 180.0;
    const NewWallPlace place = PlaceNewWall(event.point, direction, scale, DropTolerance(event));
    added = std::make_unique<seWall>(place.start, place.end);
  } else {
    std::int32_t wallId = 0;
    double position = 0.0;
    double width = 0.0;
    kShape* wall = nullptr;
    // No wall under the point: nothing changes and no undo step is added.
    if (!PlaceOpening(event.point, event.texts[1], scale, DropTolerance(event), wallId, position,
                      width) ||
        !walls_.Lookup(wallId, wall) || dynamic_cast<seWall*>(wall) == nullptr) {
      return 1;
    }
    std::unique_ptr<seWallElement> opening = NewOpening(word);
    // The line and the width go in before the position, because keeping the opening inside its
    // wall depends on both.
    opening->SetLineId(wallId);
    opening->SetLineCopy(static_cast<seWall*>(wall)->Qry_WorkingLine());
    opening->SetWidth(width);
    // Clamped so the opening stays within its wall.
    opening->SetPosition(position);
    opening->SetReferencePoint(SPoint(0, 0));
    opening->SetProperty(seDoor::kPropScheme, event.texts[2]);
    added = std::move(opening);
  }
  added->InheritStyle(&Style);
  // The list takes ownership in the next step, so the plain pointer is kept for the selection at
  // the end.
  kShape* raw = added.get();
  walls_.AddTail(std::move(added));
  // Only walls are ordered by their distance from the centre, so an opening does not need this.
  if (word == L"ADDWALL") OrderWalls();
  Recalculate();
  if (context != nullptr) {
    if (Qry_FocusedElement() != nullptr) walls_.DeselectAll(*context);
    // The drawing's selection is first brought to this structure by its path, then the new element
    // is selected inside it.
    if (kDrawing* drawing = machine.Qry_Drawing()) {
      drawing->DeselectAllLayers(*context);
      drawing->SelectByIdPath(machine.Qry_Path(), *context);
    }
    walls_.SelectAndRedraw(*raw, *context);
  }
  // Added after the change is complete, carrying the state from before it.
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
  return 1;
}
