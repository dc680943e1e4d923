// The writers of lines, arcs, poly arcs and polygons: their elements and the path data other
// writers assemble outlines from. An arc of direction 1 or 2 without a radius (stored as 0, or
// its start on its centre) is written as its chord.
#include <algorithm>
#include <string>

#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {

namespace {

// Decimals of an arc's radius in path data.
constexpr unsigned kRadiusDecimals = 6;

// "M%d,%d L%d,%d ".
void AppendSegment(std::wstring& path, const SPoint& from, const SPoint& to) {
  // The closing blank lets callers append piece after piece without checking what the path already
  // holds. Each call opens a subpath of its own with "M", so segments added this way need not
  // touch.
  path += L'M';
  path += SvgPointText(from);
  path += L" L";
  path += SvgPointText(to);
  path += L' ';
}

// Straight, or turning without a circle to turn on.
bool WritesAsChord(const olArc& arc) {
  // A direction that is none of the three known ones is not a chord here: it goes on to the arc
  // command of GetSvgPathData, which writes it with sweep 0.
  const std::uint8_t direction = arc.Qry_Direction();
  if (direction == olArc::kStraight) return true;
  if (direction != olArc::kClockwise && direction != olArc::kCounterClockwise) return false;
  // The second test matters because the radius written later is the distance from start to centre,
  // not the stored one; a start on the centre would give an arc command with radius 0.
  return arc.Qry_Radius() == 0 || arc.Qry_StartPoint() == arc.Qry_Centre();
}

// The segment between the points at the two distances along it; nothing when they coincide.
void AppendLineRange(const olLn& line, std::wstring& path, double from, double to) {
  // Points have whole coordinates, so even a range of some length can shrink to one point, for
  // instance when it is shorter than a unit. It is dropped then, as it would draw nothing.
  const SPoint p = line.Qry_PointAtLength(from);
  const SPoint q = line.Qry_PointAtLength(to);
  if (p != q) AppendSegment(path, p, q);
}

// Each segment's path data, the first with its move, each followed by the separator.
std::wstring ChainPathData(const olPolyArc& chain, std::wstring_view separator) {
  std::wstring path;
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i) {
    // Later segments carry no move and start where the pen was left, so the chain is drawn
    // correctly as long as each segment starts at the end of the one before.
    path += olArcWriter::GetSvgPathData(chain.Qry_Segment(i), i == 0);
    path += separator;
  }
  return path;
}

// The polygon's edges joined and closed: single blanks, ending in " z".
std::wstring PolygonPathData(const cfPolyg& polygon) {
  std::wstring path;
  for (int i = 0; i < polygon.Qry_SegmentCount(); ++i) {
    // GetSvgPathData already ends in a blank, so this adds a second one. Two edges give "M0,0
    // L10,0  L10,5  ", which the steps below turn into "M0,0 L10,0 L10,5 z".
    path += olArcWriter::GetSvgPathData(polygon.Qry_Segment(i), i == 0);
    path += L' ';
  }
  path = fw::TrimRight(path);
  path += L" z";
  // Every run of blanks becomes one blank.
  path.erase(std::unique(path.begin(), path.end(),
                         [](wchar_t a, wchar_t b) { return a == L' ' && b == L' '; }),
             path.end());
  return path;
}

}  // namespace

// Each writer is found through its figure's class chain; a figure of another class handed to
// one directly is written as nothing.

// ---- olLn ----

void olLnWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                           kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* linePtr = dynamic_cast<const olLn*>(&figure);
  if (linePtr == nullptr) return;
  const olLn& line = *linePtr;
  // The element has to be added before its coordinates, since the attribute calls below name no
  // element and work on the current one.
  SvgAddElementWithRole(context, L"line", role);
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  SvgSetNumberAttrib(context, L"x1", start.x);
  SvgSetNumberAttrib(context, L"y1", start.y);
  SvgSetNumberAttrib(context, L"x2", end.x);
  SvgSetNumberAttrib(context, L"y2", end.y);
}

void olLnWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  const auto* linePtr = dynamic_cast<const olLn*>(&figure);
  if (linePtr == nullptr) return;
  const olLn& line = *linePtr;
  // The whole line is written even when its two ends coincide, unlike a range, which
  // AppendLineRange drops in that case.
  AppendSegment(path, line.Qry_StartPoint(), line.Qry_EndPoint());
}

