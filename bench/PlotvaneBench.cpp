// convertLegacyDiagram of libplotvane.so on the base64 text of a 50 MiB case against coreutils
// `base64 -d` of the same text: the case file holds one diagram with 1 MiB of stored SVG text
// in its "Contents" and one attachment storage with a 49 MiB stream of random bytes, as a case
// with photos has; made once in a temporary folder, its base64 written to a file for the
// reference and held as UTF-16 text for the export. Each round of the export decodes the whole
// text, opens the case in memory, reads the workbook and returns the stored SVG text, which is
// checked and freed. Each benchmark repeats 15 times; the ratio compares medians. The folder is
// $PYRELTA_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "../tests/support/TextCodes.h"
#include "document/DravelinDoc.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "plotvane/include/plotvane/plotvane.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSvgSize = 1u << 20;
constexpr std::size_t kAttachmentSize = 49u << 20;
constexpr int kRepetitions = 15;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

class Files {
 public:
  Files() {
    folder_ = bench::MakeScratchFolder("pyr-plotvane-bench-");
    casePath_ = folder_ / "case.qtv";
    textPath_ = folder_ / "case.b64";
    if (!MakeCase()) {
      std::fprintf(stderr, "cannot make the case file in %s\n", folder_.c_str());
      std::exit(1);
    }
    std::ifstream in(casePath_, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    caseSize_ = bytes.size();
    const std::string text = test::Base64(bytes);
    std::ofstream(textPath_, std::ios::binary) << text;
    text_.assign(text.begin(), text.end());
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const std::u16string& Text() const { return text_; }
  const fs::path& TextPath() const { return textPath_; }
  const std::u16string& Svg() const { return svg_; }
  std::size_t CaseSize() const { return caseSize_; }

 private:
  bool MakeCase() {
    RegisterModelClasses();
    std::wstring svg = L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">";
    while (svg.size() < kSvgSize) svg += L"<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\"/>";
    svg += L"</svg>";
    svg_.assign(svg.begin(), svg.end());
    CDravelinDoc doc;
    doc.m_bAutoDelete = false;
    auto scene = std::make_unique<kDrawing>(
        L"Diagram 1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
    scene->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    kParentResources resources;
    scene->SetSvgText(resources, std::move(svg));
    static_cast<void>(doc.GetWorkbook()->AppendScene(std::move(scene)));

    std::unique_ptr<fw::Storage> root;
    std::unique_ptr<fw::Storage> attachments;
    std::unique_ptr<fw::Storage> attachment;
    std::unique_ptr<fw::Stream> stream;
    std::wstring error;
    std::mt19937_64 random(44);
    std::vector<std::uint64_t> words(kAttachmentSize / sizeof(std::uint64_t));
    for (std::uint64_t& word : words) word = random();
    constexpr std::uint32_t kElement = fw::kStgmShareExclusive | fw::kStgmReadWrite;
    return fw::Storage::Create(fw::FromPosixPath(casePath_), kCreate, root) == fw::kStgOk &&
           CDravelinDoc::StoreWorkbookToContents(doc, *root, error) &&
           root->CreateStorage(kAttachmentsStorage, kElement | fw::kStgmCreate, attachments) ==
               fw::kStgOk &&
           attachments->CreateStorage(L"A1000", kElement | fw::kStgmCreate, attachment) ==
               fw::kStgOk &&
           attachment->CreateStream(kContentsStream, kElement | fw::kStgmCreate, stream) ==
               fw::kStgOk &&
           stream->WriteBytes(words.data(), kAttachmentSize) == fw::kStgOk &&
           (stream.reset(), attachment.reset(), attachments.reset(), root->Commit() == fw::kStgOk);
  }

  fs::path folder_;
  fs::path casePath_;
  fs::path textPath_;
  std::u16string text_;
  std::u16string svg_;
  std::size_t caseSize_ = 0;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ConvertLegacyDiagram(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    char16_t* result = nullptr;
    const RIRA_SERVICE_ERROR_CODE code = convertLegacyDiagram(files.Text().c_str(), &result);
    state.SetIterationTime(bench::SecondsSince(start));
    const bool same = result != nullptr && files.Svg() == result;
    plotvaneFreeString(result);
    if (code != RIRA_SERVICE_OK || !same) {
      state.SkipWithError("the export did not return the stored SVG text");
      return;
    }
  }
}

void BM_Base64Decode(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = bench::RunProgram({"base64", "-d", files.TextPath().string()});
    state.SetIterationTime(bench::SecondsSince(start));
    if (status != 0) {
      state.SkipWithError("base64 -d failed");
      return;
    }
  }
}

#define PYR_PLOTVANE_BENCH(name)      \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(kRepetitions)

PYR_PLOTVANE_BENCH(BM_ConvertLegacyDiagram);
PYR_PLOTVANE_BENCH(BM_Base64Decode);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("case file: %.1f MiB, base64 text %.1f MiB\n",
              static_cast<double>(TheFiles().CaseSize()) / (1 << 20),
              static_cast<double>(TheFiles().Text().size()) / (1 << 20));
  bench::RatioReporter reporter("BM_ConvertLegacyDiagram", "BM_Base64Decode",
                                "convertLegacyDiagram / base64 -d of the same text");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
