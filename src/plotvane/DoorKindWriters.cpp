// The writers of the French, garage, pocket and sliding doors.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "plotvane/ColorText.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/OpeningWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureColl.h"

namespace plotvane {

namespace {

// Draws four kinds of door as a "door" group of paths followed by the group's metadata. Each
// RenderSvg leaves without output when the shape is no door or LinesOf gives no lines; otherwise
// it takes a DoorState, steps into the group for the paths and steps out again before setting the
// group's own stroke. Paths are built from the opening on the face line, while extents grow from
// the same geometry built on the wall opening. The pocket door leaves the extents alone.
constexpr std::int32_t kGrey = 0x808080;
constexpr std::int32_t kWhite = 0xFFFFFF;

std::wstring Grey() { return viColorWriter::ToSvgColor(viColor(kGrey, 0)); }
std::wstring White() { return viColorWriter::ToSvgColor(viColor(kWhite, 0)); }

// A "path" of the role: "d" the segment, agent "polyArc", then the stroke when given and the
// width.
void WritePath(SvgWriteContext& context, std::wstring_view role, const std::wstring& data,
               const std::wstring& stroke, std::int64_t width) {
  // The attributes land on the element just added, so the element has to come first. With an empty
  // stroke none is written, and the path inherits the grey that the caller sets on the surrounding
  // group.
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"path", role);
  markup.SetAttrib(L"d", data);
  SvgSetAgent(context, L"polyArc");
  if (!stroke.empty()) markup.SetAttrib(L"stroke", stroke);
  markup.SetAttrib(L"stroke-width", IntegerText(width));
}

// A segment of no length has no direction to slide its ends along, which is why GetPanel asks this
// before moving them.
bool IsPoint(const olLn& segment) { return segment.Qry_StartPoint() == segment.Qry_EndPoint(); }

olLn Shifted(const olLn& segment, std::int32_t dx, std::int32_t dy) {
  olLn shifted = segment;
  shifted.Offset(dx, dy);
  return shifted;
}

// The box of two points.
LRect BoxOf(const SPoint& a, const SPoint& b) {
  // The order is left, top, right, bottom with y upward, so the top takes the larger y. Points
  // (10, 40) and (30, 5) give 10, 40, 30, 5.
  return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

}  // namespace

// ---- French door ----

std::pair<olLn, olLn> seFrenchDoorWriter::Halves(const olLn& opening) {
  // Each copy gives up half the length at the inner end, so the two halves meet in the middle of
  // the opening and keep its direction.
  const double half = opening.Qry_Length() / 2.0;
  olLn first = opening;
  olLn second = opening;
  MoveEndToward(first, half);
  MoveStartToward(second, half);
  return {first, second};
}

void seFrenchDoorWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                   kParentResources& parents, LRect& extents) const {
  const auto* door = dynamic_cast<const seDoor*>(&shape);
  if (door == nullptr) return;
  const std::optional<OpeningLines> lines = LinesOf(*door, parents);
  if (!lines) return;
  const DoorState state = DoorState::Of(*door);
  const std::int32_t lw = LineWeight(*door);
  // The first leaf hinges at the start of its half and the second at the end of its own, so their
  // free ends meet in the middle. The positions serve as opening angles in degrees.
  const LeafSide sides[] = {{true, state.leafPos1}, {false, state.leafPos2}};
  const wchar_t* const leafRoles[] = {L"door1", L"door2"};
  const wchar_t* const sweepRoles[] = {L"sweep1", L"sweep2"};
  // The division by 3 is a whole-number one and comes first: a line weight of 10 gives 3, hence
  // trims of 4.5 and 1.5, and a weight below 3 trims nothing.
  const double trimStart = 1.5 * (lw / 3);
  const double trimEnd = 0.5 * (lw / 3);

  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"door", L"structureDoorFrench");
  markup.IntoElem();
  const olLn face = GetFaceOpening(*door, *lines);
  WriteOpeningPath(context, face, lw);
  const auto [faceFirst, faceSecond] = Halves(face);
  const auto [wallFirst, wallSecond] = Halves(GetWallOpening(*door, *lines));
  const olLn faceHalves[] = {faceFirst, faceSecond};
  const olLn wallHalves[] = {wallFirst, wallSecond};
  for (int i = 0; i < 2; ++i) {
    // The same leaf is worked out twice, on the face half for drawing and on the wall half for
    // measuring. Mixing the two would put the extents in another frame than the picture.
    const LeafGeometry leaf = GetLeaf(faceHalves[i], state.depth, sides[i]);
    const LeafGeometry wallLeaf = GetLeaf(wallHalves[i], state.depth, sides[i]);
    WritePath(context, leafRoles[i], SegmentPathData(leaf.leaf), {}, state.depth);
    // A leaf opened by less than the sweep minimum has no arc, so its sweep path is left out while
    // the leaf itself is still drawn.
    if (const std::optional<olArc> arc = BuildSweepArc(leaf, sides[i], lw, trimStart, trimEnd)) {
      WritePath(context, sweepRoles[i], olArcWriter::GetSvgPathData(*arc, true), {},
                state.depth / 4);
      // Measured in the drawing's frame, as the leaves are.
      if (const std::optional<olArc> wallArc =
              BuildSweepArc(wallLeaf, sides[i], lw, trimStart, trimEnd)) {
        GrowExtents(extents, wallArc->Qry_BoundRect());
      }
    }
  }
  // Stepping out makes the group current again. Setting the stroke before this would colour only
  // the last path instead of every path without a stroke of its own.
  markup.OutOfElem();
  markup.SetAttrib(L"stroke", Grey());

  WriteOpeningMetadata(context, *door);
  context.SetMetadataInt(L"openAtStart", state.leafPos1);
  // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
  // counterpart. A position of -90 is written as 90.
  context.SetMetadataAttribute(L"nopenAtStop", IntegerText(-std::int64_t{state.leafPos2}));
  for (int i = 0; i < 2; ++i) {
    GrowExtents(extents,
                ThickLineBounds(GetLeaf(wallHalves[i], state.depth, sides[i]).leaf, state.depth));
  }
}

