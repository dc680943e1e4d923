// Symbol drops onto the form page: the drag record read at entry, drag-over events with the
// magenta XOR preview, and the drop event through the drawing's undoable path.
#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "editor/EditWndDropTarget.h"
#include "formviews/WndFormEntry.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "model/cmd/Event.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/shape/CfWrap.h"

namespace {

constexpr const char* kScope = "kFormWndDropTarget";

// The text is taken by value, so the record's own string stays unchanged. Characters are converted
// one at a time under the current C locale.
std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return text;
}

// The event's texts: the command, the sub-command and the record's two texts; the last two stay
// empty.
void FillTexts(event_OLEDrag& event, const std::wstring (&texts)[kFormWndDropTarget::kTextCount]) {
  event.texts[0] = texts[kFormWndDropTarget::kCmd];
  event.texts[1] = texts[kFormWndDropTarget::kSubCmd];
  event.texts[2] = texts[kFormWndDropTarget::kS1];
  event.texts[3] = texts[kFormWndDropTarget::kS2];
}

}  // namespace

kFormWndDropTarget::kFormWndDropTarget() = default;

kFormWndDropTarget::~kFormWndDropTarget() { Reset(); }

// The preview is dropped here without being drawn again, so a highlight that is on the screen must
// first go through RemovePreview, as OnDragLeave does.
void kFormWndDropTarget::Reset() {
  preview_.reset();
  lastPoint_.reset();
  for (std::wstring& text : texts_) text.clear();
}

// The highlight is drawn in XOR, so drawing the same shape at the same place a second time
// restores the pixels: p ^ c ^ c = p. The shape is moved out of preview_ first, which leaves no
// preview behind and keeps a second call from drawing it once more.
void kFormWndDropTarget::RemovePreview() {
  if (!preview_) return;
  std::unique_ptr<kShape> preview = std::move(preview_);
  if (owner != nullptr) owner->DrawDropHighlight(*preview);
}

fw::ui::DropEffect kFormWndDropTarget::OnDragEnter(const fw::ui::DataObject& data, unsigned,
                                                   fw::Point point) {
  if (owner == nullptr) return fw::ui::DropEffect::kNone;
  const CDravelinDoc* document = owner->Document();
  if (document == nullptr || document->IsReadOnly()) return fw::ui::DropEffect::kNone;
  Reset();
  // The entry point counts as already handled: a first OnDragOver at the same point returns at
  // once, and the first event and preview come when the pointer moves.
  lastPoint_ = point;
  const std::vector<std::uint8_t>* block = data.Data(drag_formats::SymbolDrag());
  if (block == nullptr) return fw::ui::DropEffect::kNone;
  std::wstring error;
  const std::optional<SymbolDragRecord> record =
      SymbolDragRecord::Read(block->data(), block->size(), &error);
  if (!record) {
    // A block that does not read leaves the texts empty, so every later move and the drop are
    // refused as well.
    KLOG(Log::kWrn, kScope, "The dragged symbol is refused: " << fw::WideToUtf8(error));
    return fw::ui::DropEffect::kNone;
  }
  // The command words are put in upper case, so "Add" and "ADD" arrive alike; the record's two
  // free texts keep their case.
  texts_[kCmd] = Upper(record->cmd);
  texts_[kSubCmd] = Upper(record->subCmd);
  texts_[kDragCursor] = Upper(record->dragCursor);
  texts_[kS1] = record->s1;
  texts_[kS2] = record->s2;
  // A filled command text marks an accepted drag. OnDragOver and OnDrop test it instead of reading
  // the data again.
  return texts_[kCmd].empty() ? fw::ui::DropEffect::kNone : fw::ui::DropEffect::kCopy;
}

fw::ui::DropEffect kFormWndDropTarget::OnDragOver(const fw::ui::DataObject&, unsigned,
                                                  fw::Point point) {
  if (owner == nullptr || texts_[kCmd].empty() || owner->Drawing() == nullptr)
    return fw::ui::DropEffect::kNone;
  if (lastPoint_ && lastPoint_->x == point.x && lastPoint_->y == point.y)
    return fw::ui::DropEffect::kCopy;
  event_OLEDrag event(&owner->Context(), event_OLEDrag::kDragOver, owner->ToLogical(point));
  FillTexts(event, texts_);
  // The drawing answers through event.feedback. The old highlight is erased before the new shape
  // takes its place in preview_, which owns it from then on. With no feedback, no highlight is
  // shown at this point.
  owner->Drawing()->DispatchOleDrag(event);
  RemovePreview();
  preview_ = std::move(event.feedback);
  if (preview_) owner->DrawDropHighlight(*preview_);
  lastPoint_ = point;
  return fw::ui::DropEffect::kCopy;
}

void kFormWndDropTarget::OnDragLeave() {
  // Erasing comes first, because Reset would release the shape needed to draw the highlight away.
  RemovePreview();
  Reset();
}

bool kFormWndDropTarget::OnDrop(const fw::ui::DataObject&, fw::ui::DropEffect, fw::Point point) {
  if (owner == nullptr || texts_[kCmd].empty() || owner->Drawing() == nullptr) {
    Reset();
    return false;
  }
  // The highlight is erased before the drop changes the drawing, while the pixels beneath are
  // still those it was drawn on.
  RemovePreview();
  event_OLEDrag event(&owner->Context(), event_OLEDrag::kDrop, owner->ToLogical(point));
  FillTexts(event, texts_);
  owner->Drawing()->DispatchOleDrag(event);
  Reset();
  // True means that the event was dispatched; whether the drawing added anything is not examined.
  return true;
}

// The same call shows and erases a highlight, so anything that alters the scale or the device
// setup between the two calls would leave traces. A shape without a kCfWrap is not drawn.
void kWndFormEntry::DrawDropHighlight(kShape& shape) {
  kCfWrap* figure = shape.Qry_AsCfWrap();
  if (m_pDrawing == nullptr || figure == nullptr) return;
  DrawOnImage(
      [this, figure](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
        SDC highlightDc(dc, m_pDrawing->Qry_Scale(), 0);
        PrepareDeviceContext(highlightDc);
        figure->RiraHighlight(highlightDc);
      },
      ClientRect());
}
