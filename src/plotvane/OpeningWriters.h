// The writers of a structure's openings: the window and the doors (doorway, standard, French,
// garage, pocket and sliding), and the geometry they share: the opening's segment on a line, its
// rect, the "opening" path, a leaf's base and pivot, the turned leaf and its swing arc, and the
// box of a thick line.
//
// An opening is laid out on two lines of its wall (SetLinesFromWall): the face line, the wall's
// base line, which the paths are written on in the structure's unrotated frame (the core group
// turns them with the walls); and the wall line, the wall's working line, which the extents are
// measured on in the drawing's frame. Openings are written inside the structure's core group after
// its walls. An opening whose wall is not in its structure writes nothing; one written outside a
// structure is laid on its own copy of the wall line.
//
// Every door writes one "g" with its paths, "stroke" "#808080" (not the doorway) and the
// metadata "nversion", "nkey", "nparentWallKey", "npositionPct" (4 decimals) and "nlength" (2
// decimals) followed by its kind's own; the window's group has no stroke. Coordinates and widths
// are logical units; lw is the opening's line weight, 0 when its style draws no line. Writing
// changes nothing of the opening.
//
// Registered by RegisterOpeningWriters (called by RegisterStructureWriters).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "foundation/SPoint.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "plotvane/SvgWriters.h"

class kDrawing;
class seDoor;
class sePocketDoor;
class seWall;
class seWallElement;

namespace plotvane {

// The two lines an opening is laid out on.
struct OpeningLines {
  olLn face;
  olLn wall;
};

// ---- Wall elements ----

// The base of the opening writers; a bare wall element writes nothing.
class seWallElementWriter : public kShapeWriter {
 public:
  // L x position - width / 2 to L x position + width / 2 along a wall line of length L: the part
  // of the wall the opening cuts out.
  [[nodiscard]] virtual std::pair<double, double> Qry_SpanAlongWall(const seWallElement& element,
                                                                    double length) const;

  // Face line := the wall's base line, wall line := its working line.
  [[nodiscard]] static OpeningLines SetLinesFromWall(const seWall& wall);
  // The lines of the element as written with the chain: from its wall in the structure right
  // below it on the chain; its own wall line copy for both outside a structure; none when its
  // wall is not in the structure.
  [[nodiscard]] static std::optional<OpeningLines> LinesOf(const seWallElement& element,
                                                           const kParentResources& parents);
  // The element's segment on the line: the points at L x position -+ width / 2 from its start
  // (L the line's length; rounded, halves toward zero).
  [[nodiscard]] static olLn GetOpening(const olLn& line, double position, double width);
  [[nodiscard]] static olLn GetFaceOpening(const seWallElement& element, const OpeningLines& lines);
  [[nodiscard]] static olLn GetWallOpening(const seWallElement& element, const OpeningLines& lines);
  // Centred on the segment's midpoint, the width rounded up by the height (lw rounded up), turned
  // by 6.28318531 - the segment's direction (0 when both ends have the same y).
  [[nodiscard]] static cfRect GetOpeningRect(const seWallElement& element, const olLn& segment);
  // The "opening" path of the segment: "d" its path data, agent "polyArc", "stroke-opacity" 0,
  // "stroke-width" lw.
  static void WriteOpeningPath(SvgWriteContext& context, const olLn& segment, std::int32_t lw);
  // The element's line weight, 0 when its style draws no line.
  [[nodiscard]] static std::int32_t LineWeight(const seWallElement& element);
  // "nversion", "nkey", "nparentWallKey", "npositionPct" and "nlength" on the current element.
  static void WriteOpeningMetadata(SvgWriteContext& context, const seWallElement& element);
};

// The path data of a segment as the openings write it: "M" start " L" end " ".
[[nodiscard]] std::wstring SegmentPathData(const olLn& segment);
// The box of the rect centred on the line's midpoint, as long as the line (rounded) and
// thickness high, turned by 2 pi - the line's direction (0 when that is 0).
[[nodiscard]] LRect ThickLineBounds(const olLn& line, std::int32_t thickness);
// The point moved across the segment (its left normal, y up) by the offset; unchanged for an
// offset strictly between -1 and 1 or a segment that is a single point.
[[nodiscard]] SPoint MovedAcross(const olLn& segment, const SPoint& point, double offset);
// The segment with its start moved toward its end by the distance (nothing for a single
// point), and the same for the end toward the start.
void MoveStartToward(olLn& segment, double distance);
void MoveEndToward(olLn& segment, double distance);
// Logical units of the real length in inches at the drawing's scale (divisor x inches per real
// unit), rounded (halves toward zero); 0 without a drawing.
[[nodiscard]] std::int32_t InchesToLu(const kDrawing* drawing, double inches);

// The window: "g" window / structureWindowStandard holding the grey "render" path (lw + lw / 6
// wide) and over it the white "opening" path, lw wide on a length lw / 6 shorter, then the
// metadata. No extents.
class seWinWriter : public seWallElementWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
};

// ---- Doors ----

// The door's words as the writers read them.
struct DoorState {
  std::int32_t leafMode = 0;
  std::int32_t leafPos1 = 0;
  std::int32_t leafPos2 = 0;
  std::int32_t depth = 0;  // leafThickness
  std::int32_t elemDepth = 0;
  std::int32_t showOverhead = 0;
  std::int32_t activeLeaf = 0;

