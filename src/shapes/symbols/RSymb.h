// The placed symbol: member shapes in symbol coordinates placed on the drawing through one
// matrix, with transformed display copies of the members, an oriented frame around those copies
// and the label of its own style chain.
//
// Invariant: the display copies, the frame and the rotation-handle cache always follow from the
// members, the matrix, the style and the label through RecalcFrame (a nested symbol keeps none:
// its enclosing symbol builds copies from it).
//
// Stored form (class schema 1): schema byte (3 written, 0 to 3 read); the shape record; the
// members in kShapeColl::SerializeMembers form (schema 1, object list, last id); the matrix by
// kMatrix::Serialize; from schema 2 the text position byte (schemas 0 and 1 read 0). The members
// are read with the archive's document set to the symbol. Symbols nested deeper than kMaxNesting
// levels, and members under a matrix that is not 3 x 3, are an archive error. The state
// snapshot is the matrix, the text position, the style chain, the members and "LWM", the line
// widths' reference that sizing keeps.
//
// Files: RSymb.cpp (model, record, frame), RSymbDraw.cpp (drawing, extents, hit tests),
// RSymbSize.cpp (dimensions, sizing, line widths, transforms).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/coll/ShapeColl.h"
#include "model/figure/CfRect.h"
#include "model/geom/LRect.h"
#include "model/geom/Matrix.h"
#include "model/shape/Shape.h"

class kDrawing;

class kRSymb : public kShape {
  FW_DECLARE_SERIAL(kRSymb)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kSchema = 3;
  // Deepest nesting of symbols a record may hold.
  static constexpr int kMaxNesting = 64;
  static constexpr std::uint32_t kContextMenu = 2543;
  static constexpr std::uint32_t kPropDlg = 1163;
  static constexpr std::uint32_t kName = 5605;

  // The drag kind of a turning drag.
  static constexpr std::int32_t kDragTurn = 14;

  // Label places.
  static constexpr std::uint8_t kTextTop = 0;
  static constexpr std::uint8_t kTextRight = 1;
  static constexpr std::uint8_t kTextBottom = 2;
  static constexpr std::uint8_t kTextLeft = 3;
  static constexpr std::uint8_t kTextVehicle = 4;

  // Properties the symbol reads.
  static constexpr std::uint16_t kPropLineWidth = 5;        // "LW", of members
  static constexpr std::uint16_t kPropLineWidthMemory = 6;  // "LWM"
  static constexpr std::uint16_t kPropTextPosn = 12;        // "TxtPosn", of members
  static constexpr std::uint16_t kPropTextMult = 14;        // "TxtMult"
  static constexpr std::uint16_t kPropTextBox = 16;         // "TBox", of members
  static constexpr std::uint16_t kPropRing = 20;            // "Ring"
  static constexpr std::uint16_t kPropDragCursor = 25;      // "DragCursor"
  static constexpr std::uint16_t kPropRotateExtra = 26;     // "RotateExtra"
  static constexpr std::uint16_t kPropUnitWidth = 43;       // "unit_width"
  static constexpr std::uint16_t kPropUnitFill = 44;        // "unit_fill"

  // Size limits of one dimension (logical units).
  static constexpr std::int32_t kMaxDimension = 11430000;
  static constexpr std::int32_t kMinDimension = 4;

  // An empty symbol: no members, a 1 x 1 zero matrix, text position 0, a zero frame (the
  // archive's factory).
  kRSymb();
  // The shapes become the members in order (new ids); identity matrix; the frame is built. The
  // vector is emptied.
  explicit kRSymb(std::vector<std::unique_ptr<kShape>>& shapes);
  explicit kRSymb(std::unique_ptr<kShape> shape);
  // Deep copies of the collection's members (the collection stays the caller's).
  kRSymb(const kShapeColl& members, std::uint8_t textPosition);
  // Attributes, matrix, drawn extent, text position and deep copies of the members (ids and last
  // id kept); custom texts are not copied.
  kRSymb(const kRSymb& other);
  kRSymb& operator=(const kRSymb&) = delete;
  ~kRSymb() override;

