// What sits on a network line at a position along it (the form layout's tags, the circuit's
// elements). It names its line by id, keeps its centre as a fraction of the line's length from
// the start of its copy of the line's effective segment, and its length along the line.
//
// The element part of the record: line id (32 bits), the segment copy, position and length
// (64-bit doubles); it is also the state snapshot. Before it, from schema 2, the flag word's
// presence byte (1 and the 32-bit word when not 0, else 0).
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "model/shape/Shape.h"

class kNetHost;
class kNetLine;

class kNetElement : public kShape {
 public:
  // The drag tracker kind that moves the element along its line.
  static constexpr int kDragAlong = 1;

  kNetElement(const kNetElement&) = delete;
  kNetElement& operator=(const kNetElement&) = delete;
  ~kNetElement() override;

  // ---- Fields ----

  [[nodiscard]] std::int32_t Qry_LineId() const { return lineId_; }
  void SetLineId(std::int32_t id) { lineId_ = id; }
  [[nodiscard]] double Qry_Position() const { return position_; }
  [[nodiscard]] double Qry_Length() const { return length_; }
  [[nodiscard]] const olLn& Qry_SegmentCopy() const { return segment_; }
  [[nodiscard]] std::uint32_t Qry_ElementFlags() const { return flags_; }
  void SetElementFlags(std::uint32_t flags) { flags_ = flags; }
  // Line, segment copy, position and length as given (no clamp).
  void Place(std::int32_t lineId, const olLn& segment, double position, double length);

  // ---- Geometry ----

  // The part of the line the element covers.
  [[nodiscard]] olLn Qry_Segment() const;
  // Line id, segment copy, position, length.
  void SerializeElementPart(fw::Archive& archive);

  // ---- Added operations ----

  virtual kNetElement& SetPosition(double fraction);
  virtual kNetElement& SetLength(double length);
  // The line's effective segment becomes the copy.
  virtual kNetElement& AttachToLine(const kNetLine& line);

  // ---- Dragging inside the host ----

  // Jumps onto the nearest line of the host, moves along it, refreshes the host.
  void DragMoveIn(event_mouse& event, kNetHost& host);
  // The position of the pointer along the copy plus the grab offset, kept a third of the length
  // from the ends.
  void DragOffsetIn(const SPoint& point);

  // ---- kShape ----

  void SerializeState(fw::Archive& archive) override;
  // An arrow moves the element along its line (10 steps as Qry_NudgeTenfold says); one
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
  kNetElement();
  kNetElement(std::int32_t lineId, const olLn& segment, double position, double length);

  [[nodiscard]] virtual int Qry_FlagWordId() const = 0;
  // Whether the arrow's step is taken ten times.
  [[nodiscard]] virtual bool Qry_NudgeTenfold(const event_keyboard& event) const = 0;
  // The flag word's presence byte and word (read from schema 2 on).
  void SerializeFlagWord(fw::Archive& archive, int schema);
  // The element part of another element (line id 0 is the copy's business).
  void CopyPlacement(const kNetElement& other);
  void SetLengthDirect(double length) { length_ = length; }
  void SetSegmentCopy(const olLn& segment) { segment_ = segment; }

  std::uint32_t flags_ = 0;

 private:
  std::int32_t lineId_ = 0;
  double position_ = 0.0;
  double length_ = 0.0;
  olLn segment_;
};
