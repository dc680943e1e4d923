// Laying out and painting 200 curved four-lane paved streets with names into 2000 x 2000
// through the model's drawing context, against the same surfaces (the ring sector between the
// edge stripes) filled and the same stripe lines stroked by Cairo, the lane lines dashed with
// cairo_set_dash. Run with --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/scale/Scale.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/Strt.h"

#include "RatioReporter.h"

namespace {

constexpr int kSize = 2000;
constexpr int kStreets = 200;
constexpr int kLanes = 4;
// Six units to the foot: 10 ft lanes, 4 in stripes, 8 ft dashes and 4 ft gaps.
constexpr std::int32_t kLaneWidth = 60;
constexpr double kStripeWidth = 2.0;
constexpr double kDash = 48.0;
constexpr double kGap = 24.0;

// The centre and radius are in image pixels with y growing downward, the angles in radians; the
// arc runs from `from` to `from + sweep`.
struct ArcJob {
  double cx, cy, radius, from, sweep;
};

// Built on the first call and shared by both benchmarks, so they draw the same arcs. The fixed
// seed keeps the set the same from run to run.
const std::vector<ArcJob>& Jobs() {
  static const std::vector<ArcJob> jobs = [] {
    std::mt19937 random(17);
    // Centres keep 400 from the borders, but a radius of 380 plus 120 of half pavement reaches
    // 500, so a street can run up to 100 pixels out of the image.
    std::uniform_real_distribution<double> centre(400.0, kSize - 400.0);
    std::uniform_real_distribution<double> radius(200.0, 380.0);
    std::uniform_real_distribution<double> angle(0.0, 2 * std::numbers::pi);
    // At least 0.6 radians keeps the ends apart: at radius 200 the chord is 2 * 200 * sin(0.3),
    // about 118 units.
    std::uniform_real_distribution<double> sweep(0.6, 2.0);
    std::vector<ArcJob> out;
    for (int i = 0; i < kStreets; ++i) {
      // The braces fix the order of the draws, left to right; as plain call arguments they could
      // be drawn in another order and give other arcs.
      out.push_back({centre(random), centre(random), radius(random), angle(random), sweep(random)});
    }
    return out;
  }();
  return jobs;
}

// A point of the job's arc (t from 0 to 1) in logical units: y grows upward, so the device's
// rows are -y.
SPoint On(const ArcJob& job, double t) {
  const double a = job.from + job.sweep * t;
  // Rounding to whole units moves a point by up to half a unit per axis against Cairo's arc. With
  // centre (1000, 500), radius 200 and angle 0 the result is (1200, -500).
  return SPoint(static_cast<std::int32_t>(std::lround(job.cx + job.radius * std::cos(a))),
                -static_cast<std::int32_t>(std::lround(job.cy + job.radius * std::sin(a))));
}

std::vector<std::unique_ptr<kStrt>> Streets() {
  static const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 6);
  std::vector<std::unique_ptr<kStrt>> streets;
  int number = 1;
  for (const ArcJob& job : Jobs()) {
    auto street =
        std::make_unique<kStrt>(On(job, 0.0), On(job, 1.0), scale, kLanes, kLaneWidth, false, 0);
    // The street starts out from its two end points alone; this figure bends it. The arc takes
    // start, end and then the halfway point, not the points in order along the curve.
    street->Profile().SetFigure(std::make_unique<olArc>(On(job, 0.0), On(job, 1.0), On(job, 0.5)));
    street->SetSurfaceKind(kStrt::kPaved, scale);
    auto name = std::make_unique<kSCName>();
    fw::LogFont font{};
    font.height = 22;
    std::wcscpy(font.faceName, L"Arial");
    // The number rises with each street, so no two names have the same text to lay out.
    name->GetStyle()
        .GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle)
        ->SetText(std::to_wstring(number++) + L"th Street");
    name->SetAlongFraction(0.5);
    // Three lane widths are 180 units, against 120 for half of the pavement.
    name->SetSideOffset(-kLaneWidth * 3.0);
    street->Components().SetName(std::move(name));
    street->LayoutComponents();
    streets.push_back(std::move(street));
  }
  return streets;
}

void BM_Streets(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  RegisterShapeClasses();
  // Built once, outside the timing; the loop lays out and paints the same objects again and again.
  std::vector<std::unique_ptr<kStrt>> streets = Streets();
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc.MapRectToViewport({0, 0, kSize, kSize}, SPoint(0, 0));
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{1, 0}, 0x000000};
    pen.dashUnit = 1;
    sdc.SelectPen(pen);
    for (auto& street : streets) {
      // Repeated in the loop so that layout counts in the time; the Cairo side has no such step.
      street->LayoutComponents();
      street->Rira(sdc);
    }
    // Flushed inside the loop, so drawing still pending is finished within the measured iteration.
    device->Flush();
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_Streets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_CairoStreets(benchmark::State& state) {
  const double half = kLaneWidth * kLanes / 2.0;
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    // The surface draws straight into the image's memory without owning it, so the image has to
    // outlive it.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.Data(), CAIRO_FORMAT_ARGB32, kSize, kSize, image.Stride());
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, kStripeWidth);
    for (const ArcJob& job : Jobs()) {
      const double to = job.from + job.sweep;
      cairo_new_path(cr);
      cairo_arc(cr, job.cx, job.cy, job.radius + half, job.from, to);
      // Running back along the inner radius makes one closed outline: Cairo joins the two arcs
      // with a line at the far end and cairo_close_path adds the one at the start. For radius 300
      // the radii are 420 and 180.
      cairo_arc_negative(cr, job.cx, job.cy, job.radius - half, to, job.from);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      for (int stripe = 0; stripe <= kLanes; ++stripe) {
        // The edges and the stripe after the last lane solid, the others dashed.
        if (stripe == 0 || stripe == kLanes) {
          // The dash stays set in the context between strokes, so without this the last stripe
          // would take over the dashes of the one before it.
          cairo_set_dash(cr, nullptr, 0, 0);
        } else {
          const double dashes[] = {kDash, kGap};
          cairo_set_dash(cr, dashes, 2, 0);
        }
        cairo_new_path(cr);
        // Steps inward by one lane: radius 300 gives 420, 360, 300, 240 and 180.
        cairo_arc(cr, job.cx, job.cy, job.radius + half - stripe * kLaneWidth, job.from, to);
        cairo_stroke(cr);
      }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_CairoStreets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The first two strings repeat the names of the benchmark functions above, so a renamed function
  // needs its string changed too.
  bench::RatioReporter reporter("BM_Streets", "BM_CairoStreets",
                                "streets / cairo surfaces and stripe lines time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
