// Drawing of text boxes: the one-line height, continued and auto-grow boxes with their overflow
// note, the cut of a text at a height and the copy onto an overflow page for output.
#include <cstdlib>
#include <string>

#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/shape/CloneContext.h"
#include "model/style/StyleText.h"

namespace {

// Fits a text box's rectangle to its text and draws boxes whose text may run on elsewhere. Rira
// first settles the print field and the one-line height, then either leaves the drawing to
// formItem or draws the lines itself and adds a note when text is left over. On output it draws
// what is already in the shared lines member, which SplitAtHeight fills, so a split has to come
// before the drawing.
bool IsOutputContext(const SDC& dc) { return dc.Dc() != nullptr && dc.Dc()->IsPrinting(); }

}  // namespace

// The figure's own rectangle: the shape's bounds also hold the line weight.
LRect fiText::FigureBounds() const { return figure_ ? figure_->Qry_BoundRect() : Qry_BoundRect(); }

// Keeps the top edge and the width and rebuilds the figure from its centre. Y grows upwards: top
// 1000 and bottom 400 give height 600 and a centre at y 700.
void fiText::SetBottom(std::int32_t bottom) {
  const LRect bounds = FigureBounds();
  const std::int32_t height = bounds.top - bottom;
  ReplaceFigure(std::make_unique<cfRect>(
      kRect(SPoint{bounds.left + (bounds.right - bounds.left) / 2, bounds.top - height / 2},
            bounds.right - bounds.left, height, 0.0)));
}

void fiText::FitOneLineHeight(SDC& dc) {
  // The mark limits the check to once per change, as Ntfy_changed clears it. Multiline boxes keep
  // their height.
  if ((StateFlags & kStateLineHeightChecked) != 0 || (ItemFlags() & kTextMultiline) != 0) return;
  StateFlags |= kStateLineHeightChecked;
  const ksText* node = Style.Qry_Text();
  std::int32_t height = 0;
  if (node != nullptr && (node->IncludeBits & ksText::kIncludeFont) != 0)
    height = node->Font.height;
  if (height == 0) {
    fw::LogFont current;
    dc.Qry_CurrentFont(current);
    height = current.height;
  }
  // A negative font height is converted through the context's scale; a positive one is used as it
  // stands.
  if (height < 0) height = dc.scale.LuToRealRounded(std::abs(height));
  // A fifth is added as line spacing: a font height of 100 needs 120, so a box 110 high grows to
  // 120 and a higher one is left alone.
  const std::int32_t line = height + height / 5;
  const LRect bounds = FigureBounds();
  if (bounds.top - bounds.bottom < line) {
    SetBottom(bounds.top - line);  // Ntfy_changed clears the mark: set it again
    StateFlags |= kStateLineHeightChecked;
  }
}

void fiText::Rira(SDC& dc) {
  if (dc.editorDisplay == 0) PreparePrintField(dc);
  FitOneLineHeight(dc);
  const bool entry = dc.formDisplay != 0;
  const bool continued =
      !Qry_Property(kPropOverflowFrmNam).empty() || (ItemFlags() & kRowTextAuto) != 0;
  // Plain drawing is enough unless the box can run on and is being shown for entry or printed.
  if (!continued || !(entry || IsOutputContext(dc))) {
    formItem::Rira(dc);
    return;
  }
  if (entry) PaintValidationHighlight(dc);
  if (Qry_Text().empty()) {
    formItem::Rira(dc);
    return;
  }
  const SDCStyleScope scope(dc, Style);
  LRect bounds = Qry_BoundRect();
  bool overflows = false;
  Quad quad{};
  // Entry fits the current text afresh at each paint and leaves no lines behind; output relies on
  // the stored lines and the overflow mark.
  if (entry) {
    std::wstring fitting;
    std::wstring overflow;
    dc.FitTextInRect(Qry_Text(), bounds, fitting, overflow, &lines);
    dc.RiraTextLines(quad, lines, bounds, 0.0);
    lines.clear();
    overflows = !overflow.empty();
  } else {
    if (!lines.empty()) dc.RiraTextLines(quad, lines, bounds, 0.0);
    overflows = (StateFlags & kStateOverflowed) != 0;
  }
  if (!overflows) return;
  const std::wstring note = fw::StringTable::Load(
      entry && (ItemFlags() & kRowTextAuto) != 0 ? kStrMoreToView : kStrContinued);
  // The alignment belongs to the context, so it is saved here and put back after the note.
  const std::uint8_t alignH = dc.textAlignH;
  const std::uint8_t alignV = dc.textAlignV;
  dc.textAlignH = ksText::kAlignRight;
  dc.textAlignV = ksText::kAlignBottom;
  static_cast<void>(dc.TextOutAligned(bounds.right, bounds.bottom, note));
  dc.textAlignH = alignH;
  dc.textAlignV = alignV;
}

// Returns 1 when the text was cut, with the rest in overflow and the fitting part left in the
// node; returns 0 when nothing has to move on.
int fiText::SplitAtHeight(SDC& dc, std::int32_t height, std::wstring& overflow) {
  lines.clear();
  ksText* node = Style.Qry_Text();
  if (node == nullptr) {
    overflow.clear();
    return 0;
  }
  const std::wstring own = Qry_Text();
  // An empty text is measured as one letter, so that the box still gets the height of a line.
  const std::wstring text = own.empty() ? std::wstring(L"X") : own;
  const SDCStyleScope scope(dc, Style);
  LRect available = FigureBounds();
  available.bottom = available.top - height;
  std::wstring fitting;
  dc.FitTextInRect(text, available, fitting, overflow, &lines);
  if (overflow.empty() || own.empty()) {
    const std::int32_t line = dc.lineHeight;
    const auto count = static_cast<std::int32_t>(lines.size());
    // Half a line is added as a margin: three lines of 100 put the bottom 350 below the top, but
    // never lower than the height allowed.
    SetBottom(std::max(available.top - (count * line + line / 2), available.bottom));
    return 0;
  }
  node->SetText(fitting);
  SetBottom(available.bottom);
  return 1;
}

void fiText::Form_OverflowCopy(CloneContext* cloneContext, std::int32_t dx, std::int32_t dy,
                               int unused, kLayer* target) {
  // The continued-from field is copied only if the overflow row names the page it continues from;
  // without a context or a row there is no copy.
  if (fw::EqualsNoCase(Qry_Property(kPropLinkItem), L"ContinuedFromPageNumber")) {
    const kShape* row = cloneContext != nullptr ? cloneContext->overflowRow : nullptr;
    if (row == nullptr || row->Qry_Property(fiFormRow::kPropContinuedFromPageId).empty()) return;
  }
  kShape::Form_OverflowCopy(cloneContext, dx, dy, unused, target);
}
