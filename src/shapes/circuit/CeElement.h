// What sits on a circuit wire at a position along it: the base of the inline element (ceInline).
// It names its wire by id, keeps its centre as a fraction of the wire's length from the start of
// its copy of the wire's drawn segment, and its length along the wire.
//
// The element's segment runs along the copy from L x position - length / 2 to
// L x position + length / 2 (L the copy's length). SetPosition keeps the centre a third of the
// length from either end (0.5 when the element is longer than one and a half wires); SetLength
// keeps the element short of the nearer end.
//
// Flag word 8: 0x1 front to back (ceInline).
//
// Stored form: schema byte 2; from schema 2 the flag word's presence byte (1 and the 32-bit word
// when not 0, else 0); the shape record; the element part: wire id (32 bits), the segment copy,
// position and length (64-bit doubles). The state snapshot is the element part.
#pragma once

#include <cstdint>

#include "model/figure/Line.h"
#include "model/shape/Shape.h"

class ceWire;
class kCircuit;

class ceElement : public kShape {
  FW_DECLARE_SERIAL(ceElement)

 public:
  static constexpr int kSchema = 2;
  static constexpr int kFlagWord = 8;
  static constexpr std::uint32_t kFlagFrontToBack = 0x1;
  // The drag tracker kind that moves the element along its wire.
  static constexpr int kDragAlong = 1;

  ceElement();
  ceElement(std::int32_t wireId, const olLn& segment, double position, double length);
  ceElement(const ceElement&) = delete;
  ceElement& operator=(const ceElement&) = delete;
  ~ceElement() override;

  // ---- Fields ----

  [[nodiscard]] std::int32_t Qry_WireId() const { return wireId_; }
  void SetWireId(std::int32_t id) { wireId_ = id; }
  [[nodiscard]] double Qry_Position() const { return position_; }
  [[nodiscard]] double Qry_Length() const { return length_; }
  [[nodiscard]] const olLn& Qry_SegmentCopy() const { return segment_; }
  [[nodiscard]] std::uint32_t Qry_ElementFlags() const { return flags_; }
  void SetElementFlags(std::uint32_t flags) { flags_ = flags; }
  // Wire, segment copy, position and length as given (no clamp).
  void Place(std::int32_t wireId, const olLn& segment, double position, double length);

  // ---- Geometry ----

  // The stretch of the wire the element covers.
  [[nodiscard]] olLn Qry_Segment() const;
  // Wire id, segment copy, position, length.
  void SerializeElementPart(fw::Archive& archive);

  // ---- Added operations ----

  virtual ceElement& SetPosition(double fraction);
  virtual ceElement& SetLength(double length);
  // The wire's drawn segment becomes the copy.
  virtual ceElement& AttachToWire(const ceWire& wire);

  // ---- Dragging inside the circuit ----

  // Jumps onto the nearest wire of the circuit, moves along it, refreshes the circuit.
  void DragMoveIn(event_mouse& event, kCircuit& circuit);
  // The position of the pointer along the copy plus the grab offset, kept a third of the length
  // from the ends.
  void DragOffsetIn(const SPoint& point);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // An arrow moves the element along its wire (10 steps whenever Shift is held); one
  // kCmdMorphShape.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 protected:
  // The element part of another element (wire id 0 is the copy's business).
  void CopyPlacement(const ceElement& other);

 private:
  std::int32_t wireId_ = 0;
  double position_ = 0.0;
  double length_ = 0.0;
  olLn segment_;
  std::uint32_t flags_ = 0;
};
