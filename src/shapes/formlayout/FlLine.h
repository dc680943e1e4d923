// A line of a form layout: a straight line that divides the form page into row regions. It lives
// only in its layout's collection. The defined segment is what the user drew or moved; the
// effective segment is what the layout's line network derived from it (reset to the defined one
// by the junction pass, both taken by a line that follows a moved neighbour). Tags, drawing and
// the form rows read the effective segment. The width is the style's line weight (0 without a
// line); the half width is that shifted right by one.
//
// Flag word 15: 0x1 the start, 0x2 the end of the defined segment lies on another line's body;
// both are set only by the junction pass.
//
// Stored form: schema byte 1; the flag word's presence byte (1 and the 32-bit word when the word
// is not 0, else 0); the shape record; an equality byte (1 when both segments are equal); the
// defined segment; the effective segment only when the equality byte is 0. The state snapshot is
// the segment part alone (equality byte and segments).
//
// Files: FlLine.cpp (model, record, geometry, drawing, hit tests), FlLineEdit.cpp (keys, handle
// grab and drags inside the layout).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kFormLayout;

class flLine : public kShape {
  FW_DECLARE_SERIAL(flLine)

 public:
  static constexpr int kSchema = 1;
  static constexpr int kFlagWord = 15;
  static constexpr std::uint32_t kFlagStartOnLine = 0x1;
  static constexpr std::uint32_t kFlagEndOnLine = 0x2;
  // End extensions of the two sides ("N" left of start to end, "O" right).
  static constexpr std::uint16_t kPropExtStartN = 34;
  static constexpr std::uint16_t kPropExtStartO = 35;
  static constexpr std::uint16_t kPropExtStopN = 37;
  static constexpr std::uint16_t kPropExtStopO = 38;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker kinds: the whole line, its start, its end.
  static constexpr int kDragWhole = 1;
  static constexpr int kDragStart = 2;
  static constexpr int kDragEnd = 3;

  // Both segments (0, 0)-(0, 0) (the archive's factory).
  flLine();
  // Both segments from start to end, flag word 0.
  flLine(const SPoint& start, const SPoint& end);
  flLine(const flLine&) = delete;
  flLine& operator=(const flLine&) = delete;
  ~flLine() override;

  // ---- Fields ----

  [[nodiscard]] const olLn& Qry_Defined() const { return defined_; }
  [[nodiscard]] const olLn& Qry_Effective() const { return effective_; }
  void SetDefined(const olLn& line) { defined_ = line; }
  void SetEffective(const olLn& line) { effective_ = line; }
  [[nodiscard]] std::uint32_t Qry_LineFlags() const { return flags_; }
  void SetLineFlags(std::uint32_t flags) { flags_ = flags; }
  // The style's line weight, 0 while the style draws no line.
  [[nodiscard]] int Qry_Width() const;
  [[nodiscard]] int Qry_HalfWidth() const { return Qry_Width() >> 1; }
  // Start and end x equal / start and end y equal (of the defined segment).
  [[nodiscard]] bool Qry_IsVertical() const;
  [[nodiscard]] bool Qry_IsHorizontal() const;

  // ---- Geometry ----

  // The equality byte and the segments.
  void SerializeSegments(fw::Archive& archive);
  // The quadrilateral the effective segment covers at its width: side N start, side N end, side
  // O end, side O start; each side lengthened at its ends by the extension properties (a point
  // segment is not lengthened).
  [[nodiscard]] std::array<SPoint, 4> Qry_OutlineQuad() const;
  // Bounds of the rotated rectangle of the defined segment widened by the width.
  [[nodiscard]] LRect Qry_OutlineRect() const;
  // The pieces of the effective segment left visible between the line's tags (sorted by
  // position); the whole segment without tags.
  void Qry_VisiblePieces(const kFormLayout& layout, std::vector<olLn>& out) const;
  // The distance from the point to the defined segment less the half width is 0 or less.
  [[nodiscard]] bool Qry_WithinDrawnWidth(const SPoint& point) const;

  // ---- Editing inside the layout (FlLineEdit.cpp) ----

  // The drag step: the layout restored to its drag-start snapshot, the pointer snapped (15
  // degrees with Ctrl, else to the axis; onto another line within 9 pixels), DragOffsetIn, the
  // attached lines follow, the layout refreshed and the feedback drawn.
  void DragMoveIn(event_mouse& event, kFormLayout& layout);
  // Kind 1 moves the defined segment by the pointer's offset from the press point (axis-parallel
  // lines along their normal only unless Alt is held; a diagonal line snapped onto a line its
  // end touches); kinds 2 and 3 move that end to the pointer (onto a touched line).
  void DragOffsetIn(const SPoint& point, kFormLayout& layout, bool alt);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // The base handling, then "LINEWIDTH" clamped to the 20 ... 200 twip equivalents and the
  // layout told (ApplyLineStyle with the layer's style).
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The nudge: a kCmdOffset and a kCmdRecalcFormLayout; with Shift and Ctrl on a horizontal
  // line also everything below it.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // The outline quadrilateral filled in the line colour (the context's default without one).
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // Outside a layout nothing happens (the layout calls DragMoveIn).
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 private:
  olLn defined_;
  olLn effective_;
  std::uint32_t flags_ = 0;
};
