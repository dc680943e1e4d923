// Drawing of a form item: in the form entry window its validation fill and, while it is empty,
// its prompt; in the drawing editor, when it has no visible outline, a design caption naming it.
#include <string>

#include "forms/FormItem.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"

namespace {

constexpr std::int32_t kCaptionOutline = 0xC0C0C0;
constexpr std::int32_t kCaptionText = 0xFF0000;
// This equals the 0x20 bit, so a rule with 0x20 or 0x40 set reaches it and takes the "required"
// fill at the end of PaintRuleHighlight, while 0x10 alone (16) stays below it.
constexpr std::int32_t kRequiredRule = 32;
constexpr std::int32_t kWarnWhileEmpty = 0x10;
constexpr std::int32_t kInvalidIsError = 0x20;
constexpr std::int32_t kInvalidBlocksSave = 0x40;

// The member pointer lets one lookup serve each background setting. Null means "paint nothing
// here": it comes back when no settings are loaded and also when the chosen brush is not solid, so
// callers test the pointer and need no separate check of the brush.
const kFormItemBackground* Background(const kFormItemBackground kGlobalOptions::*member) {
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return nullptr;
  const kFormItemBackground& background = globals->*member;
  return background.brush.kind == BrushStyle::Kind::kSolid ? &background : nullptr;
}

void FillBounds(SDC& dc, const LRect& bounds, const kFormItemBackground& background) {
  if (fw::DeviceContext* device = dc.Dc()) {
    // The device fills in logical units, as it draws.
    device->FillSolidRect(fw::Rect{bounds.left, bounds.top, bounds.right, bounds.bottom},
                          background.brush.colour);
  }
}

// A text node to write into: the chain's own, or a new default one.
ksText& TextNode(kStyle& style) {
  if (style.Qry_Text() == nullptr) style.AddTextCopy(ksText());
  return *style.Qry_Text();
}

// Name "A" with label "B" gives "Name=A; Lbl=B", equal values shorten to "Name=Lbl=A", and a label
// alone gives "Lbl=B". With neither set the caption starts empty, and the XML path or overflow
// form, if present, becomes its first line.
std::wstring DesignCaption(const kShape& item) {
  const std::wstring name = item.Qry_Property(formItem::kPropName);
  const std::wstring label = item.Qry_Property(formItem::kPropLabel);
  std::wstring caption;
  if (name.empty()) {
    if (!label.empty()) caption = L"Lbl=" + label;
  } else if (name != label) {
    caption = L"Name=" + name + L"; Lbl=" + label;
  } else {
    caption = L"Name=Lbl=" + name;
  }
  // The break goes in front of a line and only after existing text, so the caption neither starts
  // nor ends with an empty line.
  const auto addLine = [&caption](const std::wstring& line) {
    if (!caption.empty()) caption += L"\r\n";
    caption += line;
  };
  const std::wstring xmlPath = item.Qry_Property(formItem::kPropXmlPath);
  if (!xmlPath.empty()) addLine(L"XmlPath=" + xmlPath);
  const std::wstring overflow = item.Qry_Property(formItem::kPropOverflowFrmNam);
  if (!overflow.empty()) addLine(L"Overflow Form=" + overflow);
  return caption;
}

// The outline is hidden when the chain's line colour is none, or, without one, the pen's is.
bool OutlineHidden(const kStyle& style, const SDC& dc) {
  viColor line;
  if (style.Qry_LineColor(line)) return line.Color == viColor::kNone;
  return dc.penColor == fw::kNoColor;
}

}  // namespace

