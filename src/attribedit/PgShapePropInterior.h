// The interior page of the shape property sheet (template 7381, page id 1020): fill kind, two
// colours with a brightness each and the rotation or sweep of blends, applied to the sample at
// once.
//
// Contract:
//  - Every handler reads the fill back from the sample (ReadFill) before it changes it, and
//    writes it at once (ApplyFill); the page keeps only the rotation and the parent's colour.
//  - Picking a blend derives the colours from the solid fill (white gives two 0xF0F0F0 greys at
//    -15 and 10, black two 0x808080 greys, another colour itself at -15 and 0); blends of kinds
//    5 to 7 keep their rotation, start at 90 degrees for a "Unit"/"side" shape, else 0.
//  - Blend kinds are offered for figure shapes, and on a layer's own page only for a layer named
//    "Symbol" (any case).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "attribedit/PgShapeProp.h"
#include "model/style/ViColor.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class kIntPatternComboBox;
class QSlider;

class CPgShapePropInterior : public CPgShapeProp {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kShapePropInterior;
  static constexpr unsigned kIdPattern = ids::controls::kFillPatternList;
  static constexpr unsigned kIdGroup1 = ids::controls::kFillColorGroup;
  static constexpr unsigned kIdColor1 = ids::controls::kFillColorPicker;
  static constexpr unsigned kIdBrightLabel1 = ids::controls::kFillBrightnessLabel;
  static constexpr unsigned kIdTrack1 = ids::controls::kFillBrightnessTrack;
  static constexpr unsigned kIdValue1 = ids::controls::kFillBrightnessValue;
  static constexpr unsigned kIdArrow1 = ids::controls::kFillBrightnessArrow;
  static constexpr unsigned kIdGroup2 = ids::controls::kPatternColorGroup;
  static constexpr unsigned kIdColor2 = ids::controls::kPatternColorPicker;
  static constexpr unsigned kIdBrightLabel2 = ids::controls::kPatternBrightnessLabel;
  static constexpr unsigned kIdTrack2 = ids::controls::kPatternBrightnessTrack;
  static constexpr unsigned kIdValue2 = ids::controls::kPatternBrightnessValue;
  static constexpr unsigned kIdArrow2 = ids::controls::kPatternBrightnessArrow;
  static constexpr unsigned kIdRotationLabel = ids::controls::kFillRotationLabel;
  static constexpr unsigned kIdRotationArrow = ids::controls::kFillRotationArrow;

  struct Fill {
    std::uint16_t kind = 1;
    viColor color1;
    viColor color2;
    double rotation = 0.0;  // radians
  };

  CPgShapePropInterior(kDrawing& drawing, ShapeIdPath path, double* zoom);
  ~CPgShapePropInterior() override;

  [[nodiscard]] Fill ReadFill() const;
  void ApplyFill(const Fill& fill);
  // The user's choices, as the controls report them.
  void PickPattern(std::uint16_t kind);
  // Picker 0 (colour 1) or 3 (colour 2) chose the RGB (-1 none).
  void PickColor(int picker, std::int32_t rgb);
  // Scroll bar 4488: 5 degrees up or down, the remainder of 360 keeping its sign; 15 to 120
  // for focus-point blends.
  void StepRotation(bool up);
  // Trackbar of colour 1 or 2 dragged or released at the position: cut to a multiple of 5
  // toward 0; answers the value taken.
  int TrackBrightness(int colour, int position);
  // A line or page step of the trackbar: its position as it stands.
  void SetBrightness(int colour, int value);
  // The arrow beside a trackbar: one step, stopping at -100 and 100.
  void StepBrightness(int colour, bool up);
  void RestoreDefaults();
  // Whether the fill list offers the blends of kinds 5 to 7 and 21 to 22.
  [[nodiscard]] bool OffersBlends() const;
  [[nodiscard]] std::int16_t Rotation() const { return rotation_; }
  [[nodiscard]] std::wstring RotationLabel() const;
  [[nodiscard]] const viColor& ParentFill() const { return parentFill_; }
  // The string ids of the two group titles for a kind.
  [[nodiscard]] static std::pair<unsigned, unsigned> GroupTitles(std::uint16_t kind);

 protected:
  bool OnInitDialog() override;

 private:
  void FindParentFill();
  void RefreshControls(const Fill& fill);
  void UpdateControlStates();
  void SetBrightnessControls(int colour, int value);
  [[nodiscard]] int TrackPosition(int colour) const;

  std::int16_t rotation_ = 0;
  viColor parentFill_;
  std::unique_ptr<kIntPatternComboBox> patternList_;
  kColorPicker* picker1_ = nullptr;
  kColorPicker* picker2_ = nullptr;
};
