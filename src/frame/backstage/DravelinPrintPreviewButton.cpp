// The print preview bar's owner-drawn button.
#include "frame/backstage/DravelinPrintPreviewButton.h"

#include "fw/draw/Brush.h"
#include "fw/draw/Size.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/ui/MnemonicText.h"
#include "resources/CommandIds.h"
#include "settings/Globals.h"

// Draws a preview button entirely in its own paint handler, from the hover state of the base
// class, the enabled state and a label. The label is looked up anew at each drawing: LabelKey maps
// the command to a locale key, and the window text, which the bar's idle update may replace,
// serves when no localized text is found.
CDravelinPrintPreviewButton::CDravelinPrintPreviewButton(fw::ui::Window* parent, unsigned controlId)
    : CMouseTrackButton(parent, controlId) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    RiraItem(dc, {0, 0, buffer.width, buffer.height});
  });
}

const wchar_t* CDravelinPrintPreviewButton::LabelKey(unsigned controlId) {
  switch (controlId) {
    case ids::commands::kPreviewNumPage:
      return L"TwoPage";
    case ids::commands::kPreviewNext:
      return L"NextPage";
    case ids::commands::kPreviewPrev:
      return L"PrevPage";
    case ids::commands::kPreviewZoomIn:
      return L"ZoomIn";
    case ids::commands::kPreviewZoomOut:
      return L"ZoomOut";
    default:
      return nullptr;
  }
}

std::wstring CDravelinPrintPreviewButton::Label() const {
  std::wstring label;
  const kGlobals* globals = kGlobalOptions::Current();
  if (const wchar_t* key = LabelKey(ControlId()); key != nullptr && globals != nullptr)
    label = globals->GetRazString(L"PrintPreview", key, L"");
  // Covers a command without a key, absent globals and a key with no text in the locale.
  if (label.empty()) label = GetText();
  return label;
}

void CDravelinPrintPreviewButton::RiraItem(fw::DeviceContext& dc, const fw::Rect& item) {
  const bool hovered = IsHovered();
  const fw::ColorRef fill = hovered ? kFillHovered : kFill;
  dc.FillSolidRect(item, fill);
  // A one-pixel frame along the inside of the rectangle.
  const fw::ColorRef frame = hovered ? kFrameHovered : kFrame;
  // Right and bottom are exclusive: for an item of 84 by 26 the lower line fills row 25 and the
  // right line column 83.
  dc.FillSolidRect({item.left, item.top, item.right, item.top + 1}, frame);
  dc.FillSolidRect({item.left, item.bottom - 1, item.right, item.bottom}, frame);
  dc.FillSolidRect({item.left, item.top, item.left + 1, item.bottom}, frame);
  dc.FillSolidRect({item.right - 1, item.top, item.right, item.bottom}, frame);

  // The mnemonic is not underlined here.
  const std::wstring label = fw::ui::MnemonicText(Label()).Shown();
  // The font has to be selected before the text is measured below.
  dc.SelectFont(fw::Font::StockSystem());
  dc.SetTextColor(IsEnabled() ? kTextEnabled : kTextDisabled);
  // Text drawn with an opaque background then blends into the fill, hovered or not.
  dc.SetBkColor(fill);
  fw::Size extent{};
  // The fill and frame are already drawn, so an empty or unmeasurable label leaves a blank button.
  // A label 50 wide in an item of 84 starts 17 from the left; one of 100 starts 8 before the item.
  if (label.empty() || !dc.GetTextExtent(label, extent)) return;
  // Centred on one line, not clipped to the item.
  dc.TextOut(item.left + (item.Width() - extent.cx) / 2, item.top + (item.Height() - extent.cy) / 2,
             label);
}
