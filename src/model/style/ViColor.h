// The colour value of the style nodes: an RGB colour (or none, or unset), a brightness
// percentage applied when drawing, and flag bits.
#pragma once

#include <cstdint>

#include "fw/core/Object.h"

namespace fw {
class Archive;
}
class XmlExchangeContext;

class viColor : public fw::Object {
 public:
  // Color values with a meaning of their own.
  static constexpr std::int32_t kNone = -1;          // transparent
  static constexpr std::int32_t kUnset = 0x1000000;  // not set; every query buffer starts so
  static constexpr std::int32_t kBlack = 0;
  static constexpr std::int32_t kWhite = 0xFFFFFF;
  // Flags bit 0: a fill colour that follows the symbol colour.
  static constexpr std::uint8_t kFlagFollowsSymbol = 1;

  viColor() = default;
  viColor(std::int32_t color, std::int16_t brightness) : Color(color), Brightness(brightness) {}

  bool operator==(const viColor& other) const {
    return Flags == other.Flags && Color == other.Color && Brightness == other.Brightness;
  }
  bool operator!=(const viColor& other) const { return !(*this == other); }
  // Neither none (transparent) nor unset.
  [[nodiscard]] bool IsColor() const { return Color != kNone && Color != kUnset; }

  // Schema byte 1 (not checked when read), Color (32 bits), Brightness (16 bits), Flags (8 bits).
  void Serialize(fw::Archive& archive);
  // The colour to draw with: none stays none; brightness 0, black and white are unchanged;
  // otherwise the HSL lightness moves toward white (positive) or black (negative).
  [[nodiscard]] std::int32_t GetEffectiveRGB() const;
  // The children of a colour element, inside the element the context stands on: Version (1),
  // Color (colour text), Brightness ("%d"), Flags ("%u"). Missing children read as 0.
  void ExchangeXml(XmlExchangeContext& context, bool store);

  std::uint8_t Flags = 0;
  // RGB with red in the low byte, then green, then blue.
  std::int32_t Color = kUnset;
  // Percentage, -100 ... 100 in practice.
  std::int16_t Brightness = 0;
};
