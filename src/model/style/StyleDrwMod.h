// The draw-mode node of a style chain: raster operation, background mode and background colour.
#pragma once

#include <cstdint>

#include "model/style/BaseStyle.h"

class ksDrwMod : public kBaseStyle {
  FW_DECLARE_SERIAL(ksDrwMod)

 public:
  // IncludeBits.
  static constexpr std::uint8_t kIncludeRop2 = 1;
  static constexpr std::uint8_t kIncludeBkMode = 2;
  static constexpr std::uint8_t kIncludeBkColor = 4;
  static constexpr std::uint8_t kRopCopyPen = 13;
  static constexpr std::uint8_t kBkTransparent = 1;
  static constexpr std::uint8_t kBkOpaque = 2;
  static constexpr int kSchema = 2;

  ksDrwMod() = default;

  // Schema 2: Rop2, BkMode, BkColor record, base record. Schema 1 stored a bare 32-bit colour.
  void Serialize(fw::Archive& archive) override;
  // "StyleRiraMode": Version 2, BaseStyle, Rop2 (bit 1), BkMode (bit 2), BkColor (bit 4).
  bool XmlExchange(XmlExchangeContext& context, bool store) override;

  kBaseStyle* SetBkMode(std::uint8_t mode) override;
  kBaseStyle* SetBkColor(const viColor& color) override;
  kBaseStyle* SetRop2(std::uint8_t rop) override;
  void ApplyToDC(SDCStyleScope& scope) const override;
  [[nodiscard]] ksDrwMod* Qry_RiraMode() override;
  // Carries the raster operation and background mode (not the background colour).
  void CopyTo(kBaseStyle& target) const override;

  std::uint8_t Rop2 = kRopCopyPen;
  std::uint8_t BkMode = kBkOpaque;
  viColor BkColor{viColor::kWhite, 0};
};
