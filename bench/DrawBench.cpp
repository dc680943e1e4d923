// Drawing through the model's drawing context (styled lines through style scopes, aligned text
// labels) against the same picture drawn with plain Cairo and Pango calls; and lines drawn with
// the XOR pen near either corner of a large image, or across all of it, against the same lines
// drawn with the copy pen.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Pen.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"

#include "RatioReporter.h"

namespace {

constexpr int kSize = 2000;
constexpr int kLines = 10000;
constexpr int kLabels = 1000;

struct LineJob {
  int x0, y0, x1, y1;
  int style;
};
struct LabelJob {
  int x, y;
  std::wstring text;
};

// The eight line styles: colour, width in pixels, and custom dash and gap (0 for solid).
struct LineLook {
  // Red sits in the low byte and blue in the third, the order BM_PlainCairo unpacks: 0x0000FF is
  // pure red, and 0x808000 has no red with green and blue at 0x80.
  std::uint32_t color;
  int width;
  int dash;
  int gap;
};
// Both drawing benchmarks index this table through LineJob::style, so its length has to match the
// 0 to 7 range that Scene draws from.
const LineLook kLooks[] = {{0x0000FF, 1, 0, 0}, {0x00FF00, 2, 0, 0},  {0xFF0000, 3, 0, 0},
                           {0x000000, 4, 0, 0}, {0x808000, 2, 12, 6}, {0x008080, 3, 20, 8},
                           {0x800080, 1, 0, 0}, {0x404040, 5, 16, 4}};

// The lines and labels shared by both sides of the comparison. They are built once, on the first
// Get(), and the private constructor keeps a benchmark from making a different set of its own.
struct Scene {
  std::vector<LineJob> lines;
  std::vector<LabelJob> labels;
  static const Scene& Get() {
    static const Scene scene;
    return scene;
  }

