// One joint-drag step of an articulated figure of 20 parts, each a placed symbol of 50
// rectangles hanging from the one before, against cloning and transforming those 20 parts once
// (what every pose rebuild does at the least).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Profile.h"
#include "model/coll/ShapeManager.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/artic/Artic.h"
#include "shapes/symbols/RSymb.h"

#include "RatioReporter.h"

namespace {

constexpr int kParts = 20;
constexpr int kMembers = 50;
constexpr std::int32_t kStep = 500;

// A placed symbol of 50 small rectangles in a row from x to x + kStep, named.
std::unique_ptr<kShape> Part(std::int32_t x, const std::wstring& name) {
  std::vector<std::unique_ptr<kShape>> members;
  for (int i = 0; i < kMembers; ++i) {
    members.push_back(std::make_unique<kCfWrap>(SPoint(x + i * kStep / kMembers, 0), 8, 30));
  }
  auto symbol = std::make_unique<kRSymb>(members);
  symbol->SetProperty(kShape::kPropName, name);
  return symbol;
}

std::unique_ptr<kShape> Marker(std::int32_t x, const std::wstring& parent,
                               const std::wstring& child) {
  auto marker = std::make_unique<kCfWrap>(SPoint(x, 0), 10, 10);
  marker->SetProperty(kArtic::kPropArticConn1, parent);
  marker->SetProperty(kArtic::kPropArticConn2, child);
  return marker;
}

std::wstring NameOf(int i) { return i == 0 ? L"ArticPrimary" : L"P" + std::to_wstring(i); }

// A chain: part i spans i * kStep to (i + 1) * kStep; a joint at every part's far end.
std::unique_ptr<kArtic> Chain() {
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int i = 0; i < kParts; ++i) {
    shapes.push_back(Part(i * kStep, NameOf(i)));
    shapes.push_back(Marker((i + 1) * kStep, NameOf(i), i + 1 < kParts ? NameOf(i + 1) : L""));
  }
  return std::make_unique<kArtic>(shapes);
}

void Setup() {
  fw::Profile::SetPath(L"");
  RegisterShapeClasses();
}

void BM_JointDragStep(benchmark::State& state) {
  Setup();
  CKVSettings settings;
  const std::unique_ptr<kArtic> figure = Chain();
  if (figure->Joints().size() != kParts) state.SkipWithError("the chain lost joints");
  // The elbow of the second part: it swings parts 2 to 20 about the first joint.
  const kArticConn& joint = *figure->Joints()[1];
  const SPoint pivot = figure->Joints()[0]->curPoint;
  ksDragTracker* tracker = figure->GetStyle().EnsureDragTracker(*figure, figure->Qry_BoundRect(),
                                                                kArtic::kDragJoint, joint.curPoint);
  tracker->HandleParams.ints[0] = 1;
  tracker->HandleParams.value = AngleOfLine(pivot, joint.curPoint);
  int step = 0;
  for (auto _ : state) {
    const SPoint to(pivot.x + kStep, pivot.y + (step++ % 2 == 0 ? 200 : -200));
    figure->DragOffset(to);
    benchmark::DoNotOptimize(figure->DisplayParts().Members().data());
  }
  figure->GetStyle().RemoveDragTracker();
  state.counters["parts"] = static_cast<double>(figure->DisplayParts().Members().size());
}
BENCHMARK(BM_JointDragStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void BM_CloneAndTransformParts(benchmark::State& state) {
  Setup();
  CKVSettings settings;
  const std::unique_ptr<kArtic> figure = Chain();
  kMatrix move;
  move.SetTranslation(3, 4);
  for (auto _ : state) {
    kShapeManager copies;
    copies = figure->Parts();
    copies.TransformAll(move);
    benchmark::DoNotOptimize(copies.Members().data());
  }
  state.counters["parts"] = static_cast<double>(figure->Parts().Members().size());
}
BENCHMARK(BM_CloneAndTransformParts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_JointDragStep", "BM_CloneAndTransformParts",
                                "joint drag step / clone and transform of the parts time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
