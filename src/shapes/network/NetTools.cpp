// The shared pieces of the network hosts' drops.
#include "shapes/network/NetTools.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

#include "model/SymbolHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Intersect.h"
#include "model/scale/Scale.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/network/NetLine.h"
#include "shapes/symbols/RSymb.h"

namespace net_tools {

namespace {

// Turns a drop on a network host into geometry and preview shapes. PlaceLine does the most: it
// runs a long probe through the drop point, picks the nearest crossing on each side by comparing
// squared distances, and then shifts the whole result onto a nearby line end. Toward supplies the
// ends that have no crossing. The functions keep no state between calls apart from one constant
// default scale, and the lines they hand back are pointers from the caller's own list.
double SquaredDistance(const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

const kScale& ScaleOf(const kEvent& event, const kCmdMachine* machine) {
  // Static because the function returns a reference, which must still be valid after the call.
  static const kScale kDefault;
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  if (machine != nullptr) {
    if (const kDrawing* drawing = machine->Qry_Drawing()) return drawing->Qry_Scale();
  }
  return kDefault;
}

double DropTolerance(const kEvent& event) {
  return 2.0 * kEventContext::DeviceTolerance(event.Qry_Dc(), 3);
}

double AngleOf(std::wstring_view degrees) {
  // The view need not end in a null, which wcstol requires, hence the copy. Parsing stops at the
  // first character that is not a digit, so "45.7" counts as 45 degrees, about 0.785 radians.
  return std::wcstol(std::wstring(degrees).c_str(), nullptr, 10) * std::numbers::pi / 180.0;
}

double LengthOf(std::wstring_view text, const kScale& scale, double fallbackInches) {
  std::int32_t lu = 0;
  if (scale.ParseLengthText(text, lu)) return lu;
  return scale.ValueToLu(fallbackInches, kScale::kRealInch);
}

SPoint Toward(SPoint from, const SPoint& target, double distance) {
  from.MoveToward(target, distance);
  return from;
}

bool Overlaps(const LRect& a, const LRect& b) {
  // The bottom is the smaller y here. Strict comparisons leave out shared edges: spans 0 to 10 and
  // 10 to 20 do not overlap.
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

LinePlace PlaceLine(const std::vector<kNetLine*>& lines, const LRect& bound, const SPoint& point,
                    double angle, std::int32_t half, double snap) {
  // Twice the width plus height, plus 1000: a bound 400 wide and 100 high gives 2000 on each side
  // of the point. The cap on the next statement keeps the value within 32 bits for the cast.
  const double reach = (static_cast<double>(bound.right) - bound.left +
                        (static_cast<double>(bound.top) - bound.bottom)) *
                           2 +
                       1000.0;
  const auto c = static_cast<std::int32_t>(std::min(reach, 1.0e9));
  SPoint probeStart(point.x - c, point.y);
  SPoint probeEnd(point.x + c, point.y);
  if (angle != 0.0) {
    probeStart.RotateAbout(angle, point);
    probeEnd.RotateAbout(angle, point);
  }
  const olLn probe(probeStart, probeEnd);

  struct Crossing {
    SPoint point;
    kNetLine* line;
  };
  std::vector<Crossing> crossings;
  for (kNetLine* line : lines) {
    kSingleIntersectColl hit;
    if (line->Qry_Defined().IntersectWithLine(probe, hit, false))
      crossings.push_back({hit.point, line});
  }

  LinePlace place;
  if (crossings.size() <= 1) {
    // With at most one crossing the line starts out as half on each side. A single crossing then
    // replaces the end nearer to it, however far off it is: at angle 0 with half 50, a crossing
    // 200 to the right gives a line from -50 to 200.
    place.start = Toward(point, probeStart, half);
    place.end = Toward(point, probeEnd, half);
    if (crossings.size() == 1) {
      const SPoint& p = crossings.front().point;
      if (SquaredDistance(place.start, p) < SquaredDistance(place.end, p)) {
        place.start = p;
        place.startLine = crossings.front().line;
      } else {
        place.end = p;
        place.endLine = crossings.front().line;
      }
    }
  } else {
    // The far probe ends serve as starting values that a nearer crossing replaces.
    place.start = probeStart;
    place.end = probeEnd;
    for (const Crossing& crossing : crossings) {
      const SPoint& p = crossing.point;
      // The nearer probe end decides the side; a crossing equally far from both counts for the end
      // side.
      if (SquaredDistance(p, probeStart) < SquaredDistance(p, probeEnd)) {
        if (SquaredDistance(p, point) < SquaredDistance(place.start, point)) {
          place.start = p;
          place.startLine = crossing.line;
        }
      } else if (SquaredDistance(p, point) < SquaredDistance(place.end, point)) {
        place.end = p;
        place.endLine = crossing.line;
      }
    }
    // A line still null means that side had no crossing, so the far probe end must not stay in the
    // result.
    if (place.startLine == nullptr) place.start = Toward(point, probeStart, half);
    if (place.endLine == nullptr) place.end = Toward(point, probeEnd, half);
  }

  // An end on a crossed line meets that line's end when it lies within the snap distance.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  const auto snapTo = [&](const kNetLine* line, const SPoint& end) {
    if (line == nullptr) return;
    const olLn& defined = line->Qry_Defined();
    const SPoint target = end.Distance(defined.Qry_StartPoint()) < snap ? defined.Qry_StartPoint()
                          : end.Distance(defined.Qry_EndPoint()) < snap ? defined.Qry_EndPoint()
                                                                        : end;
    // An end out of snap range leaves the shift as it was, so the start's shift survives when only
    // the start snaps. If both snap, the second call's shift replaces the first.
    if (target == end) return;
    dx = std::int64_t{target.x} - end.x;
    dy = std::int64_t{target.y} - end.y;
  };
  snapTo(place.startLine, place.start);
  snapTo(place.endLine, place.end);
  // Both ends move by the same shift, which keeps length and angle. If the end snaps from (100, 0)
  // to (100, 6), the start also moves up by 6.
  for (SPoint* end : {&place.start, &place.end}) {
    end->x = static_cast<std::int32_t>(end->x + dx);
    end->y = static_cast<std::int32_t>(end->y + dy);
  }
  return place;
}

const kNetLine* LineAt(const std::vector<kNetLine*>& lines, const SPoint& point, double tolerance,
                       bool verticalOnly) {
  for (const kNetLine* line : lines) {
    if (verticalOnly && !line->Qry_IsVertical()) continue;
    // A wide line can be hit across its whole width even when the tolerance is smaller: half width
    // 20 with tolerance 6 gives 21.
    const double reach = std::max(tolerance, static_cast<double>(line->Qry_HalfWidth() + 1));
    if (line->Qry_Defined().Qry_OnEdge(point, reach)) return line;
  }
  return nullptr;
}

std::unique_ptr<kShape> StretchMarks(const SPoint& a, const SPoint& b, double tolerance) {
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  const double span = a.Distance(b);
  // The span test avoids dividing by zero when both points coincide. With no offset computed, both
  // marks lie on the stretch itself.
  if (std::fabs(tolerance) >= 1.0 && span > 0.0) {
    // The stretch direction turned a quarter and scaled to the tolerance. From (0, 0) to (100, 0)
    // with tolerance 6 this gives (0, 6), so the marks run at y = 6 and y = -6.
    nx = static_cast<std::int32_t>(std::lround(-(b.y - a.y) / span * tolerance));
    ny = static_cast<std::int32_t>(std::lround((b.x - a.x) / span * tolerance));
  }
  std::vector<std::unique_ptr<kShape>> marks;
  marks.push_back(std::make_unique<kLnWrap>(SPoint(a.x + nx, a.y + ny), SPoint(b.x + nx, b.y + ny),
                                            SPoint(0, 0)));
  marks.push_back(std::make_unique<kLnWrap>(SPoint(a.x - nx, a.y - ny), SPoint(b.x - nx, b.y - ny),
                                            SPoint(0, 0)));
  auto preview = std::make_unique<kRSymb>(marks);
  preview->GetStyle().SetLineWeight(static_cast<std::int32_t>(tolerance));
  return preview;
}

std::unique_ptr<kLnSymb> SymbolLine(const std::wstring& name, const kScale& scale) {
  std::unique_ptr<kDrawing> document = SymbolHooks::SymbolDrawing(name);
  if (document == nullptr) return nullptr;
  std::unique_ptr<kShape> built = document->AddSymbol(scale);
  // Tested before the release, so a shape of another type is still owned by built and is freed on
  // return. A null shape fails the same test.
  if (dynamic_cast<kLnSymb*>(built.get()) == nullptr) return nullptr;
  return std::unique_ptr<kLnSymb>(static_cast<kLnSymb*>(built.release()));
}

}  // namespace net_tools
