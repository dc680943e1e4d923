// Checked field access for records and the current form item.
#include "vexslide/store/RecordField.h"

#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"

namespace vex {

const std::wstring& RecordField(const std::vector<std::wstring>& fields, std::size_t index,
                                std::wstring_view what) {
  if (index >= fields.size()) {
    throw VexError(kErrNoSuchItem, L"Subscript out of range: field " + std::to_wstring(index) +
                                       L" of " + std::wstring(what));
  }
  return fields[index];
}

const std::wstring& CurrentItemField(const FormItemInfoCls& store, std::size_t index) {
  return RecordField(store.CurrentFormItem(), index, L"the current form item");
}

}  // namespace vex
