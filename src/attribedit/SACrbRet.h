// The curb return's panel: its setbacks with a spin control that grows or shrinks them, its
// radius text, and its line colour.
#pragma once

#include "attribedit/FixedPanel.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class kColorPicker;

class kSACrbRet : public kFixedPanel {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kCurbReturnPanel;
  static constexpr unsigned kSetbackId = ids::controls::kSetbackText;
  static constexpr unsigned kRadiusId = ids::controls::kArcRadiusText;
  static constexpr unsigned kColorId = ids::controls::kColorChooser;
  static constexpr unsigned kSpinnerId = ids::controls::kSetbackSpinner;
  static constexpr unsigned kGrowCode = 4555;
  static constexpr unsigned kShrinkCode = 4554;

  kSACrbRet(CDravelinDoc* document, std::wstring drawingName, ShapeIdPath path,
            kEventContext* context, fw::ui::Window* parent);
  void OnInitDialog() override;
  [[nodiscard]] kColorPicker* Picker() const { return picker_; }

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void RefreshTexts();
  void RefreshColor();
  kColorPicker* picker_ = nullptr;
};
