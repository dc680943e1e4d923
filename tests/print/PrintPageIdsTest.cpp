// The printable pages of a print book: form pages in book order, without diagrams and without
// the pages their row output replaced.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/WrkBkPrint.h"

namespace print_print_page_ids_test {
namespace {

std::int32_t AddPage(kWrkBk& book, const wchar_t* name, int kind, bool replaced) {
  auto page = std::make_unique<kDrawing>(name, kScale{});
  page->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  if (replaced) page->SetFlag(1, 0x2000, true);
  return book.AppendScene(std::move(page));
}

TEST(PrintPageIds, FormPagesInBookOrderWithoutReplacedOnes) {
  kWrkBk book;
  const std::int32_t first = AddPage(book, L"Form A", kDrawing::kKindForm, false);
  AddPage(book, L"Diagram", 2, false);
  AddPage(book, L"Form B copy", kDrawing::kKindForm, true);
  const std::int32_t last = AddPage(book, L"Form B_Print", kDrawing::kKindForm, false);
  std::vector<std::int32_t> ids{99};
  print::Qry_PrintPageIds(book, ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{first, last}));
}

}  // namespace
}  // namespace print_print_page_ids_test
