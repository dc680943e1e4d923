// The intersection area's panel: one check box that hides the interior stripes of the selected
// street inside the area, sent to the street that owns the area.
#pragma once

#include "attribedit/FixedPanel.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class kSAIntersectionAttrib : public kFixedPanel {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kIntersectionPanel;
  static constexpr unsigned kCheckId = ids::controls::kHideStripes;

  kSAIntersectionAttrib(CDravelinDoc* document, std::wstring drawingName, ShapeIdPath path,
                        kEventContext* context, fw::ui::Window* parent);
  void OnInitDialog() override;
  [[nodiscard]] int CheckState() const { return checked_; }

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void OnClicked();
  ShapeIdPath parentPath_;
  int checked_ = 0;
};
