// The structure: the floor plan of a building as one shape. Its walls and openings live in one
// collection; the walls keep their base lines in the structure's own unrotated frame and the whole
// plan is turned by one angle. Every change ends with Recalculate, which runs the line network's
// join pass (working lines, joined ends, corner extensions, openings on their walls) and rebuilds
// the derived fields.
//
// The unrotated frame: E is the walls' base extent and C its centre (integer halving). The join
// pass turns the base lines by the angle about C; the frame is the rectangle of E centred on C,
// turned about C by the angle.
//
// Invariant after Recalculate: the frame, the working lines and the wall-line cache (one line per
// wall in wall order) agree with the base lines and the angle; there are no dimension lines and no
// handle point (drawing and editing build them when needed).
//
// Stored form: schema byte 1 (read, not examined); the shape record; the collection (schema byte
// 1 and the shape manager's record); the angle (64-bit double); the print flags (8 bits). The
// state snapshot: the member count (32 bits, ignored when read), each member's state, the angle,
// the print flags. Loading either rebuilds everything derived.
//
// Files: Structure.cpp (data, record, copying, queries), StructureFrame.cpp (the frame, the
// recalculation, the wall order), StructureTransform.cpp (the geometric operations and the
// style), StructureDraw.cpp (drawing and extent), StructureCreate.cpp (the structure tool),
// StructureEdit.cpp (selection, the rotation handle, moving and turning).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "shapes/structures/StructureColl.h"

class SDC;
class kEventContext;
class kRSymb;
class kScale;
class kStructDimLine;
class olLn;
class seWall;
class seWallElement;

class scStructure : public kShape {
  FW_DECLARE_SERIAL(scStructure)

 public:
  static constexpr int kSchema = 1;
  // Print flags: the label pass shows the exterior ("DLPRTEXT") and the interior ("DLPRTINT")
  // dimension lines.
  static constexpr std::uint8_t kPrintExterior = 0x01;
  static constexpr std::uint8_t kPrintInterior = 0x02;
  static constexpr std::uint32_t kContextMenu = 2557;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // The property bar's last wall length.
  static constexpr std::uint16_t kPropLastWallLen = 42;
  // The rotation handle sits this many device pixels beyond the frame's right edge.
  static constexpr int kHandleGapPixels = 18;
  // The name label's box keeps this many device pixels from the frame's sides.
  static constexpr int kLabelGapPixels = 12;

  // An empty structure: no members, angle 0, no print flags, an empty frame.
  scStructure();
  // Takes the listed shapes over in list order (each with a new id); a non-empty list is emptied
  // and the structure recalculated.
  explicit scStructure(std::vector<std::unique_ptr<kShape>>& shapes);
  ~scStructure() override;

  // ---- Fields ----

  [[nodiscard]] scShapeColl& Qry_Walls() { return walls_; }
  [[nodiscard]] const scShapeColl& Qry_Walls() const { return walls_; }
  [[nodiscard]] double Qry_Angle() const { return angle_; }
  // The angle as it is; the caller recalculates.
  void SetAngle(double angle) { angle_ = angle; }
  [[nodiscard]] std::uint8_t Qry_PrintFlags() const { return printFlags_; }
  void SetPrintFlags(std::uint8_t flags) { printFlags_ = flags; }
  // The frame as of the last recalculation.
  [[nodiscard]] const cfRect& Qry_Frame() const { return frame_; }
  // The members' extents as last drawn; all zero when not drawn yet.
  [[nodiscard]] const LRect& Qry_DrawnExtent() const { return drawnExtent_; }
  void SetDrawnExtent(const LRect& extent) { drawnExtent_ = extent; }
  // The zoom factor at the last build of the dimension lines.
  [[nodiscard]] double Qry_DimScale() const { return dimScale_; }
  void SetDimScale(double scale) { dimScale_ = scale; }
  // The current dimension lines; empty when not built.
  [[nodiscard]] std::vector<std::unique_ptr<kStructDimLine>>& Qry_DimLines() { return dimLines_; }
  [[nodiscard]] const std::vector<std::unique_ptr<kStructDimLine>>& Qry_DimLines() const {
    return dimLines_;
  }
  // A copy of each wall's working line, in wall order, as of the last recalculation.
  [[nodiscard]] const std::vector<std::unique_ptr<olLn>>& Qry_WallLines() const {
    return wallLines_;
  }
  // The rotation handle's position when computed since the last recalculation, else null.
  [[nodiscard]] const SPoint* Qry_MarkerPoint() const { return handlePoint_.get(); }
  // The member whose id is the first of the selection, or null.
  [[nodiscard]] kShape* Qry_FocusedElement() const;

