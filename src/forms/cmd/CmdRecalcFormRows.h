// The deferred recalculation of a form page's rows after an item change or a row command: it runs
// after the other commands of the action and is not undoable. The row command is 1 (recalculate)
// or one of the row menu commands (40110 to 40116, 40501 to 40510).
#pragma once

#include <cstdint>

#include "model/cmd/Cmd.h"

class kCmdRecalcFormRows : public kCmd {
 public:
  kCmdRecalcFormRows(kDrawing* drawing, const ShapeIdPath& path, std::int32_t rowCommand);
  ~kCmdRecalcFormRows() override;

  int Do(kEventContext& context) override;
  [[nodiscard]] int IsDeferred() const override { return 1; }

  [[nodiscard]] std::int32_t Qry_RowCommand() const { return rowCommand_; }

 private:
  std::int32_t rowCommand_;
};
