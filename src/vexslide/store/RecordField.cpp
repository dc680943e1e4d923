// Checked record and field access for record lists and the current form item.
#include "vexslide/store/RecordField.h"

#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"

namespace vex {

// Looks up fields and records by index and turns an index out of range into a VexError that names
// what was being read. Fields count from 0, records from 1. The results are references into the
// caller's vectors, so they last only until that vector changes or goes away.
const std::wstring& RecordField(const std::vector<std::wstring>& fields, std::size_t index,
                                std::wstring_view what) {
  if (index >= fields.size()) {
    throw VexError(kErrNoSuchItem, L"Subscript out of range: field " + std::to_wstring(index) +
                                       L" of " + std::wstring(what));
  }
  return fields[index];
}

const std::vector<std::wstring>& RecordAt(const std::vector<std::vector<std::wstring>>& records,
                                          std::int16_t index, std::wstring_view what) {
  // The sign is tested before the cast to an unsigned type. A list of size 1 holds just the unused
  // element 0, so it has no valid index.
  if (index < 1 || static_cast<std::size_t>(index) >= records.size()) {
    throw VexError(kErrNoSuchItem, L"Subscript out of range: " + std::wstring(what) + L" " +
                                       std::to_wstring(index));
  }
  return records[static_cast<std::size_t>(index)];
}

const std::wstring& CurrentItemField(const FormItemInfoCls& store, std::size_t index) {
  return RecordField(store.CurrentFormItem(), index, L"the current form item");
}

}  // namespace vex
