// The text dialog command of a shape.
#include "model/cmd/CmdEditText.h"

#include "model/cmd/EditSample.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "settings/SettingKeysDisplay.h"

namespace {

// The text dialog works on the target shape itself, so the style chain is saved first and loaded
// back when the dialog is cancelled. After an accepted dialog the new style goes into after_,
// which later Do calls load without a dialog. If the accepted text is empty and neither line nor
// fill shows, the old style returns and a Delete key press is posted to the window.
constexpr int kKeyDelete = 0x2E;

// Neither none nor white once its brightness is applied.
bool IsVisible(const viColor& color) {
  const std::int32_t rgb = color.GetEffectiveRGB();
  return rgb != viColor::kNone && rgb != viColor::kWhite;
}

}  // namespace

kCmdEditText::kCmdEditText(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label)
    : kCmd(drawing, path, kDefaultLabelId, label) {}

kCmdEditText::~kCmdEditText() = default;

int kCmdEditText::Do(kEventContext& context) {
  kDrawing* drawing = Qry_Drawing();
  kShape* target = Qry_Target();
  kLayer* layer = Qry_Layer();
  if (drawing == nullptr || target == nullptr || layer == nullptr) return 0;
  // Text is edited on shapes inside a layer; a path that ends at the layer or the drawing is
  // refused.
  if (target == layer || target == drawing || static_cast<kShape*>(layer) == drawing) return 0;
  target->Ntfy_changed();
  // Saved once, so a redo does not replace the style from before the edit.
  if (!before_) before_ = StyleToMemory(target->GetStyle());
  if (after_) {
    Load(context, *target, *after_);
    return 1;
  }
  // Without a saved style a cancelled dialog could not be taken back, so it is not opened.
  if (!before_) return 0;
  // Measured before the dialog, since new text can change the extent; the old area is repainted
  // from this afterwards.
  const LRect extent = target->Qry_ExtentRect(context.dc, 0);

  TextDialogRequest request;
  request.drawing = drawing;
  request.target = target;
  request.path = Qry_Path();
  request.simple = setting::kSimpleTextEdit.Get() != 0;
  request.textZoom = context.dc != nullptr ? context.dc->zoom : 1.0;
  if (EditorServices::Get().RunTextDialog(request) == 0) {
    Load(context, *target, *before_);
    return 0;
  }
  context.InvalidateLogicalRect(extent);
  InvalidateShapeArea(context, *target);
  after_ = StyleToMemory(target->GetStyle());

  const ksText* text = target->GetStyle().Qry_Text();
  // For example, a shape with no line colour and a white fill is invisible once its text is gone,
  // while a red line would keep it.
  if (text == nullptr || text->TheText.empty()) {
    int inherited = 0;
    const viColor line = drawing->Qry_EffectiveLineColor(Qry_Path(), inherited);
    const viColor fill = drawing->Qry_EffectiveFillColor(Qry_Path(), inherited);
    if (!IsVisible(line) && !IsVisible(fill)) {
      // The old style goes back before the key is posted, so the deletion starts from the shape
      // with its text. Clearing after_ lets a later Do open the dialog again.
      Load(context, *target, *before_);
      after_.reset();
      if (context.window != nullptr) context.window->PostKeyDown(kKeyDelete);
      return 0;
    }
  }
  return 1;
}

void kCmdEditText::Undo(kEventContext& context) {
  kShape* target = Qry_Target();
  if (target == nullptr) return;
  target->Ntfy_changed();
  if (!after_) after_ = StyleToMemory(target->GetStyle());
  if (before_) Load(context, *target, *before_);
}

void kCmdEditText::Load(kEventContext& context, kShape& target, const GlobalBlock& snapshot) const {
  InvalidateShapeArea(context, target);
  StyleFromMemory(target.GetStyle(), snapshot);
  InvalidateShapeArea(context, target);
}
