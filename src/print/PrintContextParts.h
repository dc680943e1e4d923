// What the print context's paper and PDF halves share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/PaperSizes.h"

class CDravelinDoc;
class kDrawing;
class kPrintContext;
class kWrkBk;

namespace print {

// The page's own paper (properties 1010 and 1011, both set), else the given one.
[[nodiscard]] PaperSize PageSizeOf(const kDrawing& page, double paperWidth, double paperHeight);
// The book's page list: its form pages for a formset document (type 1), else its printable
// pages.
[[nodiscard]] std::vector<std::int32_t> BookPageList(const kWrkBk& book, CDravelinDoc* document);
// The captions of the book's diagram scenes that hold a drawing, in book order: the print book
// draws none of them (only the diagram editor's rasterizer does).
[[nodiscard]] std::vector<std::wstring> UndrawnSceneNames(const kWrkBk& book);
// The page at the index (from 0) of the context's page list; null when the index is beyond the
// list, the book has no such page or the page's bounding rectangle is empty.
[[nodiscard]] kDrawing* PrintablePage(const kPrintContext& context, int index);

}  // namespace print
