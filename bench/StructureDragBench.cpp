// One drag step of a wall in a floor plan of 100 walls (a row of 33 rooms): the plan restored
// from its snapshot, the wall moved along its normal, its neighbours following, the join pass,
// the dimension lines rebuilt with the screen layout, the dragged wall's touching and own lines
// searched for free label spots and those shown copied for the drag, as the wall's drag does. The
// drag runs in a 2000 x 2000 view at twice the painted size, where the labels fit the rooms. The
// reference is painting the same plan once into a 2000 x 2000 image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/core/LogFont.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"

#include "PlanFixture.h"
#include "RatioReporter.h"

namespace {

constexpr int kColumns = 33;  // 2 * kColumns + (kColumns + 1) = 100 walls
constexpr std::int32_t kRoom = 1200;
constexpr int kThickness = 40;
constexpr int kSide = 2000;
// Logical units per pixel: the whole plan fits the painted image; the drag's view is twice as
// large and centred on the dragged wall.
constexpr int kPlanUnits = kColumns * kRoom / kSide + 1;
constexpr int kDragUnits = kPlanUnits / 2;
constexpr int kDraggedColumn = kColumns / 2;

std::unique_ptr<scStructure> MakePlan() {
  auto plan = bench::MakeRoomGrid(1, kColumns, kRoom, kThickness);
  plan->Recalculate();
  return plan;
}

// A context over a 2000 x 2000 image at the given logical units per pixel, the plan's left end
// at the pixel column given and its bottom at the middle row.
class Canvas {
 public:
  Canvas(int units, int left)
      : image_(kSide, kSide), device_(fw::DeviceContext::ForImage(image_, 96)) {
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 120), 1);
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(units, units);
    device_->SetViewportExt(1, -1);
    device_->SetViewportOrg(left, kSide / 2);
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
  return walls[2 * kColumns + kDraggedColumn];
}

void BM_WallDragStep(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<scStructure> plan = MakePlan();
  Canvas canvas(kDragUnits, kSide / 2 - kDraggedColumn * kRoom / kDragUnits);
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
    // One copy per group key for the drag tracker.
    std::vector<std::unique_ptr<kShape>> copies;
    std::vector<const std::wstring*> keys;
    for (const kStructDimLine* line : lines) {
      const std::wstring& key = line->Qry_GroupKey();
      const auto same = [&key](const std::wstring* earlier) { return *earlier == key; };
      if (!key.empty() && std::any_of(keys.begin(), keys.end(), same)) continue;
      keys.push_back(&key);
      copies.push_back(line->Clone(nullptr));
    }
    shown = copies.size();
    benchmark::DoNotOptimize(copies.data());
  }
  // A step that shows nothing skips the work a drag does on its shown lines.
  if (shown == 0) state.SkipWithError("no dimension line of the dragged wall was shown");
  state.counters["dimlines"] = static_cast<double>(plan->Qry_DimLines().size());
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_WallDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintPlan(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<scStructure> plan = MakePlan();
  Canvas canvas(kPlanUnits, 0);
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
