// The plain door's writer: the leaf's base and pivot, the turned leaf and its swing arc, the
// doorway and the standard door, and the preparation that sets every door's leaf thickness.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "plotvane/ColorText.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/OpeningWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/structures/Door.h"

namespace plotvane {

namespace {

// Draws a plain door either as a bare opening or as a turned leaf with its swing arc. The leaf
// mode decides which, and the geometry runs from GetLeafPivot through GetLeaf to BuildSweepArc,
// each using the result of the one before. A leaf is built on the face line for drawing and again
// on the wall opening for the extents. Leaf thickness is set on the door by the prepare broadcast,
// which therefore has to reach it before DoorState::Of reads it for writing.
constexpr std::int32_t kGrey = 0x808080;
// Swing arcs start at this many degrees of opening.
constexpr std::int32_t kMinSweepDegrees = 15;

}  // namespace

DoorState DoorState::Of(const seDoor& door) {
  DoorState state;
  state.leafMode = door.Qry_LeafMode();
  state.leafPos1 = door.Qry_LeafPos1();
  state.leafPos2 = door.Qry_LeafPos2();
  state.depth = door.Qry_LeafThickness();
  state.elemDepth = door.Qry_ElemDepth();
  state.showOverhead = door.Qry_ShowOverhead();
  state.activeLeaf = door.Qry_ActiveLeaf();
  return state;
}

// ---- Leaf geometry ----

void seDoorWriter::GetLeafPivot(const olLn& segment, std::int32_t depth, const LeafSide& side,
                                olLn& shrunk, SPoint& pivot) {
  // The base loses a quarter of the thickness at each end, in whole units: a depth of 8 takes 2
  // off both, a depth below 4 takes nothing.
  const std::int32_t q = depth / 4;
  shrunk = segment;
  MoveStartToward(shrunk, q);
  MoveEndToward(shrunk, q);
  double offset = 0.0;
  // The pivot sits on an edge of the leaf, half its thickness off the centre line, and the edge
  // follows the turning direction. A positive angle hinged at the start and a negative one hinged
  // at the end go to the plus side, the other two to the minus side.
  if (side.angle != 0) offset = (side.angle > 0) == side.hingeAtStart ? depth / 2.0 : -depth / 2.0;
  pivot = MovedAcross(shrunk, side.hingeAtStart ? shrunk.Qry_StartPoint() : shrunk.Qry_EndPoint(),
                      offset);
}

LeafGeometry seDoorWriter::GetLeaf(const olLn& segment, std::int32_t depth, const LeafSide& side) {
  LeafGeometry geometry;
  GetLeafPivot(segment, depth, side, geometry.shrunk, geometry.pivot);
  // The unturned base stays in the result beside the leaf, since the sweep arc needs it to find
  // where the leaf's free end lies when closed.
  geometry.leaf = geometry.shrunk;
  if (side.angle != 0) {
    const double radians = side.angle * std::numbers::pi / 180.0;
    SPoint start = geometry.leaf.Qry_StartPoint();
    SPoint end = geometry.leaf.Qry_EndPoint();
    start.RotateAbout(radians, geometry.pivot);
    end.RotateAbout(radians, geometry.pivot);
    geometry.leaf = olLn(start, end);
  }
  return geometry;
}

std::optional<olArc> seDoorWriter::BuildSweepArc(const LeafGeometry& leaf, const LeafSide& side,
                                                 std::int32_t lw, double trimStart,
                                                 double trimEnd) {
  // An angle of 14 or -14 gives no arc, 15 or -15 does. The 64-bit widening keeps the absolute
  // value defined for the lowest 32-bit angle.
  if (std::abs(std::int64_t{side.angle}) < kMinSweepDegrees) return std::nullopt;
  const double half = lw / 2.0;
  SPoint from;
  SPoint to;
  // The arc runs from the free end of the turned leaf to the free end of the closed one, moved
  // half a line weight off the opening. That shift takes the same side as the pivot's, so both
  // sign tests must change together.
  if (side.hingeAtStart) {
    from = leaf.leaf.Qry_EndPoint();
    to = MovedAcross(leaf.shrunk, leaf.shrunk.Qry_EndPoint(), side.angle > 0 ? half : -half);
  } else {
    from = leaf.leaf.Qry_StartPoint();
    to = MovedAcross(leaf.shrunk, leaf.shrunk.Qry_StartPoint(), side.angle < 0 ? half : -half);
  }
  olArc arc(from, to, side.angle > 0 ? olArc::kClockwise : olArc::kCounterClockwise, leaf.pivot);
  // The first trim shortens the arc at the open leaf, the second at the opening.
  olArcWriter::TrimEnds(arc, trimStart, trimEnd);
  return arc;
}

// ---- Writers ----

void seDoorWriter::WriteDoorway(const seDoor& door, SvgWriteContext& context,
                                const OpeningLines& lines) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"doorway", L"structureWallOpening");
  markup.IntoElem();
  WriteOpeningPath(context, GetFaceOpening(door, lines), LineWeight(door));
  markup.OutOfElem();
  WriteOpeningMetadata(context, door);
}

