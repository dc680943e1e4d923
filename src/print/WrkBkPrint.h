// The print book of a case workbook: composing it, its printable pages, merged host forms and the
// scenes a form page's drawing views show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Result.h"

class CDravelinDoc;
class kDrawing;
class kPrintContext;
class kWrkBk;
namespace fw {
class DeviceContext;
}

namespace print {

// Composes the print book of the case workbook into the context: scene copies, form pages with
// their rows poured onto host pages, merged host forms and text overflow pages. result gets
// code 1, or 0 with the message the user sees; answered.
kResult& Qry_PrintBook(kWrkBk& workbook, kResult& result, kPrintContext& context,
                       std::function<void()> progress);
// On a print book: the ids, in book order, of the form pages not replaced by their output pages
// (flag word 1 bit 0x2000).
void Qry_PrintPageIds(const kWrkBk& book, std::vector<std::int32_t>& ids);
// Pours the rows of a run of consecutive form pages of the workbook that name one output host
// form onto fresh copies of that host form (host is the first copy, may be null), inside its
// "MERGEHOST" rectangle, and appends the filled host pages to printBook.
void AddMergedPrintPages(kWrkBk& workbook, kPrintContext& context, fw::DeviceContext& printer,
                         const std::wstring& hostName, const std::vector<kDrawing*>& run,
                         std::unique_ptr<kDrawing> host, kWrkBk& printBook);
// The ids of the scenes the drawing views (fiDrView) of the workbook's named form page show, in
// item order; empty without such a page.
void Qry_SceneDiagramViews(kWrkBk& workbook, const std::wstring& formName, CDravelinDoc* document,
                           std::vector<std::int32_t>& ids);

}  // namespace print
