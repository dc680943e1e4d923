// The deferred row recalculation; the row operations come with the dynamic rows.
#include "forms/cmd/CmdRecalcFormRows.h"

#include <atomic>

#include "foundation/Log.h"

kCmdRecalcFormRows::kCmdRecalcFormRows(kDrawing* drawing, const ShapeIdPath& path,
                                       std::int32_t rowCommand)
    : kCmd(drawing, path, 0, {}), rowCommand_(rowCommand) {}

kCmdRecalcFormRows::~kCmdRecalcFormRows() = default;

int kCmdRecalcFormRows::Do(kEventContext& /*context*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kCmdRecalcFormRows::Do", "dynamic form rows");
  return 1;
}
