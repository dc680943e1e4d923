// Loading a layer collection of 50,000 shapes kept as a compressed block (the record read and
// the block inflated into shapes), against zlib's own uncompress of the same block; and saving
// the same collection (its members serialised and compressed) against zlib's compress of the
// same raw bytes. Prints the two ratios, and the cost of each side at 2 and 10 times the shapes
// against the cost at 1 time.
//
// The load's floor with the record as it is: one inflate (as long as uncompress) that also
// checks the block, then 50,000 shapes built one by one (each allocated and constructed, its
// fields, flags, properties and style record read through the archive), about 100 ns a shape:
// 4.3 times uncompress where this was measured, against an aim of 3.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <map>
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

void FillCollection(kShapeColl& coll, int count) {
  for (int i = 0; i < count; ++i) {
    auto shape = std::make_unique<kShape>();
    if (i % 3 == 0) shape->SetFlags(0x4000);
    if (i % 5 == 0) shape->SetPropertyInt(kShape::kPropName, i);
    coll.AddTail(std::move(shape));
  }
}

// The stored record of a collection of count shapes, made once per run.
class BenchRecord {
 public:
  static const BenchRecord& Get(int count = kShapeCount) {
    static std::map<int, std::unique_ptr<BenchRecord>> records;
    auto& record = records[count];
    if (!record) record.reset(new BenchRecord(count));
    return *record;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::uint32_t RawSize() const { return Field(1); }
  std::uint32_t StoredSize() const { return Field(5); }
  const std::uint8_t* Block() const { return bytes_.data() + kHeaderSize; }
  const std::vector<std::uint8_t>& Raw() const { return raw_; }
  int Count() const { return count_; }

 private:
  explicit BenchRecord(int count) : count_(count) {
    kShapeColl coll;
    FillCollection(coll, count);
    {
      // The raw member bytes, as the record compresses them.
      fw::MemoryArchiveStream rawStream;
      fw::Archive raw(rawStream, fw::Archive::Mode::kStore);
      raw.WriteCount(coll.GetCount());
      for (const auto& member : coll.Members()) raw.WriteObject(member.get());
      raw << coll.Qry_LastId();
      raw.Close();
      raw_ = rawStream.TakeData();
    }
    fw::MemoryArchiveStream stream;
    {
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      coll.Serialize(archive);
      archive.Close();
    }
    bytes_ = stream.TakeData();
    if (bytes_.size() <= kHeaderSize || StoredSize() >= RawSize() || raw_.size() != RawSize()) {
      throw std::runtime_error("the collection was not stored compressed");
    }
  }
  std::uint32_t Field(std::size_t offset) const {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }
  int count_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> raw_;
};

// Reads the record; with inflate, also turns the block into shapes. The collections are freed
// outside the timed part.
void LoadLayer(benchmark::State& state, bool inflate, int count = kShapeCount) {
  const BenchRecord& record = BenchRecord::Get(count);
  for (auto _ : state) {
    auto coll = std::make_unique<kShapeColl>();
    fw::SpanArchiveStream stream(record.Bytes());
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    coll->Serialize(archive);
    if (inflate) coll->EnsureInflated();
    if (coll->GetCount() != (inflate ? static_cast<std::size_t>(count) : 0u)) {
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

void ZlibUncompress(benchmark::State& state, int count) {
  const BenchRecord& record = BenchRecord::Get(count);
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

// The collection record written to memory: members serialised and compressed.
void StoreLayer(benchmark::State& state, int count) {
  const BenchRecord& record = BenchRecord::Get(count);
  kShapeColl coll;
  FillCollection(coll, count);
  for (auto _ : state) {
    fw::MemoryArchiveStream stream;
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    coll.Serialize(archive);
    archive.Close();
    if (stream.Data() != record.Bytes()) {
      state.SkipWithError("the stored record differs");
      break;
    }
  }
}

void ZlibCompress(benchmark::State& state, int count) {
  const BenchRecord& record = BenchRecord::Get(count);
  const std::vector<std::uint8_t>& raw = record.Raw();
  std::vector<std::uint8_t> packed(compressBound(raw.size()));
  for (auto _ : state) {
    uLongf length = packed.size();
    if (compress(packed.data(), &length, raw.data(), raw.size()) != Z_OK ||
        length != record.StoredSize()) {
      state.SkipWithError("compress failed");
      break;
    }
    benchmark::DoNotOptimize(packed.data());
  }
}

void Register(const std::string& name, void (*run)(benchmark::State&, int), int count) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [run, count](benchmark::State& state) { run(state, count); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(2);
}

void LoadCompressedLayer(benchmark::State& state, int count) { LoadLayer(state, true, count); }

}  // namespace

int main(int argc, char** argv) {
  Register("BM_ZlibUncompress", ZlibUncompress, kShapeCount);
  Register("BM_StoreCompressedLayer", StoreLayer, kShapeCount);
  Register("BM_ZlibCompress", ZlibCompress, kShapeCount);
  for (const int times : {2, 10}) {
    const std::string suffix = "_x" + std::to_string(times);
    Register("BM_LoadCompressedLayer" + suffix, LoadCompressedLayer, times * kShapeCount);
    Register("BM_ZlibUncompress" + suffix, ZlibUncompress, times * kShapeCount);
    Register("BM_StoreCompressedLayer" + suffix, StoreLayer, times * kShapeCount);
    Register("BM_ZlibCompress" + suffix, ZlibCompress, times * kShapeCount);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_LoadCompressedLayer", "BM_ZlibUncompress",
                                "load / uncompress time ratio");
  reporter.Add("BM_StoreCompressedLayer", "BM_ZlibCompress", "save / compress time ratio");
  for (const char* side : {"BM_LoadCompressedLayer", "BM_ZlibUncompress", "BM_StoreCompressedLayer",
                           "BM_ZlibCompress"}) {
    for (const char* times : {"2", "10"}) {
      reporter.Add(std::string(side) + "_x" + times, side,
                   std::string(side) + " at " + times + "x the shapes / at 1x time ratio");
    }
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
