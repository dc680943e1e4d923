// Composing the framed image on a Cairo surface and handing it back as an image object.
#include "vexslide/framer/FramePainter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "foundation/FreeSub.h"
#include "vexslide/framer/PictureLoading.h"
#include "vexslide/framer/ProcessImages.h"

namespace vex {
namespace {

// Composes the framed image in two stages. Prepare loads the graphics and fits the texts into
// bands_, and can stop with an error code before anything is drawn. Paint then fills the image
// area, copies the picture in, draws the bands over it and converts the surface to 24-bit RGB.
// Entry i of bands_, of the settings' bands and of the geometry's bands belong together. Bands are
// measured and drawn in their own coordinates, x along the text and y across it, and EnterBand
// maps these to the output.
void SetColour(cairo_t* cr, const FrameRgb& c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Moves the origin to the start of the band and turns it so that x runs along the text.
void EnterBand(cairo_t* cr, BandSide side, const PixelRect& r) {
  switch (side) {
    // The origin is the bottom left corner and the text reads upwards; y runs to the right, into
    // the picture.
    case BandSide::kLeft:
      cairo_translate(cr, r.x, r.y + r.height);
      cairo_rotate(cr, -std::numbers::pi / 2);
      break;
    // The origin is the top right corner and the text reads downwards; y runs to the left.
    case BandSide::kRight:
      cairo_translate(cr, r.x + r.width, r.y);
      cairo_rotate(cr, std::numbers::pi / 2);
      break;
    default:
      cairo_translate(cr, r.x, r.y);
  }
}

// A Cairo surface (premultiplied ARGB) of a 24- or 32-bit image.
cairo_surface_t* GraphicSurface(const CISImageEx& image) {
  const int width = static_cast<int>(image.GetWidth());
  const int height = static_cast<int>(image.GetHeight());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The failed surface is returned as it is: using it as a source puts the context in an error
  // state, which Paint finds in its last status check.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  const unsigned bytes = image.GetBitsPerPixel() / 8;
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = image.GetBits() + std::size_t(y) * image.GetRowStride();
    auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < width; ++x, in += bytes) {
      const std::uint32_t a = bytes == 4 ? in[3] : 255;
      // Cairo expects colours already multiplied by alpha. Adding 127 rounds to the nearest value:
      // 200 at alpha 128 gives 100.
      const auto mul = [a](std::uint8_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (mul(in[0]) << 16) | (mul(in[1]) << 8) | mul(in[2]);
    }
  }
  // Cairo has to be told about pixels written past it, or it may go on using older content.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Copies 24-bit RGB pixels into an RGB24 surface at (atX, atY).
void PutPicture(cairo_surface_t* surface, const CISImageEx& picture, int atX, int atY) {
  // Finishes pending drawing before the memory is written directly. The copy does not clip, so the
  // picture must lie wholly inside the surface.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (std::uint32_t y = 0; y < picture.GetHeight(); ++y) {
    const std::uint8_t* in = picture.GetBits() + std::size_t{y} * picture.GetRowStride();
    auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(atY + y) * stride) + atX;
    for (std::uint32_t x = 0; x < picture.GetWidth(); ++x, in += 3) {
      out[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Unpacks 32-bit pixels into R, G, B bytes: 0xFF102030 becomes 0x10, 0x20, 0x30. False when the
// image cannot be allocated.
bool TakePixels(cairo_surface_t* surface, CISImageEx& framed) {
  cairo_surface_flush(surface);
  const auto width = static_cast<std::uint32_t>(cairo_image_surface_get_width(surface));
  const auto height = static_cast<std::uint32_t>(cairo_image_surface_get_height(surface));
  if (framed.Allocate(width, height, 24) != CISImageEx::kOk) return false;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(data + std::size_t{y} * stride);
    std::uint8_t* out = framed.GetBits() + std::size_t{y} * framed.GetRowStride();
    for (std::uint32_t x = 0; x < width; ++x, out += 3) {
      out[0] = static_cast<std::uint8_t>(in[x] >> 16);
      out[1] = static_cast<std::uint8_t>(in[x] >> 8);
      out[2] = static_cast<std::uint8_t>(in[x]);
    }
  }
  return true;
}

}  // namespace

FramePainter::FramePainter(const ImageSettings& settings, const FrameGeometry& geometry)
    : settings_(settings), geometry_(geometry) {}

FramePainter::~FramePainter() = default;

std::int32_t FramePainter::Prepare() {
  // Clearing first drops the graphics and texts of an earlier call, as resize alone would keep
  // them.
  bands_.clear();
  bands_.resize(settings_.bands.size());
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    // The first code other than 0 ends the preparation; later bands stay empty.
    if (const std::int32_t code = PrepareBand(settings_.bands[i], geometry_.bands[i], bands_[i])) {
      return code;
    }
  }
  return kFramerOk;
}

std::int32_t FramePainter::PrepareBand(const BandSettings& settings, const PixelRect& rect,
                                       Band& band) {
  const bool across = Across(settings.side);
  band.length = across ? rect.width : rect.height;
  band.thickness = across ? rect.height : rect.width;
  if (band.length <= 0 || band.thickness <= 0) return kFramerOk;  // no band: nothing to draw
  // The margin is a share of the thickness and is used on all four sides: thickness 100 at 10
  // percent gives margin 10 and 80 pixels of inner height.
  band.margin = RoundHalfToEven(band.thickness * settings.marginPct / 100.0);
  const double inner = band.thickness - 2 * band.margin;
  double textFrom = band.margin;
  double textTo = band.length - band.margin;
  const bool hasGraphic =
      !settings.graphicPath.empty() && settings.graphicPlace != GraphicPlace::kNone;
  // Without a pixel of room the graphic is left out and no error is reported.
  if (hasGraphic && inner >= 1 && textTo > textFrom) {
    band.graphic = std::make_unique<CISImageEx>();
    if (!LoadGraphic(JobPath(settings.graphicPath), static_cast<int>(textTo - textFrom),
                     static_cast<int>(inner), *band.graphic)) {
      return kFramerInvalidGraphic;
    }
    const double width = band.graphic->GetWidth();
    // The floor keeps the graphic on whole pixels: height 51 in 80 with margin 10 gives 24.
    band.graphicY = band.margin + std::floor((inner - band.graphic->GetHeight()) / 2);
    // The graphic takes its width and one margin from the text. In a band of length 500 with
    // margin 10, a graphic 60 wide at the right lies at 430 and the text runs from 10 to 420;
    // otherwise it lies at 10 and the text runs from 80 to 490.
    if (settings.graphicPlace == GraphicPlace::kRight) {
      band.graphicX = textTo - width;
      textTo = band.graphicX - band.margin;
    } else {
      band.graphicX = textFrom;
      textFrom += width + band.margin;
    }
  }
  band.textX = textFrom;
  // A wide graphic can use up the whole length; the width is then held at 0.
  band.textWidth = std::max(0.0, textTo - textFrom);
  if (!band.text.Fit(engine_, settings.text, band.textWidth, std::max(0.0, inner), settings.lineMax,
                     settings.ellipsis)) {
    return kFramerTextTooLong;
  }
  return kFramerOk;
}

void FramePainter::PaintBand(cairo_t* cr, const BandSettings& settings, const PixelRect& rect,
                             Band& band) {
  if (band.length <= 0 || band.thickness <= 0) return;
  // Saving and restoring undoes the turn and the clip, which would otherwise carry over to the
  // next band.
  cairo_save(cr);
  EnterBand(cr, settings.side, rect);
  cairo_rectangle(cr, 0, 0, band.length, band.thickness);
  cairo_clip(cr);
  SetColour(cr, settings.background);
  cairo_paint(cr);
  if (band.graphic) {
    cairo_surface_t* graphic = GraphicSurface(*band.graphic);
    cairo_set_source_surface(cr, graphic, band.graphicX, band.graphicY);
    cairo_paint(cr);
    // The context holds its own reference to the source, so the surface can be released here.
    cairo_surface_destroy(graphic);
  }
  // The box must have the size that Fit was given, or the lines would no longer match it.
  band.text.Show(engine_, cr, band.textX, band.margin, band.textWidth,
                 band.thickness - 2 * band.margin, settings);
  cairo_restore(cr);
}

// Prepare has to succeed first: bands_ sets how many bands are drawn, and without it there are
// none.
bool FramePainter::Paint(const CISImageEx& picture, int atX, int atY, CISImageEx& framed) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, geometry_.width, geometry_.height);
  cairo_t* cr = cairo_create(surface);
  // A context made for a failed surface is itself in error, so this one check covers both calls.
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    const PixelRect& area = geometry_.imageArea;
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    SetColour(cr, settings_.background);
    cairo_fill(cr);
    // The picture goes in after the fill, so the background stays visible around a smaller one.
    PutPicture(surface, picture, area.x + atX, area.y + atY);
    for (std::size_t i = 0; i < bands_.size(); ++i) {
      PaintBand(cr, settings_.bands[i], geometry_.bands[i], bands_[i]);
    }
    // Cairo keeps the first error of a context, so one check here covers the drawing calls above.
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && TakePixels(surface, framed);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace vex
