// The store's record finders over its name indexes.
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"

namespace vex {

namespace {

// Finds records by asking the name index of the list concerned and taking the first hit, which is
// the earliest record in list order. A result of -1 means no match and cannot be mistaken for a
// record, since the indexes start at 1. Callers must test for it before they subscript the list.
std::int16_t First(const std::vector<std::int16_t>& indexes) {
  return indexes.empty() ? std::int16_t{-1} : indexes.front();
}

}  // namespace

std::int16_t FormItemInfoCls::FindDiagram(std::wstring_view key) const {
  return First(diagramIndex_.Find(diagramItems_, key));
}

std::int16_t FormItemInfoCls::FindPhoto(std::wstring_view key) const {
  return First(photoIndex_.Find(photoItems_, key));
}

std::int16_t FormItemInfoCls::FindCustomImage(std::wstring_view key) const {
  return First(customImageIndex_.Find(customImageItems_, key));
}

std::int16_t FormItemInfoCls::FindFormItem(std::wstring_view name) const {
  return First(formItemIndex_.Find(formItems_, name));
}

std::int16_t FormItemInfoCls::FindFormItemOnSlide(std::wstring_view name,
                                                  std::int16_t slideNumber) const {
  for (const std::int16_t index : formItemIndex_.Find(formItems_, name)) {
    // Items on different slides can share a name, so field 0, the slide number, decides. ToInt16
    // throws on text that is no count, which ends the search even if a later record would match.
    if (ToInt16(formItems_[static_cast<std::size_t>(index)][0]) == slideNumber) return index;
  }
  return -1;
}

std::wstring FormItemInfoCls::GetFormItemText(std::wstring_view name) const {
  const std::int16_t index = FindFormItem(name);
  if (index < 0) return L"-1";
  return ReplaceText(formItems_[static_cast<std::size_t>(index)][2], L"<br />", L"\r\n");
}

}  // namespace vex
