// The in-place editor base and its classes.
#include "forms/FeItem.h"

#include <utility>

feItem::feItem(const LRect& rect, std::wstring text, std::uint32_t pageId, std::uint32_t itemId)
    : rect_(rect), text_(std::move(text)), path_{pageId, itemId} {}

feItem::~feItem() = default;

void feItem::Attach(kWndFormEntry* window, std::int32_t value) {
  window_ = window;
  attachValue_ = value;
}

std::wstring feItem::Qry_Text() const { return {}; }

void feItem::SetText(const std::wstring& /*text*/) {}

std::uint64_t feItem::Qry_Cursor() const { return kNoCursor; }

int feItem::Qry_State(std::int32_t& value) const {
  value = 0;
  return 0;
}
