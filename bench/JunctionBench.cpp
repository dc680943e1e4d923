// Rebuilding the junctions of a grid of 40 curved two-lane paved streets (20 across, 20 up, each
// bowed by an arc: 400 crossings, 1,600 curb returns) through kStrtLayer::BuildCurbReturns: the
// group pass (border crossings, curb returns, hidden ranges) and every street's break lines and
// crossing areas. The reference is boost::geometry::intersection of the same border polylines
// (the borders' arcs as chords of half a unit's sagitta) over every pair of streets' borders.
// Run with --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/Profile.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"

#include "RatioReporter.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;

// Ten units to the foot: 10 ft lanes are 100 units, the 5 ft setback 50.
constexpr std::int32_t kFoot = 10;
constexpr std::int32_t kLane = 10 * kFoot;
constexpr int kPerSide = 20;
constexpr std::int32_t kSpacing = 1000;
constexpr std::int32_t kExtent = kPerSide * kSpacing;
// How far each street's middle stands off its chord.
constexpr std::int32_t kBow = 150;
// The largest distance allowed between an arc and its chord, in logical units; a smaller value
// gives the reference more chords to intersect.
constexpr double kSagitta = 0.5;

const kScale& GridScale() {
  static const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 1.0, kFoot);
  return scale;
}

// Each pass adds one street across and one up at the same offset. The offsets run from 500 to
// 19500, half a spacing inside the extent at both ends, so each street across meets each street
// up.
std::unique_ptr<kStrtLayer> MakeGrid() {
  auto layer = std::make_unique<kStrtLayer>(L"Streets", GridScale());
  for (int i = 0; i < kPerSide; ++i) {
    const std::int32_t at = kSpacing / 2 + i * kSpacing;
    // Alternate bows, so that neighbouring streets do not run parallel.
    const std::int32_t bow = (i % 2 == 0) ? kBow : -kBow;
    for (const bool across : {true, false}) {
      const SPoint start = across ? SPoint(0, at) : SPoint(at, 0);
      const SPoint end = across ? SPoint(kExtent, at) : SPoint(at, kExtent);
      // The point the arc passes through, off the chord's middle. Street 0 across lies at y = 500
      // and bends through (10000, 650); street 1 lies at 1500 and bends through (10000, 1350).
      const SPoint middle = across ? SPoint(kExtent / 2, at + bow) : SPoint(at + bow, kExtent / 2);
      auto street = std::make_unique<kStrt>(start, end, GridScale(), 2, kLane, false, 0);
      // The street is made straight, then its profile gets the arc. The layout call follows, so
      // that the components are laid out from the bowed figure.
      street->Profile().SetFigure(std::make_unique<olArc>(start, end, middle));
      street->LayoutComponents();
      street->SetSurfaceKind(kStrt::kPaved, GridScale());
      layer->InsertStreet(std::move(street), 0);
    }
  }
  return layer;
}

// Adds one piece of a border to the polyline as chords. The start point goes in only for an empty
// line, so the pieces must come in order, each starting where the last one ended.
void AppendPiece(const olArc& arc, BLine& line) {
  const SPoint& start = arc.Qry_StartPoint();
  if (line.empty()) line.emplace_back(start.x, start.y);
  // Flat pieces are finished here, before anything is divided by the radius.
  if (arc.Qry_IsFlat()) {
    line.emplace_back(arc.Qry_EndPoint().x, arc.Qry_EndPoint().y);
    return;
  }
  const double radius = arc.Qry_Radius();
  const double cx = arc.Qry_Centre().x;
  const double cy = arc.Qry_Centre().y;
  const double sense = arc.Qry_Direction() == olArc::kCounterClockwise ? 1.0 : -1.0;
  const double sweep = arc.Qry_Length() / radius;
  // A chord over angle t stands r(1 - cos(t/2)) off its arc, which gives t = 2 acos(1 - s/r). The
  // clamp keeps acos in its domain for radii under a quarter unit. A street's own arc has a radius
  // of about 333,400 and a sweep of 0.06; the step is about 0.00346, so it takes 18 chords.
  const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - kSagitta / radius));
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / step)));
  const double a0 = std::atan2(start.y - cy, start.x - cx);
  for (int k = 1; k <= steps; ++k) {
    // Each angle is computed from the start, not added to the last one, so rounding does not build
    // up along the arc.
    const double a = a0 + sense * sweep * k / steps;
    line.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
}

