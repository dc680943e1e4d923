// The shared part of the shape property pages.
#include "attribedit/PgShapeProp.h"

#include <QWidget>

#include "editor/DrawingWnd.h"
#include "formviews/ColorPicker.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "model/style/ViColor.h"

namespace {

// Gives the property pages access to the edited shape through its id path, and puts the sample
// preview and the colour pickers in place of template items. Shapes are looked up in drawing_ on
// every call, so no shape pointer is held between calls. The page owns the preview and the
// pickers; AttachPicker hands out a borrowed pointer. The two functions at the end translate
// between style colours and picker colours.
std::optional<fw::ui::DialogTemplate> TemplateWithCaption(
    unsigned id, const std::optional<std::wstring>& caption) {
  std::optional<fw::ui::DialogTemplate> loaded = fw::ui::DialogTemplate::Load(id);
  if (loaded && caption) loaded->caption = *caption;
  return loaded;
}

}  // namespace

CPgShapeProp::CPgShapeProp(unsigned templateId, kDrawing& drawing, ShapeIdPath path, double* zoom,
                           std::optional<std::wstring> caption)
    : fw::ui::Dialog(TemplateWithCaption(templateId, caption)),
      drawing_(drawing),
      path_(std::move(path)),
      zoom_(zoom) {}

CPgShapeProp::~CPgShapeProp() = default;

kShape* CPgShapeProp::Edited() const {
  return drawing_.Qry_ShapeByIdPath(path_, 0, static_cast<int>(path_.size()));
}

kShape* CPgShapeProp::ParentObject() const {
  // With no ids the end index below would be -1.
  if (path_.empty()) return nullptr;
  return drawing_.Qry_ShapeByIdPath(path_, 0, static_cast<int>(path_.size()) - 1);
}

ShapeIdPath CPgShapeProp::ParentPath() const {
  if (path_.empty()) return {};
  return ShapeIdPath(path_.begin(), path_.end() - 1);
}

void CPgShapeProp::AttachPreview() {
  // A repeated call keeps the existing window and only sets it up again.
  if (!preview_) preview_ = std::make_unique<kDrawingWnd>(this);
  preview_->drawing = &drawing_;
  preview_->backgroundColor = 0xFFFFFF;
  preview_->margin = 10;
  // Texts keep their size against the fitted sample (the editor's zoom would blow them up).
  preview_->textScale = 1.0;
  SubstituteItem(*preview_, kIdPreview);
}

void CPgShapeProp::RepaintPreview() {
  if (preview_) preview_->Invalidate();
}

kColorPicker* CPgShapeProp::AttachPicker(unsigned buttonId, int kind) {
  QWidget* button = Item(buttonId);
  if (button == nullptr) return nullptr;
  // ItemRect gives a position and a size, the picker wants edges: x 100 and width 20 become left
  // 100 and right 120.
  const Rect place = ItemRect(buttonId);
  auto picker = std::make_unique<kColorPicker>(
      this, fw::Rect{place.x, place.y, place.x + place.width, place.y + place.height}, buttonId,
      kind, GetItemText(buttonId));
  kColorPicker* kept = picker.get();
  SubstituteItem(*kept, buttonId);
  pickers_.push_back(std::move(picker));
  return kept;
}

std::uint32_t PickerColour(std::int32_t color) {
  // The mask clears the top byte, so no real colour can come out as the none mark 0xFFFFFFFF.
  return color == viColor::kNone ? 0xFFFFFFFFu : static_cast<std::uint32_t>(color) & 0xFFFFFFu;
}

std::int32_t ColourOfPicker(std::uint32_t picked) {
  return picked == 0xFFFFFFFFu ? viColor::kNone : static_cast<std::int32_t>(picked & 0xFFFFFFu);
}
