// The writers of floor plans: the structure (`scStructure::RenderSvg`, its label rectangle and the
// member pass of its collection, `scShapeColl::RenderSvgMembers`), its walls
// (`seWall::RenderSvg` with the render path broken at the openings, the faces and the corner
// pieces) and its openings.
//
// Walls and openings keep the structure's unrotated frame; the structure's rotation is the core
// group's transform, which the walls' paths inherit with its stroke. A wall's lines are its base
// line and the side lines the model's corner join used, so the corner pieces close the gaps its
// extensions were computed for. An opening is cut out of its wall by its span along the wall
// (the pocket door's only over its open half) and written by its own writer (OpeningWriters.h)
// after the walls.
//
// Writing changes nothing of the structure, its walls or its openings; the label's text box and
// the faces are temporary copies. Registered by RegisterStructureWriters (called by
// RegisterSvgWriters).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/figure/Line.h"
#include "plotvane/SvgWriters.h"

class scShapeColl;
class scStructure;
class seWall;
class seWallElement;

namespace plotvane {

// ---- Walls ----

class seWallWriter : public kShapeWriter {
 public:
  // The "wall" group: the render path, the corner pieces in the join colour (the effective line
  // colour) when there are any, metadata "nversion", "nkey" and "sprofile" (the base line's
  // path data), "stroke" when the wall's own style has a line colour and "stroke-width" (its
  // thickness) when it sets its own line weight. No extents.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;

  // The openings of the wall when the shape below it on the parent chain is a structure: the
  // structure's openings whose wall key is the wall's id, by position and then by id; none
  // otherwise.
  [[nodiscard]] static std::vector<const seWallElement*> Openings(const seWall& wall,
                                                                  const kParentResources& parents);
  // The base line less the union of the openings' spans: pieces "M" P(a) " L" P(b) joined by
  // one blank, P(t) the point at distance t from the start (rounded, halves toward zero). No
  // piece is empty, none lies inside an opening's span, and none reaches past either end.
  [[nodiscard]] static std::wstring BuildRenderPath(const seWall& wall,
                                                    const kParentResources& parents);
  // The left and the right face: the base line's side lines (seWall::Qry_SideLines).
  [[nodiscard]] static std::pair<olLn, olLn> GetFaces(const seWall& wall);
  // The corner pieces: a triangle at the start when property 34 (else 35) is set, one at the end
  // when property 37 (else 38) is set, between the faces' ends and the extended end; empty for
  // none. A text that is no number extends by 0.
  [[nodiscard]] static std::wstring BuildJoinPath(const seWall& wall, const olLn& left,
                                                  const olLn& right);
};

// ---- Structures ----

class scStructureWriter : public kShapeWriter {
 public:
  // Grows the extents by the bound rectangle (the frame's box); the "structure" group with its
  // metadata and the "core" group (stroke, stroke width, butt caps, no fill, the rotation as
  // its transform) holding the walls, then the openings; then the label's text box after the
  // group when the structure has a text.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // Qry_LabelRect, so that the render extent holds the label.
  bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                   double& rotation) const override;

  // "translate(0,0)" unrotated; otherwise "translate(cx,cy), rotate(degrees), translate(-cx,-cy)"
  // about the frame's centre, the degrees with six decimals (exactly 360 written as 0).
  [[nodiscard]] static std::wstring TransformText(const scStructure& structure);
  // `scStructure::Qry_LabelRect`: the label box of the text style centred above the frame's top
  // edge (in the frame's own turned frame) and the rotation of the label, which never stands
  // upside down; false for an empty text.
  static bool Qry_LabelRect(const scStructure& structure, const ksText& style, LRect& rect,
                            double& rotation);
  // The frame's rotation as the label takes it: into 0 ... 2 pi by at most three turns (else
  // 0), 0 within half a degree of either end, less pi between a quarter and three quarters of a
  // turn.
  [[nodiscard]] static double LabelRotation(double rotation);
};

// `scShapeColl::RenderSvgMembers`: one chain entry; every wall in collection order, then every
// opening in collection order, each through its own writer with the entry set to it; other
// members are not written. The entry is popped on every way out.
void RenderSvgMembers(const scShapeColl& members, SvgWriteContext& context,
                      kParentResources& parents, LRect& extents);

// Registers the writers above for seWall and scStructure, and the openings' writers.
void RegisterStructureWriters(kSvgWriterTable& table);

}  // namespace plotvane
