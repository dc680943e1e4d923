// The table split: rows that do not fit the room move to a copy of the table on a copy of its
// slide, under a repeated header row; the row that crosses the limit gives its last lines to the
// copy. The copy is split again until a piece fits or a split would move nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "vexslide/builder/Overflow.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FailureText.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/RunLog.h"

namespace vex {

namespace {

// Where a piece is cut: rows 1 ... lastKept stay, and `lines` last lines of row lastKept go
// to the copy's first data row.
struct Cut {
  int lastKept = 0;
  int lines = 0;
};

void EmptyRow(Table& table, int row) {
  const int columns = table.Columns().Count();
  for (int c = 1; c <= columns; ++c) CellText(table, row, c).SetText(L"");
}

// Each row from `from` on as tall as its text needs.
void Refit(Table& table, int from) {
  Rows rows = table.Rows();
  for (int r = from; r <= rows.Count(); ++r) rows.Item(r).SetHeight(0);
}

// The first row that does not fit entirely, and the height sum up to it.
std::pair<int, double> CrossingRow(Table& table, double room) {
  Rows rows = table.Rows();
  const int count = rows.Count();
  double sum = 0;
  int k = 0;
  while (sum <= room && k < count) {
    ++k;
    sum += rows.Item(k).Height() + 0.5;
  }
  return {k, sum};
}

// How much of the crossing row k stays, excess points being over the room. A header that
// crosses the limit keeps everything: the piece cannot be split.
Cut Decide(Table& table, int firstData, int k, double excess) {
  if (k < firstData) return Cut{firstData - 1, 0};
  Cut cut{k - 1, 0};
  if (table.Rows().Item(k).Height() > excess) {
    const int columns = table.Columns().Count();
    int firstFilled = 0;
    int most = 0;
    for (int c = 1; c <= columns; ++c) {
      TextRange text = CellText(table, k, c);
      if (text.Text().empty()) continue;
      if (firstFilled == 0) firstFilled = c;
      most = std::max(most, text.Count());
    }
    if (firstFilled == 0) {
      cut.lastKept = 0;
    } else {
      const double lineHeight = CellText(table, k, firstFilled).Lines(1, 1).BoundHeight();
      if (lineHeight <= excess) {
        // Enough whole lines go for the piece kept to fit.
        const int lines = std::min(static_cast<int>(std::ceil(excess / lineHeight)), most);
        if (lines != most && lines >= 1) cut = Cut{k, lines};
      }
    }
  }
  if (cut.lastKept == 0) cut = Cut{firstData, 0};
  return cut;
}

void CopyFill(CellShape from, CellShape to) {
  FillFormat source = from.Fill();
  FillFormat target = to.Fill();
  if (source.Visible()) {
    target.ForeColor().SetRGB(source.ForeColor().RGB());
    target.SetVisible(true);
  } else {
    target.SetVisible(false);
  }
}

// Rows of the piece behind the cut go; the copy keeps its header and the rows behind the cut.
// False when the copy's only row was emptied instead of deleted.
bool DeleteRows(Table& piece, Table& copy, int firstData, int lastKept) {
  bool addRow = true;
  if (firstData == 2) {
    const int copyRows = copy.Rows().Count();
    for (int r = 2; r <= lastKept; ++r) {
      if (r < copyRows) copy.Rows().Item(2).Delete();
    }
  } else {
    for (int r = 1; r <= lastKept; ++r) {
      if (copy.Rows().Count() > 1) {
        copy.Rows().Item(1).Delete();
      } else {
        EmptyRow(copy, 1);
        addRow = false;
      }
    }
  }
  for (int r = piece.Rows().Count(); r > lastKept && r > 1; --r) piece.Rows().Item(r).Delete();
  return addRow;
}

// The last `lines` lines of each cell of the crossing row move into the copy's first data
// row, which takes the crossing row's fills.
void MoveLines(Table& piece, Table& copy, int firstData, const Cut& cut, bool addRow) {
  if (addRow) copy.Rows().Add(firstData);
  const int columns = piece.Columns().Count();
  for (int c = 1; c <= columns; ++c) {
    CellShape from = piece.Cell(cut.lastKept, c).Shape();
    CellShape to = copy.Cell(firstData, c).Shape();
    CopyFill(from, to);
    TextRange text = from.TextFrame().TextRange();
    if (text.Text().empty()) continue;
    const int count = text.Count();
    if (count <= cut.lines) continue;
    TextRange moved = text.Lines(count - cut.lines + 1, cut.lines);
    to.TextFrame().TextRange().PasteFrom(moved);
    moved.Delete();
  }
}

void LogStop(RunLog& log, const std::wstring& name, std::int32_t room) {
  log.LogProcessError(
      FailureText(kFixOverflowProcedure,
                  VexError(kErrBadArgument, L"The table " + name + L" cannot be split to fit " +
                                                std::to_wstring(room) + L" points.")));
}

// One split of the piece; the copy, or null when the piece fits after its refit or cannot be
// split (logged).
Shape* SplitOnce(FormItemInfoCls& store, RunLog& log, Shape& piece, const std::wstring& name,
                 int firstData, std::int32_t room) {
  Table table = piece.Table();
  Refit(table, firstData);
  if (ooxml::TableHeight(piece) <= room) return nullptr;
  const int rows = table.Rows().Count();
  const auto [k, sum] = CrossingRow(table, room);
  const Cut cut = k == 0 ? Cut{0, 0} : Decide(table, firstData, k, sum - room);
  if (cut.lines == 0 && (cut.lastKept >= rows || cut.lastKept < firstData)) {
    LogStop(log, name, room);
    return nullptr;
  }

  AddDuplicates(store, 1);
  Shape& copyShape = piece.Owner().Duplicate().Shapes().Item(name);
  Table copy = copyShape.Table();
  bool addRow = true;
  if (firstData == rows || cut.lastKept == rows) {
    EmptyRow(copy, rows);
    addRow = false;
  }
  addRow = DeleteRows(table, copy, firstData, cut.lastKept) && addRow;
  if (cut.lines > 0) {
    MoveLines(table, copy, firstData, cut, addRow);
    Refit(table, firstData);
  }
  return &copyShape;
}

}  // namespace

void FixTableOverFlow(FormItemInfoCls& store, RunLog& log, Shape& shape, std::int32_t maxHeight) {
  const std::wstring name = shape.Name();
  const int firstData = 1 + HeaderRows(shape);
  Shape* piece = &shape;
  while (piece != nullptr && ooxml::TableHeight(*piece) > maxHeight) {
    piece = SplitOnce(store, log, *piece, name, firstData, maxHeight);
  }
}

}  // namespace vex
