// The row commands of banded pages (rows without keys).
#include <atomic>

#include "forms/cmd/CmdRecalcFormRows.h"
#include "foundation/Log.h"

void kCmdRecalcFormRows::DoPlainRow(kEventContext& /*context*/, kParentResources& /*resources*/) {
  static std::atomic<bool> logged{false};
  // WAITS(banded rows): the page's row helpers add, delete and move its bands.
  Log::NotAvailableOnce(logged, "kCmdRecalcFormRows::DoPlainRow", "banded form rows");
}
