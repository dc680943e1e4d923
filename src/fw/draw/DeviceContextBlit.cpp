// Blits between drawing contexts with ternary raster operations, and triangle gradient fills.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DeviceContextImpl.h"
#include "fw/draw/DrawMath.h"
#include "fw/draw/RasterOp.h"

namespace fw {
namespace {

// A pattern that shows source pixels s on destination pixels d, the rectangle d standing
// for the rectangle s of the source.
cairo_pattern_t* SurfacePattern(cairo_surface_t* surface, const Rect& s, const Rect& d,
                                double sourceScale) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sourceScale, sourceScale);
  cairo_matrix_translate(&m, s.left, s.top);
  cairo_matrix_scale(&m, static_cast<double>(s.Width()) / d.Width(),
                     static_cast<double>(s.Height()) / d.Height());
  cairo_matrix_translate(&m, -d.left, -d.top);
  cairo_pattern_set_matrix(pattern, &m);
  // Copies and enlargements repeat whole pixels; reductions average.
  const bool reduces = s.Width() > d.Width() || s.Height() > d.Height();
  cairo_pattern_set_filter(pattern, reduces ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
  return pattern;
}

// A corner of a shaded triangle: device position and colour channels 0 ... 1.
struct ShadeCorner {
  double x = 0;
  double y = 0;
  double red = 0;
  double green = 0;
  double blue = 0;
};

double ColourDistance2(const ShadeCorner& a, const ShadeCorner& b) {
  const double r = a.red - b.red;
  const double g = a.green - b.green;
  const double bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

// Fills a triangle whose corner colours lie on one line of colour space (two colours, or a third
// between them) as a linear blend: Gouraud shading is then an affine ramp between the two colours.
// False, drawing nothing, for three independent colours; otherwise first calls beforeFill.
template <typename BeforeFill>
bool FillTwoColourTriangle(cairo_t* cr, const ShadeCorner (&c)[3], BeforeFill beforeFill) {
  // Colour ends: the farthest pair.
  int from = 0;
  int to = 1;
  double span = ColourDistance2(c[0], c[1]);
  for (const auto& [i, j] : {std::pair{1, 2}, std::pair{0, 2}}) {
    const double d2 = ColourDistance2(c[i], c[j]);
    if (d2 > span) {
      span = d2;
      from = i;
      to = j;
    }
  }
  // Position of each corner's colour on the ramp; off the line by more than a quarter of one
  // 8-bit step is a third colour.
  constexpr double kOffLine = 0.25 / 255.0;
  double ramp[3] = {0, 0, 0};
  if (span > 0) {
    const double dr = c[to].red - c[from].red;
    const double dg = c[to].green - c[from].green;
    const double db = c[to].blue - c[from].blue;
    for (int k = 0; k < 3; ++k) {
      const double er = c[k].red - c[from].red;
      const double eg = c[k].green - c[from].green;
      const double eb = c[k].blue - c[from].blue;
      const double t = (er * dr + eg * dg + eb * db) / span;
      const double off =
          std::max({std::fabs(er - t * dr), std::fabs(eg - t * dg), std::fabs(eb - t * db)});
      if (off > kOffLine) return false;
      ramp[k] = t;
    }
  }
  beforeFill();
  cairo_new_path(cr);
  cairo_move_to(cr, c[0].x, c[0].y);
  cairo_line_to(cr, c[1].x, c[1].y);
  cairo_line_to(cr, c[2].x, c[2].y);
  cairo_close_path(cr);
  // The ramp as an affine function of position: ramp(p) = ramp[0] + g . (p - c[0]).
  const double e1x = c[1].x - c[0].x;
  const double e1y = c[1].y - c[0].y;
  const double e2x = c[2].x - c[0].x;
  const double e2y = c[2].y - c[0].y;
  const double det = e1x * e2y - e1y * e2x;
  if (det == 0) {
    cairo_new_path(cr);  // no area, nothing to shade
    return true;
  }
  const double d1 = ramp[1] - ramp[0];
  const double d2 = ramp[2] - ramp[0];
  const double gx = (d1 * e2y - d2 * e1y) / det;
  const double gy = (e1x * d2 - e2x * d1) / det;
  const double g2 = gx * gx + gy * gy;
  cairo_pattern_t* pattern = nullptr;
  if (g2 == 0) {
    pattern = cairo_pattern_create_rgb(c[from].red, c[from].green, c[from].blue);
  } else {
    // The ramp's 0 and 1 lie where the gradient line through c[0] reaches those values.
    const double startX = c[0].x - ramp[0] * gx / g2;
    const double startY = c[0].y - ramp[0] * gy / g2;
    pattern = cairo_pattern_create_linear(startX, startY, startX + gx / g2, startY + gy / g2);
    cairo_pattern_add_color_stop_rgb(pattern, 0, c[from].red, c[from].green, c[from].blue);
    cairo_pattern_add_color_stop_rgb(pattern, 1, c[to].red, c[to].green, c[to].blue);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  cairo_set_source(cr, pattern);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  return true;
}

// Paints what the source shows on destination rectangle d into a layer of d's size; extend
// says what lies past the source's edges.
ImageBuffer RenderSource(const DeviceContextImpl& source, const Rect& s, const Rect& d,
                         cairo_extend_t extend = CAIRO_EXTEND_NONE) {
  ImageBuffer layer(d.Width(), d.Height(), 0u);
  DeviceContextImpl::PaintLayer(layer, [&](cairo_t* cr) {
    cairo_translate(cr, -d.left, -d.top);
    cairo_pattern_t* pattern = SurfacePattern(source.Surface(), s, d, source.Scale());
    cairo_pattern_set_extend(pattern, extend);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, d.left, d.top, d.Width(), d.Height());
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
  });
  return layer;
}

// Paints the brush over destination rectangle d into a layer of d's size.
ImageBuffer RenderBrush(const DeviceContextImpl& target, const Rect& d) {
  ImageBuffer layer(d.Width(), d.Height(), 0xFF000000u);
  const auto& brush = target.State().brush;
  if (!brush || brush->IsNull()) return layer;
  DeviceContextImpl::PaintLayer(layer, [&](cairo_t* cr) {
    cairo_translate(cr, -d.left, -d.top);
    target.SetBrushSource(cr, *brush);
    cairo_rectangle(cr, d.left, d.top, d.Width(), d.Height());
    cairo_fill(cr);
  });
  return layer;
}

// The JPEG form of an image context's pixels, kept as user data of its surface: the surface's
// MIME data goes with every flush and drawing, the user data stays so a blit can put it back.
struct AttachedJpeg {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  std::string uniqueId;
};

const cairo_user_data_key_t kJpegKey{};

void FreeAttached(void* attached) { delete static_cast<AttachedJpeg*>(attached); }

bool HasJpeg(cairo_surface_t* surface) {
  const unsigned char* data = nullptr;
  unsigned long length = 0;
  cairo_surface_get_mime_data(surface, CAIRO_MIME_TYPE_JPEG, &data, &length);
  return data != nullptr && length > 0;
}

using JpegBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

void FreeBytes(void* owner) { delete static_cast<JpegBytes*>(owner); }
void FreeText(void* owner) { delete static_cast<std::string*>(owner); }

// Sets the surface's MIME data from its attached JPEG. The MIME data owns what it points to:
// snapshots of the surface keep it after the surface is gone.
bool SetJpegMime(cairo_surface_t* surface) {
  const auto* attached =
      static_cast<const AttachedJpeg*>(cairo_surface_get_user_data(surface, &kJpegKey));
  if (attached == nullptr) return false;
  auto* id = new std::string(attached->uniqueId);
  if (cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID,
                                  reinterpret_cast<const unsigned char*>(id->data()), id->size(),
                                  FreeText, id) != CAIRO_STATUS_SUCCESS) {
    delete id;
    return false;
  }
  auto* bytes = new JpegBytes(attached->bytes);
  if (cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, (*bytes)->data(), (*bytes)->size(),
                                  FreeBytes, bytes) != CAIRO_STATUS_SUCCESS) {
    delete bytes;
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID, nullptr, 0, nullptr, nullptr);
    return false;
  }
  return true;
}

