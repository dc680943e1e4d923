// One drag step of a wall in a floor plan of 100 walls (a row of 33 rooms): the plan restored
// from its snapshot, the wall moved along its normal, its neighbours following, the join pass,
// the dimension lines rebuilt with the screen layout and the dragged wall's lines searched for
// free label spots. The reference is painting the same plan once into a 2000 x 2000 image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/core/LogFont.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"

#include "RatioReporter.h"

namespace {

constexpr int kColumns = 33;  // 2 * kColumns + (kColumns + 1) = 100 walls
constexpr std::int32_t kRoom = 1200;
constexpr int kThickness = 40;
constexpr int kSide = 2000;

std::unique_ptr<scStructure> MakePlan() {
  std::vector<std::unique_ptr<kShape>> shapes;
  const auto add = [&](const SPoint& a, const SPoint& b) {
    auto wall = std::make_unique<seWall>(a, b);
    wall->GetStyle().SetLineWeight(kThickness);
    shapes.push_back(std::move(wall));
  };
  for (int row = 0; row <= 1; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      add(SPoint(column * kRoom, row * kRoom), SPoint((column + 1) * kRoom, row * kRoom));
    }
  }
  for (int column = 0; column <= kColumns; ++column) {
    add(SPoint(column * kRoom, 0), SPoint(column * kRoom, kRoom));
  }
  auto plan = std::make_unique<scStructure>(shapes);
  plan->Recalculate();
  return plan;
}

// A context over a 2000 x 2000 image that shows the whole plan.
class Canvas {
 public:
  Canvas() : image_(kSide, kSide), device_(fw::DeviceContext::ForImage(image_, 96)) {
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 120), 1);
    const int units = kColumns * kRoom / kSide + 1;
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(units, units);
    device_->SetViewportExt(1, -1);
    device_->SetViewportOrg(0, kSide / 2);
    sdc_->SaveMapping();
    fw::LogFont font{};
    font.height = 12 * units;
    font.charSet = 1;
    std::wcscpy(font.faceName, L"Arial");
    sdc_->SelectFont(font);
  }
  SDC& Sdc() { return *sdc_; }
  void Flush() { device_->Flush(); }

 private:
  fw::ImageBuffer image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

seWall* MiddleWall(scStructure& plan) {
  std::vector<seWall*> walls;
  CollectLines(plan.Qry_Walls(), walls);
  // The upright walls come last; take one in the middle of the row.
  return walls[2 * kColumns + kColumns / 2];
}

void BM_WallDragStep(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<scStructure> plan = MakePlan();
  Canvas canvas;
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(*plan);
  std::int32_t step = 0;
  std::size_t shown = 0;
  for (auto _ : state) {
    plan->RestoreState(snapshot.get());
    seWall* wall = MiddleWall(*plan);
    const olLn before = wall->Qry_BaseLine();
    olLn moved = before;
    moved.Offset(10 + (step++ % 50), 0);
    wall->SetBaseLine(moved);
    FollowMovedLine(plan->Qry_Walls(), *wall, before);
    plan->Recalculate();
    plan->BuildDimensionLines(canvas.Sdc(), 0.0, 0);
    std::vector<kStructDimLine*> lines;
    plan->Qry_WallDims(*MiddleWall(*plan), canvas.Sdc(), true, true, lines);
    shown = lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["dimlines"] = static_cast<double>(plan->Qry_DimLines().size());
  // In rooms this small the labels of the touching lines cover each other: often none is shown,
  // but every step still runs the whole search.
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_WallDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintPlan(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<scStructure> plan = MakePlan();
  Canvas canvas;
  for (auto _ : state) {
    plan->Rira(canvas.Sdc());
    canvas.Flush();
  }
}
BENCHMARK(BM_PaintPlan)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_WallDragStep", "BM_PaintPlan",
                                "wall drag step / painting the plan once time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
