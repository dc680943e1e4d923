// Loading a layer collection of 50,000 shapes kept as a compressed block (the record read and
// the block inflated into shapes), against zlib's own uncompress of the same block; prints the
// ratio of the two.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "fw/core/Archive.h"
#include "model/shape/Shape.h"
#include "model/coll/ShapeColl.h"

namespace {

constexpr int kShapeCount = 50000;
// The record starts with the schema byte and the raw and stored sizes.
constexpr std::size_t kHeaderSize = 9;

// The stored record of the collection, made once per run.
class BenchRecord {
 public:
  static const BenchRecord& Get() {
    static const BenchRecord record;
    return record;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::uint32_t RawSize() const { return Field(1); }
  std::uint32_t StoredSize() const { return Field(5); }
  const std::uint8_t* Block() const { return bytes_.data() + kHeaderSize; }

 private:
  BenchRecord() {
    kShapeColl coll;
    for (int i = 0; i < kShapeCount; ++i) {
      auto shape = std::make_unique<kShape>();
      if (i % 3 == 0) shape->SetFlags(0x4000);
      if (i % 5 == 0) shape->SetPropertyInt(kShape::kPropName, i);
      coll.AddTail(std::move(shape));
    }
    fw::MemoryArchiveStream stream;
    {
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      coll.Serialize(archive);
      archive.Close();
    }
    bytes_ = stream.TakeData();
    if (bytes_.size() <= kHeaderSize || StoredSize() >= RawSize()) {
      throw std::runtime_error("the collection was not stored compressed");
    }
  }
  std::uint32_t Field(std::size_t offset) const {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }
  std::vector<std::uint8_t> bytes_;
};

// Reads the record; with inflate, also turns the block into shapes. The collections are freed
// outside the timed part.
void LoadLayer(benchmark::State& state, bool inflate) {
  const BenchRecord& record = BenchRecord::Get();
  for (auto _ : state) {
    auto coll = std::make_unique<kShapeColl>();
    fw::SpanArchiveStream stream(record.Bytes());
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    coll->Serialize(archive);
    if (inflate) coll->EnsureInflated();
    if (coll->GetCount() != (inflate ? kShapeCount : 0)) {
      state.SkipWithError("wrong member count");
      break;
    }
    benchmark::DoNotOptimize(coll->Members().data());
    state.PauseTiming();
    coll.reset();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(record.RawSize()) + " raw bytes, " +
                 std::to_string(record.StoredSize()) + " stored");
}

void BM_LoadCompressedLayer(benchmark::State& state) { LoadLayer(state, true); }
BENCHMARK(BM_LoadCompressedLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The record alone: the block is read and checked, the shapes stay in it.
void BM_LoadRecordOnly(benchmark::State& state) { LoadLayer(state, false); }
BENCHMARK(BM_LoadRecordOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_ZlibUncompress(benchmark::State& state) {
  const BenchRecord& record = BenchRecord::Get();
  std::vector<std::uint8_t> raw(record.RawSize());
  for (auto _ : state) {
    uLongf length = raw.size();
    if (uncompress(raw.data(), &length, record.Block(), record.StoredSize()) != Z_OK) {
      state.SkipWithError("uncompress failed");
      break;
    }
    benchmark::DoNotOptimize(raw.data());
  }
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_LoadCompressedLayer", "BM_ZlibUncompress",
                                "load / uncompress time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
