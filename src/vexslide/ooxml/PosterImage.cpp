// Draws the poster frame with Cairo and encodes it as PNG in memory.
#include "vexslide/ooxml/PosterImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

// Draws a still picture for a video and returns it as PNG bytes. DrawPoster checks the video's
// size, lets PosterSize reduce it, paints the panel, puts the triangle on top and has Cairo pass
// the encoded bytes to AppendBytes. The two deleters tie the Cairo objects to their scope, so they
// are released when an error is thrown too.
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Cairo may call this several times for one image, so the bytes are appended; closure is the
// std::string DrawPoster passes.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Shrinks but never enlarges: 1920x1080 has scale 1/3 and becomes 640x360, while 320x240 stays.
// The lower bound of 1 matters for very flat videos, where 6400x1 would round to a height of 0.
PixelSize PosterSize(PixelSize video) {
  const double longer = std::max(video.width, video.height);
  const double scale = std::min(1.0, kPosterMaxSide / longer);
  return {std::max(1, static_cast<int>(std::lround(video.width * scale))),
          std::max(1, static_cast<int>(std::lround(video.height * scale)))};
}

void DrawPlayTriangle(cairo_t* cr, PixelSize size) {
  const double side = std::min(size.width, size.height) / 3.0;
  const double cx = size.width / 2.0;
  const double cy = size.height / 2.0;
  // For 640x360 the side is 120, so the corners are (272,120), (392,180) and (272,240).
  cairo_move_to(cr, cx - side * 0.4, cy - side / 2);
  cairo_line_to(cr, cx + side * 0.6, cy);
  cairo_line_to(cr, cx - side * 0.4, cy + side / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  cairo_fill(cr);
}

}  // namespace

std::string DrawPoster(PixelSize video) {
  if (video.width <= 0 || video.height <= 0) {
    throw VexError(kErrBadArgument, L"A poster frame needs a positive size.");
  }
  const PixelSize size = PosterSize(video);
  const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
  const std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0.13, 0.13, 0.15);
  cairo_paint(cr.get());
  DrawPlayTriangle(cr.get(), size);
  cairo_surface_flush(surface.get());
  std::string png;
  // A Cairo context keeps its first error, so this one check covers its creation and the drawing
  // calls above.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    throw VexError(kErrWriteFailed, L"The poster frame of a video could not be drawn.");
  }
  return png;
}

}  // namespace vex::ooxml
