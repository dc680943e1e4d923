// The printable pages of a print book.
#include <cstdint>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintBookSteps.h"

void kWrkBk::Qry_PrintPageIds(std::vector<std::int32_t>& ids) const {
  ids.clear();
  for (const kDrawing* page : Qry_FormScenes()) {
    if (!print::IsReplacedByOutput(*page)) ids.push_back(page->Qry_Id());
  }
}
