// Reading the case XML of a form page whose repeating row "Vehicle" (five items and one line)
// comes 500 times, each element after the first inserting a further occurrence, against the
// same page read from 50 occurrences (and from 100, for the growth at twice the input). Every round
// reads into a fresh copy of the one-occurrence page; only the parse and the read are timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "FormRowPage.h"
#include "RatioReporter.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"

namespace {

using namespace bench_rows;

// The one-occurrence template page in its workbook: rows and items on "Form Entry" in row-key
// order, the Vehicle row's line on "Form Lines", every key saved as the original.
struct TemplateForm {
  TemplateForm() {
    std::unique_ptr<kDrawing> owned = OneOccurrencePage(L"Incident");
    page = owned.get();
    workbook.AppendScene(std::move(owned));
  }

  // A copy of the page to be filled, in a workbook of its own.
  struct Copy {
    kWrkBk workbook;
    kDrawing* page = nullptr;
    kLayer* entry = nullptr;
    kParentResources resources;
  };
  [[nodiscard]] std::unique_ptr<Copy> Fresh() const {
    auto copy = std::make_unique<Copy>();
    std::unique_ptr<kShape> clone = page->Clone(nullptr);
    std::unique_ptr<kDrawing> drawing(static_cast<kDrawing*>(clone.release()));
    copy->page = drawing.get();
    copy->entry = drawing->FindLayerByName(L"Form Entry");
    copy->workbook.AppendScene(std::move(drawing));
    copy->resources.workbook = &copy->workbook;
    copy->resources.drawing = copy->page;
    copy->resources.layer = copy->entry;
    return copy;
  }

  kWrkBk workbook;
  kDrawing* page = nullptr;
};

// Reads the text into the copy as the case reader does; false when it does not parse.
bool ReadInto(const std::wstring& text, TemplateForm& form, TemplateForm::Copy& copy) {
  CXmlReader reader;
  if (!reader.OpenString(text) || !reader.Doc().FindElem(L"AllForm")) return false;
  copy.entry->LoadFormValuesFromXml(reader, &form.workbook, form.page, &copy.resources);
  return true;
}

// The case XML of a page filled with the occurrences, written by the row writer; empty on a
// failure.
std::wstring CaseXml(TemplateForm& form, int occurrences) {
  std::unique_ptr<TemplateForm::Copy> filled = form.Fresh();
  if (!ReadInto(SeedXml(occurrences), form, *filled)) return {};
  const std::filesystem::path folder = bench::MakeScratchFolder("pyrelta_formrow_xml_");
  std::wstring path = (folder / "case.xml").wstring();
  {
    CXmlWriter writer;
    if (!writer.Open(path)) return {};
    fiFormRow root(kRect(SPoint{0, 0}, 0, 0, 0.0), L"AllForm");
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    filled->entry->Qry_FormRowsAndItems(rows, items);
    root.StoreRowItemsToImplicitXml(writer, &filled->resources, rows, {&root}, items);
    if (!writer.Doc().Close()) return {};
  }
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(folder);
  return fw::Utf8ToWide(bytes);
}

std::size_t CountOf(const std::wstring& text, const std::wstring& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

void ReadOccurrences(benchmark::State& state) {
  Log::GetLogger().SetSeverityMask(0);
  InstallFormItems();
  const int occurrences = static_cast<int>(state.range(0));
  TemplateForm form;
  const std::wstring text = CaseXml(form, occurrences);
  if (CountOf(text, L"<Vehicle") != static_cast<std::size_t>(occurrences)) {
    state.SkipWithError("the written case XML lacks occurrences");
    return;
  }
  std::size_t shapes = 0;
  for (auto _ : state) {
    std::unique_ptr<TemplateForm::Copy> copy = form.Fresh();
    const auto start = std::chrono::steady_clock::now();
    const bool read = ReadInto(text, form, *copy);
    state.SetIterationTime(bench::SecondsSince(start));
    if (!read) {
      state.SkipWithError("the case XML does not parse");
      break;
    }
    shapes = copy->entry->Manager().GetCount();
    // The filled copy is destroyed outside the timed part.
  }
  state.counters["entry shapes"] = static_cast<double>(shapes);
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ReadRows500(benchmark::State& state) { ReadOccurrences(state); }
BENCHMARK(BM_ReadRows500)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ReadRows50(benchmark::State& state) { ReadOccurrences(state); }
BENCHMARK(BM_ReadRows50)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ReadRows100(benchmark::State& state) { ReadOccurrences(state); }
BENCHMARK(BM_ReadRows100)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_ReadRows500", "BM_ReadRows50",
                                "500 / 50 occurrences read time ratio");
  // Twice the smaller input, for the growth at 2x.
  reporter.Add("BM_ReadRows100", "BM_ReadRows50", "100 / 50 occurrences read time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
