// The floor texts set for a writer that measures them: Pango alone laying the same texts out one
// by one, as the writers measure them (the measuring size, no hinting, exact positions).
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace bench {

inline void LayOutWithPango(benchmark::State& state, const std::vector<std::string>& texts) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoContext* context = pango_cairo_create_context(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  pango_context_set_round_glyph_positions(context, FALSE);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
  pango_font_description_set_absolute_size(description, 1000.0 * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  for (auto _ : state) {
    long width = 0;
    for (const std::string& text : texts) {
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      width += logical.width;
    }
    benchmark::DoNotOptimize(width);
  }
  pango_font_description_free(description);
  g_object_unref(layout);
  g_object_unref(context);
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace bench