 private:
  Scene() {
    // The fixed seed gives the same picture on every run with one standard library. Another
    // library may map the generator's numbers to coordinates differently.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, kSize - 1);
    std::uniform_int_distribution<int> look(0, 7);
    for (int i = 0; i < kLines; ++i) {
      // A braced list is evaluated left to right, so the five random values go to x0, y0, x1, y1
      // and style in that order.
      lines.push_back({coordinate(random), coordinate(random), coordinate(random),
                       coordinate(random), look(random)});
    }
    for (int i = 0; i < kLabels; ++i) {
      labels.push_back({coordinate(random), coordinate(random), L"Label " + std::to_wstring(i)});
    }
  }
};

// Styles and font are prepared before the loop. The image, the device and the SDC are made inside
// it, so their setup counts in the time, as the surface and cairo_t do in BM_PlainCairo.
void BM_DrawingContext(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const Scene& scene = Scene::Get();
  std::vector<std::unique_ptr<kStyle>> styles;
  for (const LineLook& look : kLooks) {
    auto style = std::make_unique<kStyle>();
    style->SetLineWeight(look.width);
    style->SetLineColorRgb(static_cast<std::int32_t>(look.color), 0);
    if (look.dash != 0)
      style->SetLineDash(static_cast<std::uint16_t>(look.dash),
                         static_cast<std::uint16_t>(look.gap));
    // Pushed in the order of kLooks, so one style index picks the same look here and in the Cairo
    // version.
    styles.push_back(std::move(style));
  }
  fw::LogFont font{};
  font.height = 16;
  std::wcscpy(font.faceName, L"Arial");
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    auto device = fw::DeviceContext::ForImage(image, 96);
    device->SetBkMode(fw::kTransparent);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc.MapRectToViewport({0, 0, kSize, kSize}, SPoint(0, 0));
    for (const LineJob& line : scene.lines) {
      // A scope is entered and left for each line, even when two neighbours share a style, so the
      // time includes 10,000 style changes. It has to stay alive until LineTo has run.
      SDCStyleScope scope(sdc, *styles[static_cast<std::size_t>(line.style)]);
      // The scene's y grows downwards, as Cairo takes it, and this context is given the negative:
      // y0 = 300 goes in as -300. The labels below follow the same rule.
      sdc.MoveTo(line.x0, -line.y0);
      sdc.LineTo(line.x1, -line.y1);
    }
    sdc.SelectFont(font);
    sdc.SetTextColor(0x000000);
    for (const LabelJob& label : scene.labels) sdc.TextOutAligned(label.x, -label.y, label.text);
    device->Flush();
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_DrawingContext)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The reference side. The labels are converted to UTF-8 before the loop, so that conversion is not
// timed here, while the drawing context is handed the wide strings.
void BM_PlainCairo(benchmark::State& state) {
  const Scene& scene = Scene::Get();
  std::vector<std::string> texts;
  for (const LabelJob& label : scene.labels) texts.push_back(fw::WideToUtf8(label.text));
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    // The surface draws straight into the image's memory and does not own it, so it has to be
    // destroyed before the image goes out of scope at the end of the iteration.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.Data(), CAIRO_FORMAT_ARGB32, kSize, kSize, image.Stride());
    cairo_t* cr = cairo_create(surface);
    for (const LineJob& line : scene.lines) {
      const LineLook& look = kLooks[line.style];
      // Each byte becomes a fraction of 255: 0xFF0000 gives red 0, green 0 and blue 1.
      cairo_set_source_rgb(cr, (look.color & 0xFF) / 255.0, ((look.color >> 8) & 0xFF) / 255.0,
                           ((look.color >> 16) & 0xFF) / 255.0);
      cairo_set_line_width(cr, look.width);
      if (look.dash != 0) {
        const double dashes[] = {static_cast<double>(look.dash), static_cast<double>(look.gap)};
        cairo_set_dash(cr, dashes, 2, 0);
      } else {
        // The dash pattern stays set in the cairo_t, so a solid line has to clear it; otherwise it
        // would be drawn with the dashes of an earlier line.
        cairo_set_dash(cr, nullptr, 0, 0);
      }
      cairo_move_to(cr, line.x0, line.y0);
      cairo_line_to(cr, line.x1, line.y1);
      // Stroking also clears the path, so the next line starts without this one.
      cairo_stroke(cr);
    }
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
    // The size is in Pango units and independent of the resolution: 16 * 0.8 = 12.8 pixels, times
    // PANGO_SCALE (1024) is 13107.2.
    pango_font_description_set_absolute_size(description, 16 * PANGO_SCALE * 0.8);
    pango_layout_set_font_description(layout, description);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      pango_layout_set_text(layout, texts[i].c_str(), -1);
      int width = 0;
      int height = 0;
      pango_layout_get_pixel_size(layout, &width, &height);
      // The current point is the layout's top left corner, so half the width is taken off to
      // centre the label on x: a 50 pixel wide label at x = 100 starts at 75.
      cairo_move_to(cr, scene.labels[i].x - width / 2.0, scene.labels[i].y);
      pango_cairo_show_layout(cr, layout);
    }
    // The layout keeps its own copy of the description. The surface is flushed before the image's
    // pixels are used directly.
    pango_font_description_free(description);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_PlainCairo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

constexpr int kRopLines = 1000;
constexpr int kRopArea = 200;

// kRopLines short lines inside a kRopArea square at the origin or at the far corner.
std::vector<LineJob> RopLines(bool farCorner) {
  // Both corners use the same seed, so the far set is the near set moved by base on both axes.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(0, kRopArea - 1);
  // For the far corner this is 2000 - 200 = 1800, which puts the coordinates in 1800 to 1999,
  // still inside the image.
  const int base = farCorner ? kSize - kRopArea : 0;
  std::vector<LineJob> lines;
  for (int i = 0; i < kRopLines; ++i) {
    lines.push_back({base + coordinate(random), base + coordinate(random),
                     base + coordinate(random), base + coordinate(random), 0});
  }
  return lines;
}

// The lines drawn one after the other in a fresh image with the mix mode, every iteration.
void DrawLineJobs(benchmark::State& state, const std::vector<LineJob>& lines, int rop) {
  // Image, device and pen are set up once, ahead of the timed loop, so each iteration draws over
  // what the previous ones left and the time covers just the lines and the flush.
  fw::ImageBuffer image(kSize, kSize);
  auto device = fw::DeviceContext::ForImage(image, 96);
  // One solid pen, one pixel wide, serves all the lines; LineJob::style is not read here.
  device->SelectPen(fw::Pen::Create(fw::LogPen{fw::kPsSolid, {1, 0}, 0x3399CC}));
  device->SetROP2(rop);
  for (auto _ : state) {
    for (const LineJob& line : lines) {
      device->MoveTo({line.x0, line.y0});
      device->LineTo({line.x1, line.y1});
    }
    device->Flush();
    benchmark::DoNotOptimize(image.Data());
  }
}

void DrawLines(benchmark::State& state, int rop, bool farCorner) {
  DrawLineJobs(state, RopLines(farCorner), rop);
}

void BM_XorLinesFarCorner(benchmark::State& state) { DrawLines(state, fw::kR2XorPen, true); }
BENCHMARK(BM_XorLinesFarCorner)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_XorLinesNearOrigin(benchmark::State& state) { DrawLines(state, fw::kR2XorPen, false); }
BENCHMARK(BM_XorLinesNearOrigin)->Unit(benchmark::kMillisecond)->UseRealTime();

// The copy-pen time that both XOR benchmarks above are divided by in main.
void BM_CopyLinesFarCorner(benchmark::State& state) { DrawLines(state, fw::kR2CopyPen, true); }
BENCHMARK(BM_CopyLinesFarCorner)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(0) long lines between random points of the whole image.
void DrawLongLines(benchmark::State& state, int rop) {
  // The XOR and copy runs of one count get identical lines because the seed is the same, and the
  // 1,000 lines are also the first 1,000 of the larger sets.
  std::mt19937 random(13);
  std::uniform_int_distribution<int> coordinate(0, kSize - 1);
  std::vector<LineJob> lines;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    lines.push_back(
        {coordinate(random), coordinate(random), coordinate(random), coordinate(random), 0});
  }
  DrawLineJobs(state, lines, rop);
}

