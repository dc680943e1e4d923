// Checked access to one record of a list, one field of a record or of the store's current form
// item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class FormItemInfoCls;

// fields[index]; kErrNoSuchItem "Subscript out of range: field <index> of <what>" when the
// record is shorter.
[[nodiscard]] const std::wstring& RecordField(const std::vector<std::wstring>& fields,
                                              std::size_t index, std::wstring_view what);
// records[index] of a record list (element 0 unused); kErrNoSuchItem "Subscript out of range:
// <what> <index>" for an index outside 1 ... size - 1.
[[nodiscard]] const std::vector<std::wstring>& RecordAt(
    const std::vector<std::vector<std::wstring>>& records, std::int16_t index,
    std::wstring_view what);
// The current form item's field index, checked as RecordField does.
[[nodiscard]] const std::wstring& CurrentItemField(const FormItemInfoCls& store, std::size_t index);

}  // namespace vex