void olLnWriter::AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                                    double to) const {
  if (const auto* line = dynamic_cast<const olLn*>(&figure)) AppendLineRange(*line, path, from, to);
}

// ---- olArc ----

std::wstring olArcWriter::GetSvgPathData(const olArc& arc, bool withMove) {
  // With the move the data stands alone; without it the pen must already be at the start. A half
  // circle of radius 5 that is not major and runs counterclockwise reads "M0,0 A5,5 0 0 1 10,0 ".
  const SPoint start = arc.Qry_StartPoint();
  const SPoint end = arc.Qry_EndPoint();
  std::wstring path;
  if (withMove) path = L'M' + SvgPointText(start) + L' ';
  if (WritesAsChord(arc)) {
    path += L'L' + SvgPointText(end) + L' ';
    return path;
  }
  // The distance of two integer points: always finite.
  const std::wstring radius = FormatNumber(start.Distance(arc.Qry_Centre()), kRadiusDecimals);
  const int large = arc.Qry_IsMajor() ? 1 : 0;
  // In SVG a sweep of 1 means that the angle grows along the arc. That agrees with TrimEnds, which
  // turns a counterclockwise arc's start by a positive angle.
  const int sweep = arc.Qry_Direction() == olArc::kCounterClockwise ? 1 : 0;
  // Both radii are the same because the arc is circular, and the 0 after them is the ellipse's own
  // rotation, which has no effect on a circle.
  path += L'A' + radius + L',' + radius + L" 0 " + IntegerText(large) + L' ' + IntegerText(sweep) +
          L' ' + SvgPointText(end) + L' ';
  return path;
}

void olArcWriter::TrimEnds(olArc& arc, double startDistance, double endDistance) {
  // Negative distances count as 0, so this can shorten an arc but not lengthen it.
  const double a = std::max(startDistance, 0.0);
  const double b = std::max(endDistance, 0.0);
  // An arc too short for both cuts stays as it is. Cuts that use it up exactly pass: 4 and 6 off a
  // length of 10 make the ends meet.
  if ((a == 0.0 && b == 0.0) || a + b > arc.Qry_Length()) return;
  SPoint start = arc.Qry_StartPoint();
  SPoint end = arc.Qry_EndPoint();
  const std::uint8_t direction = arc.Qry_Direction();
  if (direction == olArc::kStraight) {
    // The end then moves toward the already shifted start, which still lies on the same line, so
    // the direction holds. Cutting 4 and 3 off 0,0 to 10,0 leaves 4,0 to 7,0.
    if (a > 0.0) start.MoveToward(end, a);
    if (b > 0.0) end.MoveToward(start, b);
  } else if (direction == olArc::kClockwise || direction == olArc::kCounterClockwise) {
    const std::int32_t radius = arc.Qry_Radius();
    // The radius divides below, so 0 must not get through; the arc is left unchanged.
    if (radius <= 0) return;
    const double sense = direction == olArc::kCounterClockwise ? 1.0 : -1.0;
    // A distance along the circle divided by the radius is the angle in radians: 50 on a radius of
    // 100 turns the start by 0.5. The start turns with the arc's direction and the end against it,
    // so both move inwards.
    if (a > 0.0) start.RotateAbout(a * sense / radius, arc.Qry_Centre());
    if (b > 0.0) end.RotateAbout(-sense * b / radius, arc.Qry_Centre());
  } else {
    return;
  }
  // Both ends are stored together after the checks, so an early return leaves the arc untouched
  // rather than half trimmed.
  arc.SetEndPoints(start, end);
}

void olArcWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                            kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* arc = dynamic_cast<const olArc*>(&figure);
  if (arc == nullptr) return;
  SvgAddElement(context, L"path", role, L"polyArc");
  context.SetPathData(GetSvgPathData(*arc, true));
  // SVG fills even an open path by default, as if its ends were joined, so the fill has to be
  // switched off to leave a bare line.
  context.Markup().SetAttrib(L"fill", L"none");
}

void olArcWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  if (const auto* arc = dynamic_cast<const olArc*>(&figure)) path += GetSvgPathData(*arc, true);
}

