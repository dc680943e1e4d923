// Searching case files without opening them: 100 case files of 20 forms and 50 photos each (16
// KiB of random bytes a photo), made once in a temporary folder by the case document itself.
// Each round searches every file with CDravelinDoc::Exec_SearchDravelin on a fresh document, as
// the case search's worker does, and, as the reference, reads each file's "Contents" stream
// through libgsf over stdio input (what `gsf cat <file> Contents` does, without starting a
// process a file); a second reference also reads the attachments' directory and their "WorkBk"
// streams, which the search reads to search the attachments. Attachment bodies stay unread. The
// benchmarks run alternately, 15 rounds (--benchmark_repetitions=<n> sets them); the ratio compares
// medians and minimums. The folder is $PYRELTA_BENCH_DIR when set, else the system's temporary
// folder.
#include <benchmark/benchmark.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/HeadlessDocuments.h"
#include "BenchSupport.h"
#include "LargeCase.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "model/shape/SearchData.h"
#include "model/style/StyleText.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCases = 100;
constexpr int kForms = 20;
constexpr int kPhotos = 50;
constexpr std::size_t kPhotoSize = 16u << 10;
constexpr int kRepetitions = 15;

void AddNote(kDrawing& scene, const std::wstring& text) {
  kLayer* layer = scene.FindLayerByName(L"Notes");
  if (layer == nullptr) layer = scene.AddLayer(L"Notes");
  auto note = std::make_unique<kCfWrap>(SPoint(0, 0), 1000, 400);
  note->GetStyle()
      .GetOrAddText(fw::LogFont{}, ksText::kAlignLeft, ksText::kAlignTop)
      ->SetText(text);
  layer->AddShape(std::move(note), 0);
}

class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-case-search-bench-");
    std::ofstream(folder_ / "app.ini") << "";
    documents_.emplace(folder_, folder_ / "data");
    bench::WriteBenchFormset(folder_ / "Forms");
    documents_->InstallFormsets();
    for (int n = 0; n < kCases; ++n) MakeCase(n);
  }
  ~Files() {
    documents_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const std::vector<fs::path>& Cases() const { return cases_; }
  const fs::path& Folder() const { return folder_; }

 private:
  void MakeCase(int n) {
    CDravelinDoc doc;
    if (!doc.InitDravelinDocWithFormset(bench::kBenchFormset)) bench::DieMaking("no case");
    kWrkBk* workbook = doc.GetWorkbook();
    for (int f = 1; f < kForms; ++f) {
      auto form = bench::BenchScene(L"Form " + std::to_wstring(f), kDrawing::kKindForm);
      form->AddLayer(L"Form Entry");
      workbook->AppendScene(std::move(form));
    }
    auto sketch = bench::BenchScene(L"Sketch", 2);
    for (int i = 0; i < 40; ++i) AddNote(*sketch, L"note " + std::to_wstring(i) + L" of case");
    workbook->AppendScene(std::move(sketch));
    std::mt19937_64 random(static_cast<std::uint64_t>(n) + 1);
    std::vector<std::uint64_t> words(kPhotoSize / sizeof(std::uint64_t));
    for (int p = 0; p < kPhotos; ++p) {
      wchar_t guid[40];
      std::swprintf(guid, 40, L"%08x-0000-4000-8000-%012x", static_cast<unsigned>(n),
                    static_cast<unsigned>(p));
      for (std::uint64_t& word : words) word = random();
      if (!test::AttachAsCommand(doc, L"P" + std::to_wstring(p), guid, words.data(), kPhotoSize,
                                 L"/photos/img_" + std::to_wstring(p) + L".JPG")) {
        bench::DieMaking("cannot attach");
      }
    }
    const fs::path path = folder_ / ("case-" + std::to_string(n) + ".qtv");
    if (!doc.OnSaveDocument(fw::FromPosixPath(path))) bench::DieMaking("cannot save");
    doc.m_bAutoDelete = false;
    doc.OnCloseDocument();
    cases_.push_back(path);
  }

  fs::path folder_;
  std::vector<fs::path> cases_;
  std::optional<test::HeadlessDocuments> documents_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// The named stream of the storage read whole in the buffer's pieces; false when that fails.
bool ReadGsfStream(GsfInfile* storage, const char* name, std::vector<std::uint8_t>& buffer,
                   std::uint64_t& total) {
  GsfInput* stream = gsf_infile_child_by_name(storage, name);
  bool ok = stream != nullptr;
  while (ok && gsf_input_remaining(stream) > 0) {
    const auto n = static_cast<std::size_t>(
        std::min<gsf_off_t>(gsf_input_remaining(stream), static_cast<gsf_off_t>(buffer.size())));
    ok = gsf_input_read(stream, n, buffer.data()) != nullptr;
    total += n;
  }
  if (stream) g_object_unref(stream);
  return ok;
}

// The "Contents" stream of the file read through libgsf (with workbooks: also the attachments'
// directory and every attachment's "WorkBk", which a search reads too); the bytes, or none.
std::optional<std::uint64_t> GsfCatContents(const fs::path& path, std::vector<std::uint8_t>& buffer,
                                            bool workbooks) {
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) return std::nullopt;
  GsfInfile* root = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!root) return std::nullopt;
  std::uint64_t total = 0;
  bool ok = ReadGsfStream(root, "Contents", buffer, total);
  GsfInput* attachments = workbooks ? gsf_infile_child_by_name(root, "Attachments") : nullptr;
  if (attachments != nullptr) {
    GsfInfile* folder = GSF_INFILE(attachments);
    ok = ok && ReadGsfStream(folder, ".Directory", buffer, total);
    for (int i = 0; ok && i < gsf_infile_num_children(folder); ++i) {
      GsfInput* child = gsf_infile_child_by_index(folder, i);
      if (child != nullptr && gsf_infile_num_children(GSF_INFILE(child)) >= 0)
        ok = ReadGsfStream(GSF_INFILE(child), "WorkBk", buffer, total);
      if (child != nullptr) g_object_unref(child);
    }
    g_object_unref(attachments);
  }
  g_object_unref(root);
  if (!ok) return std::nullopt;
  return total;
}

