// Writing 2,000 placed symbols of ten figure members each (every other one turned) through
// RenderMembersSvg, against writing the same members, as placed in the drawing, as plain
// figure shapes. The ratio compares the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/coll/ShapeColl.h"
#include "model/shape/CfWrap.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "shapes/symbols/RSymb.h"

#include "RatioReporter.h"

namespace {

constexpr int kSymbols = 2000;
constexpr int kMembers = 10;

// Ten rectangles in a row of two by five, the symbol moved onto a 50 x 40 grid.
std::unique_ptr<kShapeColl> MakeSymbols() {
  auto out = std::make_unique<kShapeColl>();
  for (int i = 0; i < kSymbols; ++i) {
    std::vector<std::unique_ptr<kShape>> members;
    for (int m = 0; m < kMembers; ++m) {
      members.push_back(
          std::make_unique<kCfWrap>(SPoint((m % 5) * 120, (m / 5) * 80), 100 + m * 4, 60));
    }
    auto symbol = std::make_unique<kRSymb>(members);
    if (i % 2 == 1) symbol->RotateAbout(0.3 + 0.001 * i, symbol->Qry_Center());
    symbol->Offset((i % 50) * 1000, (i / 50) * 800);
    out->AddTail(std::move(symbol));
  }
  return out;
}

// The symbols' display copies (their members as placed) as figure shapes.
std::unique_ptr<kShapeColl> MakePlainShapes(const kShapeColl& symbols) {
  auto out = std::make_unique<kShapeColl>();
  for (const auto& shape : symbols.Members()) {
    const auto& symbol = dynamic_cast<const kRSymb&>(*shape);
    for (const auto& copy : symbol.DisplayShapes().Members()) out->AddTail(copy->Clone(nullptr));
  }
  return out;
}

const kShapeColl& Symbols() {
  static const std::unique_ptr<kShapeColl> symbols = MakeSymbols();
  return *symbols;
}

const kShapeColl& PlainShapes() {
  static const std::unique_ptr<kShapeColl> plain = MakePlainShapes(Symbols());
  return *plain;
}

void WriteLayer(const kShapeColl& members) {
  fw::XmlDocument markup;
  markup.AddElem(L"g");
  markup.SetAttrib(L"trv-agent", L"layer");
  markup.IntoElem();
  const plotvane::SvgOptions options;
  plotvane::SvgWriteContext context(markup, options);
  kParentResources parents;
  LRect extents;
  plotvane::RenderMembersSvg(members, context, parents, extents);
  markup.OutOfElem();
  benchmark::DoNotOptimize(markup.HasRoot());
}

void BM_PlacedSymbols(benchmark::State& state) {
  const kShapeColl& symbols = Symbols();
  for (auto _ : state) WriteLayer(symbols);
  state.counters["members"] = static_cast<double>(PlainShapes().Members().size());
}
BENCHMARK(BM_PlacedSymbols)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFigureShapes(benchmark::State& state) {
  const kShapeColl& plain = PlainShapes();
  if (plain.Members().size() != static_cast<std::size_t>(kSymbols * kMembers)) {
    state.SkipWithError("the symbols do not hold ten members each");
  }
  for (auto _ : state) WriteLayer(plain);
  state.counters["members"] = static_cast<double>(plain.Members().size());
}
BENCHMARK(BM_PlainFigureShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_PlacedSymbols", "BM_PlainFigureShapes",
                                "placed symbols / plain figure shapes write time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
