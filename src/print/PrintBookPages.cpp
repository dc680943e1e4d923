// Painting the pages of a print book and writing them to PDF.
#include "print/PrintBookPages.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/PdfDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintPageMapping.h"

namespace print {

namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

bool PaintBookPage(kWrkBk& book, std::int32_t pageId, fw::DeviceContext& device,
                   CDravelinDoc* document) {
  kDrawing* page = book.FindSceneById(pageId);
  if (page == nullptr) return false;
  device.SetPrinting(true);
  PrintPageMapping mapping(*page, device);
  if (!mapping.Mapped()) return false;
  SDC& dc = mapping.Dc();
  dc.document = document;
  dc.workbook = &book;
  dc.sceneId = pageId;
  page->RiraForPrint(dc);
  return true;
}

bool WriteBookPdf(kWrkBk& book, CDravelinDoc* document, const PaperSize& paper,
                  const std::filesystem::path& path) {
  std::vector<std::int32_t> ids;
  book.Qry_PrintPageIds(ids);
  if (ids.empty()) return false;
  const double width = paper.widthInches * kPointsPerInch;
  const double height = paper.heightInches * kPointsPerInch;
  const std::unique_ptr<fw::PdfDocument> pdf =
      fw::PdfDocument::Create(path, width, height, kReferenceDpi);
  if (!pdf) return false;
  bool painted = true;
  for (std::size_t n = 0; n < ids.size(); ++n) {
    if (n > 0 && !pdf->NewPage(width, height)) return false;
    fw::DeviceContext& device = pdf->Context();
    const int saved = device.SaveDC();
    painted = PaintBookPage(book, ids[n], device, document) && painted;
    if (saved > 0) device.RestoreDC(saved);
  }
  return pdf->Close() && painted;
}

}  // namespace print
