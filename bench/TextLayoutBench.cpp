// The text layouts of the SVG writers against Pango: 2,000 text blocks ($PYRELTA_BENCH_SCALE times)
// of 20 to 80 words (a fixed word list and seed) are wrapped (the normal mode) and shrunk to fit
// (the shrink mode) into their rectangles, each written into a small document; the reference lays
// the same texts out with a Pango layout of the same width, word wrap and the same font size. The
// ratio compares medians of the repetitions.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/TextEngine.h"
#include "model/style/StyleText.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/TextWriter.h"

#include "RatioReporter.h"

namespace {

// 2,000 blocks, times $PYRELTA_BENCH_SCALE when set (the growth runs).
int BlockCount() {
  const char* scale = std::getenv("PYRELTA_BENCH_SCALE");
  // atoi gives 0 for text that is not a number, and the next line turns 0 and negative values into
  // 1: "3" means 6,000 blocks, "abc" means 2,000.
  const int times = scale != nullptr ? std::atoi(scale) : 1;
  return 2000 * (times > 0 ? times : 1);
}
// Shared by both sides, so a change here keeps the two font sizes equal.
constexpr std::int32_t kFontHeight = 240;

struct Block {
  std::wstring text;
  std::string utf8;
  LRect rect;
};

const std::vector<Block>& Blocks() {
  // The lambda runs once, on the first call. Both benchmarks call this ahead of their timed loops
  // and then read the same blocks.
  static const std::vector<Block> blocks = [] {
    static const wchar_t* const kWords[] = {
        L"vehicle", L"north",  L"lane",   L"of",       L"the",     L"intersection", L"at",
        L"driver",  L"struck", L"curb",   L"measured", L"from",    L"reference",    L"point",
        L"skid",    L"marks",  L"approx", L"metres",   L"witness", L"stated",       L"a",
        L"signal",  L"red",    L"Main",   L"Street",   L"and",     L"5th",          L"Avenue",
        L"W",       L"impact", L"debris", L"field",    L"to",      L"east",         L"2"};
    // The generator's sequence is fixed by the C++ standard but the distributions' is not, so the
    // blocks repeat exactly only with the same standard library.
    std::mt19937 random(45);
    std::uniform_int_distribution<int> words(20, 80);
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    std::uniform_int_distribution<std::int32_t> width(2000, 6000);
    std::vector<Block> out;
    const int count = BlockCount();
    for (int i = 0; i < count; ++i) {
      Block block;
      // The number of words in this block; inside the loop body it hides the block count of the
      // same name.
      const int count = words(random);
      for (int w = 0; w < count; ++w) {
        if (w > 0) block.text += L' ';
        block.text += kWords[word(random)];
      }
      block.utf8 = fw::WideToUtf8(block.text);
      const std::int32_t blockWidth = width(random);
      // The second value is three quarters of the width in integer arithmetic: a width of 4001
      // gives 12003 / 4 = 3000.
      block.rect = LRect{0, blockWidth * 3 / 4, blockWidth, 0};
      out.push_back(std::move(block));
    }
    return out;
  }();
  return blocks;
}

void BM_OurLayouts(benchmark::State& state) {
  const std::vector<Block>& blocks = Blocks();
  ksText style;
  fw::LogFont font;
  // By the Windows LOGFONT convention a negative height is the character height without internal
  // leading, which corresponds to the absolute size set on the Pango side.
  font.height = -kFontHeight;
  std::wcscpy(font.faceName, L"Arial");
  style.SetFont(font);
  const plotvane::SvgOptions options;
  for (auto _ : state) {
    // Every round measures its texts anew, as one export does.
    fw::TextEngine::ForgetMeasurements();
    std::size_t written = 0;
    for (const Block& block : blocks) {
      style.TheText = block.text;
      fw::XmlDocument markup;
      // Two empty groups, one for each writer call. Parsing this small document happens once per
      // block and is part of the measured time.
      if (!markup.SetDoc(L"<svg><g/><g/></svg>")) {
        state.SkipWithError("the document does not parse");
        return;
      }
      markup.FindElem(L"svg");
      markup.IntoElem();
      markup.FindElem(L"g");
      plotvane::SvgWriteContext context(markup, options);
      LRect bounds;
      plotvane::ksTextWriter::WriteSvgText(style, context, block.rect, 0, false, bounds, L"middle");
      // The search goes on from the first group to its sibling, so the shrunk text gets a group of
      // its own.
      markup.FindElem(L"g");
      plotvane::ksTextWriter::WriteSvgTextShrink(style, context, block.rect, 0, false, bounds,
                                                 L"middle");
      written += static_cast<std::size_t>(bounds.right - bounds.left);
    }
    benchmark::DoNotOptimize(written);
  }
}
// Wall-clock time decides the iteration count and the reported figure, here and for the Pango
// side.
BENCHMARK(BM_OurLayouts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PangoLayouts(benchmark::State& state) {
  const std::vector<Block>& blocks = Blocks();
  // One pixel is enough: nothing is drawn, and the surface only serves to create the context the
  // layout needs.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* fontOptions = cairo_font_options_create();
  // With metric hinting off, glyph advances are not rounded to whole pixels, so rounding does not
  // shift the line breaks.
  cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Done before any text is laid out. Changing the context later would also need
  // pango_layout_context_changed for the layout to notice.
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fontOptions);
  // Liberation Sans has the same advance widths as Arial, so the lines on both sides fill up
  // alike.
  PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
  // Pango counts in 1/1024 units, so 240 becomes 245760. An absolute size is not scaled by the
  // screen resolution, as a size in points would be.
  pango_font_description_set_absolute_size(description, kFontHeight * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  for (auto _ : state) {
    long height = 0;
    for (const Block& block : blocks) {
      pango_layout_set_width(layout, (block.rect.right - block.rect.left) * PANGO_SCALE);
      pango_layout_set_text(layout, block.utf8.data(), static_cast<int>(block.utf8.size()));
      int width = 0, layoutHeight = 0;
      // Pango lays text out lazily: the setters only store values, and asking for the size is what
      // forces the wrapping that is to be timed.
      pango_layout_get_size(layout, &width, &layoutHeight);
      height += layoutHeight;
    }
    benchmark::DoNotOptimize(height);
  }
  // The layout holds its own copy of the description, so the order of these two releases is free.
  pango_font_description_free(description);
  g_object_unref(layout);
  cairo_font_options_destroy(fontOptions);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PangoLayouts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_OurLayouts", "BM_PangoLayouts",
                                "wrapped and shrunk layouts / Pango wrap time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
