// Applying a formset's localisation file to a case against checking the same file with xmllint:
// a case of 30 form pages holding 2,000 text items in all, whose formset (the 30 forms with their
// labels) lies in a temporary Forms folder beside its localisation file, written once by
// CDravelinDoc::WriteFormsetLocalizationXml. Each round runs LoadFormsetLocalization with mode 8
// (the file applied again: the formset's texts, every scene's texts, the recalculation), and
// `xmllint --noout` on the file as a process of its own. Each benchmark repeats 15 times; the
// ratio compares medians. The folder is $PYRELTA_BENCH_DIR when set, else the system's
// temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"

namespace fs = std::filesystem;

namespace {

constexpr int kForms = 30;
constexpr int kItems = 2000;
constexpr int kRepetitions = 15;
constexpr std::uint16_t kLabel = 18;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

std::unique_ptr<kDrawing> Form(int n, bool inCase) {
  auto page = std::make_unique<kDrawing>(L"Form " + std::to_wstring(n),
                                         kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->SetProperty(kLabel, L"Label of form " + std::to_wstring(n));
  page->SetProperty(kWrkBk::kPropFormGroupLabel, L"Group " + std::to_wstring(n % 5));
  if (inCase) page->SetProperty(kWrkBk::kPropNameInFormset, page->GetName());
  return page;
}

class Setup {
 public:
  Setup() {
    RegisterModelClasses();
    InstallFormItems();
    folder_ = bench::MakeScratchFolder("pyr-localization-bench-");
    fs::create_directories(folder_ / "Forms");
    fs::create_directories(folder_ / "data");
    globals_ = std::make_unique<kGlobals>();
    globals_->formsetExtension = L".tvfs";
    globals_->formsFolder = fw::FromPosixPath((folder_ / "Forms").string());
    globals_->dataFolder = fw::FromPosixPath((folder_ / "data").string());
    globals_->uiLocaleName = L"en-US";
    InstallFormsetServices(*globals_);

    CDravelinDoc formset;
    formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    formset.SetProperty(docprop::kFsMasterFile, L"Bench.tvfs");
    formset.SetProperty(docprop::kFsVersion, L"1.0");
    formset.SetProperty(docprop::kFsDescription, L"Bench formset");
    for (int i = 0; i < kForms; ++i) formset.GetWorkbook()->AppendScene(Form(i, false));
    std::unique_ptr<fw::Storage> root;
    std::wstring error;
    if (fw::Storage::Create(fw::FromPosixPath((folder_ / "Forms/Bench.tvfs").string()), kCreate,
                            root) != fw::kStgOk ||
        !CDravelinDoc::StoreWorkbookToContents(formset, *root, error) ||
        root->Commit() != fw::kStgOk) {
      std::fprintf(stderr, "the formset was not written\n");
      std::exit(1);
    }
    root.reset();
    fw::XmlDocument xml;
    CDravelinDoc::WriteFormsetLocalizationXml(formset, xml);
    file_ = folder_ / "Forms/Bench_v10_en-US.xml";
    if (!xml.Save(fw::FromPosixPath(file_.string()))) std::exit(1);

    doc_ = std::make_unique<CDravelinDoc>();
    doc_->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    doc_->SetProperty(docprop::kFsMasterFile, L"Bench.tvfs");
    for (int i = 0; i < kForms; ++i) {
      auto page = Form(i, true);
      kLayer* layer = page->AddLayer(L"Form Entry");
      for (int k = i; k < kItems; k += kForms) {
        auto item = std::make_unique<fiText>(kRect(SPoint{0, 0}, 100, 20, 0.0),
                                             L"Item " + std::to_wstring(k));
        layer->AddShape(std::move(item), 0);
      }
      doc_->GetWorkbook()->AppendScene(std::move(page));
    }
  }
  ~Setup() {
    doc_.reset();
    globals_->SetFormsetServices(nullptr);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  CDravelinDoc& Doc() { return *doc_; }
  const fs::path& File() const { return file_; }

 private:
  fs::path folder_;
  fs::path file_;
  std::unique_ptr<kGlobals> globals_;
  std::unique_ptr<CDravelinDoc> doc_;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_LoadFormsetLocalization(benchmark::State& state) {
  Setup& setup = TheSetup();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.Doc().LoadFormsetLocalization(CDravelinDoc::kLocalizeEnsureTexts);
    state.SetIterationTime(bench::SecondsSince(start));
    if (setup.Doc().GetProperty(31) != L"Bench_v10_en-US.xml") {
      state.SkipWithError("the localisation file was not applied");
      return;
    }
  }
}

void BM_XmllintNoout(benchmark::State& state) {
  const std::string path = TheSetup().File().string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = bench::RunProgram({"xmllint", "--noout", path});
    state.SetIterationTime(bench::SecondsSince(start));
    if (status != 0) {
      state.SkipWithError("xmllint did not accept the localisation file");
      return;
    }
  }
}

#define PYR_LOCALIZATION_BENCH(name)  \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(kRepetitions)

PYR_LOCALIZATION_BENCH(BM_LoadFormsetLocalization);
PYR_LOCALIZATION_BENCH(BM_XmllintNoout);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("localisation file: %ju bytes, %d forms, %d items, %s\n",
              static_cast<std::uintmax_t>(fs::file_size(TheSetup().File())), kForms, kItems,
              TheSetup().File().c_str());
  bench::RatioReporter reporter("BM_LoadFormsetLocalization", "BM_XmllintNoout",
                                "LoadFormsetLocalization / xmllint --noout");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