  // ---- Frame (StructureFrame.cpp) ----

  // A display point in the unrotated frame: the inverse of the join pass's turn. Unchanged at
  // angle 0.
  [[nodiscard]] SPoint ToUnrotated(const SPoint& point) const;
  // A new frame built from the walls' base extent and the angle.
  [[nodiscard]] std::unique_ptr<cfRect> Qry_FrameRect() const;
  // The rotation handle: 18 device pixels beyond the middle of the frame's right edge, turned
  // with the frame. Kept as the handle point until the next recalculation.
  SPoint Qry_HandlePoint(SDC& dc);

  // The name label's box resting on the frame's top edge (as wide as the frame less 12 device
  // pixels a side, or the text), and its angle, the frame's turn never upside down; false
  // without a name text (StructureDraw.cpp).
  bool Qry_LabelBox(SDC& dc, LRect& box, double& angle) const;
  // The same box over any frame, of the style's text (a circuit's label too).
  static bool Qry_LabelBoxAbove(const cfRect& frame, const kStyle& style, SDC& dc, LRect& box,
                                double& angle);
  // The style's text laid out and drawn in that box.
  static void RiraLabelAbove(const cfRect& frame, kStyle& style, SDC& dc);
  // With flag 0 the laid-out label frame united in; with another flag the label box (turned
  // by its angle) for the context.
  static void UniteLabelExtent(LRect& rect, const cfRect& frame, const kStyle& style, SDC* dc,
                               int flag);
  // The point lies inside the laid-out label frame.
  [[nodiscard]] static bool Qry_LabelHit(const kStyle& style, const SPoint& point);
  // The laid-out label frame moved with its shape.
  static void OffsetLabelFrame(kStyle& style, std::int32_t dx, std::int32_t dy);

  // ---- Maintenance (StructureFrame.cpp) ----

  // Keeps the picture in place when walls were added or removed from a turned plan, runs the join
  // pass, rebuilds the frame, drops the handle point, the label layout and the dimension lines and
  // refreshes the wall-line cache.
  void Recalculate();
  // Sorts the walls by their nearest end's distance from the frame centre (a stable sort) and,
  // when that changed their order, moves them to the head of the collection.
  void OrderWalls();
  void DropDimensionLines();
  // Drag tracker state of a turn by the handle.
  static constexpr int kDragRotate = 14;
  // Before and after an opening's size changes: the dimension lines of the wall that holds it
  // are built, the window areas they cover repainted and the lines deleted; nothing else changes.
  void InvalidateElementDims(const seWallElement& element, kEventContext* context, SDC* dc);
  void DropWallLineCache();

  // ---- Commands and drops (StructureCommands.cpp, StructureDrops.cpp) ----