// Both borders (the first and the last stripe) of every street as polylines.
std::vector<std::vector<BLine>> BorderLines(const kStrtLayer& layer) {
  std::vector<std::vector<BLine>> out;
  for (const kStrt* street : layer.Qry_Streets()) {
    std::vector<const kSCStrp*> stripes;
    for (const auto& member : street->Components().Members()) {
      if (const auto* stripe = dynamic_cast<const kSCStrp*>(member.get()))
        stripes.push_back(stripe);
    }
    // Without two stripes there is no pair of borders. The street is left out, so indexes in the
    // result need not match those of Qry_Streets.
    if (stripes.size() < 2) continue;
    std::vector<BLine> borders;
    for (const kSCStrp* border : {stripes.front(), stripes.back()}) {
      BLine line;
      // A cast to a reference: a base line that is not a chain throws std::bad_cast instead of
      // being passed over.
      const auto& chain = dynamic_cast<const olPolyArc&>(border->BaseLine().Qry_Figure());
      for (int i = 0; i < chain.Qry_SegmentCount(); ++i) AppendPiece(chain.Qry_Segment(i), line);
      borders.push_back(std::move(line));
    }
    out.push_back(std::move(borders));
  }
  return out;
}

void BM_JunctionRebuild(benchmark::State& state) {
  RegisterShapeClasses();
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const std::unique_ptr<kStrtLayer> layer = MakeGrid();
  // The first build is not timed, so the loop measures rebuilding a layer that already has its
  // junctions.
  layer->BuildCurbReturns(GridScale(), {});
  for (auto _ : state) {
    layer->BuildCurbReturns(GridScale(), {});
    benchmark::ClobberMemory();
  }
  state.counters["streets"] = static_cast<double>(layer->Qry_Streets().size());
  state.counters["curbReturns"] = static_cast<double>(layer->Qry_CurbReturns().size());
}
BENCHMARK(BM_JunctionRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoostBorderIntersections(benchmark::State& state) {
  RegisterShapeClasses();
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const std::unique_ptr<kStrtLayer> layer = MakeGrid();
  // Chords are made once, outside the loop; the reference time covers the intersections alone.
  const std::vector<std::vector<BLine>> borders = BorderLines(*layer);
  std::size_t crossings = 0;
  for (auto _ : state) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < borders.size(); ++i) {
      // Starting at i + 1 takes each pair of streets once: 40 streets make 780 pairs, and two
      // borders on each side make 3,120 intersection calls.
      for (std::size_t j = i + 1; j < borders.size(); ++j) {
        for (const BLine& a : borders[i]) {
          for (const BLine& b : borders[j]) {
            std::vector<BPoint> points;
            bg::intersection(a, b, points);
            found += points.size();
          }
        }
      }
    }
    benchmark::DoNotOptimize(found);
    // Carried out of the loop for the counter. Where two streets cross, their two borders each can
    // meet in four points, so 400 crossings give about 1,600.
    crossings = found;
  }
  state.counters["crossings"] = static_cast<double>(crossings);
}
BENCHMARK(BM_BoostBorderIntersections)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the run can be given the ratio reporter, whose two
// names are those of the benchmarks registered above.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(
      "BM_JunctionRebuild", "BM_BoostBorderIntersections",
      "kStrtLayer::BuildCurbReturns / boost::geometry::intersection time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
