// Recalculating a floor plan of 400 walls (a building of 4 by 44 rooms, turned by 0.3 radians,
// with an opening in every room's lower wall) through scStructure::Recalculate: the join pass over
// every pair of walls, the corner joins, the openings re-attached, the frame and the wall lines
// rebuilt. The reference is boost::geometry::intersects over the same pairs of walls, on their
// left and on their right side lines as double segments.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

#include "PlanFixture.h"
#include "RatioReporter.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BSegment = bg::model::segment<BPoint>;

constexpr int kRows = 4;
constexpr int kColumns = 44;  // (kRows + 1) * kColumns + kRows * (kColumns + 1) = 400 walls
constexpr std::int32_t kRoom = 1200;
constexpr int kThickness = 40;
constexpr double kAngle = 0.3;

std::unique_ptr<scStructure> MakePlan() {
  auto plan = bench::MakeRoomGrid(kRows, kColumns, kRoom, kThickness);
  // The lower walls of the rooms got ids 1 ... kRows * kColumns.
  for (std::int32_t id = 1; id <= kRows * kColumns; ++id) {
    kShape* wall = nullptr;
    if (!plan->Qry_Walls().Lookup(id, wall)) continue;
    plan->Qry_Walls().AddTail(std::make_unique<seWallElement>(
        id, static_cast<seWall*>(wall)->Qry_WorkingLine(), 0.5, 300.0));
  }
  plan->SetAngle(kAngle);
  plan->Recalculate();
  return plan;
}

void BM_StructureRecalculate(benchmark::State& state) {
  RegisterShapeClasses();
  std::unique_ptr<scStructure> plan = MakePlan();
  for (auto _ : state) {
    plan->Recalculate();
    benchmark::DoNotOptimize(plan->Qry_WallLines().data());
  }
  std::vector<seWall*> walls;
  CollectLines(plan->Qry_Walls(), walls);
  int joined = 0;
  for (const seWall* wall : walls) {
    if ((wall->Qry_ExtraFlags() & (seWall::kFlagStartJoined | seWall::kFlagEndJoined)) != 0)
      ++joined;
  }
  state.counters["walls"] = static_cast<double>(walls.size());
  state.counters["joined"] = joined;
}
BENCHMARK(BM_StructureRecalculate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoostSideLinePairs(benchmark::State& state) {
  RegisterShapeClasses();
  const std::unique_ptr<scStructure> plan = MakePlan();
  std::vector<seWall*> walls;
  CollectLines(plan->Qry_Walls(), walls);
  std::vector<BSegment> lefts;
  std::vector<BSegment> rights;
  const auto segment = [](const olLn& line) {
    return BSegment(BPoint(line.Qry_StartPoint().x, line.Qry_StartPoint().y),
                    BPoint(line.Qry_EndPoint().x, line.Qry_EndPoint().y));
  };
  for (const seWall* wall : walls) {
    olLn left;
    olLn right;
    wall->Qry_SideLines(left, right);
    lefts.push_back(segment(left));
    rights.push_back(segment(right));
  }
  std::int64_t crossings = 0;
  for (auto _ : state) {
    std::int64_t found = 0;
    for (std::size_t i = 0; i < walls.size(); ++i) {
      for (std::size_t j = i + 1; j < walls.size(); ++j) {
        if (bg::intersects(lefts[i], lefts[j])) ++found;
        if (bg::intersects(rights[i], rights[j])) ++found;
      }
    }
    benchmark::DoNotOptimize(found);
    crossings = found;
  }
  state.counters["crossings"] = static_cast<double>(crossings);
}
BENCHMARK(BM_BoostSideLinePairs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(
      "BM_StructureRecalculate", "BM_BoostSideLinePairs",
      "scStructure::Recalculate / boost::geometry::intersects time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
