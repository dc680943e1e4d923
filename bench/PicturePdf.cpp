// A 24-megapixel JPEG picture painted onto a letter PDF page at 600 dpi and the file closed
// (the picture's bytes read from its file, the page storing the JPEG as it is), against Cairo
// alone writing the same page: the file's bytes attached as JPEG data to an image surface of the
// photo's size that is painted scaled into the same rectangle. Run with
// --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true; --pages=N writes N
// such pages (each its own picture) on both sides.
// With --rss, instead prints the peak resident size of a process writing that page (this
// program run with --write-page) against `pdftocairo -pdf` of the page it wrote.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/PdfDocument.h"
#include "model/dc/SDC.h"
#include "model/geom/Rect.h"
#include "shapes/picture/Image.h"

extern char** environ;

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kDpi = 600;
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
// The frame in device pixels: half an inch in and one down, 8 inches wide, photo's aspect.
constexpr int kLeft = kDpi / 2;
constexpr int kTop = kDpi;
constexpr int kWidth = 8 * kDpi;
constexpr int kHeight = kWidth * kPhotoHeight / kPhotoWidth;

int pages = 1;

bench::BenchPhoto& Photo() {
  static bench::BenchPhoto photo("pyrelta-picture-pdf-");
  return photo;
}

// The picture shape on pages: one logical unit a device pixel, y up from the page's bottom.
bool WritePicturePages(const std::string& photo, const std::filesystem::path& out) {
  std::unique_ptr<fw::PdfDocument> pdf =
      fw::PdfDocument::Create(out, kPageWidth, kPageHeight, kDpi);
  if (!pdf) return false;
  for (int n = 0; n < pages; ++n) {
    if (n > 0 && !pdf->NewPage(kPageWidth, kPageHeight)) return false;
    fw::DeviceContext& device = pdf->Context();
    const int saved = device.SaveDC();
    const int pageHeight = device.DeviceHeight();
    SDC sdc(device, kScale{0, 0, 10.0, 100}, 1);
    device.SetMapMode(fw::kMmAnisotropic);
    device.SetWindowExt(1, 1);
    device.SetViewportExt(1, -1);
    device.SetViewportOrg(0, pageHeight);
    sdc.SaveMapping();
    device.SetPrinting(true);
    const kRect frame(SPoint(kLeft + kWidth / 2, pageHeight - kTop - kHeight / 2), kWidth, kHeight,
                      0.0);
    kImage picture(fw::Utf8ToWide(photo), frame);
    picture.Rira(sdc);
    if (saved > 0) device.RestoreDC(saved);
  }
  return pdf->Close();
}

bool WriteCairoPages(const std::string& photo, const std::filesystem::path& out) {
  cairo_surface_t* page = cairo_pdf_surface_create(out.c_str(), kPageWidth, kPageHeight);
  for (int n = 0; n < pages; ++n) {
    auto* bytes = new std::string(bench::ReadWholeFile(photo));
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPhotoWidth, kPhotoHeight);
    cairo_surface_set_mime_data(
        image, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(bytes->data()),
        bytes->size(), [](void* owned) { delete static_cast<std::string*>(owned); }, bytes);
    cairo_t* cr = cairo_create(page);
    const double points = 72.0 / kDpi;
    cairo_scale(cr, points, points);
    cairo_translate(cr, kLeft, kTop);
    cairo_scale(cr, static_cast<double>(kWidth) / kPhotoWidth,
                static_cast<double>(kHeight) / kPhotoHeight);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
  }
  cairo_surface_finish(page);
  const bool ok = cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  return ok;
}

void BM_PicturePdfPage(benchmark::State& state) {
  const auto out = Photo().Folder() / "picture.pdf";
  for (auto _ : state) {
    if (!WritePicturePages(Photo().Photo(), out)) {
      state.SkipWithError("the picture page was not written");
      return;
    }
  }
}

void BM_CairoJpegPage(benchmark::State& state) {
  const auto out = Photo().Folder() / "cairo.pdf";
  for (auto _ : state) {
    if (!WriteCairoPages(Photo().Photo(), out)) {
      state.SkipWithError("the Cairo page was not written");
      return;
    }
  }
}

BENCHMARK(BM_PicturePdfPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_CairoJpegPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The peak resident size in KiB of the program run to its end; -1 when it failed.
long PeakKiB(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss;
}

int PrintPeaks(const char* self) {
  const std::string page = (Photo().Folder() / "picture.pdf").string();
  const std::string again = (Photo().Folder() / "pdftocairo.pdf").string();
  std::vector<double> ours, theirs;
  for (int round = 0; round < 5; ++round) {
    const long a = PeakKiB({self, "--write-page", Photo().Photo(), page});
    const long b = PeakKiB({"pdftocairo", "-pdf", page, again});
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a page was not written\n");
      return 1;
    }
    ours.push_back(static_cast<double>(a));
    theirs.push_back(static_cast<double>(b));
  }
  const double a = bench::Median(ours) / 1024;
  const double b = bench::Median(theirs) / 1024;
  std::printf("peak RSS: picture page %.1f MiB, pdftocairo -pdf of it %.1f MiB, ratio %.3f\n", a, b,
              a / b);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-page") == 0) {
    return WritePicturePages(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--rss") == 0) return PrintPeaks(argv[0]);
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--pages=", 8) == 0) pages = std::max(1, std::atoi(argv[i] + 8));
  }
  Photo();
  bench::RatioReporter reporter("BM_PicturePdfPage", "BM_CairoJpegPage",
                                "picture PDF page / Cairo page with the JPEG attached time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
