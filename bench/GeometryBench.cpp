// All pairwise intersections of 3,000 random integer segments (fixed seed): through the
// segment's IntersectWith into a counting collection, against boost::geometry::intersection of
// the same pairs as double segments into a reused vector of points.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <cstdint>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BSegment = bg::model::segment<BPoint>;

// Times two intersection routines over the same segment pairs and reports the ratio. A single
// shared input holds every segment in both libraries' types, at the same index in each list. Both
// benchmarks walk the pairs in the same order and publish a hits counter, so the amount found can
// be compared beside the times.
constexpr int kSegments = 3000;
// A drawing of about 70 m square in twips.
constexpr std::int32_t kExtent = 4000000;

struct Input {
  Input() {
    std::mt19937 random(3000);
    std::uniform_int_distribution<std::int32_t> coordinate(0, kExtent);
    for (int i = 0; i < kSegments; ++i) {
      const SPoint a(coordinate(random), coordinate(random));
      const SPoint b(coordinate(random), coordinate(random));
      lines.emplace_back(a, b);
      // Built from the same two points as the olLn; these 32-bit coordinates convert to double
      // exactly.
      segments.emplace_back(BPoint(a.x, a.y), BPoint(b.x, b.y));
    }
  }
  std::vector<olLn> lines;
  std::vector<BSegment> segments;
};

const Input& TheInput() {
  // Built on the first call, which each benchmark makes before its loop, so generating the
  // segments is not timed.
  static const Input input;
  return input;
}

// Counts the hits.
class CountingColl : public kIntersectColl {
 public:
  CountingColl() {
    SetBase1(0.0);
    SetBase2(0.0);
  }
  void AddHit(const SPoint& point, double first, double second) override {
    ++hits;
    // Uses every argument of the hit without storing it; the fraction of first + second is
    // dropped.
    checksum += point.x + point.y + static_cast<std::int64_t>(first + second);
  }
  std::int64_t hits = 0;
  std::int64_t checksum = 0;
};

void BM_OutlineIntersections(benchmark::State& state) {
  const std::vector<olLn>& lines = TheInput().lines;
  std::int64_t hits = 0;
  for (auto _ : state) {
    CountingColl coll;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Starting at i + 1 takes each unordered pair once and skips a segment with itself: 3000 *
      // 2999 / 2 = 4,498,500 calls per iteration.
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        lines[i].IntersectWith(lines[j], coll, false);
      }
    }
    benchmark::DoNotOptimize(coll.checksum);
    // Overwritten, not summed, so the counter shows one pass however many iterations run.
    hits = coll.hits;
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_OutlineIntersections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoostIntersections(benchmark::State& state) {
  const std::vector<BSegment>& segments = TheInput().segments;
  std::int64_t hits = 0;
  std::vector<BPoint> points;
  for (auto _ : state) {
    std::int64_t found = 0;
    double checksum = 0.0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      for (std::size_t j = i + 1; j < segments.size(); ++j) {
        // Without this, points of earlier pairs would be counted again; clearing keeps the
        // capacity, which avoids repeated allocation.
        points.clear();
        bg::intersection(segments[i], segments[j], points);
        found += static_cast<std::int64_t>(points.size());
        for (const BPoint& point : points) checksum += point.x() + point.y();
      }
    }
    benchmark::DoNotOptimize(checksum);
    hits = found;
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_BoostIntersections)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Both names must match the registered benchmark functions.
  bench::RatioReporter reporter("BM_OutlineIntersections", "BM_BoostIntersections",
                                "olLn / boost::geometry pairwise intersection time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
