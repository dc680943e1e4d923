// The openings' shared geometry (lines from the wall, segments, rects, the opening path, thick
// line boxes), the window's writer and the registration of every opening writer.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "plotvane/ColorText.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/OpeningWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureColl.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "shapes/structures/WallWindow.h"

namespace plotvane {

namespace {

// Lays openings out on their wall's lines and writes the window as SVG. LinesOf finds the wall
// through the chain of parents and yields a face and a wall line, GetOpening cuts the element's
// segment out of such a line, and the path and metadata helpers write the result to the markup's
// current position. The window's RenderSvg shows the full sequence: lines first, then the group,
// its paths and, back on the group, the metadata. The helpers hold no state, so a caller must pass
// on the same lines and keep the markup on the right element.
constexpr std::int32_t kGrey = 0x808080;
constexpr std::int32_t kWhite = 0xFFFFFF;

// The structure right below the shape being written on the chain; null when there is none.
const scStructure* ParentStructure(const kParentResources& parents) {
  const std::size_t count = parents.parents.size();
  // The last entry is the shape itself, so in a chain of drawing, structure and window the count
  // is 3 and index 1 is read. The test also keeps the unsigned count - 2 from wrapping round.
  if (count < 2) return nullptr;
  return dynamic_cast<const scStructure*>(parents.parents[count - 2]);
}

}  // namespace

// ---- Shared geometry ----

std::wstring SegmentPathData(const olLn& segment) {
  // The trailing space lets further path data be appended directly.
  return L"M" + SvgPointText(segment.Qry_StartPoint()) + L" L" +
         SvgPointText(segment.Qry_EndPoint()) + L" ";
}

SPoint MovedAcross(const olLn& segment, const SPoint& point, double offset) {
  return segment.Qry_OffsetPoint(point, offset);
}

void MoveStartToward(olLn& segment, double distance) {
  SPoint start = segment.Qry_StartPoint();
  start.MoveToward(segment.Qry_EndPoint(), distance);
  segment.SetStart(start);
}

void MoveEndToward(olLn& segment, double distance) {
  SPoint end = segment.Qry_EndPoint();
  end.MoveToward(segment.Qry_StartPoint(), distance);
  segment.SetEnd(end);
}

LRect ThickLineBounds(const olLn& line, std::int32_t thickness) {
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  const double angle = AngleOfLine(start, end);
  const cfRect rect(line.Qry_MidPoint(), RoundToInt(line.Qry_Length()), thickness,
                    angle == 0.0 ? 0.0 : kFullTurn - angle);
  return rect.Qry_BoundRect();
}

std::int32_t InchesToLu(const kDrawing* drawing, double inches) {
  if (drawing == nullptr) return 0;
  const kScale& scale = drawing->Qry_Scale();
  // Real units per inch: 1 when the scale already counts in inches, otherwise the ratio of the two
  // lengths in metres. With inches as the unit and a divisor of 50, two inches become 100 logical
  // units.
  const double perInch =
      scale.realUnit == kScale::kRealInch
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealInch) / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(scale.divisor * inches * perInch);
}

// ---- Wall elements ----

std::pair<double, double> seWallElementWriter::Qry_SpanAlongWall(const seWallElement& element,
                                                                 double length) const {
  // On a wall of length 1000, position 0.25 and width 200 give 150 to 350. Nothing is clamped:
  // position 0 gives -100 to 100.
  const double centre = length * element.Qry_Position();
  return {centre - element.Qry_Width() / 2.0, centre + element.Qry_Width() / 2.0};
}

OpeningLines seWallElementWriter::SetLinesFromWall(const seWall& wall) {
  // The order follows the fields of OpeningLines, face first and wall second; both are olLn, so a
  // swap would still compile.
  return {wall.Qry_BaseLine(), wall.Qry_WorkingLine()};
}

std::optional<OpeningLines> seWallElementWriter::LinesOf(const seWallElement& element,
                                                         const kParentResources& parents) {
  const scStructure* structure = ParentStructure(parents);
  // Outside a structure the face and wall lines are equal, so both openings fall on the same
  // segment.
  if (structure == nullptr) return OpeningLines{element.Qry_LineCopy(), element.Qry_LineCopy()};
  kShape* found = nullptr;
  // An id that is unknown here, or that belongs to a shape other than a wall, gives no lines. That
  // differs from having no structure, and callers must test for it before writing.
  if (!structure->Qry_Walls().Lookup(element.Qry_LineId(), found)) return std::nullopt;
  const auto* wall = dynamic_cast<const seWall*>(found);
  if (wall == nullptr) return std::nullopt;
  return SetLinesFromWall(*wall);
}

// The position is a fraction of the line's length: length 400, position 0.5 and width 100 give the
// points at 150 and 250. With a positive width the segment runs the same way as the line, so its
// start is the end nearer the line's start.
olLn seWallElementWriter::GetOpening(const olLn& line, double position, double width) {
  const double centre = line.Qry_Length() * position;
  return olLn(line.Qry_PointAtLength(centre - width / 2.0),
              line.Qry_PointAtLength(centre + width / 2.0));
}

// Position and width are the same as for the wall line, but the fraction is applied to the face
// line's own length.
olLn seWallElementWriter::GetFaceOpening(const seWallElement& element, const OpeningLines& lines) {
  return GetOpening(lines.face, element.Qry_Position(), element.Qry_Width());
}

