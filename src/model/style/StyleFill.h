// The fill node of a style chain: a fill pattern code with keyed lists of colours and
// placements that express no fill, a solid or masked fill, a two-colour bitmap pattern and the
// colour blends laid out over a rotated frame (the gradient frame).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "model/style/BaseStyle.h"
#include "model/style/GradientTransition.h"
#include "model/geom/Rect.h"
#include "model/style/ViColor.h"

class SPoint;

// "#RRGGBB" as a colour with red in the low byte (0 for digits that are not hexadecimal); the
// unset colour 16777216 when the text does not start with "#".
[[nodiscard]] std::int32_t ColorFromHexText(const std::wstring& text);

class ksFill : public kBaseStyle {
  FW_DECLARE_SERIAL(ksFill)

 public:
  // Pattern codes.
  static constexpr std::uint16_t kNoFill = 0;
  static constexpr std::uint16_t kSolid = 1;
  static constexpr std::uint16_t kBlendLinear = 5;     // border to border
  static constexpr std::uint16_t kBlendFocusLine = 6;  // borders to a focus line
  static constexpr std::uint16_t kBlendCustom = 7;     // start, transitions, end
  static constexpr std::uint16_t kBlendRadial = 21;    // borders to a focus point
  static constexpr std::uint16_t kBlendRadial2 = 22;
  static constexpr std::uint16_t kFirstBitmapPattern = 102;  // the code is the bitmap's id

  // Colour-list keys.
  static constexpr std::int16_t kKeyFill = 0;
  static constexpr std::int16_t kKeyPattern = 1;
  static constexpr std::int16_t kKeyBorder = 2;
  static constexpr std::int16_t kKeyEnd = 3;
  static constexpr std::int16_t kKeyFocus = 4;
  static constexpr std::int16_t kKeyFirstTransition = 101;
  // Placement-list keys.
  static constexpr std::int16_t kPlaceFocusX = 4;
  static constexpr std::int16_t kPlaceFocusY = 5;
  static constexpr std::int16_t kPlaceAngle = 6;  // minutes of arc

  static constexpr int kSchema = 3;

  using ColorMap = std::list<std::pair<std::int16_t, viColor>>;
  using PlacementMap = std::list<std::pair<std::int16_t, std::int16_t>>;

  [[nodiscard]] static bool IsBlend(std::uint16_t pattern);
  // Translates a fill code of the oldest record layout.
  [[nodiscard]] static std::uint16_t TranslateOldPattern(std::uint16_t stored);

  // A solid black fill.
  ksFill();

  // Schema 3: pattern, colour map, placement map, base record. Schemas 1 and 2 are read.
  void Serialize(fw::Archive& archive) override;
  // "StyleFill": Version 3, BaseStyle, Pattern, ColorList and PlacementList (each when not
  // empty; entries keyed by the attribute "Key"). Reading empties both maps first.
  bool XmlExchange(XmlExchangeContext& context, bool store) override;

  kBaseStyle* SetNoFill() override;
  kBaseStyle* SetFillColor(const viColor& color, std::uint16_t pattern) override;
  kBaseStyle* SetFillRgb(std::int32_t color, std::uint16_t pattern,
                         std::int16_t brightness) override;
  kBaseStyle* SetPatternColor(std::int32_t color, std::int16_t brightness) override;
  kBaseStyle* SetFillRotation(double radians) override;
  void ApplyToDC(SDCStyleScope& scope) const override;

  [[nodiscard]] bool Qry_FillColor(viColor& color) const override;
  [[nodiscard]] bool Qry_FillPattern(std::uint16_t& pattern) const override;
  [[nodiscard]] bool Qry_PatternColor(viColor& color) const override;
  [[nodiscard]] double Qry_FillRotation() const override;
  [[nodiscard]] ksFill* Qry_Fill() override;
  [[nodiscard]] const ksFill* Qry_Fill() const override;

  void CopyTo(kBaseStyle& target) const override;
  // Entries marked as following the symbol colour take the colour's Color.
  virtual void ApplyInheritColor(const viColor& color);

  // Map access: the entry, created when missing (colours as unset).
  viColor& ColorAt(std::int16_t key);
  std::int16_t& PlacementAt(std::int16_t key);
  [[nodiscard]] bool LookupColor(std::int16_t key, viColor& color) const;
  [[nodiscard]] bool LookupPlacement(std::int16_t key, std::int16_t& value) const;
  bool RemoveColor(std::int16_t key);
  bool RemovePlacement(std::int16_t key);
  void ClearLists();

  // Blend building.
  viColor& BeginBlend(const viColor& color, std::uint16_t pattern);
  void AddColorStop(const viColor& color, double position);
  void SetColors(const viColor& a, const viColor& b, double position, std::uint16_t pattern);
  void SetGradient(const viColor& border, const viColor& focus, double x, double y, double angle);
  void SetFocusPoint(double x, double y);
  // The focus point placed at, or reported as, a point of the shape's frame.
  void PlaceAt(const kShape& shape, const SPoint& point);
  [[nodiscard]] bool Qry_PlacementAt(const kShape& shape, SPoint& point) const;

  // Blend queries: false when a key they need is missing.
  [[nodiscard]] bool Qry_Transitions(GradientTransitionList& transitions) const;
  [[nodiscard]] bool Qry_GradientStops(viColor& border, viColor& focus, double& x, double& y) const;
  [[nodiscard]] bool Qry_BlendColors(viColor& a, viColor& b, double& position,
                                     std::uint16_t& pattern) const;

  // The fill's part of the broadcast "SYMB_COLOR_INHERIT".
  void Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload);

  std::uint16_t Pattern = kSolid;
  // Entries in insertion order (the order they were read is the order they are written).
  ColorMap ColorList;
  PlacementMap PlacementList;
  // Set by the shape before drawing a blend; not stored.
  kRect GradientFrame;

 private:
  void ReadOldRecord(fw::Archive& archive);
  void SerializeColorList(fw::Archive& archive);
  void SerializePlacementList(fw::Archive& archive);
  void ClearGradientFrame();
  void ApplyBlendShading(kBroadcastResources& payload);
  void ApplyFocusShading(kBroadcastResources& payload);
};
