// A 2,000-ft fence of posts, one every foot, as a multi-figure wrapper laid out again and painted,
// against painting the same 2,000 posts as plain figure shapes placed in advance. The fence runs
// along a three-segment chain across a 2000 x 2000 image at 12 logical units to the foot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/figure/PolyArc.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiFigWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "settings/KVSettings.h"

#include "RatioReporter.h"

namespace {

constexpr int kSize = 2000;
constexpr int kUnitsPerPixel = 12;
constexpr std::int32_t kFoot = 12;

// 2,000 ft of chain inside the image.
olPolyArc FencePath() {
  SPointArray points;
  points.Add(SPoint(600, 600));
  points.Add(SPoint(12600, 600));
  points.Add(SPoint(12600, 6600));
  points.Add(SPoint(6600, 6600));
  return olPolyArc(points);
}

cfRect Post() { return cfRect(SPoint(0, 0), 4 * kFoot / 12, 4 * kFoot / 12, 0.0); }

void Paint(kStyle& style) {
  style.SetLineColorRgb(0x000000, 0);
  style.SetLineWeight(0);
  style.SetFillRgb(0x3366CC, ksFill::kSolid, 0);
}

struct Canvas {
  Canvas() : image(kSize, kSize) {
    device = fw::DeviceContext::ForImage(image, 96);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(kUnitsPerPixel, kUnitsPerPixel);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kSize);
    sdc =
        std::make_unique<SDC>(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc->SaveMapping();
  }
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

// Lays the fence out along its path and paints it.
void BM_FenceWrapper(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const olPolyArc path = FencePath();
  kMultiFigWrap fence(Post(), path, 0, 0, kFoot);
  Paint(fence.GetStyle());
  for (auto _ : state) {
    Canvas canvas;
    fence.Layout(path);
    fence.Rira(*canvas.sdc);
    canvas.device->Flush();
    benchmark::DoNotOptimize(canvas.image.Data());
  }
  state.counters["posts"] = static_cast<double>(fence.Copies().size());
}

// The same posts as figure shapes, placed once, painted each time.
void BM_PlainPosts(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const olPolyArc path = FencePath();
  const kMultiFigWrap fence(Post(), path, 0, 0, kFoot);
  std::vector<std::unique_ptr<kCfWrap>> posts;
  for (const auto& copy : fence.Copies()) {
    auto post = std::make_unique<kCfWrap>(
        std::make_unique<cfRect>(dynamic_cast<const closedFigure&>(*copy)));
    Paint(post->GetStyle());
    posts.push_back(std::move(post));
  }
  for (auto _ : state) {
    Canvas canvas;
    for (const auto& post : posts) post->Rira(*canvas.sdc);
    canvas.device->Flush();
    benchmark::DoNotOptimize(canvas.image.Data());
  }
  state.counters["posts"] = static_cast<double>(posts.size());
}

BENCHMARK(BM_FenceWrapper)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  bench::RatioReporter reporter("BM_FenceWrapper", "BM_PlainPosts",
                                "fence wrapper laid out and painted / plain posts painted time "
                                "ratio (aim: 1.5 or less)");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
