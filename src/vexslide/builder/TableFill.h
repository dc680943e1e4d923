// Table filling: the job's table cells and highlight rows written into a template table, the
// pivot form that lists a table's values down its second column, and the row where a table's
// heights pass a limit.
#pragma once

#include <cstdint>
#include <string_view>

namespace vex {

class FormItemInfoCls;
class RunLog;
class Shape;

// Writes the cell records of tableName on slide slideNumber into the table shape, adding rows
// as needed, then colours the marker text and the highlighted rows. True when a cell was
// written.
bool FillTable(FormItemInfoCls& store, RunLog& log, Shape& shape, std::int16_t slideNumber,
               std::wstring_view tableName);
// The matching records' values down column 2 from firstRow on; always false.
bool FillPivotTable(FormItemInfoCls& store, Shape& shape, std::int16_t slideNumber,
                    std::wstring_view tableName, std::int16_t firstRow);
// The first row (from 1) at which the running total of row heights passes maxHeight points; 0
// when none does.
std::int32_t GetRowOverFlowIndex(Shape& shape, std::int32_t maxHeight);

}  // namespace vex
