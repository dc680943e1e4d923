// The table of a column bookmark filled from the table cell records of the form items.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vex {

class FormItemInfoCls;

namespace word {
class Range;
}  // namespace word

// Writes each table cell record of the bookmark (its name in any case) into the first table of
// rng; with slide, only the records of that template number. The row is the record's row + 1,
// or in combine mode a new row begun by each record of column 1 (records before it skipped);
// rows are added as needed and cells outside the table skipped. A table left without a cell
// written is deleted. Field errors name the record as recordName.
void FillTableCells(const FormItemInfoCls& store, word::Range& rng, std::wstring_view bookmarkName,
                    std::optional<std::int16_t> slide, bool combine, std::wstring_view recordName);

}  // namespace vex
