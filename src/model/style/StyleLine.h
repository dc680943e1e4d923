// The line node of a style chain: outline colour, line pattern and the custom dash.
#pragma once

#include <cstdint>

#include "model/style/BaseStyle.h"
#include "model/style/ViColor.h"

class ksLn : public kBaseStyle {
  FW_DECLARE_SERIAL(ksLn)

 public:
  // IncludeBits.
  static constexpr std::uint8_t kIncludeColor = 1;
  static constexpr std::uint8_t kIncludePattern = 2;
  static constexpr std::uint8_t kIncludeDash = 4;

  // Pattern codes.
  static constexpr std::uint16_t kPatternSolid = 0;
  static constexpr std::uint16_t kPatternDash = 1;
  static constexpr std::uint16_t kPatternDot = 2;
  static constexpr std::uint16_t kPatternDashDot = 3;
  static constexpr std::uint16_t kPatternDashDotDot = 4;
  static constexpr std::uint16_t kPatternCustom = 5;  // drawn from Dash and Gap

  static constexpr int kSchema = 2;

  // Black, solid, no dash, nothing set.
  ksLn();

  // Schema 2: colour record, pattern, dash, gap, base record. Schema 1 stored a bare Color.
  void Serialize(fw::Archive& archive) override;
  // "StyleLine": Version 2, BaseStyle, LineColor (bit 1), Pattern (bit 2), Dash and Gap (bit 4).
  bool XmlExchange(XmlExchangeContext& context, bool store) override;

  kBaseStyle* SetLineColor(const viColor& color) override;
  kBaseStyle* SetLineColorRgb(std::int32_t color, std::int16_t brightness) override;
  // Any code but the custom dash clears the dash bit.
  kBaseStyle* SetLinePattern(std::uint16_t pattern) override;
  // A zero dash gives a solid line with the dash bit clear; otherwise the custom dash.
  kBaseStyle* SetLineDash(std::uint16_t dash, std::uint16_t gap) override;
  void Scale(double factor) override;
  void ApplyToDC(SDCStyleScope& scope) const override;

  // Answered here whether or not the attribute is set (false when it is not).
  [[nodiscard]] bool Qry_LineColor(viColor& color) const override;
  [[nodiscard]] bool Qry_LinePattern(std::uint16_t& pattern) const override;
  [[nodiscard]] bool Qry_LineDash(std::uint16_t& dash, std::uint16_t& gap) const override;
  [[nodiscard]] ksLn* Qry_Line() override;

  void CopyTo(kBaseStyle& target) const override;

  viColor LineColor{viColor::kBlack, 0};
  std::uint16_t Pattern = kPatternSolid;
  std::uint16_t Dash = 0;
  std::uint16_t Gap = 0;
};
