// What sits on a form layout line at a position along it: the base of the tag (flInline). It
// names its line by id, keeps its centre as a fraction of the line's length from the start of
// its copy of the line's effective segment, and its length along the line.
//
// The element's segment runs along the copy from L x position - length / 2 to
// L x position + length / 2 (L the copy's length). SetPosition keeps the centre a third of the
// length from either end (0.5 when the element is longer than one and a half lines); SetLength
// keeps the element short of the nearer end.
//
// Flag word 14: 0x1, 0x4 and 0x8 are row options the form rows copy; 0x2 is obsolete (read as
// "FormRowAutoAdd" 20).
//
// Stored form: schema byte 3; from schema 2 the flag word's presence byte (1 and the 32-bit word
// when not 0, else 0); the shape record; below schema 3 mask 0x2 becomes "FormRowAutoAdd" 20
// and mask 0x4000000 of flag word 1 is cleared; then the element part: line id (32 bits), the
// segment copy, position and length (64-bit doubles). The state snapshot is the element part.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "model/shape/Shape.h"

class flLine;
class kFormLayout;

class flElement : public kShape {
  FW_DECLARE_SERIAL(flElement)

 public:
  static constexpr int kSchema = 3;
  static constexpr int kFlagWord = 14;
  static constexpr std::uint32_t kFlagObsoleteAutoAdd = 0x2;
  static constexpr std::uint16_t kPropName = 17;
  static constexpr std::uint16_t kPropFormItemGuid = 1121;
  static constexpr std::uint16_t kPropFormRowType = 1901;
  static constexpr std::uint16_t kPropFormRowAffinity = 1908;
  static constexpr std::uint16_t kPropFormRowAutoAdd = 1912;
  // The drag tracker kind that moves the element along its line.
  static constexpr int kDragAlong = 1;

  flElement();
  flElement(std::int32_t lineId, const olLn& segment, double position, double length);
  flElement(const flElement&) = delete;
  flElement& operator=(const flElement&) = delete;
  ~flElement() override;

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

  virtual flElement& SetPosition(double fraction);
  virtual flElement& SetLength(double length);
  // The line's effective segment becomes the copy.
  virtual flElement& AttachToLine(const flLine& line);

  // ---- Dragging inside the layout ----

  // Jumps onto the nearest line of the layout, moves along it, refreshes the layout.
  void DragMoveIn(event_mouse& event, kFormLayout& layout);
  // The position of the pointer along the copy plus the grab offset, kept a third of the length
  // from the ends.
  void DragOffsetIn(const SPoint& point);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // An arrow moves the element along its line (10 steps with Shift alone); one kCmdMorphShape.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  // "FORMSET_PRESAV" names an unnamed element by its row type and affinity; "ASSIGN_GUIDS" gives
  // one without a GUID a new one.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // "_length_=%d".
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

  // The default name of a row type and affinity ("unnamed" when the pair is not in the table).
  [[nodiscard]] static std::wstring DefaultRowName(int type, int affinity);

 protected:
  // The element part of another element (line id 0 is the copy's business).
  void CopyPlacement(const flElement& other);
  void SetLengthDirect(double length) { length_ = length; }
  void SetSegmentCopy(const olLn& segment) { segment_ = segment; }

 private:
  std::int32_t lineId_ = 0;
  double position_ = 0.0;
  double length_ = 0.0;
  olLn segment_;
  std::uint32_t flags_ = 0;
};