void seDoorWriter::WriteStandardDoor(const seDoor& door, SvgWriteContext& context,
                                     const OpeningLines& lines, LRect& extents) {
  const DoorState state = DoorState::Of(door);
  const std::int32_t lw = LineWeight(door);
  // Mode 1 hinges at the start and uses the first position. Every other mode that gets here hinges
  // at the end and uses the second.
  const LeafSide side{state.leafMode == 1, state.leafMode == 1 ? state.leafPos1 : state.leafPos2};
  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"door", L"structureDoorStandard");
  markup.IntoElem();
  const olLn face = GetFaceOpening(door, lines);
  WriteOpeningPath(context, face, lw);

  const LeafGeometry leaf = GetLeaf(face, state.depth, side);
  SvgAddElementWithRole(context, L"path", L"render");
  markup.SetAttrib(L"d", SegmentPathData(leaf.leaf));
  SvgSetAgent(context, L"polyArc");
  markup.SetAttrib(L"stroke-width", IntegerText(state.depth));
  const LeafGeometry wallLeaf = GetLeaf(GetWallOpening(door, lines), state.depth, side);
  GrowExtents(extents, ThickLineBounds(wallLeaf.leaf, state.depth));

  // Taken from the leaf thickness, not the line weight: a depth of 8 trims 12 at the leaf and 4 at
  // the opening.
  const double trimStart = 1.5 * state.depth;
  const double trimEnd = 0.5 * state.depth;
  if (const std::optional<olArc> arc = BuildSweepArc(leaf, side, lw, trimStart, trimEnd)) {
    SvgAddElementWithRole(context, L"path", L"sweep");
    markup.SetAttrib(L"d", olArcWriter::GetSvgPathData(*arc, true));
    SvgSetAgent(context, L"polyArc");
    markup.SetAttrib(L"stroke-width", IntegerText(state.depth / 4));
    // Measured in the drawing's frame, as the leaf is.
    if (const std::optional<olArc> wallArc =
            BuildSweepArc(wallLeaf, side, lw, trimStart, trimEnd)) {
      GrowExtents(extents, wallArc->Qry_BoundRect());
    }
  }
  markup.OutOfElem();
  markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(viColor(kGrey, 0)));

  WriteOpeningMetadata(context, door);
  context.SetMetadataInt(L"depth", state.depth);
  // Only the hinged side carries its position, the other is written as 0.
  context.SetMetadataInt(L"openAtStart", side.hingeAtStart ? state.leafPos1 : 0);
  context.SetMetadataInt(L"openAtStop", side.hingeAtStart ? 0 : state.leafPos2);
}

void seDoorWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                             LRect& extents) const {
  const auto* door = dynamic_cast<const seDoor*>(&shape);
  if (door == nullptr) return;
  const std::optional<OpeningLines> lines = LinesOf(*door, parents);
  if (!lines) return;
  // Mode 0 has no leaf, so that branch takes no extents and adds nothing to them.
  if (door->Qry_LeafMode() == 0) {
    WriteDoorway(*door, context, *lines);
  } else {
    WriteStandardDoor(*door, context, *lines, extents);
  }
}

void seDoorWriter::Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                                  kBroadcastResources& payload) const {
  kShapeWriter::Ntfy_broadcast(shape, name, text, payload);
  // Other broadcasts end here, as does a payload without a drawing, which is needed to turn 2
  // inches into logical units.
  if (name != L"SVG_PRECONVERT_PREPARE" || payload.drawing == nullptr) return;
  if (auto* door = dynamic_cast<seDoor*>(&shape)) {
    door->SetLeafThickness(InchesToLu(payload.drawing, 2.0));
  }
}

}  // namespace plotvane