  // As the copy constructor, on this symbol; the rotation-handle cache goes.
  void CopyFrom(const kRSymb& other);

  // ---- kShape operations ----

  void Serialize(fw::Archive& archive) override;
  // SVG: a group of the members with the style, the label last.
  void SvgWrite(SvgWriter& writer) override;
  void SerializeState(fw::Archive& archive) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  // The fast move: matrix, display copies, frame and the label's cached layout are offset.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Recalc() override;
  void InheritStyle(const kStyle* parent) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override {
    return (Flags & kFlagFrontToBack) != 0 ? kContextMenuFrontToBack : kContextMenu;
  }
  // "_height_=%d;_width_=%d;_rotation_=%f" (a vehicle: "_length_=%d;_width_=%d;_rotation_=%f").
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  // "unit", "ers_ringable", "tlr" or "rsymb".
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // flag 0: without label; otherwise with the label.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // NewTransformedCopy.
  [[nodiscard]] std::unique_ptr<kShape> CloneTransformed(const kStyle* styleContext,
                                                         const kMatrix& matrix) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropDlg; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kName; }
  // Custom text 0 to 3; empty for any other index.
  [[nodiscard]] std::wstring Qry_IdentString(int kind) const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;

  // ---- Frame and display copies ----

  // Spreads the label over the members, rebuilds the display copies and the frame; while the
  // display is held, only marks them stale.
  void RecalcFrame();
  // Articulated symbols: a caller that changes the symbol several times in a row (clone,
  // transform, style, turns) holds the display and reads nothing of it until ReleaseDisplay,
  // which rebuilds it once when a change asked for it. A transform that reads the frame (sided
  // text, gradient fills) rebuilds it there as before.
  void HoldDisplay() { holdDisplay_ = true; }
  void ReleaseDisplay();
  // The frame the display copies would give, without changing the symbol.
  void ComputeFrame(cfRect& out) const;
  // A nested symbol's display copy under the enclosing symbol's style and matrix: the parent
  // style merged in, the matrices multiplied, display copies and frame built.
  [[nodiscard]] std::unique_ptr<kRSymb> NewTransformedCopy(const kStyle* parentStyle,
                                                           const kMatrix& parentMatrix) const;
  // The gradient fill's frame; false when the style has none.
  bool Qry_GradientFrame(kRect& out) const;

  // ---- Sizing ----

  // Answers the position snapshot taken before a change; null when nothing changed.
  [[nodiscard]] std::unique_ptr<GlobalBlock> SetDimension(const std::wstring& key,
                                                          std::int32_t value, const kScale& scale);
  void SetOneDimension(const std::wstring& key, std::int32_t value, const kScale& scale);
  // Width along x, height along y (a vehicle: length and width).
  void SetSize(std::int32_t width, std::int32_t height, const kScale& scale);
  void ScaleLineWidths(double oldArea, double newArea, const kScale& scale);
  void ApplyLineWidthFactor(double factor, const kScale& scale);
  void InitLineWidthMemory(const kScale& scale);
  // A requested dimension cut to the limits of the scale.
  [[nodiscard]] static std::int32_t ClampDimension(std::int32_t value, const kScale& scale);

  // ---- Placing, handles and drags (RSymbDrag.cpp) ----

  // Drag kind of a move of the whole symbol (any kind but this and kDragTurn resizes the frame).
  static constexpr std::int32_t kDragMove = 1;
  // Device pixels between the frame's right edge and the rotation handle.
  static constexpr double kRotateHandlePixels = 15.0;

  // Placing by drag-to-size: the symbol is sized to the members' proportions around the press
  // point, its larger side twice the drag. 0 while it goes on, 1 for a release without a drag,
  // 2 when a drag ended.
  int Ntfy_toolMouse(event_mouse& event) override;
  // The frame's handles, then the round rotation handle beside its right edge (recomputed for a
  // symbol that turns, else the cached point, if any).
  void CollectHandles(SDC& dc) override;
  // Starts the drag tracker for a frame handle or the rotation handle under the point.
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  // Feedback: only the frame moves, turns or resizes; the symbol changes at the drag's end.
  void DragOffset(const SPoint& point) override;
  // Moves, turns or resizes the symbol from the dragged frame (a resize keeps the frame corner
  // opposite the dragged handle), then kShape's drag end queues the undoable drag.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;

  // ---- Fields ----

  [[nodiscard]] const kShapeColl& Members() const { return members_; }
  [[nodiscard]] kShapeColl& Members() { return members_; }
  [[nodiscard]] const kShapeColl& DisplayShapes() const { return displayShapes_; }
  [[nodiscard]] const kMatrix& GetMatrix() const { return matrix_; }
  void SetMatrix(const kMatrix& matrix) { matrix_ = matrix; }
  [[nodiscard]] const cfRect& Frame() const { return frame_; }
  [[nodiscard]] std::uint8_t TextPosition() const { return textPosition_; }
  void SetTextPosition(std::uint8_t position) { textPosition_ = position; }
  [[nodiscard]] const LRect& DrawnExtent() const { return drawnExtent_; }
  [[nodiscard]] const SPoint* RotateHandlePoint() const { return rotateHandlePoint_.get(); }
  void SetRotateHandlePoint(std::unique_ptr<SPoint> point) {
    rotateHandlePoint_ = std::move(point);
  }
  // Index 0 to 3; other indexes change nothing.
  void SetCustomText(int index, const std::wstring& text);
  // "Class" is "Unit" (without case).
  [[nodiscard]] bool IsVehicle() const;
  // The label text (the first text node of the chain); empty without one.
  [[nodiscard]] std::wstring LabelText() const;

  // ---- Label places and text commands (RSymbLabel.cpp, RSymbText.cpp) ----

  // Flag word 1 of a vehicle place's shape: 0x10 its label is never turned, 0x20 it may stand
  // upside down (on the symbol: its computed place may).
  static constexpr std::uint32_t kFlagPlaceUnturned = 0x10;
  static constexpr std::uint32_t kFlagPlaceAnyTurn = 0x20;
  // "TxtPosn" of the member whose rectangle is the vehicle label place.
  static constexpr std::int32_t kVehiclePlaceMark = 5;

  // "SETTEXT", "NEXTTEXTPOSITION", "SETDIMENSION" and "SETCUSTOMTEXT"; others go to kShape.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // A "SETTEXT" drop whose first text is the symbol's "Class" sets the label beside the edge
  // (or in the vehicle place) nearest the drop.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // "SETTEXT" within the tolerance of the drawn parts.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // Over a matching "SETTEXT" drag the drag's feedback becomes a preview of the label place.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The label's box (in text coordinates, centred on its anchor) and angle for the text
  // position; false without a label text. The style's font is applied to measure.
  bool Qry_LabelBox(SDC& dc, LRect& box, double& angle) const;
  // The vehicle label place: the first display shape marked "TxtPosn" 5 that wraps a closed
  // figure, else the computed frame. Always found.
  bool Qry_VehicleLabelBox(LRect& box, double& angle, bool& fit) const;
  // The edge (0 left, 1 bottom, 2 right, 3 top) whose midpoint is nearest the point, the lower
  // edge on ties; its squared distance in distance2 when given.
  [[nodiscard]] static int NearestEdge(const kRect& frame, const SPoint& point,
                                       double* distance2 = nullptr);
  // The text position of a text dropped at the point: 3 - the nearest edge, or the vehicle
  // place when its centre is strictly nearer.
  [[nodiscard]] std::uint8_t Qry_DropTextPosition(const SPoint& point) const;
  // Gives the label the text; a missing label is made from the effective text style at the
  // path (white background), and members receive that style's background colour.
  void SetLabelText(kDrawing* drawing, const ShapeIdPath& path, const std::wstring& text);
  // SetLabelText when the label text differs.
  void EnsureLabelText(kDrawing* drawing, const ShapeIdPath& path, const std::wstring& text);
  // ---- Editor commands and keys (RSymbCommands.cpp) ----

  // The context menu of a symbol whose flag word 1 carries kFlagFrontToBack.
  static constexpr std::uint32_t kContextMenuFrontToBack = 2567;
  static constexpr std::uint32_t kFlagFrontToBack = 0x8;
  // Properties, Show Outline Only, the two flips, Ungroup and the ring flips; other ids go to
  // kShape.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // Tab types a tab into an "LR" label that holds none; F2 to F5 raise the flips.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  // Right button up: with Ctrl over a radial gradient the gradient is placed at the point;
  // otherwise the context menu.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // Ungroup breaks the symbol into its display shapes.
  [[nodiscard]] int Qry_CanUngroup() const override { return 1; }
  // The ring's neighbours through SymbolHooks::ringMembers; null without a ring.
  [[nodiscard]] std::unique_ptr<kShape> Qry_RingNext(const kScale& targetScale) const override;
  [[nodiscard]] std::unique_ptr<kShape> Qry_RingPrev(const kScale& targetScale) const override;
  // Solid white fills for the symbol and every filled member (nested symbols too), unless the
  // style answers no fill; then the frame is rebuilt.
  void ShowOutlineOnly();
  // Becomes the ring member in place: centre, turn (corrected by both "RotateExtra" values),
  // label, "Ring", the vehicle's length, width and fill, and the area of "ers" and "milu"
  // symbols are kept. The drawing's and layer's styles may be null.
  void TakeRingMember(const kRSymb& next, const kScale& scale, const kStyle* drawingStyle,
                      const kStyle* layerStyle);
  // ---- Placing from a symbol layer (RSymbPlace.cpp) ----

  // The symbol's fill and its members' fills that are set to a colour other than black become
  // white; nested symbols alike.
  void SetFillWhite();

 protected:
  // Nesting level of a symbol being read (1 for the outermost).
  [[nodiscard]] int LoadDepth() const { return loadDepth_; }
  // Variants' drawing (icon, navigator item, link symbol).
  void SetDrawnExtent(const LRect& extent) { drawnExtent_ = extent; }

 private:
  void SerializeMemberList(fw::Archive& archive);
  // A symbol with members read from a record must carry a 3 x 3 matrix (an archive error
  // otherwise).
  void RequirePlacement() const;
  void SpreadLabel();
  // RecalcFrame's work, whether held or not.
  void RebuildDisplay();
  // The held display as it would stand: built from the matrix of the last RecalcFrame, then
  // moved by the offsets since.
  void FlushHeldDisplay();
  // Offset's move of the display copies, the frame and the label's layout.
  void OffsetDisplay(std::int32_t dx, std::int32_t dy);
  // Display copies and the frame from the matrix under the style.
  void BuildDisplay(const kStyle* style, kShapeColl& display, cfRect& frame) const;
  // An empty symbol's 1 x 1 matrix becomes the identity before it is multiplied.
  void EnsurePlacement();
  // A gradient of the copy's fill carried through the parent matrix.
  void CarryGradient(kRSymb& copy, const kMatrix& parentMatrix) const;
  // The parent style overlaid with the symbol's own line weight, fill state and further nodes.
  void WorkingStyle(const kStyle* parent, kStyle& working) const;
  // The sizing matrix applied upright (turned back by the rotation around it), the line widths
  // first rescaled by the area when asked.
  void ApplySizing(const kMatrix& m, const kScale& scale, bool rescaleLines);
  static void ScaleMembers(const kShapeColl& members, double factor);
  // Copies with their ids; nested symbols rebuilt without display copies.
  void DeepCopyMembers(const kShapeColl& source);

  kShapeColl members_;
  kMatrix matrix_;
  std::uint8_t textPosition_ = kTextTop;
  kShapeColl displayShapes_;
  cfRect frame_;
  LRect drawnExtent_;
  std::unique_ptr<SPoint> rotateHandlePoint_;
  std::array<std::wstring, 4> customTexts_;
  int loadDepth_ = 0;
  // Articulated symbols: the display held, and stale under the hold.
  bool holdDisplay_ = false;
  bool displayStale_ = false;
  kMatrix heldMatrix_;
  std::vector<std::pair<std::int32_t, std::int32_t>> heldOffsets_;
};