  [[nodiscard]] static DoorState Of(const seDoor& door);
};

// Which leaf of a door, and how far it is open (degrees; positive to the left of the
// opening's direction when hinged at the start, to the right when hinged at the stop).
struct LeafSide {
  bool hingeAtStart = true;
  std::int32_t angle = 0;
};

// A leaf laid out: the opening shortened by depth / 4 at each end, the hinge point and the leaf
// turned about it.
struct LeafGeometry {
  olLn shrunk;
  SPoint pivot;
  olLn leaf;
};

// The plain door: a doorway (leafMode 0) or one leaf hinged at the start (1) or at the stop
// (any other); and the preparation of every door kind.
class seDoorWriter : public seWallElementWriter {
 public:
  // WriteDoorway for leafMode 0, else WriteStandardDoor.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // The base handling, then "SVG_PRECONVERT_PREPARE" (exactly) with a drawing on the payload:
  // the leaf thickness becomes two inches at the drawing's scale.
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override;

  // "g" doorway / structureWallOpening holding the opening path; no stroke.
  static void WriteDoorway(const seDoor& door, SvgWriteContext& context, const OpeningLines& lines);
  // "g" door / structureDoorStandard: the opening path, the leaf ("render", depth wide) and the
  // swing arc ("sweep", depth / 4 wide) when it is open 15 degrees or more; "ndepth",
  // "nopenAtStart" and "nopenAtStop". The extents grow by the leaf on the wall line and its arc.
  static void WriteStandardDoor(const seDoor& door, SvgWriteContext& context,
                                const OpeningLines& lines, LRect& extents);

  // The segment shortened by depth / 4 (truncated) at each end and its hinge: the shortened
  // start (hinge at the start) or end, moved across by depth / 2 to the side the leaf opens to.
  static void GetLeafPivot(const olLn& segment, std::int32_t depth, const LeafSide& side,
                           olLn& shrunk, SPoint& pivot);
  // GetLeafPivot, then the shortened segment turned about the pivot by the angle.
  [[nodiscard]] static LeafGeometry GetLeaf(const olLn& segment, std::int32_t depth,
                                            const LeafSide& side);
  // The arc swept by an open leaf from its free end back to the closed position (its end moved
  // across by lw / 2 to the open side), about the pivot, trimmed by the two distances; none
  // under 15 degrees.
  [[nodiscard]] static std::optional<olArc> BuildSweepArc(const LeafGeometry& leaf,
                                                          const LeafSide& side, std::int32_t lw,
                                                          double trimStart, double trimEnd);
};

// Two leaves hinged at either jamb, each over half the opening: "door1", "sweep1"?, "door2",
// "sweep2"?; "nopenAtStart" and "nopenAtStop" (negated).
class seFrenchDoorWriter : public seDoorWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // The opening's first half (end moved back by half its length) and its second half.
  [[nodiscard]] static std::pair<olLn, olLn> Halves(const olLn& opening);
};

// The closed panel ("render", "opening" in white, "door") and, when shown, the overhead door
// reaching into the building ("overheadFill", "overheadVisual" dashed); "nheight" and
// "bshowOverhead".
class seGarageDoorWriter : public seDoorWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // +1 or -1: the side of the wall (across the opening's direction) on which a point moved by
  // the overhead door's depth comes nearer the centre of the structure's walls; +1 outside a
  // structure.
  [[nodiscard]] static int Qry_OverheadSide(const seDoor& door, const olLn& wallOpening,
                                            const kParentResources& parents);
};

// The open half ("opening"), the pocket in white and the leaf sliding between them ("render");
// "bwallOpeningAtStart" and "ndoorPositionPct". No extents.
class sePocketDoorWriter : public seDoorWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // Only the open half: the span's centre moved a quarter width toward the open side, a quarter
  // width each way.
  [[nodiscard]] std::pair<double, double> Qry_SpanAlongWall(const seWallElement& element,
                                                            double length) const override;
  // Whether the open half is at the opening's start (activeLeaf 1; 0, a door not drawn yet,
  // counts as 1, as its first drawing makes it).
  [[nodiscard]] static bool OpeningAtStart(const seDoor& door);
  // The open half, the pocket half and the leaf of the face opening.
  struct Segments {
    olLn open;
    olLn pocket;
    olLn leaf;
  };
  [[nodiscard]] static Segments GetSegments(const seDoor& door, const olLn& opening);
};

// Two panels on either side of the wall line, each half the opening plus half an inch long,
// slid by their percentages ("door1", "door2"); "npctOpenDoor1" and "npctOpenDoor2". The
// extents cover panel 1 only.
class seSlidingDoorWriter : public seDoorWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // The panels of the opening; halfInch is h (0 without a drawing).
  [[nodiscard]] static std::pair<olLn, olLn> GetPanel(const seDoor& door, const olLn& opening,
                                                      std::int32_t halfInch);
};

// The opening's span along its wall through the writer table (the pocket door's own).
[[nodiscard]] std::pair<double, double> Qry_SpanAlongWall(const seWallElement& element,
                                                          double length);

// seWallElement, seWin, seDoor and the four door kinds.
void RegisterOpeningWriters(kSvgWriterTable& table);

}  // namespace plotvane