// Long-line sides for 1,000 lines and for twice and ten times as many.
constexpr int kLongLineCounts[] = {1000, 2000, 10000};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_DrawingContext", "BM_PlainCairo",
                                "drawing context / plain cairo time ratio");
  reporter.Add("BM_XorLinesFarCorner", "BM_CopyLinesFarCorner",
               "XOR lines at the far corner / copy pen time ratio");
  reporter.Add("BM_XorLinesNearOrigin", "BM_CopyLinesFarCorner",
               "XOR lines near the origin / copy pen time ratio");
  reporter.Add("BM_XorLinesFarCorner", "BM_XorLinesNearOrigin",
               "XOR lines at the far corner / near the origin time ratio");
  // These are registered at run time, before RunSpecifiedBenchmarks, with the count in the name so
  // that each size has its own pair: BM_XorLongLines2000 is set against BM_CopyLongLines2000. Arg
  // passes the same count on as state.range(0).
  for (const int count : kLongLineCounts) {
    const std::string xorName = "BM_XorLongLines" + std::to_string(count);
    const std::string copyName = "BM_CopyLongLines" + std::to_string(count);
    benchmark::RegisterBenchmark(xorName.c_str(), DrawLongLines, fw::kR2XorPen)
        ->Arg(count)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(copyName.c_str(), DrawLongLines, fw::kR2CopyPen)
        ->Arg(count)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    reporter.Add(xorName, copyName,
                 std::to_string(count) + " long XOR lines / copy pen time ratio");
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
