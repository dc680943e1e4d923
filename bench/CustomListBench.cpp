// Importing a large custom list file against checking the same file with xmllint: a list of
// 20,000 items written once by CustomListMgr::ExportCustomListToXml into a temporary folder.
// Each round reads the file, imports it and merges it into a case collection that holds the
// same list (every item found by its id and updated in place; the collection is made outside
// the timing), and runs `xmllint --noout` on the file as a process of its own. Each benchmark
// repeats 15 times; the ratio compares medians. The folder is $PYRELTA_BENCH_DIR when set, else
// the system's temporary folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "document/CustomListMgr.h"
#include "fw/core/Text.h"
#include "model/coll/CustomLists.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kItems = 20000;
constexpr int kRepetitions = 15;

std::unique_ptr<kCustomList> MakeList() {
  auto list = std::make_unique<kCustomList>();
  list->id = L"EVIDENCE";
  list->code = L"EV";
  list->name = L"Evidence kinds";
  list->description = L"Kinds of evidence found at a scene";
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_unique<kCustomListItem>();
    item->itemId = std::to_wstring(100000 + i);
    item->itemCode = L"K" + std::to_wstring(i);
    item->itemName = L"Evidence kind number " + std::to_wstring(i);
    item->itemDescription = L"Found, marked & photographed <" + std::to_wstring(i % 97) + L">";
    list->Items().Append(std::move(item));
  }
  return list;
}

class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-customlist-bench-");
    listPath_ = folder_ / "list.xml";
    std::ofstream(listPath_, std::ios::binary)
        << fw::WideToUtf8(CustomListMgr::ExportCustomListToXml(*MakeList()));
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const fs::path& List() const { return listPath_; }

 private:
  fs::path folder_;
  fs::path listPath_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ImportAndMerge(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    auto caseLists = std::make_shared<kCustomListColl>();
    caseLists->Append(MakeList());
    const auto start = std::chrono::steady_clock::now();
    std::wstring error;
    const std::wstring text = fw::Utf8ToWide(bench::ReadWholeFile(files.List()));
    const std::shared_ptr<kCustomListColl> incoming =
        CustomListMgr::ImportCustomListFromXml(text, error);
    static_cast<void>(CustomListMgr::MergeCustomLists(caseLists, incoming));
    state.SetIterationTime(bench::SecondsSince(start));
    if (caseLists->Count() != 1 || caseLists->At(0)->Items().Count() != kItems) {
      state.SkipWithError("the list did not import and merge");
      return;
    }
  }
}

void BM_XmllintNoout(benchmark::State& state) {
  Files& files = TheFiles();
  const std::string path = files.List().string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const char* argv[] = {"xmllint", "--noout", path.c_str(), nullptr};
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
      waitpid(pid, &status, 0);
    }
    state.SetIterationTime(bench::SecondsSince(start));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("xmllint did not accept the list file");
      return;
    }
  }
}

#define PYR_CUSTOMLIST_BENCH(name)    \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(kRepetitions)

PYR_CUSTOMLIST_BENCH(BM_ImportAndMerge);
PYR_CUSTOMLIST_BENCH(BM_XmllintNoout);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("list file: %.1f MiB, %d items, %s\n",
              static_cast<double>(fs::file_size(TheFiles().List())) / (1 << 20), kItems,
              TheFiles().List().c_str());
  bench::RatioReporter reporter("BM_ImportAndMerge", "BM_XmllintNoout",
                                "import and merge / xmllint --noout");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
