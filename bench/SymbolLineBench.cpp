// Rebuilding and painting a 2,000-ft fence with a post every foot (a symbol line of one figure
// repeater along a chain snaking across 2000 x 2000), against painting the same 2,000 posts as
// plain figure shapes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/figure/PolyArc.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiFigWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnSymb.h"

#include "RatioReporter.h"

namespace {

constexpr int kSize = 2000;
// 20 units to the foot: a 2,000-ft fence is 40,000 long (20 rows of 1,910 across the image,
// 95 apart).
constexpr std::int32_t kFoot = 20;
constexpr int kRows = 20;
constexpr std::int32_t kRowStart = 45;
constexpr std::int32_t kRowEnd = kRowStart + 1910;

std::unique_ptr<kLnSymb> Fence() {
  SPointArray points;
  for (int row = 0; row < kRows; ++row) {
    const std::int32_t y = -(50 + row * 95);
    const bool right = row % 2 == 0;
    points.Add(SPoint(right ? kRowStart : kRowEnd, y));
    points.Add(SPoint(right ? kRowEnd : kRowStart, y));
  }
  auto fence = std::make_unique<kLnSymb>();
  fence->SetOutline(olPolyArc(points));
  fence->GetStyle().SetLineColorRgb(0x202020, 0);
  fence->GetStyle().SetLineWeight(1);
  fence->GetStyle().SetFillRgb(0x13458B, ksFill::kSolid, 0);
  auto posts = std::make_unique<kMultiFigWrap>();
  posts->SetBaseFigure(std::make_unique<cfRect>(SPoint(0, 0), 6, 16, 0.0));
  posts->SetSpacing(kFoot);
  fence->AddMember(std::move(posts));
  fence->Recalc();
  return fence;
}

struct Canvas {
  Canvas() : image(kSize, kSize) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc =
        std::make_unique<SDC>(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc->MapRectToViewport({0, 0, kSize, kSize}, SPoint(0, 0));
  }
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

void Setup() {
  fw::Profile::SetPath(L"");
  RegisterShapeClasses();
}

void BM_FenceRebuildAndPaint(benchmark::State& state) {
  Setup();
  CKVSettings settings;
  const std::unique_ptr<kLnSymb> fence = Fence();
  const auto& posts = dynamic_cast<const kMultiFigWrap&>(*fence->Members().Members().front());
  if (posts.Copies().size() != 2001)
    state.SkipWithError("the fence does not hold a post every foot");
  for (auto _ : state) {
    Canvas canvas;
    fence->Rebuild();
    fence->Rira(*canvas.sdc);
    canvas.device->Flush();
    benchmark::DoNotOptimize(canvas.image.Data());
  }
  state.counters["posts"] = static_cast<double>(posts.Copies().size());
}
BENCHMARK(BM_FenceRebuildAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_PlainPosts(benchmark::State& state) {
  Setup();
  CKVSettings settings;
  const std::unique_ptr<kLnSymb> fence = Fence();
  const auto& posts = dynamic_cast<const kMultiFigWrap&>(*fence->Members().Members().front());
  // The fence's laid-out posts as figure shapes, styled as the fence's posts are.
  std::vector<std::unique_ptr<kCfWrap>> shapes;
  for (const auto& copy : posts.Copies()) {
    std::unique_ptr<kFigure> figure = copy->Clone();
    auto* closed = dynamic_cast<closedFigure*>(figure.get());
    if (closed == nullptr) continue;
    figure.release();
    auto shape = std::make_unique<kCfWrap>(std::unique_ptr<closedFigure>(closed));
    shape->GetStyle().Assign(posts.GetStyle());
    shapes.push_back(std::move(shape));
  }
  for (auto _ : state) {
    Canvas canvas;
    for (const auto& shape : shapes) shape->Rira(*canvas.sdc);
    canvas.device->Flush();
    benchmark::DoNotOptimize(canvas.image.Data());
  }
  state.counters["posts"] = static_cast<double>(shapes.size());
}
BENCHMARK(BM_PlainPosts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_FenceRebuildAndPaint", "BM_PlainPosts",
                                "fence rebuilt and painted / plain posts painted time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
