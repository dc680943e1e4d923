// The line page of the shape property sheet (template 1021): line colour, pattern and width,
// and for rectangles the corner radius, applied to the sample at once.
//
// Contract:
//  - A width or radius is taken when the field loses the focus, when the page is left and with
//    the spinner arrows (one step of the parser's unit); a text the parser refuses shows 5498
//    and changes nothing. Widths are cut to 0 below; a width equal to the one in effect changes
//    nothing, so an inherited width stays inherited.
//  - A corner radius is cut to half the shorter side; 0 turns a rounded rectangle back into a
//    plain one. The field is shown for figure shapes whose figure is a rectangle only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "attribedit/PgShapeProp.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class kLinePatternComboBox;
class kSpinner;

class CPgShapePropLine : public CPgShapeProp {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kShapePropLine;
  static constexpr unsigned kIdColor = ids::controls::kLineColorPicker;
  static constexpr unsigned kIdPattern = ids::controls::kLinePatternList;
  static constexpr unsigned kIdWidth = ids::controls::kLineWidthEdit;
  static constexpr unsigned kIdCornerLabel = ids::controls::kCornerLabel;
  static constexpr unsigned kIdCorner = ids::controls::kCornerEdit;
  static constexpr unsigned kIdWidthUp = ids::controls::kLineWidthUp;
  static constexpr unsigned kIdWidthDown = ids::controls::kLineWidthDown;
  static constexpr unsigned kIdCornerUp = ids::controls::kCornerUp;
  static constexpr unsigned kIdCornerDown = ids::controls::kCornerDown;

  // The caption is the text of the string id.
  CPgShapePropLine(kDrawing& drawing, ShapeIdPath path, unsigned captionId, double* zoom);
  ~CPgShapePropLine() override;

  // Steps of ApplyWidth and ApplyCornerRadius: 0 as typed, 3 one step up, 4 one step down.
  // Both answer false when the text is refused (after the message).
  bool ApplyWidth(const std::wstring& text, int step);
  bool ApplyCornerRadius(const std::wstring& text, int step);
  // The width in effect along the path as the field shows it.
  [[nodiscard]] std::wstring WidthText() const;
  [[nodiscard]] std::wstring CornerText() const;
  // Whether the Corners field applies (a figure shape with a rectangle).
  [[nodiscard]] bool HasCorners() const;
  // The colour picked for the line (RGB, -1 none).
  void ApplyColor(std::int32_t color);
  void ApplyPattern(std::uint16_t pattern);
  void RestoreDefaults();
  [[nodiscard]] std::int32_t DefaultUnit() const { return defaultUnit_; }

  bool OnKillActive() override;

 protected:
  bool OnInitDialog() override;

 private:
  void RefreshWidthText();
  void ReportRefused();
  // The length typed (stepped as ApplyWidth's step says) in logical units; false, reported to
  // the user, when it does not read as one.
  bool ParseTypedLength(const std::wstring& text, int step, std::int32_t& lu);

  std::int32_t defaultUnit_;
  bool metric_;
  kColorPicker* color_ = nullptr;
  kLinePatternComboBox* pattern_ = nullptr;
  std::unique_ptr<kLinePatternComboBox> patternList_;
  std::unique_ptr<kSpinner> widthSpinner_;
  std::unique_ptr<kSpinner> cornerSpinner_;
};
