// One occurrence inserted through the row command ("FORMROW" 40507 sent to the page's shape
// command, as the form entry view sends it) in the middle of a repeating row "Vehicle" (five
// items and one line) that comes 1,000 times on its page, against the same on a page of 100
// occurrences (and of 200, for the growth at twice the input). Only the command is timed, with the
// row layout and the form refresh it runs; each round works on a fresh copy of the filled page in a
// fresh case document.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "FormRowPage.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelHooks.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "support/FormsetServicesStub.h"
#include "settings/Globals.h"

namespace {

using namespace bench_rows;

constexpr wchar_t kTemplateName[] = L"Incident";
constexpr wchar_t kRepeated[] = L"Vehicle";

// The Vehicle occurrences of the page's entry layer in layer order.
std::vector<kShape*> Occurrences(kDrawing& page) {
  std::vector<kShape*> rows;
  page.FindLayerByName(L"Form Entry")->Qry_FormRows(rows);
  std::vector<kShape*> found;
  for (kShape* row : rows) {
    if (row->Qry_Property(formItem::kPropSavedName) == kRepeated) found.push_back(row);
  }
  return found;
}

// The template in its master, and a case page in a workbook of its own filled from the case XML
// with the occurrences.
struct FilledForm {
  explicit FilledForm(int occurrences) : master(std::make_shared<CDravelinDoc>()) {
    std::unique_ptr<kDrawing> owned = OneOccurrencePage(kTemplateName);
    kDrawing* templatePage = owned.get();
    master->GetWorkbook()->AppendScene(std::move(owned));
    globals.SetFormsetServices(std::make_shared<test::MasterFormsets>(master));

    std::unique_ptr<kDrawing> filled = OneOccurrencePage(std::wstring(kTemplateName) + L"-1");
    filled->SetProperty(formItem::kPropNameInFormset, kTemplateName);
    filled->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    page = filled.get();
    workbook.AppendScene(std::move(filled));
    kParentResources resources;
    resources.workbook = &workbook;
    resources.drawing = page;
    resources.layer = page->FindLayerByName(L"Form Entry");
    CXmlReader reader;
    if (reader.OpenString(SeedXml(occurrences)) && reader.Doc().FindElem(L"AllForm")) {
      resources.layer->LoadFormValuesFromXml(reader, master->GetWorkbook(), templatePage,
                                             &resources);
    }
  }

  kGlobals globals;
  std::shared_ptr<CDravelinDoc> master;
  kWrkBk workbook;
  kDrawing* page = nullptr;
};

// A copy of the filled page in a case document of its own, with the entry view's context.
struct CaseCopy {
  explicit CaseCopy(const kDrawing& filled) {
    std::unique_ptr<kShape> clone = filled.Clone(nullptr);
    std::unique_ptr<kDrawing> drawing(static_cast<kDrawing*>(clone.release()));
    page = drawing.get();
    document.GetWorkbook()->AppendScene(std::move(drawing));
    context.document = &document;
    context.workbook = document.GetWorkbook();
    context.drawing = page;
  }

  CDravelinDoc document;
  kDrawing* page = nullptr;
  kEventContext context;
};

void InsertOccurrence(benchmark::State& state) {
  Log::GetLogger().SetSeverityMask(0);
  InstallModelHooks();
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();
  const int occurrences = static_cast<int>(state.range(0));
  const FilledForm form(occurrences);
  if (Occurrences(*form.page).size() != static_cast<std::size_t>(occurrences)) {
    state.SkipWithError("the filled page lacks occurrences");
    return;
  }
  const std::int32_t entryId = form.page->FindLayerByName(L"Form Entry")->Qry_Id();
  std::size_t shapes = 0;
  for (auto _ : state) {
    auto copy = std::make_unique<CaseCopy>(*form.page);
    const ShapeIdPath path{entryId, Occurrences(*copy->page).at(occurrences / 2)->Qry_Id()};
    event_shapeAttrib event(&copy->context, L"FORMROW", L"", L"", L"", fiFormRow::kCmdInsert, 0,
                            nullptr);
    const auto start = std::chrono::steady_clock::now();
    const int done = copy->page->ExecShapeCommand(event, path);
    state.SetIterationTime(bench::SecondsSince(start));
    if (done != 1 || Occurrences(*copy->page).size() != static_cast<std::size_t>(occurrences) + 1) {
      state.SkipWithError("the row command inserted no occurrence");
      break;
    }
    shapes = copy->page->FindLayerByName(L"Form Entry")->Manager().GetCount();
    // The copy and its document are destroyed outside the timed part.
  }
  state.counters["entry shapes"] = static_cast<double>(shapes);
}

void BM_InsertRow1000(benchmark::State& state) { InsertOccurrence(state); }
BENCHMARK(BM_InsertRow1000)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_InsertRow100(benchmark::State& state) { InsertOccurrence(state); }
BENCHMARK(BM_InsertRow100)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_InsertRow200(benchmark::State& state) { InsertOccurrence(state); }
BENCHMARK(BM_InsertRow200)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_InsertRow1000", "BM_InsertRow100",
                                "1000 / 100 occurrences row insertion time ratio");
  // Twice the smaller input, for the growth at 2x.
  reporter.Add("BM_InsertRow200", "BM_InsertRow100",
               "200 / 100 occurrences row insertion time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