  // A new wall's place: start and end in the unrotated frame and on display, and whether each
  // end lies on an existing wall.
  struct NewWallPlace {
    SPoint start, end;
    SPoint displayStart, displayEnd;
    bool startOnWall = false;
    bool endOnWall = false;
  };
  // A wall through the drop point with the direction (radians): from the nearest wall behind the
  // point to the nearest ahead of it, half of "NewWallLength" where there is none, an end moved
  // onto a crossed wall's corner within the tolerance. Always succeeds.
  [[nodiscard]] NewWallPlace PlaceNewWall(const SPoint& point, double direction,
                                          const kScale& scale, double tolerance) const;
  // The first wall whose base line passes the point within max(pixelTolerance, its line weight
  // / 2 + 1): its id, the point's fraction along it (0.5 for a zero width) and the width typed
  // in the text (three feet when it does not parse). False when no wall is in reach.
  bool PlaceOpening(const SPoint& point, std::wstring_view widthText, const kScale& scale,
                    double pixelTolerance, std::int32_t& wallId, double& position,
                    double& width) const;
  // The ends of an opening dropped at the point, as PlaceOpening finds its wall and width: along
  // the wall's base line from max(0, d - w / 2) to min(d + w / 2, length), d the point's distance
  // from the base start; on display turned about the frame's centre. False without a wall.
  bool Qry_OpeningPreviewEnds(const SPoint& point, std::wstring_view widthText, const kScale& scale,
                              double pixelTolerance, SPoint& start, SPoint& end,
                              SPoint& displayStart, SPoint& displayEnd) const;
  // The effective line weight: the style's, 0 without a line.
  [[nodiscard]] int Qry_EffectiveLineWeight() const;
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;

  // ---- Dimension lines (StructureDimsBuild.cpp) ----

  // A shape id as a key text: "%08d".
  [[nodiscard]] static std::wstring IdText(std::int32_t id);
  // 12 device pixels in logical units.
  [[nodiscard]] static double Qry_DefaultDimOffset(const SDC& dc);
  // One side of the wall (left: "N", else "O") measured piece by piece between the other walls'
  // side lines (and the openings' edges when asked), each piece offset away from the wall;
  // appended to out.
  void BuildWallSideDims(const seWall& wall, const std::vector<seWall*>& walls, bool left,
                         bool openings, double offset, SDC& dc,
                         std::vector<std::unique_ptr<kStructDimLine>>& out);
  // From a free end (start or end) the gaps to at most three nearest walls in front of it;
  // nothing when the end lies inside another wall's band.
  void BuildWallEndDims(const seWall& wall, const std::vector<seWall*>& walls, bool atStart,
                        double offset, SDC& dc, std::vector<std::unique_ptr<kStructDimLine>>& out);
  // Every wall's sides and free ends, turned with the plan, single keys first (bit 0x10), labels
  // laid out for the screen (mode 0) or print (mode 1). Offset 0: the default offset.
  void BuildDimensionLines(SDC& dc, double offset, int layoutMode);
  // The lines of other walls that end at this wall, in order.
  void Qry_DimsTouchingWall(const seWall& wall, std::vector<kStructDimLine*>& out) const;
  // The touching lines, then the wall's own, those with a free label spot among them (built
  // first when there are none).
  void Qry_WallDims(const seWall& wall, SDC& dc, bool touching, bool own,
                    std::vector<kStructDimLine*>& out);

  // ---- Dimension lines on screen and in print (StructureDims.cpp) ----

  // The side of the opening's wall that faces the plan's middle measured with the openings,
  // turned with the plan, labels beside the lines; lines without a free label spot are left out.
  void Qry_OpeningDims(const seWallElement& opening,
                       std::vector<std::unique_ptr<kStructDimLine>>& out, SDC& dc);
  // XOR draws of the lines; equal non-empty keys once.
  void ShowDimList(SDC& dc, std::span<kStructDimLine* const> lines);
  void ShowWallDims(const seWall& wall, SDC& dc);
  void ShowOpeningDims(const seWallElement& opening, SDC& dc);
  // The drawn ones drawn again (which removes them), their drawn flags cleared.
  void EraseShownDims(std::span<kStructDimLine* const> lines, SDC& dc);
  void EraseWallDims(const seWall& wall, SDC& dc);
  // Under the highlight style: a wall's lines erased, an opening's drawn again.
  void EraseHighlight(const kShape& member, SDC& dc);
  // The wall's own line that carries its length: the first, or the second unless its middle lies
  // strictly right of the wall's direction; null without one.
  kStructDimLine* OwnLengthDim(const seWall& wall, SDC& dc);
  // A length typed into property 42: the wall before the last is lengthened or shortened at its
  // end until its own line measures it, the last wall moved along.
  void ApplyTypedLength(seWall& previous, seWall& last, SDC& dc);
  // Every shown line of the structure erased.
  void EraseAllShownDims(SDC& dc);
  // Under the highlight style: the wall's or the opening's lines shown.
  void ShowMemberDims(const kShape& member, SDC& dc);

