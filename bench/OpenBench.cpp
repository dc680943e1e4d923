// Opening a large case against reading all of its file: a case of about 200 MiB (100
// attachments, each a 2 MiB "Contents" stream beside its workbook), made once in a temporary
// folder by the case document itself (a new case from a fixture formset, the attachments put
// into its pending file, the first save). Each round opens the case with
// CDravelinDoc::OnOpenDocument (closing it again outside the timing) and, as the reference that
// reads the same bytes, opens the same file with libgsf over stdio input (its header, tables and
// directory) and reads the streams of its root (the case's "Contents" and records beside it); the
// attachments' streams stay unread on both sides, as opening leaves them until they are shown.
// Both report the bytes they read (rchar of /proc/self/io). A second reference reads every
// stream of the file. The benchmarks run alternately, one repetition of each a round, 15 rounds
// (--benchmark_repetitions=<n> sets them); the ratios compare medians and minimums. The folder is
// $PYRELTA_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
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
#include "GsfReference.h"
#include "RatioReporter.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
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
constexpr std::size_t kChunk = 1u << 20;
constexpr int kRepetitions = 15;

// The program's set-up without windows, the formset and the case, made on first use.
class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-open-bench-");
    casePath_ = folder_ / "case.qtv";

    std::ofstream(folder_ / "app.ini") << "";
    documents_.emplace(folder_, folder_ / "data");
    bench::WriteBenchFormset(folder_ / "Forms");
    documents_->InstallFormsets();
    MakeCase();
  }
  ~Files() {
    documents_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const fs::path& Case() const { return casePath_; }
  std::uintmax_t CaseSize() const { return fs::file_size(casePath_); }

 private:
  void MakeCase() { bench::MakeLargeCase(casePath_, kAttachments, kContentsSize, 28, L"5e6f7a8b"); }

  fs::path folder_;
  fs::path casePath_;
  std::optional<test::HeadlessDocuments> documents_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// Bytes this process has read through read(2) and its kind so far.
std::uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// The file opened with libgsf and the streams of its root read; the bytes, or none on failure.
std::optional<std::uint64_t> ReadRootStreamsThroughGsf(const fs::path& path) {
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) return std::nullopt;
  GsfInfile* root = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!root) return std::nullopt;
  std::vector<std::uint8_t> buffer(kChunk);
  std::uint64_t total = 0;
  bool ok = true;
  for (int i = 0; ok && i < gsf_infile_num_children(root); ++i) {
    GsfInput* child = gsf_infile_child_by_index(root, i);
    if (!child) {
      ok = false;
      break;
    }
    while (ok && gsf_infile_num_children(GSF_INFILE(child)) < 0 && gsf_input_remaining(child) > 0) {
      const auto n = static_cast<std::size_t>(
          std::min<gsf_off_t>(gsf_input_remaining(child), static_cast<gsf_off_t>(buffer.size())));
      ok = gsf_input_read(child, n, buffer.data()) != nullptr;
      total += n;
    }
    g_object_unref(child);
  }
  g_object_unref(root);
  if (!ok) return std::nullopt;
  return total;
}

void BM_OnOpenDocument(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    auto doc = std::make_unique<CDravelinDoc>();
    const std::uint64_t before = BytesRead();
    const auto start = std::chrono::steady_clock::now();
    const bool opened = doc->OnOpenDocument(fw::FromPosixPath(files.Case()));
    state.SetIterationTime(bench::SecondsSince(start));
    state.counters["read_KiB"] = static_cast<double>(BytesRead() - before) / 1024;
    if (!opened || doc->Attachments().Count() != kAttachments) {
      state.SkipWithError("the case did not open with its attachments");
      return;
    }
    doc->m_bAutoDelete = false;
    doc->OnCloseDocument();
  }
}

void BM_GsfReadRootStreams(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    const std::uint64_t before = BytesRead();
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::uint64_t> total = ReadRootStreamsThroughGsf(files.Case());
    state.SetIterationTime(bench::SecondsSince(start));
    if (!total || *total == 0) {
      state.SkipWithError("libgsf did not read the case");
      return;
    }
    state.counters["read_KiB"] = static_cast<double>(BytesRead() - before) / 1024;
  }
}

void BM_GsfReadAllStreams(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::uint64_t> total = bench::ReadThroughGsf(files.Case(), kChunk);
    state.SetIterationTime(bench::SecondsSince(start));
    if (!total || *total < kAttachments * kContentsSize) {
      state.SkipWithError("libgsf did not read the case");
      return;
    }
    state.counters["read_MiB"] = static_cast<double>(*total) / (1 << 20);
  }
}

#define PYR_OPEN_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1)

PYR_OPEN_BENCH(BM_OnOpenDocument);
PYR_OPEN_BENCH(BM_GsfReadRootStreams);
PYR_OPEN_BENCH(BM_GsfReadAllStreams);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::AlternateRounds(argc, argv, kRepetitions);
  benchmark::Initialize(&argc, argv);
  gsf_init();
  std::printf("case file: %.1f MiB, %d attachments, in %s\n",
              static_cast<double>(TheFiles().CaseSize()) / (1 << 20), kAttachments,
              TheFiles().Case().parent_path().c_str());
  bench::RatioReporter reporter("BM_OnOpenDocument", "BM_GsfReadRootStreams",
                                "OnOpenDocument / libgsf opening the file and reading the same "
                                "streams (those of the root)");
  reporter.Add("BM_OnOpenDocument", "BM_GsfReadAllStreams",
               "OnOpenDocument / libgsf reading every stream");
  bench::RunAlternately(
      reporter, {"BM_OnOpenDocument", "BM_GsfReadRootStreams", "BM_GsfReadAllStreams"}, rounds);
  benchmark::Shutdown();
  gsf_shutdown();
  return 0;
}
