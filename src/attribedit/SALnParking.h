// The parking row's panel: stall width and length typed or stepped, the next stall style, the
// line width through the width dialog and the line colour, the context menu of linear shapes,
// and the row's description.
#pragma once

#include <cstdint>
#include <string>

#include "attribedit/FixedPanel.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class kColorPicker;

class kSALnParking : public kFixedPanel {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kParkingRowPanel;
  static constexpr unsigned kMoreId = ids::controls::kMoreButton;
  static constexpr unsigned kLineWidthLabelId = 4228;
  static constexpr unsigned kLineWidthButtonId = ids::controls::kLineWidthButton;
  static constexpr unsigned kStallWidthId = ids::controls::kStallWidthEdit;
  static constexpr unsigned kStallWidthSpinnerId = ids::controls::kStallWidthSpinner;
  static constexpr unsigned kStallLengthId = ids::controls::kStallLengthEdit;
  static constexpr unsigned kStallLengthSpinnerId = ids::controls::kStallLengthSpinner;
  static constexpr unsigned kStyleId = ids::controls::kStallStyle;
  static constexpr unsigned kDescriptionId = ids::controls::kParkingDescription;
  static constexpr unsigned kColorId = ids::controls::kColorChooser;

  kSALnParking(CDravelinDoc* document, std::wstring drawingName, ShapeIdPath path,
               kEventContext* context, fw::ui::Window* parent);
  void OnInitDialog() override;
  // Step 0 reads the typed text, 1 steps up, 2 down; false when the text is not a length.
  bool StallDimension(bool width, int step);
  // The line width along the path: the nearest own width from the shape up; 0 for none.
  [[nodiscard]] std::int32_t LineWidth() const;

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void RefreshTexts();
  void RefreshColorAndWidth();
  [[nodiscard]] std::wstring Length(std::int32_t lu) const;
  void EditLineWidth();
  void ShowMoreMenu();
  kColorPicker* picker_ = nullptr;
};
