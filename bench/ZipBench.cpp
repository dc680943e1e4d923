// Extracting a 100 MB deflated item with the zip archive reader, against Info-ZIP's
// "unzip -p archive item > /dev/null" on the same archive; prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ZipReader.h"
#include "fw/core/Text.h"

#include "RatioReporter.h"
#include "RunProgram.h"

namespace {

// Both benchmarks unpack one shared archive, which is built on the first request for it and
// deleted with its folder at exit. One calls the reader in this process and writes into memory,
// the other starts unzip as a child process for each iteration. Each asks for the archive before
// its timed loop, so generating and compressing the data is not measured. The main function then
// runs them through a reporter that is given both names to relate their times.
constexpr std::size_t kDataSize = 100u << 20;

// Text-like data: words of a random vocabulary with numbers and line breaks, so that deflate
// works for it (about 3:1) without long repeats.
std::string MakeData() {
  // The fixed seed gives the same words and text on every run, so results stay comparable.
  std::mt19937 random(1105);
  std::vector<std::string> words(4000);
  for (std::string& word : words) {
    word.resize(2 + random() % 9);
    for (char& c : word) c = static_cast<char>('a' + random() % 26);
  }
  std::string data;
  // A pass starts below kDataSize and adds at most 16 characters (a 10-letter word, 5 digits, a
  // separator), so the 64 spare bytes rule out a reallocation; the final resize cuts the
  // overshoot.
  data.reserve(kDataSize + 64);
  while (data.size() < kDataSize) {
    const unsigned pick = random();
    data += words[pick % words.size()];
    if (pick % 7 == 0) data += std::to_string(pick % 100000);
    data += pick % 13 == 0 ? '\n' : ' ';
  }
  data.resize(kDataSize);
  return data;
}

// The archive, made once per run by Info-ZIP zip in a temporary folder.
class BenchArchive {
 public:
  static const BenchArchive& Get() {
    static const BenchArchive archive;
    return archive;
  }
  ~BenchArchive() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::filesystem::path Path() const { return folder_ / "bench.zip"; }

 private:
  BenchArchive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pyrelta-zip-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    {
      const std::string data = MakeData();
      // The temporary stream closes at the end of this statement, so the file is flushed before
      // zip reads it.
      std::ofstream(folder_ / "data.txt", std::ios::binary).write(data.data(), data.size());
    }
    if (bench::RunProgram({"zip", "-q", "-6", "bench.zip", "data.txt"}, folder_) != 0) {
      throw std::runtime_error("zip failed");
    }
    std::filesystem::remove(folder_ / "data.txt");
  }
  std::filesystem::path folder_;
};

void BM_ZipReaderExtract(benchmark::State& state) {
  const std::wstring path = fw::Utf8ToWide(BenchArchive::Get().Path().string());
  // Filling the buffer touches its pages before timing starts.
  std::vector<char> buffer(kDataSize, 1);
  for (auto _ : state) {
    auto zip = OpenZipArchive(path);
    std::int32_t index = -1;
    ZipArchiveItem item;
    if (!zip || FindZipArchiveItem(zip.get(), L"data.txt", true, index, &item) != kZipOk ||
        ExtractZipArchiveItem(zip.get(), index, buffer.data(), buffer.size()) != kZipOk) {
      state.SkipWithError("extraction failed");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
    CloseZipArchive(zip.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
  state.SetLabel("compressed " +
                 std::to_string(std::filesystem::file_size(BenchArchive::Get().Path()) >> 20) +
                 " MiB");
}
BENCHMARK(BM_ZipReaderExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_UnzipPipe(benchmark::State& state) {
  const std::string path = BenchArchive::Get().Path().string();
  for (auto _ : state) {
    if (bench::RunProgram({"unzip", "-p", path, "data.txt"}) != 0) {
      state.SkipWithError("unzip failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}
// Wall time is needed because unzip's work happens in a child process, outside this process's own
// CPU time.
BENCHMARK(BM_UnzipPipe)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_ZipReaderExtract", "BM_UnzipPipe", "reader / unzip time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
