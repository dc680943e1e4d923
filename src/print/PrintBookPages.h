// The pages of a print book on paper: one page painted onto a printing device page, mapped as
// the composition measured it, with the print fields (page numbers and the like) resolved
// against the book.
#pragma once

#include <cstdint>

#include "print/ReferencePrinter.h"

class CDravelinDoc;
class kWrkBk;
namespace fw {
class DeviceContext;
class PdfDocument;
}  // namespace fw

namespace print {

// Paints the book's page with the id onto the device page as print (the device is marked as
// printing). False when the book has no such page or the page is empty. pdfWriter: the PDF
// file of an export the device draws into, which the page's items may write to (images at their
// own size, named destinations); null when printing. preview: the device shows a print preview.
bool PaintBookPage(kWrkBk& book, std::int32_t pageId, fw::DeviceContext& device,
                   CDravelinDoc* document, fw::PdfDocument* pdfWriter = nullptr,
                   bool preview = false);

}  // namespace print
