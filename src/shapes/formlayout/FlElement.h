// What sits on a form layout line at a position along it: a network element
// (network/NetElement.h), the base of the tag (flInline).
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

#include "shapes/network/NetElement.h"

class flElement : public kNetElement {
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

  flElement();
  flElement(std::int32_t lineId, const olLn& segment, double position, double length);
  ~flElement() override;

  void Serialize(fw::Archive& archive) override;
  // "FORMSET_PRESAV" names an unnamed element by its row type and affinity; "ASSIGN_GUIDS" gives
  // one without a GUID a new one.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // "_length_=%d".
  [[nodiscard]] std::wstring Qry_DimensionText() const override;

  // The default name of a row type and affinity ("unnamed" when the pair is not in the table).
  [[nodiscard]] static std::wstring DefaultRowName(int type, int affinity);

 protected:
  [[nodiscard]] int Qry_FlagWordId() const override { return kFlagWord; }
  // 10 steps with Shift alone.
  [[nodiscard]] bool Qry_NudgeTenfold(const event_keyboard& event) const override;
};
