// A straight line of a line network shape (the form layout's lines, the circuit's wires): it
// lives only in its host's collection. The defined segment is what edits change; the effective
// segment is what the host's junction pass derived from it and is what is drawn, hit-tested and
// what elements attach to. The width is the style's line weight (0 without a line); the half
// width is that shifted right by one.
//
// Stored form: schema byte 1; the flag word's presence byte (1 and the 32-bit word when the word
// is not 0, else 0); the shape record; an equality byte (1 when both segments are equal); the
// defined segment; the effective segment only when the equality byte is 0. The state snapshot is
// the segment part alone.
//
// Files: NetLine.cpp (record, geometry, drawing, hit tests, the width word), NetLineEdit.cpp
// (nudge step, handle grab and the drag inside the host).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kNetHost;

// The arrow nudge's step: the repeat count times a device pixel (rounded up), ten times when
// tenfold.
[[nodiscard]] double NudgeStep(const event_keyboard& event, bool tenfold);
// The offset an arrow key moves by the step (none for any other key).
void NudgeDirection(int keyCode, double step, double& dx, double& dy);

class kNetLine : public kShape {
 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker kinds: the whole line, its start, its end.
  static constexpr int kDragWhole = 1;
  static constexpr int kDragStart = 2;
  static constexpr int kDragEnd = 3;

  kNetLine(const kNetLine&) = delete;
  kNetLine& operator=(const kNetLine&) = delete;
  ~kNetLine() override;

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
  // The distance from the point to the defined segment less the half width is 0 or less.
  [[nodiscard]] bool Qry_WithinDrawnWidth(const SPoint& point) const;

  // ---- Geometry ----

  // The equality byte and the segments.
  void SerializeSegments(fw::Archive& archive);
  // The quadrilateral the effective segment covers at its width: side N start, side N end, side
  // O end, side O start (each side lengthened by LengthenSides).
  [[nodiscard]] std::array<SPoint, 4> Qry_OutlineQuad() const;
  // Bounds of the rotated rectangle of the defined segment widened by the width.
  [[nodiscard]] LRect Qry_OutlineRect() const;
  // The pieces of the effective segment left visible between the elements (sorted by position,
  // each with Qry_Segment, Qry_Position and Qry_Length); the whole segment without elements.
  template <class Element>
  void VisiblePiecesBetween(const std::vector<Element*>& elements, std::vector<olLn>& out) const;

  // ---- Editing inside the host (NetLineEdit.cpp) ----

  // The drag step: the host restored to its drag-start snapshot, the pointer snapped (15 degrees
  // in the host's frame with Ctrl, at angle 0 else to the axis; onto another line within 9
  // pixels), DragOffsetIn, the attached lines follow, the host's turn centre kept, the host
  // refreshed and the feedback drawn.
  void DragMoveIn(event_mouse& event, kNetHost& host);
  // In the host's frame: kind 1 moves the defined segment by the pointer's offset from the press
  // point (axis-parallel lines along their normal only unless Alt is held; an oblique one snapped
  // onto a line its end touches); kinds 2 and 3 move that end to the pointer (onto a touched
  // line).
  void DragOffsetIn(const SPoint& point, kNetHost& host, bool alt);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // The base handling, then "LINEWIDTH" clamped to the 20 ... 200 twip equivalents and the host
  // told (ApplyLineStyle with the layer's style).
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // The outline quadrilateral filled in the line colour (the context's default without one).
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // Outside a host nothing happens (the host calls DragMoveIn).
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 protected:
  kNetLine();
  kNetLine(const SPoint& start, const SPoint& end);

  // The record's class name and the flag word's number.
  [[nodiscard]] virtual const wchar_t* Qry_RecordName() const = 0;
  [[nodiscard]] virtual int Qry_FlagWordId() const = 0;
  // The outline's sides lengthened at their ends; none by default.
  virtual void LengthenSides(SPoint& n0, SPoint& n1, SPoint& o0, SPoint& o1) const;
  // The segment of another line a dragged end snaps onto within the pick distance.
  [[nodiscard]] virtual const olLn& Qry_SnapProbe() const { return defined_; }
  // The drag step's feedback: what was shown before the step and what is shown now.
  virtual void RiraDragFeedback(SDC& dc, const std::array<SPoint, 4>& shownQuad,
                                const olLn& shownSegment);
  // The nudge offset of the arrow key (repeat count times a device pixel; times 10 when
  // tenfold); false for any other key event.
  static bool NudgeOffset(event_keyboard& event, bool tenfold, std::int32_t& dx, std::int32_t& dy);
  // Both segments copied from the other (a clone's geometry).
  void CopySegments(const kNetLine& other);

  olLn defined_;
  olLn effective_;
  std::uint32_t flags_ = 0;
};

template <class Element>
void kNetLine::VisiblePiecesBetween(const std::vector<Element*>& elements,
                                    std::vector<olLn>& out) const {
  if (elements.empty()) {
    out.push_back(effective_);
    return;
  }
  const double length = defined_.Qry_Length();
  SPoint running = effective_.Qry_StartPoint();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = *elements[i];
    const olLn span = element.Qry_Segment();
    if (i > 0 || length * element.Qry_Position() > element.Qry_Length() / 2)
      out.emplace_back(running, span.Qry_StartPoint());
    running = span.Qry_EndPoint();
  }
  const Element& last = *elements.back();
  if (length - last.Qry_Length() / 2 > length * last.Qry_Position())
    out.emplace_back(running, effective_.Qry_EndPoint());
}
