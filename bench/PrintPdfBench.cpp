// Writing the PDF file of a 50-page print book through the print context (outline, the file
// written beside the target and renamed), against painting the same pages with the same
// drawing-context calls onto a plain PDF surface writing the file directly. The book is composed
// once; only the writing is timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/draw/PdfDocument.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "print/PrintBookPages.h"
#include "print/PrintContext.h"
#include "settings/Globals.h"
#include "support/FormText.h"

namespace {

constexpr int kPages = 50;

// The text box is 7000 wide, 400 high and centred on the given point, so callers pass the middle
// of a line and not its corner.
void AddText(kLayer& layer, const SPoint& centre, const std::wstring& text) {
  test::AddFormText(layer, L"Text", kRect(centre, 7000, 400, 0.0), text);
}

// Letter form pages with a frame, a row of boxes and ten lines of text each.
void FillCase(CDravelinDoc& document) {
  kWrkBk& workbook = *document.GetWorkbook();
  for (int n = 1; n <= kPages; ++n) {
    auto page = std::make_unique<kDrawing>(
        L"Page " + std::to_wstring(n), kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    kLayer* lines = page->AddLayer(L"Form Lines");
    // The frame is centred at (4250, -5500) and spans x 0 to 8500 and y 0 to -11000: the page
    // hangs below the origin, so everything on it has a negative y.
    lines->AddShape(std::make_unique<kCfWrap>(SPoint(4250, -5500), 8500, 11000), 0);
    for (int box = 0; box < 4; ++box) {
      // Centres at 1500, 3300, 5100 and 6900 leave gaps of 600 between the boxes.
      lines->AddShape(std::make_unique<kCfWrap>(SPoint(1500 + box * 1800, -9000), 1200, 900), 0);
    }
    kLayer* entry = page->AddLayer(L"Form Entry");
    for (int line = 0; line < 10; ++line) {
      // Lines run from y -800 down to -6200; at 400 high and 600 apart they neither touch each
      // other nor reach the boxes, whose upper edge is at -8550.
      AddText(*entry, SPoint(4250, -800 - line * 600),
              L"Page " + std::to_wstring(n) + L" line " + std::to_wstring(line));
    }
    workbook.AppendScene(std::move(page));
  }
}

// State shared by both benchmarks. A failed composition is only recorded in ok, so each benchmark
// must test it before using the context.
struct Book {
  Book() {
    Log::GetLogger().SetSeverityMask(0);
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    FillCase(document);
    context.document = &document;
    context.workbook = document.GetWorkbook();
    ok = context.PreparePrintBook().Code() == 1 && context.printBook &&
         context.pageIds.size() == kPages;
    // The process id keeps runs going on at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("pyrelta-pdf-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~Book() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  kGlobals globals;
  CDravelinDoc document;
  // Declared after the document it points to, so it is destroyed first.
  kPrintContext context;
  std::filesystem::path folder;
  bool ok = false;
};

// Built on the first call, before that benchmark's timed loop, and destroyed at program exit,
// which removes the folder.
Book& TheBook() {
  static Book book;
  return book;
}

void BM_PrintToPdfFile(benchmark::State& state) {
  Book& book = TheBook();
  if (!book.ok) {
    state.SkipWithError("the book was not composed");
    return;
  }
  const std::wstring path = (book.folder / "context.pdf").wstring();
  for (auto _ : state) {
    std::wstring error;
    const auto start = std::chrono::steady_clock::now();
    const bool written = book.context.PrintToPdfFile(path, false, false, error);
    state.SetIterationTime(bench::SecondsSince(start));
    if (!written) {
      state.SkipWithError("the PDF was not written");
      break;
    }
  }
  // The rate counts 50 pages for each round over the manually set time: 10 rounds in 2 s give 250
  // pages/s.
  state.counters["pages/s"] =
      benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrintToPdfFile)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlainCairoPdf(benchmark::State& state) {
  Book& book = TheBook();
  if (!book.ok) {
    state.SkipWithError("the book was not composed");
    return;
  }
  const std::filesystem::path path = book.folder / "plain.pdf";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // 612 x 792 points is 8.5 x 11 inches, matching the 8500 x 11000 frame at 1000 units to the
    // inch.
    std::unique_ptr<fw::PdfDocument> pdf = fw::PdfDocument::Create(path, 612, 792, 600);
    bool painted = pdf != nullptr;
    for (std::size_t n = 0; painted && n < book.context.pageIds.size(); ++n) {
      // The first page is painted without a NewPage call; 50 pages need 49.
      if (n > 0) painted = pdf->NewPage(612, 792);
      fw::DeviceContext& device = pdf->Context();
      const int saved = device.SaveDC();
      painted = painted && print::PaintBookPage(*book.context.printBook, book.context.pageIds[n],
                                                device, &book.document);
      // Runs even when painting failed, so state changed by one page does not carry over to the
      // next.
      if (saved > 0) device.RestoreDC(saved);
    }
    // Closing belongs to the timed work; it is skipped after a failure, which also covers a null
    // document.
    painted = painted && pdf->Close();
    state.SetIterationTime(bench::SecondsSince(start));
    if (!painted) {
      state.SkipWithError("the plain PDF was not written");
      break;
    }
  }
  state.counters["pages/s"] =
      benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainCairoPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // These names must stay equal to the registered benchmark functions; the first is measured
  // against the second.
  bench::RatioReporter reporter("BM_PrintToPdfFile", "BM_PlainCairoPdf",
                                "print context / plain Cairo PDF time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