  // ---- Copying (Structure.cpp) ----

  // The other's attributes, walls (each followed by its openings, re-pointed to the copy's new
  // wall ids), angle, drawn extent and print flags; openings without a wall are left out.
  void CopyFrom(const scStructure& other);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  int Ntfy_stateChange(int stateCode, SDC* dc) override;
  // "LINEWIDTH" (clamped to one inch ... ten feet, nothing when unchanged), "DLPRTINT" and
  // "DLPRTEXT" (print flags; nothing when the bit stays), else the shape's.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // A dropped wall, door or window, one undo step each; nothing when an opening finds no wall.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // Clears the selection and the drawn flag of the dimension lines, then frees the handles.
  void Ntfy_toolLeave() override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // The style applied, the walls, then the other members; the drawn extent recorded.
  void Rira(SDC& dc) override;
  // The focused element's active drawing, a focused wall's openings over it and its highlighted
  // dimension lines; without one, every dimension line with a free label spot.
  void RiraActive(SDC& dc) override;
  // The focused element's while it is dragged; else the frame's outline and, while turned by the
  // handle, the line from the pivot to the last point.
  void RiraSelected(SDC& dc, int mode) override;
  // Rira, then RiraActive.
  void RiraSelected2(SDC& dc, int mode) override;
  // As Rira, without recording the drawn extent.
  void RiraForPrint(SDC& dc) override;
  void RiraLabels(SDC& dc) override;
  // The focused element's handles when there is one, else the shape's own.
  void EnsureHandles(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  void RiraHandles(SDC& dc) override;
  void Recalc() override;
  void InheritStyle(const kStyle* parent) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  // "OPTCHANGE" drops the dimension lines; every other name is ignored. In a conversion
  // (kConversionContext::structureBroadcasts) the shape's handling, then every member's.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // The bound rect of the frame.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // The laid-out name label, the inside of the frame, then every opening's own outline.
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  // The members' smallest distance.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // The structure when the path is used up; else the member with the next id resolves the rest.
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  int Qry_HandleCursor(kEvent& event, kEventContext& context) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // The structure's id, then the focused element's ids.
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] int Qry_TurnsWithClass() const override { return 1; }
  [[nodiscard]] int Qry_AcceptsTurnPartner() const override { return 0; }
  [[nodiscard]] int Qry_IsLineNetwork() const override { return 1; }
  [[nodiscard]] int Qry_CapFlagC() const override { return 1; }
  [[nodiscard]] int Qry_CanRotate() const override { return 1; }
  [[nodiscard]] int Qry_CanUngroup() const override { return 1; }
  // The shape's list, then the last wall length.
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override { return {}; }

  // ---- Editing: the creation tool (StructureCreate.cpp) ----

  // The structure tool: 0 while drawing goes on, 1 when cancelled, 2 when finished.
  int Ntfy_toolMouse(event_mouse& event) override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  // The focused element's size text; while drawing, the angle between the last two walls; else
  // the frame's.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;

  // ---- Editing: selection, moving and turning (StructureEdit.cpp) ----

  // Selects the member under the event's anchor point (topmost first); answers it or null.
  kShape* SelectAt(event_mouse& event);
  // A selecting mouse event selects the member under it.
  void Ntfy_toolActivate(kEvent& event) override;
  // Left button up selects a member; every other event as the shape base.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The round rotation handle at a freshly computed handle point.
  void CollectHandles(SDC& dc) override;
  // The focused element's handles, else the rotation handle (which starts a turn).
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  // Only the frame follows: moved in a move, turned about its centre in a turn.
  void DragOffset(const SPoint& point) override;
  // A move ends as one kCmdOffset, a turn as one kCmdRotate, an element's drag as one
  // kCmdMorphShape.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;

