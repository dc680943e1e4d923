// Painting the pages of a print book.
#include "print/PrintBookPages.h"

#include <cstdint>

#include "fw/draw/DeviceContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintPageMapping.h"

namespace print {

bool PaintBookPage(kWrkBk& book, std::int32_t pageId, fw::DeviceContext& device,
                   CDravelinDoc* document, fw::PdfDocument* pdfWriter, bool preview) {
  kDrawing* page = book.FindSceneById(pageId);
  if (page == nullptr) return false;
  device.SetPrinting(true);
  PrintPageMapping mapping(*page, device);
  // The device was marked as printing above, and this early return does not undo that.
  if (!mapping.Mapped()) return false;
  // The context has to be complete before RiraForPrint, since the print fields are resolved
  // against the book and page set here.
  SDC& dc = mapping.Dc();
  dc.document = document;
  dc.workbook = &book;
  dc.sceneId = pageId;
  dc.pdfWriter = pdfWriter;
  dc.printPreview = preview ? 1 : 0;
  page->RiraForPrint(dc);
  return true;
}

}  // namespace print
