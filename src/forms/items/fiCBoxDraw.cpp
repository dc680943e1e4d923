// Painting of the check box: the frame figure that follows the behaviour, the box on pages and in
// the entry window's control, and its frame and mark.
#include "forms/items/fiCBox.h"

#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/style/Style.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// Paints the check box in three layers of choice: the style, the frame and the mark. Rira serves
// pages and RiraForControl the entry window's control; both put a style in effect and then call
// RiraMark, which relies on it for its lines and fill. CollectHandles swaps the frame figure to
// suit CboxBehavior, and painting uses figure_ as it finds it.
constexpr std::int32_t kRequiredRule = 32;

// Printing or PDF output.
bool IsOutputContext(const SDC& dc) {
  const fw::DeviceContext* device = dc.Dc();
  return device != nullptr &&
         (device->IsPrinting() || device->GetKind() == fw::DeviceContext::Kind::kPdf);
}

}  // namespace

void fiCBox::CollectHandles(SDC& dc) {
  if (figure_) {
    const std::int32_t behavior = Qry_PropertyInt(kPropCboxBehavior);
    if (behavior == kBehaviorCircle && figure_->GetRuntimeClass() != &cfSq::StaticClass()) {
      ReplaceFigure(figure_->Qry_AsSquare());
    } else if (behavior == kBehaviorEllipse &&
               figure_->GetRuntimeClass() != &cfRect::StaticClass()) {
      ReplaceFigure(figure_->Qry_OrientedRect());
    }
  }
  // The base runs last so that it works on the replaced figure. The exact class test keeps a
  // fitting figure from being replaced each time.
  formItem::CollectHandles(dc);
}

void fiCBox::Rira(SDC& dc) {
  const bool entry = dc.formDisplay != 0;
  if (dc.editorDisplay == 0 && (entry || IsOutputContext(dc))) PreparePrintField(dc);
  if (entry && Qry_PropertyInt(kPropValidationRule) >= kRequiredRule) {
    RiraWithFill(dc, false);
    return;
  }
  const SDCStyleScope scope(dc, Style);
  RiraMark(dc);
}

void fiCBox::RiraForControl(SDC& dc) {
  if (dc.formDisplay == 0) return;
  PreparePrintField(dc);
  RiraWithFill(dc, true);
}

void fiCBox::RiraWithFill(SDC& dc, bool active) {
  const kFormItemBackground* background = nullptr;
  if (const kGlobals* globals = kGlobalOptions::Current()) {
    // The required background wins over the active one: rule 32 with active true still gets the
    // required colour.
    background = Qry_PropertyInt(kPropValidationRule) >= kRequiredRule
                     ? &globals->formItemBgRequiredYes
                 : active ? &globals->formItemBgActive
                          : nullptr;
  }
  // The fill is changed on a copy, so painting does not alter the item's stored Style.
  kStyle shown;
  Style.CopyTo(shown);
  if (background != nullptr && background->brush.kind == BrushStyle::Kind::kSolid) {
    shown.SetFillRgb(static_cast<std::int32_t>(background->brush.colour), 1, 0);
  } else {
    shown.SetNoFill();
  }
  const SDCStyleScope scope(dc, shown);
  RiraMark(dc);
}

void fiCBox::RiraFrame(SDC& dc, bool lightGrey) {
  if (!figure_) return;
  if (!lightGrey) {
    figure_->Rira(dc);
    return;
  }
  kStyle grey;
  grey.SetLineColorRgb(kLightGrey, 0);
  // The grey applies to this frame alone; the scope ends on return.
  const SDCStyleScope scope(dc, grey);
  figure_->Rira(dc);
}

void fiCBox::RiraMark(SDC& dc) {
  const LRect bounds = Qry_BoundRect();
  const std::int32_t behavior = Qry_PropertyInt(kPropCboxBehavior);
  if (behavior == kBehaviorCircle || behavior == kBehaviorEllipse) {
    // A ticked round or oval box shows the mark without its frame. An unticked one shows a grey
    // frame on screen and nothing in print or PDF.
    if (Qry_Checked()) {
      dc.RiraEllipseRect(bounds);
    } else if (!IsOutputContext(dc)) {
      RiraFrame(dc, true);
    }
    return;
  }
  RiraFrame(dc, dc.formDisplay != 0 && (ItemFlags() & kReadOnly) != 0);
  if (!Qry_Checked()) return;
  // The cross is drawn in by half the line weight so that thick strokes stay near the frame. With
  // left 100, right 500 and weight 20 it runs from 110 to 490. Top is reduced and bottom raised
  // because y grows upwards here.
  const std::int32_t half =
      (Style.IncludeBits & kStyle::kIncludeLineWeight) != 0 ? Style.LineWeightLu / 2 : 0;
  const std::int32_t left = bounds.left + half;
  const std::int32_t right = bounds.right - half;
  const std::int32_t top = bounds.top - half;
  const std::int32_t bottom = bounds.bottom + half;
  dc.MoveTo(left, top);
  dc.LineTo(right, bottom);
  dc.MoveTo(right, top);
  dc.LineTo(left, bottom);
}