// Three outcomes in order of precedence: the prompt of an empty item in form display, the design
// caption for a hidden outline in the editor, and otherwise the plain base drawing. The first two
// return early because each replaces the normal drawing instead of adding to it.
void formItem::Rira(SDC& dc) {
  const bool hidden = dc.editorDisplay != 0 && OutlineHidden(Style, dc);
  if (dc.formDisplay != 0) {
    // The fill goes down before any text, since painting it later would cover the prompt or the
    // value.
    PaintValidationHighlight(dc);
    const std::wstring prompt = Qry_Property(kPropPromptText);
    if (dc.formDisplay != 0 && Qry_Text().empty() && (itemFlags_ & kReadOnly) == 0 &&
        !prompt.empty()) {
      const LRect bounds = Qry_BoundRect();
      // The prompt is drawn through a temporary shape over the same bounds, so the item's own text
      // stays empty and the prompt can't be mistaken for a value.
      kCfWrap shown(UprightRectOver(bounds));
      shown.GetStyle().Assign(Style);
      shown.SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption, true);
      shown.GetStyle().SetLineColor(viColor(viColor::kNone, 0));
      ksText& text = TextNode(shown.GetStyle());
      text.SetText(prompt);
      text.SetTextBkColor(viColor(viColor::kNone, 0));
      const kGlobals* globals = kGlobalOptions::Current();
      const std::uint32_t colour = globals != nullptr ? globals->formItemFgPrompt : 0x336699;
      text.SetTextColor(viColor(static_cast<std::int32_t>(colour), 0));
      shown.kCfWrap::Rira(dc);
      return;
    }
  }
  if (hidden) {
    // Work on a clone keeps the caption text and the outline colour out of the item itself. The
    // caption is still built from this item's properties.
    std::unique_ptr<kShape> clone = Clone(nullptr);
    auto* caption = static_cast<formItem*>(clone.get());
    caption->GetStyle().SetLineColor(viColor(kCaptionOutline, 0));
    ksText& text = TextNode(caption->GetStyle());
    text.SetText(DesignCaption(*this));
    text.SetTextColor(viColor(kCaptionText, 0));
    // The qualified call goes straight to the base drawing, so the clone does not pass through the
    // form item's own drawing again.
    caption->kCfWrap::Rira(dc);
    return;
  }
  kCfWrap::Rira(dc);
}

void formItem::PaintValidationHighlight(SDC& dc) {
  if ((itemFlags_ & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty()) return;
  PaintRuleHighlight(dc, false);
}

// The result tells the caller whether anything was painted; false means that no solid error
// background is configured and the device was left untouched.
bool formItem::FillValidationError(SDC& dc) {
  const kFormItemBackground* background = Background(&kGlobalOptions::formItemBgValidationErr);
  if (background == nullptr) return false;
  FillBounds(dc, Qry_BoundRect(), *background);
  return true;
}

// Fills by validation state first and by the required setting second. With warnOnIssue false, an
// issue under a rule of 0x10 alone gets no warning fill and falls through to the second stage.
void formItem::PaintRuleHighlight(SDC& dc, bool warnOnIssue) {
  const std::int32_t rule = Qry_PropertyInt(kPropValidationRule);
  const LRect bounds = Qry_BoundRect();
  if ((rule & (kWarnWhileEmpty | kInvalidIsError | kInvalidBlocksSave)) != 0 &&
      dc.formDisplay != 0 && dc.workbook != nullptr) {
    kDrawing* page = dc.workbook->FindSceneById(dc.sceneId);
    kLayer* layer = page != nullptr ? page->FindLayerByName(L"Form Entry") : nullptr;
    if (layer != nullptr) {
      std::wstring message;
      const kFormItemBackground* background = nullptr;
      // Zero is the result handled as an issue here. The strictest bit wins: a rule of 0x60 takes
      // the required-for-save fill, not the error fill. Without an issue, 0x10 still gives the
      // warning fill while the display text is empty.
      if (Qry_ValidationIssue(*layer, message) == 0) {
        if ((rule & kInvalidBlocksSave) != 0) {
          background = Background(&kGlobalOptions::formItemBgRequiredForSave);
        } else if ((rule & kInvalidIsError) != 0) {
          background = Background(&kGlobalOptions::formItemBgIfInvalidError);
        } else if (warnOnIssue && (rule & kWarnWhileEmpty) != 0) {
          background = Background(&kGlobalOptions::formItemBgIfInvalidWarning);
        }
      } else if ((rule & kWarnWhileEmpty) != 0 && GetDisplayText(nullptr).empty()) {
        background = Background(&kGlobalOptions::formItemBgIfInvalidWarning);
      }
      if (background != nullptr) {
        FillBounds(dc, bounds, *background);
        return;
      }
    }
  }
  // Reached when no validation fill was chosen or its brush was not solid. An item with a visible
  // outline gets no fill at this stage.
  if (OutlineHidden(Style, dc)) {
    const kFormItemBackground* background =
        Background(rule < kRequiredRule ? &kGlobalOptions::formItemBgRequiredNo
                                        : &kGlobalOptions::formItemBgRequiredYes);
    if (background != nullptr) FillBounds(dc, bounds, *background);
  }
}
