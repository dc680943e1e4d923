// The first screen paint of a 24-megapixel JPEG picture at fit zoom in a 1920 x 1080 image
// context (the bytes decoded at full size, the display image made at the frame's device size
// and drawn), against GraphicsMagick's command scaling the same file to 1920 pixels wide into a
// BMP in the same run; each turn checks that a second paint at that scale decodes nothing. Run
// with --benchmark_repetitions=15 or more.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/geom/Rect.h"
#include "shapes/picture/Image.h"

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

bench::BenchPhoto& Photo() {
  static bench::BenchPhoto photo("pyrelta-picture-paint-");
  return photo;
}

// The view as the editor maps it: isotropic, y up, the photo's frame (one logical unit a pixel)
// fitted into the window and centred.
void MapFit(fw::DeviceContext& device, SDC& sdc) {
  device.SetMapMode(fw::kMmIsotropic);
  device.SetWindowExt(kPhotoHeight * kViewWidth / kViewHeight, kPhotoHeight);
  device.SetViewportExt(kViewWidth, -kViewHeight);
  device.SetViewportOrg(kViewWidth / 2, kViewHeight / 2);
  device.SetWindowOrg(kPhotoWidth / 2, kPhotoHeight / 2);
  sdc.SaveMapping();
  sdc.cacheScale = sdc.luPerPixel;
  sdc.cacheReuse = 1;
}

void BM_PictureFirstPaint(benchmark::State& state) {
  fw::ImageBuffer buffer(kViewWidth, kViewHeight);
  const std::unique_ptr<fw::DeviceContext> device = fw::DeviceContext::ForImage(buffer);
  SDC sdc(*device, kScale{0, 0, 10.0, 100}, 1);
  MapFit(*device, sdc);
  const std::wstring path = fw::Utf8ToWide(Photo().Photo());
  const kRect frame(SPoint(kPhotoWidth / 2, kPhotoHeight / 2), kPhotoWidth, kPhotoHeight, 0.0);
  for (auto _ : state) {
    kImage picture(path, frame);
    picture.Rira(sdc);
    if (picture.Decodes() != 1 || picture.DisplayBuilds() != 1) {
      state.SkipWithError("the picture was not drawn");
      return;
    }
    device->Flush();
    // A second paint at that scale reuses the display image and decodes nothing.
    state.PauseTiming();
    picture.Rira(sdc);
    state.ResumeTiming();
    if (picture.Decodes() != 1 || picture.DisplayBuilds() != 1) {
      state.SkipWithError("the second paint decoded or made the display image again");
      return;
    }
  }
}

void BM_GmConvert(benchmark::State& state) {
  const std::vector<std::string> args = {"gm",      "convert", Photo().Photo(),
                                         "-resize", "1920x",   "bmp:-"};
  for (auto _ : state) {
    if (bench::RunProgram(args) != 0) {
      state.SkipWithError("gm convert failed");
      return;
    }
  }
}

BENCHMARK(BM_PictureFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GmConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Photo();
  bench::RatioReporter reporter("BM_PictureFirstPaint", "BM_GmConvert",
                                "first picture paint / gm convert time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
