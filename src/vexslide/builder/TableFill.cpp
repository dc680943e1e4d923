// Table filling: the record pass that writes and grows, the marker pass, the highlight pass,
// the pivot fill and the row where the heights pass a limit.
#include "vexslide/builder/TableFill.h"

#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

using Record = FormItemInfoCls::Record;

constexpr std::wstring_view kRecord = L"a record";

// Field 0 is the slide number and field 1 the table name (compared without regard to case).
bool RecordIsFor(const Record& record, std::int16_t slideNumber, std::wstring_view tableName) {
  if (ToInt16(RecordField(record, 0, kRecord)) != slideNumber) return false;
  return fw::EqualsNoCase(RecordField(record, 1, kRecord), tableName);
}

// Writes one cell record; true when its place is inside the table (column 0 or less counting
// as column 1).
bool WriteCellRecord(Shape& shape, Table& table, const Record& record) {
  std::int16_t column = ToInt16(RecordField(record, 3, kRecord));
  const std::int16_t row = AddInt16(ToInt16(RecordField(record, 2, kRecord)), HeaderRows(shape));
  Rows rows = table.Rows();
  while (rows.Count() < row) (void)rows.Add(-1);
  if (row < 1 || row > rows.Count() || column > table.Columns().Count()) return false;
  // Column 0 stands for column 1; below that the table refuses the cell.
  if (column < 1) column = AddInt16(column, 1);
  CellText(table, row, column)
      .SetText(ReplaceText(RecordField(record, 4, kRecord), L"<br />", L"\r\n"));
  return true;
}

// The marker text, its column and colour from the "Text" and "TextColor" tags.
struct Marker {
  std::wstring text;
  std::wstring column;
  std::wstring colour;
};

Marker ReadMarker(const std::wstring& textTag, std::wstring colour) {
  const std::size_t separator = textTag.find(L", ");
  if (separator == std::wstring::npos) {
    throw VexError(kErrNoSuchItem,
                   L"Subscript out of range: the tag Text \"" + textTag + L"\" names no column");
  }
  const std::size_t end = textTag.find(L", ", separator + 2);
  const std::size_t length = end == std::wstring::npos ? end : end - separator - 2;
  return Marker{textTag.substr(0, separator), textTag.substr(separator + 2, length),
                std::move(colour)};
}

// Colours the marker text in each cell of its column and starts a new line before it.
void MarkCells(Table& table, const Marker& marker, StepLog& steps) {
  const int rows = table.Rows().Count();
  const int columns = table.Columns().Count();
  const std::int16_t column = ToInt16(marker.column);
  if (column < 1 || column > columns) return;
  for (int r = 1; r <= rows; ++r) {
    steps.Arm();
    (void)steps.Step([&] {
      TextRange found = CellText(table, r, column).Find(marker.text, 0, false, false);
      found.Font().Color().SetRGB(ColorFromComponents(marker.colour));
    });
    (void)steps.Step([&] {
      TextRange found = CellText(table, r, column).Find(marker.text, 0, false, false);
      (void)found.Replace(marker.text, L"\r\n" + marker.text, 0, false, false);
    });
  }
}

// Makes the fills of the record's row visible and gives them its colour, when it has one.
void HighlightRow(Table& table, const Record& record, std::int16_t headerOffset, StepLog& steps) {
  const int columns = table.Columns().Count();
  for (int c = 1; c <= columns; ++c) {
    int row = 0;
    if (!steps.Step([&] {
          row = AddInt16(ToInt16(RecordField(record, 2, kRecord)), headerOffset);
          table.Cell(row, c).Shape().Fill().SetVisible(true);
        })) {
      continue;
    }
    (void)steps.Step([&] {
      const std::wstring& colour = RecordField(record, 3, kRecord);
      if (colour.empty()) return;
      table.Cell(row, c).Shape().Fill().ForeColor().SetRGB(std::stoi(HEXCOL2RGB(colour)));
    });
  }
}

}  // namespace

bool FillTable(FormItemInfoCls& store, RunLog& log, Shape& shape, std::int16_t slideNumber,
               std::wstring_view tableName) {
  bool result = false;
  Table table = shape.Table();
  const std::wstring name = shape.Name();
  const std::wstring textColour = GetShapeTag(shape, L"TextColor", L"");
  const std::wstring textTag = GetShapeTag(shape, L"Text", L"");
  Marker marker;
  if (!textColour.empty()) marker = ReadMarker(textTag, textColour);

  const FormItemInfoCls::RecordList& cells = store.TableItems();
  for (std::size_t i = 1; i < cells.size(); ++i) {
    if (!RecordIsFor(cells[i], slideNumber, tableName)) continue;
    if (WriteCellRecord(shape, table, cells[i])) result = true;
  }

  StepLog steps(log, L"FormItemInfoCls::FillTable - ");
  if (!textColour.empty()) MarkCells(table, marker, steps);

  const std::int16_t headerOffset = HeaderRows(shape);
  const FormItemInfoCls::RecordList& highlights = store.HighlightTableItems();
  for (std::size_t i = 1; i < highlights.size(); ++i) {
    bool matches = false;
    if (!steps.Step([&] { matches = RecordIsFor(highlights[i], slideNumber, tableName); })) {
      continue;
    }
    if (matches) HighlightRow(table, highlights[i], headerOffset, steps);
  }

  (void)steps.Step([&] { shape.SetName(name); });
  return result;
}

bool FillPivotTable(FormItemInfoCls& store, Shape& shape, std::int16_t slideNumber,
                    std::wstring_view tableName, std::int16_t firstRow) {
  Table table = shape.Table();
  std::int16_t row = firstRow;
  const FormItemInfoCls::RecordList& cells = store.TableItems();
  for (std::size_t i = 1; i < cells.size(); ++i) {
    if (!RecordIsFor(cells[i], slideNumber, tableName)) continue;
    CellText(table, row, 2).SetText(RecordField(cells[i], 4, kRecord));
    row = AddInt16(row, 1);
  }
  return false;
}

std::int32_t GetRowOverFlowIndex(Shape& shape, std::int32_t maxHeight) {
  Table table = shape.Table();
  Rows rows = table.Rows();
  const int count = rows.Count();
  std::int16_t total = 0;
  for (int i = 1; i <= count; ++i) {
    const double height = rows.Item(i).Height();
    if (total + height > maxHeight) return i;
    total = RoundToInt16(total + height);
  }
  return 0;
}

}  // namespace vex