 private:
  // After a load or a snapshot: no handle point, no dimension lines, no wall lines; Recalculate.
  void RebuildAfterLoad();
  // The rectangle of the base extent centred on its centre, turned by the angle.
  [[nodiscard]] cfRect BuildFrame() const;
  // A context in device pixels with the drawing context's current font at its device size, to
  // measure labels beside their lines; none without a device.
  class ScreenMeasure {
   public:
    explicit ScreenMeasure(SDC& dc);
    [[nodiscard]] fw::DeviceContext* Dc() const { return device_.get(); }

   private:
    fw::ImageBuffer image_;
    std::unique_ptr<fw::DeviceContext> device_;
  };
  // What the side builder reads of each other wall, gathered once for a whole build: the box of
  // its band (the base line's box grown by half the thickness plus 2), its id's key text and its
  // side lines.
  struct SideDimWall {
    LRect band;
    std::wstring key;
    olLn left;
    olLn right;
  };
  [[nodiscard]] static std::vector<SideDimWall> SideDimWallsOf(const std::vector<seWall*>& walls);
  // BuildWallSideDims with the walls gathered (one entry per wall, in order).
  void BuildWallSideDims(const seWall& wall, const std::vector<seWall*>& walls,
                         std::span<const SideDimWall> gathered, bool left, bool openings,
                         double offset, SDC& dc, std::vector<std::unique_ptr<kStructDimLine>>& out);
  // Lines of the unrotated frame turned into the display frame as the join pass turns the walls
  // (extent: the walls' extent the turn is about).
  void TurnDimsIntoDisplayFrame(std::vector<std::unique_ptr<kStructDimLine>>& lines,
                                const LRect& extent) const;
  // The outside dimension lines' extents: the lines with the context's dimension flag (built
  // first in a mode other than 0 when missing or of another zoom), else the exterior print lines
  // when the print flags ask for them (built and dropped).
  void AddOutsideDimExtents(LRect& rect, SDC* dc, int mode);
  // The drag-over preview of "ADDWALL": the new wall as it would join the others, with the lines
  // of the other walls that end at it (one of each group, each with a free label spot), as one
  // symbol; the structure's own lines are erased and dropped (StructureDrops.cpp).
  std::unique_ptr<kRSymb> NewWallPreview(const event_shapeAttrib& event, SDC& dc);
  // The name label drawn in its box at its angle (StructureDraw.cpp).
  void RiraNameLabel(SDC& dc);
  // The members under the style, walls first (StructureDraw.cpp).
  void RiraMembers(SDC& dc);
  // Some opening's own outline is hit.
  [[nodiscard]] bool OpeningHit(const SPoint& point, double tolerance) const;
  // The member named by the path entry at the index; null when there is none.
  [[nodiscard]] kShape* MemberOnPath(const ShapeIdPath& path, int index, int end) const;

  scShapeColl walls_;
  double angle_ = 0.0;
  std::uint8_t printFlags_ = 0;
  cfRect frame_;
  LRect drawnExtent_;
  std::unique_ptr<SPoint> handlePoint_;
  std::vector<std::unique_ptr<kStructDimLine>> dimLines_;
  // The length text the creation tool last put into property 42.
  std::wstring toolLengthText_;
  double dimScale_ = 0.0;
  std::vector<std::unique_ptr<olLn>> wallLines_;

  // ---- Editing (StructureCreate.cpp) ----

  // Property 42 becomes the wall's measured length.
  void SetLastWallLength(const seWall& wall, SDC* dc);
  // Capture released, property 42 emptied, the draw tracker removed; the answer passed on.
  int FinishCreation(const event_mouse& event, int answer);
  // The handle point computed when missing and the area around it repainted (StructureEdit.cpp).
  void RefreshRotationHandle(const kEvent& event);
  // The rubber band's end sits on the closing snap.
  bool closing_ = false;
};