olLn seWallElementWriter::GetWallOpening(const seWallElement& element, const OpeningLines& lines) {
  return GetOpening(lines.wall, element.Qry_Position(), element.Qry_Width());
}

std::int32_t seWallElementWriter::LineWeight(const seWallElement& element) {
  return element.Qry_EffectiveLineWeight();
}

cfRect seWallElementWriter::GetOpeningRect(const seWallElement& element, const olLn& segment) {
  const SPoint start = segment.Qry_StartPoint();
  const SPoint end = segment.Qry_EndPoint();
  // Rounded up so that the rect is never narrower than the opening: a width of 90.2 becomes 91.
  const auto width = static_cast<std::int32_t>(std::ceil(element.Qry_Width()));
  // Comparing y also catches a segment running from right to left. Its half turn can be dropped,
  // since a rect turned by half about its own centre covers the same area.
  const double rotation = start.y == end.y ? 0.0 : kFullTurn - AngleOfLine(start, end);
  return cfRect(segment.Qry_MidPoint(), width, LineWeight(element), rotation);
}

// The stroke is fully transparent, so the path shows nothing but still records the opening's
// segment and thickness in the SVG.
void seWallElementWriter::WriteOpeningPath(SvgWriteContext& context, const olLn& segment,
                                           std::int32_t lw) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"path", L"opening");
  markup.SetAttrib(L"d", SegmentPathData(segment));
  SvgSetAgent(context, L"polyArc");
  markup.SetAttrib(L"stroke-opacity", L"0");
  markup.SetAttrib(L"stroke-width", IntegerText(lw));
}

// Writes to whatever element is current, so a caller that has gone into a group must leave it
// first.
void seWallElementWriter::WriteOpeningMetadata(SvgWriteContext& context,
                                               const seWallElement& element) {
  context.SetMetadataInt(L"version", plotvane::Qry_SvgVersion(element));
  context.SetMetadataInt(L"key", element.Qry_Id());
  context.SetMetadataInt(L"parentWallKey", element.Qry_LineId());
  // Despite the "Pct" in the key, the value is the plain fraction that GetOpening multiplies by
  // the length: 0.25 for a quarter of the way.
  context.SetMetadataNumber(L"positionPct", element.Qry_Position(), 4);
  context.SetMetadataNumber(L"length", element.Qry_Width(), 2);
}

std::pair<double, double> Qry_SpanAlongWall(const seWallElement& element, double length) {
  // Going through the table picks the writer registered for the element's class, so an override
  // such as the pocket door's takes effect. If the writer found is not an opening writer, the
  // element's own span is used.
  const kShapeWriter& writer = kSvgWriterTable::Library().Find(element);
  if (const auto* opening = dynamic_cast<const seWallElementWriter*>(&writer)) {
    return opening->Qry_SpanAlongWall(element, length);
  }
  return element.Qry_SpanAlongWall(length);
}

// ---- Window ----

void seWinWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                            LRect& /*extents*/) const {
  const auto* window = dynamic_cast<const seWin*>(&shape);
  if (window == nullptr) return;
  const std::optional<OpeningLines> lines = LinesOf(*window, parents);
  // Leaves before anything is added, so a window without its wall produces no empty group.
  if (!lines) return;
  fw::XmlDocument& markup = context.Markup();
  const std::int32_t lw = LineWeight(*window);
  SvgAddElement(context, L"g", L"window", L"structureWindowStandard");
  markup.IntoElem();
  SvgAddElement(context, L"path", L"render", L"polyArc");
  markup.SetAttrib(L"d", SegmentPathData(GetFaceOpening(*window, *lines)));
  markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(viColor(kGrey, 0)));
  // Whole-number division: a weight of 12 gives a stroke of 14, one unit more on either side of
  // the white path, while a weight below 6 adds nothing.
  markup.SetAttrib(L"stroke-width", IntegerText(lw + lw / 6));
  // The white gap, a sixth of the frame shorter than the opening.
  const olLn gap = GetOpening(lines->face, window->Qry_Position(), window->Qry_Width() - lw / 6.0);
  // Must follow the grey path, because the later element is painted over the earlier one.
  SvgAddElement(context, L"path", L"opening", L"polyArc");
  markup.SetAttrib(L"d", SegmentPathData(gap));
  markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(viColor(kWhite, 0)));
  markup.SetAttrib(L"stroke-width", IntegerText(lw));
  markup.OutOfElem();
  // Called after OutOfElem so that the metadata lands on the window's group and not on its last
  // path.
  WriteOpeningMetadata(context, *window);
}

// Every class gets its own writer object, owned by the table. The free Qry_SpanAlongWall depends
// on these entries too, so a kind of opening with its own span must be registered here with its
// own writer.
void RegisterOpeningWriters(kSvgWriterTable& table) {
  table.Register(seWallElement::StaticClass(), std::make_unique<seWallElementWriter>());
  table.Register(seWin::StaticClass(), std::make_unique<seWinWriter>());
  table.Register(seDoor::StaticClass(), std::make_unique<seDoorWriter>());
  table.Register(seFrenchDoor::StaticClass(), std::make_unique<seFrenchDoorWriter>());
  table.Register(seGarageDoor::StaticClass(), std::make_unique<seGarageDoorWriter>());
  table.Register(sePocketDoor::StaticClass(), std::make_unique<sePocketDoorWriter>());
  table.Register(seSlidingDoor::StaticClass(), std::make_unique<seSlidingDoorWriter>());
}

}  // namespace plotvane
