// The printable pages of a print book.
#include <cstdint>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace {
// Flag word 1 of a form page replaced by its row output pages.
constexpr std::uint32_t kFlagReplacedByOutput = 0x2000;
}  // namespace

void kWrkBk::Qry_PrintPageIds(std::vector<std::int32_t>& ids) const {
  ids.clear();
  for (const kDrawing* page : Qry_FormScenes()) {
    if (page->Qry_Flag(1, kFlagReplacedByOutput) == 0) ids.push_back(page->Qry_Id());
  }
}