// ---- Garage door ----

int seGarageDoorWriter::Qry_OverheadSide(const seDoor& door, const olLn& wallOpening,
                                         const kParentResources& parents) {
  // The structure is looked for one place below the top of the parent chain. With a shorter chain,
  // or something else in that place, the side falls back to 1.
  const std::size_t count = parents.parents.size();
  if (count < 2) return 1;
  const auto* structure = dynamic_cast<const scStructure*>(parents.parents[count - 2]);
  if (structure == nullptr) return 1;
  LRect box;
  structure->Qry_Walls().Qry_WallsBoundRect(box);
  // The width and height are taken in 64 bits, because the difference of two far apart 32-bit
  // coordinates could overflow.
  const SPoint centre(
      static_cast<std::int32_t>(box.left + (std::int64_t{box.right} - box.left) / 2),
      static_cast<std::int32_t>(box.bottom + (std::int64_t{box.top} - box.bottom) / 2));
  const SPoint middle = wallOpening.Qry_MidPoint();
  const double height = door.Qry_ElemDepth();
  const SPoint plus = MovedAcross(wallOpening, middle, height);
  const SPoint minus = MovedAcross(wallOpening, middle, -height);
  // Compares the points one door height to either side of the opening's middle and takes the side
  // nearer the centre of the walls' box. Equal distances give -1.
  return plus.Distance(centre) < minus.Distance(centre) ? 1 : -1;
}

void seGarageDoorWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                   kParentResources& parents, LRect& extents) const {
  const auto* door = dynamic_cast<const seDoor*>(&shape);
  if (door == nullptr) return;
  const std::optional<OpeningLines> lines = LinesOf(*door, parents);
  if (!lines) return;
  const DoorState state = DoorState::Of(*door);
  const std::int32_t lw = LineWeight(*door);
  const std::int32_t halfInch = InchesToLu(parents.drawing, 0.5);

  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"door", L"structureDoorGarage");
  markup.IntoElem();
  const olLn face = GetFaceOpening(*door, *lines);
  const std::wstring faceData = SegmentPathData(face);
  WritePath(context, L"render", faceData, {}, lw + lw / 6);
  const olLn gap = GetOpening(lines->face, door->Qry_Position(), door->Qry_Width() - lw / 6.0);
  WritePath(context, L"opening", SegmentPathData(gap), White(), lw);
  WritePath(context, L"door", faceData, {}, lw >> 1);

  if (state.showOverhead != 0) {
    const olLn wallOpening = GetWallOpening(*door, *lines);
    const int s = Qry_OverheadSide(*door, wallOpening, parents);
    const std::int32_t height = state.elemDepth;
    const SPoint start = face.Qry_StartPoint();
    const SPoint end = face.Qry_EndPoint();
    // The fill is one stroke as wide as the door is high, so its centre line must lie half that
    // height off the face. For a height of 200 the line is moved by 100 and the stroke covers 0 to
    // 200.
    const SPoint moved = MovedAcross(face, start, s * (height / 2.0));
    const olLn fill = Shifted(face, moved.x - start.x, moved.y - start.y);
    WritePath(context, L"overheadFill", SegmentPathData(fill), L"transparent", height);

    // Near corners lie half a line weight off the opening and far ones the full height, both on
    // side s. The near case divides whole numbers, which rounds toward zero and so gives the same
    // distance on either side: a weight of 5 gives 2 or -2.
    const auto corner = [s, height](const olLn& opening, const SPoint& point, bool near,
                                    std::int32_t lineWeight) {
      return MovedAcross(opening, point,
                         near ? (s * lineWeight) / 2 : static_cast<double>(s) * height);
    };
    const SPoint p1 = corner(face, start, true, lw);
    const SPoint p2 = corner(face, start, false, lw);
    const SPoint p3 = corner(face, end, false, lw);
    const SPoint p4 = corner(face, end, true, lw);
    // Measured in the drawing's frame.
    GrowExtents(extents, BoxOf(corner(wallOpening, wallOpening.Qry_StartPoint(), false, lw),
                               corner(wallOpening, wallOpening.Qry_EndPoint(), false, lw)));
    SvgAddElementWithRole(context, L"path", L"overheadVisual");
    // The pen goes from p1 out to p2, along to p3, back to p4 and across to p2, then p1 to p3 adds
    // the second diagonal. The side along the door itself stays undrawn.
    markup.SetAttrib(L"d", L"M" + SvgPointText(p1) + L" L" + SvgPointText(p2) + L" L" +
                               SvgPointText(p3) + L" L" + SvgPointText(p4) + L" L" +
                               SvgPointText(p2) + L" M" + SvgPointText(p1) + L" L" +
                               SvgPointText(p3));
    markup.SetAttrib(L"stroke-width", IntegerText(halfInch));
    // Dash and gap scale with the stroke: a half inch of 4 units gives "32,8".
    markup.SetAttrib(L"stroke-dasharray",
                     IntegerText(8LL * halfInch) + L"," + IntegerText(2LL * halfInch));
  }
  markup.OutOfElem();
  markup.SetAttrib(L"stroke", Grey());

  WriteOpeningMetadata(context, *door);
  context.SetMetadataInt(L"height", state.elemDepth);
  context.SetMetadataBool(L"showOverhead", state.showOverhead != 0);
}

// ---- Pocket door ----

bool sePocketDoorWriter::OpeningAtStart(const seDoor& door) {
  const std::int32_t active = door.Qry_ActiveLeaf();
  return active == 1 || active == 0;
}

// Only the open half counts as the door's span. For a wall of 1000, position 0.5 and width 200, q
// is 50 and the span is 400 to 500 with the opening at the start, else 500 to 600.
std::pair<double, double> sePocketDoorWriter::Qry_SpanAlongWall(const seWallElement& element,
                                                                double length) const {
  const auto* door = dynamic_cast<const seDoor*>(&element);
  if (door == nullptr) return seWallElementWriter::Qry_SpanAlongWall(element, length);
  const double q = element.Qry_Width() / 4.0;
  const double centre = length * element.Qry_Position() + (OpeningAtStart(*door) ? -q : q);
  return {centre - q, centre + q};
}

sePocketDoorWriter::Segments sePocketDoorWriter::GetSegments(const seDoor& door,
                                                             const olLn& opening) {
  const double e = door.Qry_Width() / 2.0;
  Segments segments{opening, opening, opening};
  // Each percentage tells how far the leaf has slid from the open half into the pocket.
  if (OpeningAtStart(door)) {
    // The leaf keeps half the door's width because the two moves add up to e. With width 200 and a
    // position of 25, the start moves by 25 and the end by 75, leaving 25 to 125.
    MoveEndToward(segments.open, e);
    MoveStartToward(segments.pocket, e);
    const std::int32_t f = door.Qry_LeafPos1();
    if (f > 0) MoveStartToward(segments.leaf, f / 100.0 * e);
    if (f < 100) MoveEndToward(segments.leaf, (100.0 - f) / 100.0 * e);
  } else {
    MoveStartToward(segments.open, e);
    MoveEndToward(segments.pocket, e);
    // Here the position runs from 0, over the open half, down to -100, fully in the pocket. With
    // width 200 and -25 the leaf covers 75 to 175.
    const std::int32_t f = door.Qry_LeafPos2();
    if (f < 0) MoveEndToward(segments.leaf, -(f / 100.0) * e);
    if (f >= -99) MoveStartToward(segments.leaf, (f + 100.0) / 100.0 * e);
  }
  return segments;
}

void sePocketDoorWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                   kParentResources& parents, LRect& /*extents*/) const {
  const auto* door = dynamic_cast<const seDoor*>(&shape);
  if (door == nullptr) return;
  const std::optional<OpeningLines> lines = LinesOf(*door, parents);
  if (!lines) return;
  const DoorState state = DoorState::Of(*door);
  const bool atStart = OpeningAtStart(*door);
  const Segments segments = GetSegments(*door, GetFaceOpening(*door, *lines));

  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"door", L"structureDoorPocket");
  markup.IntoElem();
  WriteOpeningPath(context, segments.open, LineWeight(*door));
  // The white pocket is half again as thick as the leaf and must come before it, or it would hide
  // the part of the leaf that has slid in.
  WritePath(context, L"pocket", SegmentPathData(segments.pocket), White(),
            std::int64_t{state.depth} + state.depth / 2);
  WritePath(context, L"render", SegmentPathData(segments.leaf), {}, state.depth);
  markup.OutOfElem();
  markup.SetAttrib(L"stroke", Grey());

  WriteOpeningMetadata(context, *door);
  context.SetMetadataBool(L"wallOpeningAtStart", atStart);
  // Both cases tell where the leaf starts along the opening, in half door widths: leafPos1 of 25
  // gives 0.25, and leafPos2 of -25 gives 0.75.
  const std::int64_t v =
      atStart ? std::int64_t{state.leafPos1} : state.leafPos2 + std::int64_t{100};
  context.SetMetadataNumber(L"doorPositionPct", static_cast<double>(std::abs(v)) * 0.01, 2);
}

// ---- Sliding door ----

std::pair<olLn, olLn> seSlidingDoorWriter::GetPanel(const seDoor& door, const olLn& opening,
                                                    std::int32_t halfInch) {
  // The panels are moved half a leaf thickness to opposite sides, so they lie side by side and can
  // pass each other.
  const SPoint start = opening.Qry_StartPoint();
  const SPoint across = MovedAcross(opening, start, door.Qry_LeafThickness() * 0.5);
  const std::int32_t dx = across.x - start.x;
  const std::int32_t dy = across.y - start.y;
  // The travel of a panel, a half inch short of half the width, so closed panels overlap. With
  // width 200 and a half inch of 4 it is 96: the panels cover 0 to 104 and 96 to 200.
  const double x = door.Qry_Width() / 2.0 - halfInch;
  const bool point = IsPoint(opening);

  olLn first = Shifted(opening, dx, dy);
  const std::int32_t m1 = door.Qry_LeafPos1();
  if (m1 > 0 && !point) MoveStartToward(first, m1 / 100.0 * x);
  // Asks the moved panel and not the opening, as the move above may have brought its ends
  // together.
  if (m1 < 100 && !IsPoint(first)) MoveEndToward(first, (100.0 - m1) / 100.0 * x);

  olLn second = Shifted(opening, -dx, -dy);
  const std::int32_t m2 = door.Qry_LeafPos2();
  if (m2 < 0 && !point) MoveEndToward(second, -(m2 / 100.0) * x);
  if (m2 >= -99 && !IsPoint(second)) MoveStartToward(second, (m2 + 100.0) / 100.0 * x);
  return {first, second};
}

void seSlidingDoorWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                    kParentResources& parents, LRect& extents) const {
  const auto* door = dynamic_cast<const seDoor*>(&shape);
  if (door == nullptr) return;
  const std::optional<OpeningLines> lines = LinesOf(*door, parents);
  if (!lines) return;
  const DoorState state = DoorState::Of(*door);
  const std::int32_t halfInch = InchesToLu(parents.drawing, 0.5);
  const olLn face = GetFaceOpening(*door, *lines);
  const auto [first, second] = GetPanel(*door, face, halfInch);

  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"door", L"structureDoorSliding");
  markup.IntoElem();
  WriteOpeningPath(context, face, LineWeight(*door));
  WritePath(context, L"door1", SegmentPathData(first), {}, state.depth);
  // Measured in the drawing's frame.
  const olLn wallFirst = GetPanel(*door, GetWallOpening(*door, *lines), halfInch).first;
  GrowExtents(extents, BoxOf(wallFirst.Qry_StartPoint(), wallFirst.Qry_EndPoint()));
  WritePath(context, L"door2", SegmentPathData(second), {}, state.depth);
  markup.OutOfElem();
  markup.SetAttrib(L"stroke", Grey());

  WriteOpeningMetadata(context, *door);
  context.SetMetadataNumber(L"pctOpenDoor1", state.leafPos1 / 100.0, 4);
  // The second position is zero or negative in use, so its sign is dropped: -25 is written as
  // 0.25, like 25 for the first panel.
  context.SetMetadataNumber(L"pctOpenDoor2", std::abs(state.leafPos2 / 100.0), 4);
}

}  // namespace plotvane
