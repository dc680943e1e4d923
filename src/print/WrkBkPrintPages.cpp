// The printable pages of a print book.
#include <cstdint>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintBookSteps.h"
#include "print/WrkBkPrint.h"

namespace print {

void Qry_PrintPageIds(const kWrkBk& book, std::vector<std::int32_t>& ids) {
  ids.clear();
  for (const kDrawing* page : book.Qry_FormScenes()) {
    if (!IsReplacedByOutput(*page)) ids.push_back(page->Qry_Id());
  }
}

}  // namespace print
