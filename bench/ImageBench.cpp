// Loading a 24-megapixel JPEG at 1600 pixels wide with the image object (size hint, resampled
// inside the one decode) and writing it, against GraphicsMagick's own command doing the same
// work on the same file in the same run; and a PDF page showing the photo (its JPEG passed
// through) against writing the JPEG file itself. Run with --benchmark_repetitions=15 or more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"
#include "fw/draw/PdfDocument.h"

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"

namespace {

constexpr std::uint32_t kWidth = 1600;
constexpr std::uint32_t kHeight = 1067;  // 4000 * 1600 / 6000, rounded

bench::BenchPhoto& Photo() {
  static bench::BenchPhoto photo("pyrelta-bench-");
  return photo;
}

void BM_ImageObject(benchmark::State& state) {
  const std::wstring in = fw::Utf8ToWide(Photo().Photo());
  const std::wstring out = fw::Utf8ToWide(Photo().Out("object.jpg"));
  for (auto _ : state) {
    CISImageEx image;
    if (image.LoadFromFileAtSize(in, CISImageEx::kKindJpeg, kWidth, kHeight) != 0 ||
        image.SaveToFile(out, CISImageEx::kKindJpeg) != 0) {
      state.SkipWithError("image object failed");
      return;
    }
  }
}

void BM_GmConvert(benchmark::State& state) {
  const std::vector<std::string> args = Photo().GmResizeArgs("1600x");
  for (auto _ : state) {
    if (bench::RunProgram(args) != 0) {
      state.SkipWithError("gm convert failed");
      return;
    }
  }
}

// One page at 300 dpi holding the whole photo, one pixel per device pixel.
void BM_PdfPage(benchmark::State& state) {
  CISImageEx photo;
  if (photo.LoadFromFile(fw::Utf8ToWide(Photo().Photo()), CISImageEx::kKindJpeg) != 0) {
    state.SkipWithError("photo not read");
    return;
  }
  const std::filesystem::path out = Photo().Out("page.pdf");
  for (auto _ : state) {
    auto pdf = fw::PdfDocument::Create(out, photo.m_nWidth * 72.0 / 300,
                                       photo.m_nHeight * 72.0 / 300, 300);
    if (!pdf || photo.Rira(pdf->Context(), 0, 0) != 0 || !pdf->Close()) {
      state.SkipWithError("PDF page failed");
      return;
    }
  }
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(out));
  state.counters["jpeg_bytes"] = static_cast<double>(std::filesystem::file_size(Photo().Photo()));
}

// The JPEG file's bytes written to a new file: the least a page holding them can cost.
void BM_WriteJpeg(benchmark::State& state) {
  std::ifstream in(Photo().Photo(), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string out = Photo().Out("copy.jpg");
  for (auto _ : state) {
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
      state.SkipWithError("write failed");
      return;
    }
  }
}

BENCHMARK(BM_ImageObject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GmConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PdfPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_WriteJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Photo();
  bench::RatioReporter reporter("BM_ImageObject", "BM_GmConvert",
                                "image object / gm convert time ratio");
  reporter.Add("BM_PdfPage", "BM_WriteJpeg",
               "PDF page with the photo / JPEG file write time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
