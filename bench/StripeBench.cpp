// Painting 2,000 stripe outlines of mixed pattern kinds along arcs into 2000 x 2000 through the
// model's drawing context, against the same arcs' centre lines stroked by Cairo with the
// stripes' dash and gap set by cairo_set_dash (solid kinds undashed).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/OlStrp.h"

#include "RatioReporter.h"

namespace {

constexpr int kSize = 2000;
// A multiple of the eight kinds dealt out in Jobs, so each kind gets 250 stripes.
constexpr int kStripes = 2000;

struct ArcJob {
  double cx, cy, radius, from, sweep;
  int kind;
};

const std::vector<ArcJob>& Jobs() {
  static const std::vector<ArcJob> jobs = [] {
    std::mt19937 random(11);
    // With 200 to the border and a radius of at most 180, the centre lines stay at least 20 pixels
    // inside the image.
    std::uniform_real_distribution<double> centre(200.0, kSize - 200.0);
    std::uniform_real_distribution<double> radius(60.0, 180.0);
    std::uniform_real_distribution<double> angle(0.0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> sweep(0.5, 2.5);
    std::vector<ArcJob> out;
    // The kind is 1 for i = 0, 8 for i = 7 and 1 again for i = 8.
    for (int i = 0; i < kStripes; ++i) {
      // Every kind but invisible, in turn.
      out.push_back({centre(random), centre(random), radius(random), angle(random), sweep(random),
                     1 + i % 8});
    }
    return out;
  }();
  return jobs;
}

// Turns the downward y of the job into the model's upward y by negating it after rounding: a row
// of 300 becomes -300.
SPoint On(const ArcJob& job, double t) {
  const double a = job.from + job.sweep * t;
  return SPoint(static_cast<std::int32_t>(std::lround(job.cx + job.radius * std::cos(a))),
                -static_cast<std::int32_t>(std::lround(job.cy + job.radius * std::sin(a))));
}

// Both benchmarks take their pattern from here, so a changed dash or gap reaches the model's
// stripes and the Cairo lines alike.
kStrpPtrn PatternOf(int kind) {
  kStrpPtrn p;
  p.pattern = static_cast<std::uint16_t>(kind);
  p.InnerStripeGap = 8;
  p.dashLength = 24;
  // The shorter gap makes the irregular kind repeat every 30 units instead of 36.
  p.gapLength = kind == kStrpPtrn::kIrregular ? 6 : 12;
  p.initDash = 24;
  return p;
}

void BM_StripeOutlines(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  RegisterShapeClasses();
  std::vector<std::unique_ptr<olStrp>> stripes;
  for (const ArcJob& job : Jobs()) {
    auto stripe =
        std::make_unique<olStrp>(std::make_unique<olArc>(On(job, 0.0), On(job, 1.0), On(job, 0.5)));
    stripe->SetPattern(PatternOf(job.kind));
    stripes.push_back(std::move(stripe));
  }
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc.MapRectToViewport({0, 0, kSize, kSize}, SPoint(0, 0));
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{2, 0}, 0x000000};
    // Kept equal to the pen width of 2 set in the line above.
    pen.dashUnit = 2;
    sdc.SelectPen(pen);
    for (auto& stripe : stripes) stripe->Rira(sdc);
    // Ends the drawing of this iteration before its pixels are handed on and the image goes away.
    device->Flush();
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_StripeOutlines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_CairoDashedArcs(benchmark::State& state) {
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.Data(), CAIRO_FORMAT_ARGB32, kSize, kSize, image.Stride());
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    for (const ArcJob& job : Jobs()) {
      const kStrpPtrn p = PatternOf(job.kind);
      // Only dash and gap carry over to the reference. It strokes one line per job whatever the
      // kind, and leaves InnerStripeGap and initDash unused.
      if (kStrpPtrn::IsDashed(p.pattern)) {
        const double dashes[] = {p.dashLength, p.gapLength};
        // Offset 0 starts the arc with a full dash. An arc of radius 100 and sweep 1.5 is 150
        // long: four repeats of 24 + 12 take 144, and the last 6 begin a fifth dash.
        cairo_set_dash(cr, dashes, 2, 0);
      } else {
        // Clears the dash a previous job may have left in the context.
        cairo_set_dash(cr, nullptr, 0, 0);
      }
      // Without a current point cairo_arc adds no line leading to the start of the arc.
      cairo_new_sub_path(cr);
      cairo_arc(cr, job.cx, job.cy, job.radius, job.from, job.from + job.sweep);
      cairo_stroke(cr);
    }
    // The context and surface are released while the image still exists, since the surface points
    // into its pixels.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_CairoDashedArcs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_StripeOutlines", "BM_CairoDashedArcs",
                                "stripe outlines / cairo dashed centre lines time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
