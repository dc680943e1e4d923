// "embrix createpdf" from a large case to a new case path against cp of the case file: a case of
// about 200 MiB (100 attachments, each a 2 MiB "Contents" stream beside its workbook), made once
// in a temporary folder by the case document itself (a new case from a fixture formset, the
// attachments put into its pending file, the first save). Each round runs the program found
// beside this one (a whole process: start-up, load, save under the new name with new
// identities, exit) and, as the references, cp of the same file into the same folder and the same
// copy written through to the disk (dd conv=fsync), as the save writes; the target is removed
// outside the timing. The program's fixed cost (start-up, load, save and exit without the bytes)
// is the same command on a case of one small attachment; the floor of the large case is that
// fixed cost plus the flushed copy. The benchmarks run alternately, one repetition of each a round,
// 15 rounds
// (--benchmark_repetitions=<n> sets them); the ratios compare medians and minimums.
// The folder is $PYRELTA_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/HeadlessDocuments.h"
#include "BenchSupport.h"
#include "LargeCase.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAttachments = 100;
constexpr std::size_t kContentsSize = 2u << 20;
constexpr std::size_t kSmallContentsSize = 64u << 10;
constexpr int kRepetitions = 15;

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_createpdf: %s\n", what);
  std::exit(1);
}

// The case, the program's per-user folder and the targets, made on first use.
class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-createpdf-bench-");
    casePath_ = folder_ / "case.qtv";
    smallPath_ = folder_ / "small.qtv";
    savedPath_ = folder_ / "saved.qtv";
    copyPath_ = folder_ / "copy.qtv";
    program_ = fw::Folders::ExecutableFolder() / "embrix";
    if (!fs::exists(program_)) Die("no embrix beside this program");

    std::ofstream(folder_ / "app.ini") << "";
    documents_.emplace(folder_, folder_ / "data");
    bench::WriteBenchFormset(folder_ / "Forms");
    documents_->InstallFormsets();
    MakeCase();
    documents_.reset();

    // The runs: a fresh per-user folder, no display, the program's own install folder.
    const fs::path home = folder_ / "home";
    fs::create_directories(home);
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PYRELTA_PROGRAM_DIR"}) {
      ::unsetenv(name);
    }
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const fs::path& Case() const { return casePath_; }
  const fs::path& Small() const { return smallPath_; }
  const fs::path& Saved() const { return savedPath_; }
  const fs::path& Copy() const { return copyPath_; }
  const fs::path& Program() const { return program_; }
  std::uintmax_t CaseSize() const { return fs::file_size(casePath_); }

 private:
  void MakeCase() {
    bench::MakeLargeCase(casePath_, kAttachments, kContentsSize, 29, L"7c8d9e0f");
    bench::MakeLargeCase(smallPath_, 1, kSmallContentsSize, 30, L"8d9e0f1a");
  }

  fs::path folder_;
  fs::path casePath_;
  fs::path smallPath_;
  fs::path savedPath_;
  fs::path copyPath_;
  fs::path program_;
  std::optional<test::HeadlessDocuments> documents_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// One timed run of the command into target, which is removed before it; false when it failed
// or left no file of at least the case's size.
bool TimedRun(benchmark::State& state, const std::vector<std::string>& command,
              const fs::path& target, std::uintmax_t least = kAttachments * kContentsSize) {
  std::error_code ec;
  fs::remove(target, ec);
  const auto start = std::chrono::steady_clock::now();
  const int status = bench::RunProgram(command);
  state.SetIterationTime(bench::SecondsSince(start));
  return status == 0 && fs::exists(target) && fs::file_size(target) >= least;
}

void BM_EmbrixCreatePdf(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    if (!TimedRun(
            state,
            {files.Program().string(), "createpdf", files.Case().string(), files.Saved().string()},
            files.Saved())) {
      state.SkipWithError("embrix createpdf failed");
      return;
    }
  }
  std::error_code ec;
  fs::remove(files.Saved(), ec);
}

void BM_EmbrixCreatePdfSmall(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    if (!TimedRun(
            state,
            {files.Program().string(), "createpdf", files.Small().string(), files.Saved().string()},
            files.Saved(), kSmallContentsSize)) {
      state.SkipWithError("embrix createpdf of the small case failed");
      return;
    }
  }
  std::error_code ec;
  fs::remove(files.Saved(), ec);
}

void BM_CopyWithCp(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    if (!TimedRun(state, {"cp", files.Case().string(), files.Copy().string()}, files.Copy())) {
      state.SkipWithError("cp failed");
      return;
    }
  }
  std::error_code ec;
  fs::remove(files.Copy(), ec);
}

// The same copy written through to the disk, as the save writes its file.
void BM_CopyWithDdFsync(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    if (!TimedRun(state,
                  {"dd", "if=" + files.Case().string(), "of=" + files.Copy().string(), "bs=1M",
                   "conv=fsync", "status=none"},
                  files.Copy())) {
      state.SkipWithError("dd failed");
      return;
    }
  }
  std::error_code ec;
  fs::remove(files.Copy(), ec);
}

#define PYR_CREATEPDF_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1)

PYR_CREATEPDF_BENCH(BM_EmbrixCreatePdf);
PYR_CREATEPDF_BENCH(BM_EmbrixCreatePdfSmall);
PYR_CREATEPDF_BENCH(BM_CopyWithCp);
PYR_CREATEPDF_BENCH(BM_CopyWithDdFsync);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::AlternateRounds(argc, argv, kRepetitions);
  benchmark::Initialize(&argc, argv);
  std::printf("case file: %.1f MiB, %d attachments, in %s\n",
              static_cast<double>(TheFiles().CaseSize()) / (1 << 20), kAttachments,
              TheFiles().Case().parent_path().c_str());
  bench::RatioReporter reporter("BM_EmbrixCreatePdf", "BM_CopyWithCp",
                                "embrix createpdf to a case path / cp of the case file");
  reporter.Add("BM_EmbrixCreatePdfSmall", "BM_CopyWithDdFsync",
               "embrix createpdf of a case of one 64 KiB attachment (the fixed cost) / dd "
               "conv=fsync of the large case file");
  reporter.Add("BM_EmbrixCreatePdf", "BM_CopyWithDdFsync",
               "embrix createpdf to a case path / dd conv=fsync of the case file");
  bench::RunAlternately(
      reporter,
      {"BM_EmbrixCreatePdf", "BM_EmbrixCreatePdfSmall", "BM_CopyWithCp", "BM_CopyWithDdFsync"},
      rounds);
  const double floor =
      reporter.MedianOf("BM_EmbrixCreatePdfSmall") + reporter.MedianOf("BM_CopyWithDdFsync");
  if (floor > 0) {
    std::printf(
        "embrix createpdf to a case path / its floor, the fixed cost (createpdf of a small case) "
        "+ dd conv=fsync: %.3f (medians)\n",
        reporter.MedianOf("BM_EmbrixCreatePdf") / floor);
  }
  benchmark::Shutdown();
  return 0;
}
