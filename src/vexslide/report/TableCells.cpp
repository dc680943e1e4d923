// The table cell records written into a report table.
#include "vexslide/report/TableCells.h"

#include "fw/core/Text.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/report/ReportText.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"

namespace vex {

namespace {

// The row a table cell record goes to; 0 (skipped) in combine mode before the first record of
// column 1.
int TargetRow(const word::Table& table, std::int16_t row, std::int16_t col, bool combine,
              int& running) {
  // Outside combine mode running stays untouched. In it, the caller keeps running across records,
  // so later columns land in the row that column 1 began: with 3 rows in the table, records of
  // columns 1, 2 and 1 go to rows 4, 4 and 5.
  if (!combine) return row;
  if (col == 1) running = table.RowCount() + 1;
  return running;
}

}  // namespace

void FillTableCells(const FormItemInfoCls& store, word::Range& rng, std::wstring_view bookmarkName,
                    std::optional<std::int16_t> slide, bool combine, std::wstring_view recordName) {
  word::Table table = rng.Tables().Item(1);
  int running = 0;
  bool filled = false;
  const FormItemInfoCls::RecordList& records = store.TableItems();
  // Entry 0 is not read as a record, so a list of one entry fills nothing.
  for (std::size_t i = 1; i < records.size(); ++i) {
    const FormItemInfoCls::Record& record = records[i];
    if (!fw::EqualsNoCase(RecordField(record, 1, recordName), bookmarkName)) continue;
    if (slide && ToInt16(RecordField(record, 0, recordName)) != *slide) continue;
    std::int16_t col = ToInt16(RecordField(record, 3, recordName));
    // In combine mode a record without a column therefore begins a new row too.
    if (col == 0) col = 1;
    const std::int16_t row = AddInt16(ToInt16(RecordField(record, 2, recordName)), 1);
    const int target = TargetRow(table, row, col, combine, running);
    // The shortfall is counted once, before rows are added: target 5 in a table of 3 rows adds 2.
    // This runs before the column check, so a record skipped for its column can still lengthen the
    // table.
    for (int missing = target - table.RowCount(); missing > 0; --missing) table.AddRow();
    if (col > table.ColumnCount() || target > table.RowCount() || col <= 0 || target <= 0) {
      continue;
    }
    word::Range cell = table.Cell(target, col);
    cell.SetText(WithLineEnds(RecordField(record, 4, recordName)));
    cell.SetBold(false);
    filled = true;
  }
  if (!filled) table.Delete();
}

}  // namespace vex
