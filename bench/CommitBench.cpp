// The in-place save of an open case against copying its file: a 200 MiB case file (50
// attachment storages of a 3 MiB "Contents" stream and a 1 MiB "Thumbnail" each), made once in
// a temporary folder and held open by a case document; each round rewrites one 1 MiB stream in
// the transacted root and times CDravelinDoc::CommitDocRootStg (thread start, commit, wait), and
// `cp` of the same file into the same folder, run through posix_spawn in the same run. The
// benchmarks run alternately, one repetition of each a round, 15 rounds
// (--benchmark_repetitions=<n> sets them); the ratio compares medians and minimums. The folder is
// $PYRELTA_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAttachments = 50;
constexpr std::size_t kContentsSize = 3u << 20;
constexpr std::size_t kThumbnailSize = 1u << 20;
constexpr int kRepetitions = 15;
constexpr std::uint32_t kCreate =
    fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite | fw::kStgmTransacted;
constexpr std::uint32_t kElement = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kElementCreate = kElement | fw::kStgmCreate;

std::wstring AttachmentName(int a) { return L"A" + std::to_wstring(1000 + a); }

bool WriteStream(fw::Storage& storage, const wchar_t* name, std::mt19937_64& random,
                 std::size_t size) {
  std::vector<std::uint64_t> words(size / sizeof(std::uint64_t));
  for (std::uint64_t& word : words) word = random();
  std::unique_ptr<fw::Stream> stream;
  return storage.CreateStream(name, kElementCreate, stream) == fw::kStgOk &&
         stream->WriteBytes(words.data(), size) == fw::kStgOk;
}

// The case file and the document that holds it open, made on first use.
class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-commit-bench-");
    casePath_ = folder_ / "case.qtv";
    copyPath_ = folder_ / "copy.qtv";
    if (!MakeCase()) {
      std::fprintf(stderr, "cannot make the case file in %s\n", folder_.c_str());
      std::exit(1);
    }
    std::wstring error;
    if (!CDravelinDoc::SavedDocfileOpen(doc_, fw::FromPosixPath(casePath_), error)) {
      std::fprintf(stderr, "cannot open the case file\n");
      std::exit(1);
    }
  }
  ~Files() {
    doc_.ReleaseRootStorage();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  CDravelinDoc& Doc() { return doc_; }
  const fs::path& Case() const { return casePath_; }
  const fs::path& Copy() const { return copyPath_; }
  std::uintmax_t CaseSize() const { return fs::file_size(casePath_); }

 private:
  bool MakeCase() {
    std::unique_ptr<fw::Storage> root;
    if (fw::Storage::Create(fw::FromPosixPath(casePath_), kCreate, root) != fw::kStgOk) {
      return false;
    }
    std::mt19937_64 random(26);
    std::unique_ptr<fw::Storage> attachments;
    if (!WriteStream(*root, kContentsStream, random, 64u << 10) ||
        root->CreateStorage(kAttachmentsStorage, kElementCreate, attachments) != fw::kStgOk) {
      return false;
    }
    for (int a = 0; a < kAttachments; ++a) {
      std::unique_ptr<fw::Storage> attachment;
      if (attachments->CreateStorage(AttachmentName(a), kElementCreate, attachment) != fw::kStgOk ||
          !WriteStream(*attachment, kContentsStream, random, kContentsSize) ||
          !WriteStream(*attachment, kThumbnailStream, random, kThumbnailSize)) {
        return false;
      }
    }
    attachments.reset();
    return root->Commit() == fw::kStgOk;
  }

  fs::path folder_;
  fs::path casePath_;
  fs::path copyPath_;
  CDravelinDoc doc_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// Rewrites the thumbnail of the attachment in the middle of the case with new bytes.
bool ChangeOneStream(fw::Storage& root, std::uint64_t round) {
  std::unique_ptr<fw::Storage> attachments;
  std::unique_ptr<fw::Storage> attachment;
  std::mt19937_64 random(round);
  return root.OpenStorage(kAttachmentsStorage, kElement, attachments) == fw::kStgOk &&
         attachments->OpenStorage(AttachmentName(kAttachments / 2), kElement, attachment) ==
             fw::kStgOk &&
         WriteStream(*attachment, kThumbnailStream, random, kThumbnailSize);
}

void BM_CommitDocRootStg(benchmark::State& state) {
  Files& files = TheFiles();
  std::uint64_t round = 0;
  for (auto _ : state) {
    if (!ChangeOneStream(*files.Doc().RootStorage(), ++round)) {
      state.SkipWithError("cannot change the stream");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const fw::HResult hr = CDravelinDoc::CommitDocRootStg(files.Doc());
    state.SetIterationTime(bench::SecondsSince(start));
    if (hr != fw::kStgOk) {
      state.SkipWithError("commit failed");
      return;
    }
  }
}

void BM_CopyWithCp(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    std::error_code ec;
    fs::remove(files.Copy(), ec);
    const auto start = std::chrono::steady_clock::now();
    const int status = bench::RunProgram({"cp", files.Case().string(), files.Copy().string()});
    state.SetIterationTime(bench::SecondsSince(start));
    if (status != 0) {
      state.SkipWithError("cp failed");
      return;
    }
  }
  std::error_code ec;
  fs::remove(files.Copy(), ec);
}

#define PYR_COMMIT_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1)

PYR_COMMIT_BENCH(BM_CommitDocRootStg);
PYR_COMMIT_BENCH(BM_CopyWithCp);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::AlternateRounds(argc, argv, kRepetitions);
  benchmark::Initialize(&argc, argv);
  std::printf("case file: %.1f MiB in %s\n", static_cast<double>(TheFiles().CaseSize()) / (1 << 20),
              TheFiles().Case().parent_path().c_str());
  bench::RatioReporter reporter("BM_CommitDocRootStg", "BM_CopyWithCp",
                                "commit after a 1 MiB stream changed / cp of the case file");
  bench::RunAlternately(reporter, {"BM_CommitDocRootStg", "BM_CopyWithCp"}, rounds);
  benchmark::Shutdown();
  return 0;
}
