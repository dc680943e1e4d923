/*
 * Runs the fixed panel that shows and edits a kCrbRet shape: its setback with a spinner, a radius
 * text and the line colour. OnInitDialog sets up the controls, and from then on messages drive the
 * panel. The idle message rereads the texts and the attribute message rereads the colour, while
 * colour picks and spinner steps leave through Send as named commands on the shape's path. The
 * handlers ask for the shape again each time and do nothing when there is none.
 */
#include "attribedit/SACrbRet.h"

#include "attribedit/PropBarMessages.h"
#include "formviews/ColorPicker.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/style/ViColor.h"
#include "shapes/streets/CrbRet.h"

kSACrbRet::kSACrbRet(CDravelinDoc* document, std::wstring drawingName, ShapeIdPath path,
                     kEventContext* context, fw::ui::Window* parent)
    : kFixedPanel(kTemplateId, document, std::move(drawingName), std::move(path), context, parent) {
}

void kSACrbRet::OnInitDialog() {
  AddSpinner(kSetbackId, kSpinnerId, kGrowCode, kShrinkCode);
  if (Control(kColorId) != nullptr) {
    auto picker =
        std::make_unique<kColorPicker>(this, ControlRect(kColorId), kColorId, 1, L"Line Color");
    // The plain pointer is taken before ownership moves to Replace. It stays null when the
    // template has no such control, hence the null tests elsewhere.
    picker_ = picker.get();
    Replace(kColorId, std::move(picker));
  }
  RefreshColor();
}

void kSACrbRet::RefreshTexts() {
  kDrawing* drawing = Drawing();
  const kCrbRet* curb = ShapeAs<kCrbRet>();
  if (drawing == nullptr || curb == nullptr) return;
  SetControlText(kSetbackId, curb->Qry_SetbackText(drawing->Qry_Scale()));
  SetControlText(kRadiusId, curb->Qry_TooltipText(&drawing->Qry_Scale(), 0));
}

void kSACrbRet::RefreshColor() {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr || ShapeAs<kCrbRet>() == nullptr || picker_ == nullptr) return;
  int inherited = 0;
  const viColor colour = drawing->Qry_EffectiveLineColor(Path(), inherited);
  // A colour that is unset is shown as black; the shape itself is not changed by this.
  picker_->SetCurrentColor(
      static_cast<std::uint32_t>(colour.Color == viColor::kUnset ? viColor::kBlack : colour.Color));
  picker_->Invalidate();
}

std::intptr_t kSACrbRet::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case propbar_msg::kIdleUpdate:
      RefreshTexts();
      return 0;
    case propbar_msg::kAttribChanged:
      RefreshColor();
      return 0;
    case propbar_msg::kColorPicked:
      // Nothing is sent while the picker holds 0x1000000 or the shape cannot be found.
      if (picker_ != nullptr && picker_->CurrentColor() != 0x1000000 &&
          ShapeAs<kCrbRet>() != nullptr)
        Send(Path(), L"LINECOLOR", static_cast<std::int32_t>(picker_->CurrentColor()));
      return 0;
    case fw::ui::msg::kCommand:
      if (ShapeAs<kCrbRet>() == nullptr) return 0;
      if (wParam == kGrowCode) Send(Path(), L"INCSETBACK", 0);
      if (wParam == kShrinkCode) Send(Path(), L"DECSETBACK", 0);
      return 0;
    default:
      return kFixedPanel::WindowProc(message, wParam, lParam);
  }
}
