// One line-drag step of a form layout of 200 lines and 100 tags (100 rows between two long
// verticals, 98 short verticals splitting the rows, a tag on each of 100 verticals): the layout
// restored from its drag-start snapshot, a middle row line moved, the lines that ended on it
// following, the junction pass and the geometry refresh, as the line's drag does. The reference
// is storing and restoring the same layout's state snapshot once. The same for one wire-drag
// step of a circuit of the same 200 wires and 100 elements, turned by 20 degrees (the circuit
// also keeps its turn centre), against its own snapshot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"

#include "RatioReporter.h"

namespace {

constexpr int kRows = 100;
constexpr std::int32_t kRowHeight = 300;
constexpr std::int32_t kWidth = 20000;
constexpr int kWeight = 20;

// Lines 1 to 100 are the rows, 101 and 102 the long verticals, then 98 short verticals each
// between two rows; a tag on each long vertical and on 98 short ones.
std::unique_ptr<kFormLayout> MakeLayout() {
  std::vector<std::unique_ptr<kShape>> lines;
  for (int i = 0; i < kRows; ++i)
    lines.push_back(
        std::make_unique<flLine>(SPoint(0, i * kRowHeight), SPoint(kWidth, i * kRowHeight)));
  const std::int32_t top = (kRows - 1) * kRowHeight;
  lines.push_back(std::make_unique<flLine>(SPoint(0, 0), SPoint(0, top)));
  lines.push_back(std::make_unique<flLine>(SPoint(kWidth, 0), SPoint(kWidth, top)));
  for (int i = 0; i < kRows - 2; ++i) {
    const std::int32_t x = 1000 + (i % 9) * 2000;
    lines.push_back(
        std::make_unique<flLine>(SPoint(x, i * kRowHeight), SPoint(x, (i + 1) * kRowHeight)));
  }
  auto layout = std::make_unique<kFormLayout>(lines);
  layout->GetStyle().SetLineWeight(kWeight);
  layout->Recalc();
  std::vector<flLine*> all;
  layout->Members().CollectLines(all);
  for (std::size_t i = kRows; i < all.size(); ++i) {
    auto tag = std::make_unique<flInline>();
    tag->Place(all[i]->GetId(), all[i]->Qry_Effective(), 0.5, 100);
    layout->Members().AddTail(std::move(tag));
  }
  layout->Recalc();
  return layout;
}

void BM_LineDragStep(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<kFormLayout> layout = MakeLayout();
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(*layout);
  std::vector<flLine*> lines;
  layout->Members().CollectLines(lines);
  flLine* line = lines[kRows / 2];
  std::int32_t step = 0;
  for (auto _ : state) {
    layout->RestoreState(snapshot.get());
    const olLn before = line->Qry_Defined();
    olLn moved = before;
    moved.Offset(0, 10 + (step++ % 50));
    line->SetDefined(moved);
    layout->Members().FollowMovedLine(*line, before);
    layout->RefreshGeometry();
    benchmark::DoNotOptimize(layout->Qry_Rect());
  }
  state.counters["children"] = static_cast<double>(layout->Members().GetCount());
}
BENCHMARK(BM_LineDragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StoreAndRestoreSnapshot(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<kFormLayout> layout = MakeLayout();
  for (auto _ : state) {
    const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(*layout);
    layout->RestoreState(snapshot.get());
    benchmark::DoNotOptimize(snapshot->data());
  }
}
BENCHMARK(BM_StoreAndRestoreSnapshot)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The layout's lines as wires (rows, long verticals, short verticals), an element on each
// vertical, turned by 20 degrees.
std::unique_ptr<kCircuit> MakeCircuit() {
  std::vector<std::unique_ptr<kShape>> wires;
  for (int i = 0; i < kRows; ++i)
    wires.push_back(
        std::make_unique<ceWire>(SPoint(0, i * kRowHeight), SPoint(kWidth, i * kRowHeight)));
  const std::int32_t top = (kRows - 1) * kRowHeight;
  wires.push_back(std::make_unique<ceWire>(SPoint(0, 0), SPoint(0, top)));
  wires.push_back(std::make_unique<ceWire>(SPoint(kWidth, 0), SPoint(kWidth, top)));
  for (int i = 0; i < kRows - 2; ++i) {
    const std::int32_t x = 1000 + (i % 9) * 2000;
    wires.push_back(
        std::make_unique<ceWire>(SPoint(x, i * kRowHeight), SPoint(x, (i + 1) * kRowHeight)));
  }
  auto circuit = std::make_unique<kCircuit>(wires);
  circuit->GetStyle().SetLineWeight(kWeight);
  circuit->Recalc();
  std::vector<ceWire*> all;
  circuit->Members().CollectWires(all);
  for (std::size_t i = kRows; i < all.size(); ++i) {
    auto element = std::make_unique<ceInline>();
    element->Place(all[i]->GetId(), all[i]->Qry_Drawn(), 0.5, 100);
    circuit->Members().AddTail(std::move(element));
  }
  circuit->Recalc();
  circuit->RotateAbout(std::numbers::pi / 9, circuit->Qry_Rect().Qry_CenterPoint());
  return circuit;
}

void BM_WireDragStep(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<kCircuit> circuit = MakeCircuit();
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(*circuit);
  std::vector<ceWire*> wires;
  circuit->Members().CollectWires(wires);
  ceWire* wire = wires[kRows / 2];
  std::int32_t step = 0;
  for (auto _ : state) {
    circuit->RestoreState(snapshot.get());
    const SPoint centre = circuit->Qry_TurnCentre();
    const olLn before = wire->Qry_Model();
    olLn moved = before;
    moved.Offset(0, 10 + (step++ % 50));
    wire->SetModel(moved);
    circuit->FollowMovedLine(*wire, before);
    circuit->KeepTurnCentre(centre);
    circuit->RefreshGeometry();
    benchmark::DoNotOptimize(circuit->Qry_Rect());
  }
  state.counters["children"] = static_cast<double>(circuit->Members().GetCount());
}
BENCHMARK(BM_WireDragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StoreAndRestoreCircuitSnapshot(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<kCircuit> circuit = MakeCircuit();
  for (auto _ : state) {
    const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(*circuit);
    circuit->RestoreState(snapshot.get());
    benchmark::DoNotOptimize(snapshot->data());
  }
}
BENCHMARK(BM_StoreAndRestoreCircuitSnapshot)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_LineDragStep", "BM_StoreAndRestoreSnapshot",
                                "line drag step / storing and restoring the snapshot time ratio");
  reporter.Add("BM_WireDragStep", "BM_StoreAndRestoreCircuitSnapshot",
               "wire drag step / storing and restoring the circuit snapshot time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