void olArcWriter::AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                                     double to) const {
  const auto* arcPtr = dynamic_cast<const olArc*>(&figure);
  if (arcPtr == nullptr) return;
  const olArc& arc = *arcPtr;
  if (WritesAsChord(arc)) {
    // What is drawn is the chord, so the distances are measured along the chord too, on a
    // temporary line.
    AppendLineRange(olLn(arc.Qry_StartPoint(), arc.Qry_EndPoint()), path, from, to);
    return;
  }
  // Two end points alone don't say which way a piece bends. The point halfway through the range
  // settles it: for 20 to 60 it is the one at 40.
  const SPoint middle = arc.Qry_PointAtLength((from + to) * 0.5);
  const olArc piece(arc.Qry_PointAtLength(from), arc.Qry_PointAtLength(to), middle);
  // Ends that round to the same point leave no piece to draw.
  if (piece.Qry_EndPoint() != piece.Qry_StartPoint()) path += GetSvgPathData(piece, true);
}

// ---- olPolyArc ----

void olPolyArcWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                                kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* chainPtr = dynamic_cast<const olPolyArc*>(&figure);
  if (chainPtr == nullptr) return;
  const olPolyArc& chain = *chainPtr;
  // A chain without segments gets no element at all, rather than a path with empty data.
  if (chain.Qry_SegmentCount() == 0) return;
  SvgAddElement(context, L"path", role, L"polyArc");
  // Each segment already ends in a blank, so there are two between segments here, while
  // AppendSvgPathData passes no separator and gets one.
  context.SetPathData(ChainPathData(chain, L" "));
  context.Markup().SetAttrib(L"fill", L"none");
}

void olPolyArcWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&figure)) {
    path += ChainPathData(*chain, {});
  }
}

void olPolyArcWriter::AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                                         double to) const {
  const auto* chainPtr = dynamic_cast<const olPolyArc*>(&figure);
  if (chainPtr == nullptr) return;
  const olPolyArc& chain = *chainPtr;
  // For the full length the segments are joined under a single move; the walk below gives each
  // piece a move of its own. The comparison is exact, so it holds when the caller passes the
  // chain's own length unchanged.
  if (from == 0.0 && to == chain.Qry_Length()) {
    AppendSvgPathData(figure, path);
    return;
  }
  const int count = chain.Qry_SegmentCount();
  if (count == 1) {
    // The namespace is spelled out because the plain name would find this class's member, not the
    // free function that takes a segment.
    plotvane::AppendSvgPathRange(chain.Qry_Segment(0), path, from, to);
    return;
  }
  double before = 0.0;  // the length of the segments walked
  for (int i = 0; i < count; ++i) {
    const olArc& segment = chain.Qry_Segment(i);
    const double length = segment.Qry_Length();
    const double relativeFrom = from - before;
    const double relativeTo = to - before;
    // The sum has to grow before the skip below, or every later segment would be measured from the
    // wrong place.
    before += length;
    if (length < relativeFrom) continue;
    // The range is cut to this segment. With segments of length 10 and a range of 5 to 15, the
    // first gives 5 to 10, the second 0 to 5, and the walk stops there. A range that merely
    // touches a segment's end has no length, and the segment's writer drops it.
    plotvane::AppendSvgPathRange(segment, path, std::max(relativeFrom, 0.0),
                                 std::min(relativeTo, length));
    if (relativeTo <= length) break;
  }
}

// ---- cfPolyg ----

void cfPolygWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                              kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* polygonPtr = dynamic_cast<const cfPolyg*>(&figure);
  if (polygonPtr == nullptr) return;
  const cfPolyg& polygon = *polygonPtr;
  if (polygon.Qry_SegmentCount() == 0) return;
  SvgAddElement(context, L"path", role, L"closedPolyArc");
  // Unlike the open figures, no fill of "none" is set, so the closed outline takes whatever fill
  // is in force around it.
  context.SetPathData(PolygonPathData(polygon));
}

void cfPolygWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  if (const auto* polygon = dynamic_cast<const cfPolyg*>(&figure)) {
    path += PolygonPathData(*polygon);
  }
}

std::wstring cfPolygWriter::Qry_TypeTag(const kFigure& /*figure*/) const { return L"polygon"; }

// ---- Registration ----

void RegisterOutlineFigureWriters(kSvgWriterTable& table) {
  // The table receives each writer through a unique_ptr and so owns it. A new outline figure needs
  // its own entry here unless a base class's writer suits it.
  table.Register(olLn::StaticClass(), std::make_unique<olLnWriter>());
  table.Register(olArc::StaticClass(), std::make_unique<olArcWriter>());
  table.Register(olPolyArc::StaticClass(), std::make_unique<olPolyArcWriter>());
  table.Register(cfPolyg::StaticClass(), std::make_unique<cfPolygWriter>());
}

}  // namespace plotvane
