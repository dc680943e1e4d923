// Reading every stream of a 200 MB compound file (50 streams of 4 MiB, made once in a temporary
// folder) through fw::Storage, against cat of the same file to /dev/null, and their ratio.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/core/CompoundFileWriter.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"

extern char** environ;

namespace {

constexpr int kStreams = 50;
constexpr std::uint64_t kStreamSize = 4u << 20;
constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;

class BenchFile {
 public:
  BenchFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pyrelta-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    path_ = folder_ / "bench.qtv";
    fw::CompoundFileWriter::Element root;
    for (int i = 0; i < kStreams; ++i) {
      fw::CompoundFileWriter::Element stream;
      stream.name = L"Stream" + std::to_wstring(i);
      stream.kind = fw::CompoundFileWriter::Kind::kStream;
      stream.size = kStreamSize;
      stream.read = [i](std::uint64_t offset, void* buffer, std::size_t size) {
        std::memset(buffer, static_cast<int>((offset >> 12) + i), size);
        return true;
      };
      root.children.push_back(std::move(stream));
    }
    std::ofstream out(path_, std::ios::binary);
    const auto hr = fw::CompoundFileWriter::Write(root, [&out](const void* data, std::size_t size) {
      out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
      return out ? fw::kStgOk : fw::kStgWriteFault;
    });
    if (hr != fw::kStgOk) throw std::runtime_error("writing the benchmark file failed");
  }
  ~BenchFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::uint64_t Size() const { return std::filesystem::file_size(path_); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

const BenchFile& File() {
  static const BenchFile file;
  return file;
}

// Reads every stream of the file; returns the number of stream bytes read.
std::uint64_t ReadAllStreams(const std::filesystem::path& path) {
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(fw::FromPosixPath(path), kRead, root) != fw::kStgOk)
    throw std::runtime_error("open failed");
  std::vector<fw::StorageStat> elements;
  if (root->EnumElements(elements) != fw::kStgOk) throw std::runtime_error("listing failed");
  std::vector<std::uint8_t> buffer(1 << 20);
  std::uint64_t total = 0;
  for (const auto& element : elements) {
    std::unique_ptr<fw::Stream> stream;
    if (root->OpenStream(element.name, kRead, stream) != fw::kStgOk)
      throw std::runtime_error("stream failed");
    std::size_t n = 0;
    while (stream->ReadBytes(buffer.data(), buffer.size(), &n) == fw::kStgOk && n > 0) total += n;
  }
  return total;
}

void CatToNull(const std::filesystem::path& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string cat = "/bin/cat";
  std::string file = path.string();
  char* argv[] = {cat.data(), file.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error("cat failed");
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ReadEveryStream(benchmark::State& state) {
  const auto& file = File();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAllStreams(file.Path()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kStreams * kStreamSize));
}

void BM_CatToDevNull(benchmark::State& state) {
  const auto& file = File();
  for (auto _ : state) CatToNull(file.Path());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Size()));
}

// Both in the same iteration, so the ratio compares like with like. cat runs in a child process:
// wall-clock time is what counts.
void BM_ReadAgainstCat(benchmark::State& state) {
  const auto& file = File();
  double read = 0;
  double cat = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadAllStreams(file.Path()));
    read += Seconds(start);
    start = std::chrono::steady_clock::now();
    CatToNull(file.Path());
    cat += Seconds(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = 1000 * read / n;
  state.counters["cat_ms"] = 1000 * cat / n;
  state.counters["read_per_cat"] = read / cat;
}

BENCHMARK(BM_ReadEveryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadAgainstCat)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
