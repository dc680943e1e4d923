// Loading a layer of 300 placed symbols of 200 rectangle members each (half of them turned),
// against loading a layer of the same 60,000 rectangles as plain shapes. Both are read from
// their stored layer records; the symbols' load includes building their display copies.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "RatioReporter.h"
#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/Profile.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"

namespace {

constexpr int kSymbols = 300;
constexpr int kMembers = 200;

// The members of symbol s: a 20 by 10 grid of small rectangles at the symbol's place.
std::vector<std::unique_ptr<kShape>> Members(int s) {
  // Symbols stand 20 to a row, 1000 apart across and 600 down: symbol 21 starts at (1000, 600).
  // The last member's centre lies 855 across and 450 down from there, so before any turn
  // neighbouring symbols don't overlap.
  const std::int32_t left = (s % 20) * 1000;
  const std::int32_t top = (s / 20) * 600;
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int m = 0; m < kMembers; ++m) {
    const SPoint centre(left + (m % 20) * 45, top + (m / 20) * 50);
    auto rect = std::make_unique<kCfWrap>(std::make_unique<cfRect>(centre, 30, 20, 0.0));
    rect->GetStyle().SetLineWeight(2);
    rect->GetStyle().SetLineColorRgb(0x202020, 0);
    shapes.push_back(std::move(rect));
  }
  return shapes;
}

std::vector<std::uint8_t> Store(kLayer& layer) {
  // The archive is closed and destroyed in the inner scope before the stream's data is taken, so
  // the bytes are those of a finished record.
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&layer);
    archive.Close();
  }
  return stream.TakeData();
}

std::unique_ptr<kShape> Load(const std::vector<std::uint8_t>& bytes) {
  // The span only points at the caller's bytes, so they must stay alive and unchanged until the
  // read is over.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  return archive.ReadObjectAs<kShape>();
}

struct Records {
  Records() {
    fw::Profile::SetPath(L"");
    RegisterShapeClasses();
    kLayer symbols(L"Symbols");
    kLayer plain(L"Plain");
    for (int s = 0; s < kSymbols; ++s) {
      std::vector<std::unique_ptr<kShape>> members = Members(s);
      auto symbol = std::make_unique<kRSymb>(members);
      // Odd symbols, 150 of the 300, are turned 30 degrees about their own centre. The turn comes
      // before the layer is stored, so the record holds a turned symbol and loading has to deal
      // with it.
      if (s % 2 == 1) {
        kMatrix turn;
        turn.SetRotationAbout(std::numbers::pi / 6, symbol->Qry_Center());
        symbol->Transform(turn);
      }
      symbols.Manager().AddTail(std::move(symbol));
      // The members are made a second time because the pointers are unique and one set can't serve
      // both layers. These copies stay unturned.
      for (auto& shape : Members(s)) plain.Manager().AddTail(std::move(shape));
    }
    symbolBytes = Store(symbols);
    plainBytes = Store(plain);
  }
  std::vector<std::uint8_t> symbolBytes;
  std::vector<std::uint8_t> plainBytes;
};

const Records& Get() {
  // Built on the first call. Both benchmarks call this before their timing loop, so making and
  // storing the layers is not measured.
  static const Records records;
  return records;
}

std::size_t MemberCount(const kShape& shape) {
  const auto& layer = dynamic_cast<const kLayer&>(shape);
  std::size_t count = 0;
  for (const auto& member : layer.Manager().Members()) {
    const auto* symbol = dynamic_cast<const kRSymb*>(member.get());
    // A symbol counts as its members and any other shape as one, so 300 symbols of 200 and 60,000
    // plain rectangles both give 60,000.
    count += symbol != nullptr ? symbol->Members().GetCount() : 1;
  }
  return count;
}

void BM_LoadPlacedSymbols(benchmark::State& state) {
  const Records& records = Get();
  std::size_t members = 0;
  for (auto _ : state) {
    std::unique_ptr<kShape> layer = Load(records.symbolBytes);
    if (!layer) throw std::runtime_error("the symbol layer did not load");
    // Counting is inside the timed loop, and so is destroying the layer at the end of each pass;
    // the plain benchmark does the same.
    members = MemberCount(*layer);
    benchmark::DoNotOptimize(layer);
  }
  // Symbols that came back empty would load quickly and distort the ratio, so the last pass must
  // have found all 60,000.
  if (members != static_cast<std::size_t>(kSymbols) * kMembers) {
    state.SkipWithError("the symbols did not load their members");
  }
  state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(BM_LoadPlacedSymbols)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPlainShapes(benchmark::State& state) {
  const Records& records = Get();
  std::size_t members = 0;
  for (auto _ : state) {
    std::unique_ptr<kShape> layer = Load(records.plainBytes);
    if (!layer) throw std::runtime_error("the plain layer did not load");
    members = MemberCount(*layer);
    benchmark::DoNotOptimize(layer);
  }
  state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(BM_LoadPlainShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The benchmarks are named here as text, so renaming either function means changing its string
  // too.
  bench::RatioReporter reporter("BM_LoadPlacedSymbols", "BM_LoadPlainShapes",
                                "placed symbols / plain shapes load time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
