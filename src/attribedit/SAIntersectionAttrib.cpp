/*
 * Shows an area's suppressStripes flag in a check box when the panel opens and, on each click,
 * sends the box's new state to the shape one level above the area.
 */
#include "attribedit/SAIntersectionAttrib.h"

#include "attribedit/PropBarControls.h"
#include "fw/ui/WindowMessages.h"
#include "model/shape/Shape.h"
#include "shapes/streets/SCInt.h"

kSAIntersectionAttrib::kSAIntersectionAttrib(CDravelinDoc* document, std::wstring drawingName,
                                             ShapeIdPath path, kEventContext* context,
                                             fw::ui::Window* parent)
    : kFixedPanel(kTemplateId, document, std::move(drawingName), path, context, parent) {
  // The base class gets a copy of path, not a move, so it is still whole here; {5, 2} leaves {5},
  // and an empty path stays empty.
  parentPath_ = path;
  if (!parentPath_.empty()) parentPath_.pop_back();
}

void kSAIntersectionAttrib::OnInitDialog() {
  if (const kSCInt* area = ShapeAs<kSCInt>()) checked_ = area->suppressStripes != 0 ? 1 : 0;
  if (fw::ui::Window* box = Control(kCheckId)) SetBarChecked(*box, checked_ != 0);
}

void kSAIntersectionAttrib::OnClicked() {
  const fw::ui::Window* box = Control(kCheckId);
  if (box == nullptr) return;
  checked_ = IsBarChecked(*box) ? 1 : 0;
  const kSCInt* area = ShapeAs<kSCInt>();
  if (area == nullptr || parentPath_.empty()) return;
  Send(parentPath_, L"SUPPRESSSTRIPES", area->Qry_Id(), checked_);
}

std::intptr_t kSAIntersectionAttrib::WindowProc(unsigned message, std::uintptr_t wParam,
                                                std::intptr_t lParam) {
  if (message == fw::ui::msg::kCommand) {
    if ((wParam & 0xFFFF) == kCheckId && (wParam >> 16) == 0) OnClicked();
    // Other commands end here too and do not reach the base class.
    return 0;
  }
  return kFixedPanel::WindowProc(message, wParam, lParam);
}
