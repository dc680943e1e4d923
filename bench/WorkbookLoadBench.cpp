// Loading a workbook of 100 drawings of 1,000 figure shapes each and expanding every drawing's
// layer block into shapes, against zlib's own uncompress of the same layer blocks; prints the
// ratio of the two.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/HeapTuning.h"
#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"

#include "RatioReporter.h"

namespace {

constexpr int kDrawingCount = 100;
constexpr int kShapesPerDrawing = 1000;
// A drawing's settings start with the layer block: schema byte, raw size, stored size.
constexpr std::size_t kBlockHeader = 9;
// Above the heap's small-chunk sizes and below its mapped-chunk threshold.
constexpr std::size_t kLargeRequest = 64 * 1024;

std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                    static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The stored workbook and each drawing's deflated layer block, made once per run.
class BenchWorkbook {
 public:
  struct Block {
    std::vector<std::uint8_t> packed;
    std::uint32_t rawSize = 0;
  };

  static const BenchWorkbook& Get() {
    static const BenchWorkbook workbook;
    return workbook;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  const std::vector<Block>& Blocks() const { return blocks_; }

 private:
  BenchWorkbook() {
    RegisterModelClasses();
    kWrkBk workbook;
    for (int d = 0; d < kDrawingCount; ++d) {
      auto drawing =
          std::make_unique<kDrawing>(L"Scene " + std::to_wstring(d + 1),
                                     kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
      drawing->SetPropertyInt(kDrawing::kPropSceneKind, 3);
      kLayer* streets = drawing->AddLayer(std::wstring(L"Lines"));
      kLayer* symbols = drawing->AddLayer(std::wstring(L"Symbols"));
      for (int i = 0; i < kShapesPerDrawing; ++i) {
        auto shape = std::make_unique<kCfWrap>(SPoint(i * 37 % 20000, i * 91 % 20000), 100 + i % 50,
                                               60 + i % 30);
        if (i % 7 == 0) shape->SetPropertyInt(kShape::kPropName, i);
        (i % 4 == 0 ? streets : symbols)->AddShape(std::move(shape), 0);
      }
      fw::MemoryArchiveStream stream;
      {
        fw::Archive archive(stream, fw::Archive::Mode::kStore);
        drawing->SerializeState(archive);
        archive.Close();
      }
      const std::vector<std::uint8_t> settings = stream.TakeData();
      Block block;
      block.rawSize = U32(settings, 1);
      const std::uint32_t storedSize = U32(settings, 5);
      block.packed.assign(
          settings.begin() + kBlockHeader,
          settings.begin() + static_cast<std::ptrdiff_t>(kBlockHeader + storedSize));
      blocks_.push_back(std::move(block));
      workbook.AppendScene(std::move(drawing));
    }
    fw::MemoryArchiveStream stream;
    {
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      workbook.Serialize(archive);
      archive.Close();
    }
    bytes_ = stream.TakeData();
  }

  std::vector<std::uint8_t> bytes_;
  std::vector<Block> blocks_;
};

void BM_WorkbookLoadAndExpand(benchmark::State& state) {
  const BenchWorkbook& source = BenchWorkbook::Get();
  for (auto _ : state) {
    auto workbook = std::make_unique<kWrkBk>();
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(source.Bytes())};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    workbook->Serialize(archive);
    std::size_t layers = 0;
    for (int i = 0; i < kDrawingCount; ++i) {
      layers += workbook->Qry_SceneAt(i)->Layers().GetCount();
    }
    benchmark::DoNotOptimize(layers);
    // Letting the shapes go is not part of loading them. The C heap merges freed chunks only at
    // the next large request; one such request here finishes the teardown outside the timing.
    state.PauseTiming();
    workbook.reset();
    void* large = malloc(kLargeRequest);
    benchmark::DoNotOptimize(large);
    free(large);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WorkbookLoadAndExpand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_ZlibUncompress(benchmark::State& state) {
  const BenchWorkbook& source = BenchWorkbook::Get();
  for (auto _ : state) {
    for (const BenchWorkbook::Block& block : source.Blocks()) {
      std::vector<std::uint8_t> raw(block.rawSize);
      uLongf size = block.rawSize;
      uncompress(raw.data(), &size, block.packed.data(), static_cast<uLong>(block.packed.size()));
      benchmark::DoNotOptimize(raw.data());
    }
  }
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // The heap tuning the program's start-up applies.
  KeepFreedHeap();
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_WorkbookLoadAndExpand", "BM_ZlibUncompress",
                                "workbook load and expansion / zlib uncompress time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
