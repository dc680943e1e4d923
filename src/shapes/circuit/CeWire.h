// A wire of a circuit: a straight line living only in its circuit's collection. The model segment
// is in the circuit's own unturned frame and is what edits change; the drawn segment is the
// model segment turned by the circuit's angle about the centre of the network (set by the
// junction pass), and is what is drawn, hit-tested and what elements attach to. The width is the
// style's line weight (0 without a line); the half width is that shifted right by one.
//
// Flag word 7: 0x4 the start, 0x8 the end of the model segment lies on another wire's body;
// properties 101 and 102 hold that wire's id ("%d"). All four are set only by the junction pass.
//
// Stored form: schema byte 1; the flag word's presence byte (1 and the 32-bit word when not 0,
// else 0); the shape record; an equality byte (1 when both segments are equal); the model
// segment; the drawn segment only when the equality byte is 0. The state snapshot is the segment
// part alone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class ceColl;
class kCircuit;
class kScale;

class ceWire : public kShape {
  FW_DECLARE_SERIAL(ceWire)

 public:
  static constexpr int kSchema = 1;
  static constexpr int kFlagWord = 7;
  static constexpr std::uint32_t kFlagStartOnWire = 0x4;
  static constexpr std::uint32_t kFlagEndOnWire = 0x8;
  static constexpr std::uint16_t kPropStartWire = 101;
  static constexpr std::uint16_t kPropEndWire = 102;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker kinds: the whole wire, its start, its end.
  static constexpr int kDragWhole = 1;
  static constexpr int kDragStart = 2;
  static constexpr int kDragEnd = 3;

  // Both segments (0, 0)-(0, 0) (the archive's factory).
  ceWire();
  // Both segments from start to end, flag word 0.
  ceWire(const SPoint& start, const SPoint& end);
  ceWire(const ceWire&) = delete;
  ceWire& operator=(const ceWire&) = delete;
  ~ceWire() override;

  // ---- Fields ----

  [[nodiscard]] const olLn& Qry_Model() const { return model_; }
  [[nodiscard]] const olLn& Qry_Drawn() const { return drawn_; }
  void SetModel(const olLn& line) { model_ = line; }
  void SetDrawn(const olLn& line) { drawn_ = line; }
  [[nodiscard]] std::uint32_t Qry_WireFlags() const { return flags_; }
  [[nodiscard]] int Qry_Width() const;
  [[nodiscard]] int Qry_HalfWidth() const { return Qry_Width() >> 1; }

  // ---- Geometry ----

  // The equality byte and the segments.
  void SerializeSegments(fw::Archive& archive);
  // The quadrilateral the drawn segment covers at the width: side N start, side N end, side O
  // end, side O start.
  [[nodiscard]] std::array<SPoint, 4> Qry_OutlineQuad() const;
  // Bounds of the rotated rectangle of the model segment widened by the width.
  [[nodiscard]] LRect Qry_OutlineRect() const;
  // The pieces of the drawn segment left visible between the wire's elements.
  void Qry_VisiblePieces(const ceColl& coll, std::vector<olLn>& out) const;

  // ---- Drawing ----

  // The visible pieces in the wire's style, then a black dot at each end that lies on another
  // wire: two points of real length plus the larger of the two wires' half widths.
  void RiraWithJunctions(SDC& dc, const ceColl& coll);
  // Two points of real length in logical units at the scale (halves rounded toward zero).
  [[nodiscard]] static std::int32_t JunctionRadius(const kScale& scale);

  // ---- Editing inside the circuit (CeWireEdit.cpp) ----

  // The drag step: the circuit restored to its drag-start snapshot, the pointer snapped (15
  // degrees in the circuit's frame with Ctrl; at angle 0 else to the axis; onto another wire
  // within 9 pixels), DragOffsetIn, the attached wires follow, the rotation centre kept, the
  // circuit refreshed and the feedback drawn.
  void DragMoveIn(event_mouse& event, kCircuit& circuit);
  // In the circuit's frame: kind 1 moves the model segment by the pointer's offset from the press
  // point (axis-parallel wires along their normal only unless Alt is held; an oblique one snapped
  // onto a wire its end touches); kinds 2 and 3 move that end to the pointer (onto a touched wire).
  void DragOffsetIn(const SPoint& point, kCircuit& circuit, bool alt);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // The base handling, then "LINEWIDTH" clamped to the 20 ... 200 twip equivalents and the
  // circuit told (ApplyLineStyle with the layer's style).
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The nudge (10 steps whenever Shift is held): a kCmdOffset and a deferred kCmdRecalcCircuit.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // The outline quadrilateral filled in the line colour (a wire drawn on its own).
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // Outside a circuit nothing happens (the circuit calls DragMoveIn).
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 private:
  olLn model_;
  olLn drawn_;
  std::uint32_t flags_ = 0;
};