void BM_ExecSearchDravelin(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    std::size_t hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& path : files.Cases()) {
      kSearchData search;
      search.path = fw::FromPosixPath(path);
      search.searchText = L"note 7 of";
      CDravelinDoc doc;
      std::wstring error;
      if (doc.Exec_SearchDravelin(search, path.filename().wstring(), error) != 1) {
        state.SkipWithError("a case file was not searched");
        return;
      }
      hits += search.results.size();
    }
    state.SetIterationTime(bench::SecondsSince(start));
    if (hits != static_cast<std::size_t>(kCases) * 1) {
      state.SkipWithError("the search did not find the note in every case");
      return;
    }
  }
}

void GsfRead(benchmark::State& state, bool workbooks) {
  Files& files = TheFiles();
  std::vector<std::uint8_t> buffer(1u << 20);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& path : files.Cases()) {
      if (!GsfCatContents(path, buffer, workbooks)) {
        state.SkipWithError("libgsf did not read a case");
        return;
      }
    }
    state.SetIterationTime(bench::SecondsSince(start));
  }
}

void BM_GsfCatContents(benchmark::State& state) { GsfRead(state, false); }
void BM_GsfCatContentsAndWorkBks(benchmark::State& state) { GsfRead(state, true); }

#define PYR_SEARCH_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1)

PYR_SEARCH_BENCH(BM_ExecSearchDravelin);
PYR_SEARCH_BENCH(BM_GsfCatContents);
PYR_SEARCH_BENCH(BM_GsfCatContentsAndWorkBks);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::AlternateRounds(argc, argv, kRepetitions);
  benchmark::Initialize(&argc, argv);
  gsf_init();
  std::printf("%d case files of %d forms and %d photos in %s\n", kCases, kForms, kPhotos,
              TheFiles().Folder().c_str());
  bench::RatioReporter reporter("BM_ExecSearchDravelin", "BM_GsfCatContents",
                                "Exec_SearchDravelin / libgsf reading each file's Contents");
  reporter.Add("BM_ExecSearchDravelin", "BM_GsfCatContentsAndWorkBks",
               "Exec_SearchDravelin / libgsf reading Contents and the attachments' workbooks");
  bench::RunAlternately(
      reporter, {"BM_ExecSearchDravelin", "BM_GsfCatContents", "BM_GsfCatContentsAndWorkBks"},
      rounds);
  benchmark::Shutdown();
  gsf_shutdown();
  return 0;
}
