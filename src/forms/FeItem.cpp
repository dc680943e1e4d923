// The in-place editor base and its classes.
#include "forms/FeItem.h"

#include <utility>

#include "forms/FormItem.h"
#include "forms/items/fiFormRow.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

namespace {

// Gives the editor base its default answers and its route to the form item it edits: window, then
// drawing, then the shape at the id path, then a cast. The item is looked up anew on each query
// and not kept, so an editor that is not attached, or whose item is gone, answers null, empty, 0
// or false.
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";

}  // namespace

feItem::feItem(const LRect& rect, std::wstring text, std::uint32_t pageId, std::uint32_t itemId)
    : rect_(rect), text_(std::move(text)), path_{pageId, itemId} {}

feItem::~feItem() = default;

// The window is borrowed: the editor keeps the bare pointer and does not delete it.
void feItem::Attach(feHost* window, std::int32_t index) {
  window_ = window;
  attachValue_ = index;
}

// Goes through the virtual Relocate, so an editor class that overrides only that one follows
// scrolling as well.
void feItem::OnScrolled(int /*dy*/) { Relocate(); }

void feItem::PrepareEdit(fw::Rect& /*rect*/, int& /*extraHeight*/) {}

void feItem::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}

std::wstring feItem::Qry_Text() const { return {}; }

void feItem::SetText(const std::wstring& /*text*/) {}

void feItem::PostValue(bool /*final*/) {}

// Searches the drawing passed in, not the window's, so it works before Attach; it also accepts a
// shape that is not a form item.
std::wstring feItem::GetItemText(kDrawing& drawing) const {
  const ShapeIdPath path(path_.begin(), path_.end());
  kShape* shape = drawing.Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
  return shape != nullptr ? shape->Qry_Text() : std::wstring();
}

bool feItem::IsEditable() const {
  const formItem* item = GetFormItem();
  return item != nullptr && (item->ItemFlags() & formItem::kReadOnly) == 0 &&
         item->Qry_Property(formItem::kPropLinkItem).empty();
}

std::uint64_t feItem::Qry_Cursor() const { return kNoCursor; }

int feItem::Qry_State(std::int32_t& value) const {
  value = 0;
  return 0;
}

kDrawing* feItem::Drawing() const {
  return window_ != nullptr ? window_->Qry_FormDrawing() : nullptr;
}

// A shape of another class at the path gives null just as a missing one does, so callers test for
// one case only.
formItem* feItem::GetFormItem() const {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return nullptr;
  const ShapeIdPath path(path_.begin(), path_.end());
  return dynamic_cast<formItem*>(
      drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size())));
}

std::wstring feItem::GetItemProperty(std::uint16_t propertyId) const {
  const formItem* item = GetFormItem();
  return item != nullptr ? item->Qry_Property(propertyId) : std::wstring();
}

int feItem::GetTextCase() const {
  const formItem* item = GetFormItem();
  return item != nullptr ? item->Qry_PropertyInt(formItem::kPropTextCase) : 0;
}

bool feItem::TestItemFlag(std::uint32_t mask) const {
  const formItem* item = GetFormItem();
  return item != nullptr && (item->ItemFlags() & mask) != 0;
}

// The row is found by its id on the layer, not by the item path. The base GetTargetRowId answers
// 0, which ends the search at once; an id that belongs to a shape other than a row also gives
// null.
fiFormRow* feItem::GetTargetRow() const {
  const std::uint32_t id = GetTargetRowId();
  kDrawing* drawing = Drawing();
  if (id == 0 || drawing == nullptr) return nullptr;
  kLayer* layer = drawing->FindLayerByName(kFormEntryLayer);
  if (layer == nullptr) return nullptr;
  kShape* member = nullptr;
  if (!layer->Manager().Lookup(static_cast<std::int32_t>(id), member)) return nullptr;
  return dynamic_cast<fiFormRow*>(member);
}
