// What sits on a circuit wire at a position along it: a network element (network/NetElement.h),
// the base of the inline element (ceInline). Its line is the wire, its segment copy the wire's
// drawn segment.
//
// The element's segment runs along the copy from L x position - length / 2 to
// L x position + length / 2 (L the copy's length). SetPosition keeps the centre a third of the
// length from either end (0.5 when the element is longer than one and a half wires); SetLength
// keeps the element short of the nearer end.
//
// Flag word 8: 0x1 front to back (ceInline).
//
// Stored form: schema byte 2; from schema 2 the flag word's presence byte (1 and the 32-bit word
// when not 0, else 0); the shape record; the element part. The state snapshot is the element
// part.
#pragma once

#include <cstdint>

#include "shapes/network/NetElement.h"

class ceElement : public kNetElement {
  FW_DECLARE_SERIAL(ceElement)

 public:
  static constexpr int kSchema = 2;
  static constexpr int kFlagWord = 8;
  static constexpr std::uint32_t kFlagFrontToBack = 0x1;

  ceElement();
  ceElement(std::int32_t wireId, const olLn& segment, double position, double length);
  ~ceElement() override;

  // The circuit's names of the line id.
  [[nodiscard]] std::int32_t Qry_WireId() const { return Qry_LineId(); }
  void SetWireId(std::int32_t id) { SetLineId(id); }

  void Serialize(fw::Archive& archive) override;

 protected:
  [[nodiscard]] int Qry_FlagWordId() const override { return kFlagWord; }
  // 10 steps whenever Shift is held.
  [[nodiscard]] bool Qry_NudgeTenfold(const event_keyboard& event) const override;
};