// Copies the source rectangle src onto device rectangle dst. A PDF page takes a source with a
// JPEG as it is (the page stores the JPEG); another one larger than dst is reduced to dst's
// pixels first, so the page holds no more pixels than it shows (never enlarged).
bool Copy(DeviceContextImpl& d, const DeviceContextImpl& source, const Rect& src, const Rect& dst) {
  const bool pdf = d.Kind() == DeviceContext::Kind::kPdf;
  const bool jpeg = pdf && HasJpeg(source.Surface());
  const int width = std::min(src.Width(), dst.Width());
  const int height = std::min(src.Height(), dst.Height());
  ImageBuffer reduced;
  cairo_surface_t* surface = source.Surface();
  Rect shown = src;
  double scale = source.Scale();
  if (pdf && !jpeg && (width < src.Width() || height < src.Height())) {
    // Edges padded: no fading border.
    reduced = RenderSource(source, src, Rect{0, 0, width, height}, CAIRO_EXTEND_PAD);
    surface = cairo_image_surface_create_for_data(reduced.Data(), CAIRO_FORMAT_ARGB32, width,
                                                  height, reduced.Stride());
    shown = Rect{0, 0, width, height};
    scale = 1.0;
  } else {
    cairo_surface_reference(surface);
  }
  cairo_t* cr = d.Cairo();
  d.Prepare(cr);
  cairo_pattern_t* pattern = SurfacePattern(surface, shown, dst, scale);
  cairo_set_source(cr, pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, dst.left, dst.top, dst.Width(), dst.Height());
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The context lets go of the source's pixels: a PDF page records its source with every later
  // tag (links, destinations), which would read them after the source is gone.
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Recordings and PDF pages keep a snapshot that still reads the source's pixels; flushing the
  // source (or finishing the reduced copy) gives them their own copy, so the source may go
  // before playback. The flush takes the JPEG off the source: unchanged pixels get it back.
  if (surface != source.Surface()) {
    cairo_surface_finish(surface);
  } else if (!d.HasPixels()) {
    cairo_surface_flush(surface);
    if (jpeg) (void)SetJpegMime(surface);
  }
  cairo_surface_destroy(surface);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool DeviceContext::AttachJpeg(std::shared_ptr<const std::vector<std::uint8_t>> jpeg,
                               std::uint64_t id) {
  DeviceContextImpl& d = *impl_;
  if (!d.Ok() || !d.HasPixels() || !jpeg || jpeg->empty()) return false;
  cairo_surface_t* surface = d.Surface();
  cairo_surface_flush(surface);
  auto* attached = new AttachedJpeg{std::move(jpeg), "pyrelta-jpeg-" + std::to_string(id)};
  if (cairo_surface_set_user_data(surface, &kJpegKey, attached, FreeAttached) !=
      CAIRO_STATUS_SUCCESS) {
    delete attached;
    return false;
  }
  return SetJpegMime(surface);
}

bool DeviceContext::StretchJpeg(int x, int y, int width, int height,
                                std::shared_ptr<const std::vector<std::uint8_t>> jpeg,
                                std::uint64_t id, int jpegWidth, int jpegHeight) {
  DeviceContextImpl& d = *impl_;
  if (!d.Ok() || d.Kind() != Kind::kPdf || !jpeg || jpeg->empty()) return false;
  if (jpegWidth <= 0 || jpegHeight <= 0) return false;
  const Rect dst = d.DeviceRect({x, y, x + width, y + height}).Normalized();
  if (dst.Width() <= 0 || dst.Height() <= 0) return true;
  // Opaque content, so the page never scans the pixels for alpha; they are never written, so
  // the zeroed buffer is never touched. The page's snapshot takes the buffer over when the
  // surface goes, with no copy.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, jpegWidth, jpegHeight);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  auto* attached = new AttachedJpeg{std::move(jpeg), "pyrelta-jpeg-" + std::to_string(id)};
  if (cairo_surface_set_user_data(surface, &kJpegKey, attached, FreeAttached) !=
      CAIRO_STATUS_SUCCESS) {
    delete attached;
    cairo_surface_destroy(surface);
    return false;
  }
  if (!SetJpegMime(surface)) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = d.Cairo();
  d.Prepare(cr);
  cairo_pattern_t* pattern = SurfacePattern(surface, Rect{0, 0, jpegWidth, jpegHeight}, dst, 1.0);
  cairo_set_source(cr, pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, dst.left, dst.top, dst.Width(), dst.Height());
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_surface_destroy(surface);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext* source,
                           int sourceX, int sourceY, std::uint32_t rop) {
  if (source == nullptr) return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
  // The source rectangle has the destination's device size at the source's scale.
  const Rect d = impl_->DeviceRect({x, y, x + width, y + height}).Normalized();
  const Point s = source->LPtoDP(Point{sourceX, sourceY});
  const Point sLogicalEnd = source->DPtoLP(Point{s.x + d.Width(), s.y + d.Height()});
  return StretchBlt(x, y, width, height, source, sourceX, sourceY, sLogicalEnd.x - sourceX,
                    sLogicalEnd.y - sourceY, rop);
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext* source,
                               int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                               std::uint32_t rop) {
  DeviceContextImpl& d = *impl_;
  if (!d.Ok()) return false;
  const bool usesSource = RasterOp::UsesSource(rop);
  if (usesSource && source == nullptr) return false;
  const Rect dst = d.DeviceRect({x, y, x + width, y + height}).Normalized();
  if (dst.Width() <= 0 || dst.Height() <= 0) return true;
  Rect src;
  if (usesSource) {
    src = source->Impl()
              .DeviceRect({sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight})
              .Normalized();
    if (src.Width() <= 0 || src.Height() <= 0) return true;
  }
  const bool sameSurface = source != nullptr && source->Impl().Surface() == d.Surface();
  if (rop == kSrcCopy && !sameSurface) return Copy(d, source->Impl(), src, dst);
  if (!d.HasPixels()) {
    DeviceContextImpl::NoteUnsupported("blits with raster operations");
    return false;
  }
  const ImageBuffer sourcePixels =
      usesSource ? RenderSource(source->Impl(), src, dst) : ImageBuffer();
  const ImageBuffer patternPixels =
      RasterOp::UsesPattern(rop) ? RenderBrush(d, dst) : ImageBuffer();
  ImageBuffer& image = *d.Image();
  const DeviceContextImpl::Visibility visibility(d, dst);
  const Rect& area = visibility.Area();
  d.BeginPixels();
  for (int row = area.top; row < area.bottom; ++row) {
    std::uint32_t* out = image.Row(row);
    const int ly = row - dst.top;
    for (int col = area.left; col < area.right; ++col) {
      if (!visibility.Visible(col, row)) continue;
      const int lx = col - dst.left;
      const std::uint32_t s = usesSource ? sourcePixels.Pixel(lx, ly) : 0u;
      const std::uint32_t p = patternPixels.IsEmpty() ? 0u : patternPixels.Pixel(lx, ly);
      out[col] = RasterOp::Ternary(rop, p, s, out[col]);
    }
  }
  d.EndPixels();
  return true;
}

bool DeviceContext::GradientFill(std::span<const TriVertex> vertices,
                                 std::span<const GradientTriangle> triangles,
                                 std::span<const Point> outline) {
  DeviceContextImpl& d = *impl_;
  if (!d.Ok()) return false;
  cairo_t* cr = d.Cairo();
  d.Prepare(cr);
  if (outline.size() >= 3) {
    cairo_move_to(cr, d.DeviceX(outline[0].x) + 0.5, d.DeviceY(outline[0].y) + 0.5);
    for (std::size_t i = 1; i < outline.size(); ++i) {
      cairo_line_to(cr, d.DeviceX(outline[i].x) + 0.5, d.DeviceY(outline[i].y) + 0.5);
    }
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, d.State().polyFillMode == kWinding ? CAIRO_FILL_RULE_WINDING
                                                               : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
  }
  // On pixels, a triangle whose colours lie on one line is a linear blend filled whole pixels at a
  // time, so neighbours meet without seams; the rest go into one Cairo mesh, which also keeps
  // vector output (PDF) smooth.
  cairo_pattern_t* mesh = nullptr;
  int patches = 0;
  // Paints the mesh gathered so far, keeping the triangles' order.
  const auto paintMesh = [&] {
    if (patches > 0) {
      cairo_set_source(cr, mesh);
      cairo_paint(cr);
    }
    if (mesh != nullptr) cairo_pattern_destroy(mesh);
    mesh = nullptr;
    patches = 0;
  };
  for (const GradientTriangle& t : triangles) {
    const std::uint32_t ids[3] = {t.vertex1, t.vertex2, t.vertex3};
    if (std::any_of(std::begin(ids), std::end(ids),
                    [&](std::uint32_t i) { return i >= vertices.size(); })) {
      continue;
    }
    ShadeCorner corners[3];
    for (int k = 0; k < 3; ++k) {
      const TriVertex& v = vertices[ids[k]];
      corners[k] = {d.DeviceX(v.x), d.DeviceY(v.y), v.red / 65535.0, v.green / 65535.0,
                    v.blue / 65535.0};
    }
    if (d.HasPixels() && FillTwoColourTriangle(cr, corners, paintMesh)) continue;
    if (mesh == nullptr) mesh = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, corners[0].x, corners[0].y);
    cairo_mesh_pattern_line_to(mesh, corners[1].x, corners[1].y);
    cairo_mesh_pattern_line_to(mesh, corners[2].x, corners[2].y);
    for (unsigned k = 0; k < 4; ++k) {
      const ShadeCorner& c = corners[k % 3];
      cairo_mesh_pattern_set_corner_color_rgb(mesh, k, c.red, c.green, c.blue);
    }
    cairo_mesh_pattern_end_patch(mesh);
    ++patches;
  }
  paintMesh();
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace fw
