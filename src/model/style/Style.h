// The head of a shape's style chain: the line weight and the shape's own no-fill, no-line and
// follow-parent flags, plus the merge with a parent style. It reports the run-time class of
// kBaseStyle and is written inline by its owner, never as an object record.
#pragma once

#include <cstdint>

#include "model/style/BaseStyle.h"

class kStyle : public kBaseStyle {
 public:
  // IncludeBits.
  static constexpr std::uint8_t kIncludeLineWeight = 1;
  static constexpr std::uint8_t kIncludeFill = 2;
  // FlagBits.
  static constexpr std::uint8_t kFlagNoFill = 1;
  static constexpr std::uint8_t kFlagNoLine = 2;
  static constexpr std::uint8_t kFlagFillFollowsParent = 4;

  static constexpr int kHeadSchema = 2;

  kStyle() = default;

  // The head record: schema 2, LineWeightLu, then the base record. After a schema-1 record the
  // no-line flag follows the chain's line colour.
  void Serialize(fw::Archive& archive) override;

  kBaseStyle* SetLineWeight(std::int32_t weight) override;
  kBaseStyle* SetLineColor(const viColor& color) override;
  kBaseStyle* SetLineColorRgb(std::int32_t color, std::int16_t brightness) override;
  kBaseStyle* SetNoFill() override;
  // Colour none or pattern 0 means no fill.
  kBaseStyle* SetFillColor(const viColor& color, std::uint16_t pattern) override;
  kBaseStyle* SetFillRgb(std::int32_t color, std::uint16_t pattern,
                         std::int16_t brightness) override;
  void Scale(double factor) override;
  void ApplyToDC(SDCStyleScope& scope) const override;
  void CopyTo(kBaseStyle& target) const override;

  // The element "ShapeStyle" of the whole chain: "StyleCore" (Version 2, BaseStyle,
  // LineWeightLu under bit 1), then the line, fill, text and draw-mode nodes. Reading rebuilds
  // the chain as head, fill, line, text, draw mode; a document without "ShapeStyle" changes
  // nothing and answers false.
  virtual bool XmlExchangeShapeStyle(XmlExchangeContext& context, bool store);

  // 0 when the line is none, else LineWeightLu.
  [[nodiscard]] int Qry_LineWeight() const;
  // The line returns to the inherited state: line node removed, weight from the parent.
  void ClearLine(const kStyle& parent);
  // The fill returns to the inherited state: fill node removed, parent's no-fill ORed in.
  void ClearFill(const kStyle& parent);
  // Merges the parent's attributes into this chain.
  void Inherit(const kStyle& parent);

  // Twips.
  std::uint16_t LineWeightLu = 0;

 private:
  // The no-fill flag and its set-bit after a setter.
  void MarkFill(bool noFill);
  void InheritText(const kStyle& parent);
};
