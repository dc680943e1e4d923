// The deferred recalculation of a form page's rows after an item change or a row command: it runs
// after the other commands of the action and is not undoable. The row command is 1 (recalculate)
// or one of the row menu commands: 40501 to 40510 for rows with a row key (nested rows), 40110
// to 40116 for the banded rows of a page without keys.
//
// Files: CmdRecalcFormRows.cpp (the command, nested rows, the form refresh),
// CmdRecalcFormRowsPlain.cpp (banded rows).
#pragma once

#include <cstdint>

#include "model/cmd/Cmd.h"

class CRowKey;
struct kParentResources;

class kCmdRecalcFormRows : public kCmd {
 public:
  kCmdRecalcFormRows(kDrawing* drawing, const ShapeIdPath& path, std::int32_t rowCommand);
  ~kCmdRecalcFormRows() override;

  // 0 without the target, the context's document and workbook or the drawing; else 1.
  int Do(kEventContext& context) override;
  // Row operations are not undone.
  void Undo(kEventContext& context) override;
  [[nodiscard]] int IsDeferred() const override { return 1; }

  [[nodiscard]] std::int32_t Qry_RowCommand() const { return rowCommand_; }

 private:
  // The command on the row of the key (the target's row key, not empty).
  void DoNestedRow(kEventContext& context, kParentResources& resources, const CRowKey& key);
  // The command on the banded row under the target's centre.
  void DoPlainRow(kEventContext& context, kParentResources& resources);
  // After a nested-row change: the rows qualified again, the form index cleared, script event
  // 9 on the page, the workbook's rows refreshed, "RECALC" through the workbook and, when rows
  // changed, message 1822 to the frame.
  void RefreshForm(kEventContext& context, kParentResources& resources, bool rowsChanged);

  std::int32_t rowCommand_;
};
