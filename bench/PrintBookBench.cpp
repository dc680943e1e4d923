// Composing the print book of a case whose one form page holds 500 occurrences of the repeating
// row "Vehicle", against the same page with 50 occurrences (and with 100, for the growth at
// twice the input). The page's rows are read from the case XML once; every round composes a
// fresh book from the same case, and only the composition is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "FormRowPage.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/Result.h"
#include "foundation/XmlReader.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintContext.h"
#include "settings/Globals.h"
#include "print/WrkBkPrint.h"

namespace {

using namespace bench_rows;

// A case of one form page filled with the occurrences; false when the rows cannot be read.
bool FillCase(CDravelinDoc& document, int occurrences) {
  kWrkBk& workbook = *document.GetWorkbook();
  kWrkBk templates;
  std::unique_ptr<kDrawing> owned = OneOccurrencePage(L"Incident");
  kDrawing* form = owned.get();
  templates.AppendScene(std::move(owned));
  std::unique_ptr<kShape> clone = form->Clone(nullptr);
  std::unique_ptr<kDrawing> page(static_cast<kDrawing*>(clone.release()));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  kDrawing* filled = page.get();
  workbook.AppendScene(std::move(page));
  kParentResources resources;
  resources.document = &document;
  resources.workbook = &workbook;
  resources.drawing = filled;
  resources.layer = filled->FindLayerByName(L"Form Entry");
  CXmlReader reader;
  if (!reader.OpenString(SeedXml(occurrences)) || !reader.Doc().FindElem(L"AllForm")) {
    return false;
  }
  resources.layer->LoadFormValuesFromXml(reader, &templates, form, &resources);
  return true;
}

void ComposeBook(benchmark::State& state) {
  Log::GetLogger().SetSeverityMask(0);
  InstallModelHooks();
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();
  kGlobals globals;
  CDravelinDoc document;
  if (!FillCase(document, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the case XML does not parse");
    return;
  }
  kPrintContext context;
  context.document = &document;
  context.workbook = document.GetWorkbook();
  std::size_t entryShapes = 0;
  std::size_t bookPages = 0;
  for (auto _ : state) {
    kResult result = KRESULT(0, "ComposeBook");
    const auto start = std::chrono::steady_clock::now();
    print::Qry_PrintBook(*context.workbook, result, context, [] {});
    state.SetIterationTime(bench::SecondsSince(start));
    if (result.Code() != 1 || !context.printBook) {
      state.SkipWithError("the book was not composed");
      break;
    }
    kDrawing* copy = context.printBook->FindSceneByName(L"Incident");
    kLayer* entry = copy != nullptr ? copy->FindLayerByName(L"Form Entry") : nullptr;
    entryShapes = entry != nullptr ? entry->Manager().GetCount() : 0;
    bookPages = context.printBook->Scenes().GetCount();
    // The book is destroyed outside the timed part.
    context.printBook.reset();
  }
  state.counters["entry shapes"] = static_cast<double>(entryShapes);
  state.counters["book pages"] = static_cast<double>(bookPages);
}

void BM_PrintBookRows500(benchmark::State& state) { ComposeBook(state); }
BENCHMARK(BM_PrintBookRows500)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PrintBookRows50(benchmark::State& state) { ComposeBook(state); }
BENCHMARK(BM_PrintBookRows50)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PrintBookRows100(benchmark::State& state) { ComposeBook(state); }
BENCHMARK(BM_PrintBookRows100)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_PrintBookRows500", "BM_PrintBookRows50",
                                "500 / 50 occurrences composition time ratio");
  // Twice the smaller input, for the growth at 2x.
  reporter.Add("BM_PrintBookRows100", "BM_PrintBookRows50",
               "100 / 50 occurrences composition time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
