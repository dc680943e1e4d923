// Opening a large case against reading all of its file: a case of about 200 MiB (100
// attachments, each a 2 MiB "Contents" stream beside its workbook), made once in a temporary
// folder by the case document itself (a new case from a fixture formset, the attachments put
// into its pending file, the first save). Each round opens the case with
// CDravelinDoc::OnOpenDocument (closing it again outside the timing) and reads every stream of
// the same file with libgsf over stdio input. Each benchmark repeats 15 times; the ratio compares
// medians. The folder is $PYRELTA_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>
#include <gsf/gsf-utils.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/HeadlessDocuments.h"
#include "BenchSupport.h"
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
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr wchar_t kFormset[] = L"Bench.tvfs";

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_open: %s\n", what);
  std::exit(1);
}

std::unique_ptr<kDrawing> Scene(const std::wstring& name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  scene->SetProperty(kDrawing::kPropFormGroupName, L"Incident");
  return scene;
}

// A formset whose one group, a form and a diagram, every case takes.
void WriteFormset(const fs::path& forms) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  auto master = Scene(L"Formset Master", 3);
  master->SetProperty(kDrawing::kPropFormGroupName, L"");
  workbook->AppendScene(std::move(master));
  auto form = Scene(L"Incident", kDrawing::kKindForm);
  form->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
  workbook->AppendScene(std::move(form));
  auto diagram = Scene(L"Site Diagram", 4);
  diagram->AddLayer(std::make_unique<kLayer>(L"Symbols"));
  workbook->AppendScene(std::move(diagram));
  formset.SetProperty(docprop::kFsMasterFile, kFormset);
  fs::create_directories(forms);
  std::unique_ptr<fw::Storage> root;
  std::wstring error;
  if (fw::Storage::Create(fw::FromPosixPath(forms / kFormset), kCreate, root) != fw::kStgOk) {
    Die("cannot create the formset");
  }
  if (!CDravelinDoc::StoreWorkbookToContents(formset, *root, error)) {
    std::fprintf(stderr, "%s\n", fw::WideToUtf8(error).c_str());
    Die("cannot store the formset");
  }
  if (root->Commit() != fw::kStgOk) Die("cannot commit the formset");
}

// An attachment of 2 MiB of random bytes.
bool Attach(CDravelinDoc& doc, int n, std::mt19937_64& random) {
  wchar_t guidText[40];
  std::swprintf(guidText, 40, L"5e6f7a8b-0000-4000-8000-%012x", static_cast<unsigned>(n));
  std::vector<std::uint64_t> words(kContentsSize / sizeof(std::uint64_t));
  for (std::uint64_t& word : words) word = random();
  return test::AttachAsCommand(doc, L"A" + std::to_wstring(n), guidText, words.data(),
                               kContentsSize, L"/photos/img_" + std::to_wstring(n) + L".JPG");
}

// The program's set-up without windows, the formset and the case, made on first use.
class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-open-bench-");
    casePath_ = folder_ / "case.qtv";

    std::ofstream(folder_ / "app.ini") << "";
    documents_.emplace(folder_, folder_ / "data");
    WriteFormset(folder_ / "Forms");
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
  void MakeCase() {
    CDravelinDoc doc;
    if (!doc.InitDravelinDocWithFormset(kFormset)) Die("cannot make a case");
    std::mt19937_64 random(28);
    for (int n = 0; n < kAttachments; ++n) {
      if (!Attach(doc, n, random)) Die("cannot attach");
    }
    if (!doc.OnSaveDocument(fw::FromPosixPath(casePath_))) Die("cannot save the case");
    doc.m_bAutoDelete = false;
    doc.OnCloseDocument();
  }

  fs::path folder_;
  fs::path casePath_;
  std::optional<test::HeadlessDocuments> documents_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_OnOpenDocument(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    auto doc = std::make_unique<CDravelinDoc>();
    const auto start = std::chrono::steady_clock::now();
    const bool opened = doc->OnOpenDocument(fw::FromPosixPath(files.Case()));
    state.SetIterationTime(bench::SecondsSince(start));
    if (!opened || doc->Attachments().Count() != kAttachments) {
      state.SkipWithError("the case did not open with its attachments");
      return;
    }
    doc->m_bAutoDelete = false;
    doc->OnCloseDocument();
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

#define PYR_OPEN_BENCH(name)          \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(kRepetitions)

PYR_OPEN_BENCH(BM_OnOpenDocument);
PYR_OPEN_BENCH(BM_GsfReadAllStreams);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gsf_init();
  std::printf("case file: %.1f MiB, %d attachments, in %s\n",
              static_cast<double>(TheFiles().CaseSize()) / (1 << 20), kAttachments,
              TheFiles().Case().parent_path().c_str());
  bench::RatioReporter reporter("BM_OnOpenDocument", "BM_GsfReadAllStreams",
                                "OnOpenDocument / libgsf reading every stream");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  gsf_shutdown();
  return 0;
}
