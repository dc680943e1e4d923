// Cairo machinery of the drawing context: preparation, fills, strokes, dashes and the
// raster operations done on image pixels.
#include "fw/draw/DeviceContextImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <set>
#include <string>

#include "fw/core/Diagnostics.h"
#include "fw/draw/DrawMath.h"
#include "fw/draw/RasterOp.h"

namespace fw {
namespace {

// The logger's warning severity (the logger sits above this library).
constexpr int kSeverityWarning = 11;

constexpr std::uint32_t kBlackPixel = 0xFF000000u;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

// Only opaque black and white pixels: the fill patterns of the resources, painted in the
// context's colours.
bool IsMonochrome(const fw::ImageBuffer& image) {
  // Compares all 32 bits, so a single transparent or coloured pixel is enough to treat the pattern
  // as a coloured one. An image without pixels counts as monochrome.
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (row[x] != kBlackPixel && row[x] != kWhitePixel) return false;
    }
  }
  return true;
}

// Rows of the 8 x 8 hatch cells, one bit per column (bit 7 is column 0).
std::array<std::uint8_t, 8> HatchRows(int hatch) {
  // Straight lines sit in the last row or column, so the repeated cell shows one line every eight
  // pixels. For kHsFDiagonal row y sets column y, giving 0x80, 0x40 and so on down to 0x01, a line
  // falling to the right. An unknown hatch leaves the cell blank.
  std::array<std::uint8_t, 8> rows{};
  for (int y = 0; y < 8; ++y) {
    std::uint8_t bits = 0;
    const auto set = [&bits](int x) { bits = static_cast<std::uint8_t>(bits | (0x80u >> x)); };
    switch (hatch) {
      case kHsHorizontal:
        if (y == 7) bits = 0xFF;
        break;
      case kHsVertical:
        set(7);
        break;
      case kHsFDiagonal:
        set(y);
        break;
      case kHsBDiagonal:
        set(7 - y);
        break;
      case kHsCross:
        set(7);
        if (y == 7) bits = 0xFF;
        break;
      case kHsDiagCross:
        set(y);
        set(7 - y);
        break;
      default:
        break;
    }
    rows[static_cast<std::size_t>(y)] = bits;
  }
  return rows;
}

// Cosmetic dash patterns of the styles 1 to 4, in pixels at 96 per inch.
std::vector<double> CosmeticPattern(int style) {
  // Lengths alternate between drawn and skipped. Other styles return an empty list, which
  // ApplyDashes turns into a solid line.
  switch (style) {
    case kPsDash:
      return {18, 6};
    case kPsDot:
      return {3, 3};
    case kPsDashDot:
      return {9, 6, 3, 6};
    case kPsDashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

}  // namespace

// Takes its own reference to the surface, which the destructor gives back. The image is only
// pointed to and never freed here, so it must outlive this object. Resolutions or a scale that are
// not positive fall back to 96 and 1.
DeviceContextImpl::DeviceContextImpl(DeviceContext::Kind kind, cairo_surface_t* surface,
                                     ImageBuffer* image, int width, int height, int dpiX, int dpiY,
                                     double scale)
    : kind_(kind),
      surface_(cairo_surface_reference(surface)),
      image_(image),
      width_(width),
      height_(height),
      dpiX_(dpiX > 0 ? dpiX : 96),
      dpiY_(dpiY > 0 ? dpiY : 96),
      scale_(scale > 0 ? scale : 1.0),
      text_(std::make_unique<TextEngine>()) {
  // cairo reports a failure through the context's status rather than a null pointer; Ok() looks at
  // that.
  cr_ = cairo_create(surface_);
  // Uses the members, not the parameters, because the fallback for bad resolutions is applied only
  // to the members.
  state_.mapping = Mapping(dpiX_, dpiY_);
}

DeviceContextImpl::~DeviceContextImpl() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

bool DeviceContextImpl::Ok() const {
  // A cairo context that has met an error stays in error, so after one failure Draw and FillWith
  // keep returning false.
  return cr_ != nullptr && cairo_status(cr_) == CAIRO_STATUS_SUCCESS && text_->Ok();
}

void DeviceContextImpl::NoteUnsupported(const char* what) {
  // Shared by all contexts of the process, hence the lock. Each name is logged once, however often
  // the operation is tried.
  static std::mutex mutex;
  static std::set<std::string> noted;
  std::lock_guard<std::mutex> lock(mutex);
  if (!noted.insert(what).second) return;
  std::wstring text = L"Not available on this surface: ";
  // Widens byte by byte, which is right for plain ASCII names only.
  for (const char* c = what; *c != '\0'; ++c) text.push_back(static_cast<wchar_t>(*c));
  Diagnostics::Write(kSeverityWarning, "fw::DeviceContext", __FILE__, __LINE__, text);
}

double DeviceContextImpl::DeviceX(double x) const {
  // Limiting after rounding also keeps the value within range for the casts to int in DeviceRect.
  return ClampDevice(RoundClamped(state_.mapping.ToDeviceX(x)));
}

double DeviceContextImpl::DeviceY(double y) const {
  return ClampDevice(RoundClamped(state_.mapping.ToDeviceY(y)));
}

Rect DeviceContextImpl::DeviceRect(const Rect& logical) const {
  // Converts each edge by itself, so a mirrored mapping can return left greater than right.
  // Callers that need ordered edges normalize the result.
  return {static_cast<int>(DeviceX(logical.left)), static_cast<int>(DeviceY(logical.top)),
          static_cast<int>(DeviceX(logical.right)), static_cast<int>(DeviceY(logical.bottom))};
}

double DeviceContextImpl::CosmeticUnit() const {
  // One pixel on images whatever their resolution. Elsewhere it grows with the resolution, so 600
  // per inch gives 6.25, but it never falls below 1.
  return kind_ == DeviceContext::Kind::kImage ? 1.0 : std::max(1.0, dpiX_ / 96.0);
}

double DeviceContextImpl::PenWidth() const {
  // No pen and a width of zero both mean a cosmetic line. Other widths follow the horizontal scale
  // alone and stay at least one unit wide: 3 at a scale of 0.25 gives 0.75 and is drawn as 1.
  const int width = state_.pen ? state_.pen->Width() : 0;
  if (width <= 0) return CosmeticUnit();
  return std::clamp(width * state_.mapping.ScaleX(), 1.0, kDeviceLimit);
}

// Sets matrix, clip, antialiasing and operator afresh, as cr_ is reused from figure to figure.
// Layers and masks pass an origin: that device point then falls on their pixel (0, 0), so the same
// path code works for them unchanged.
void DeviceContextImpl::Prepare(cairo_t* cr, bool aliased, double originX, double originY) const {
  cairo_identity_matrix(cr);
  cairo_scale(cr, scale_, scale_);
  cairo_translate(cr, -originX, -originY);
  // cairo_clip can only narrow the clip, so the one left by the previous figure has to go first.
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  const ClipRegion& clip = state_.clip;
  if (clip.LimitsRects()) {
    // All rectangles go into one path, and the winding rule makes the clip their union, overlaps
    // included.
    for (const Rect& r : clip.Rects()) cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    // An empty list means that nothing is visible, so the clip is given an area of no size.
    if (clip.Rects().empty()) cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
  }
  // Polygon regions clip whole pixels, by their centres, like Region::Contains.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Each region is clipped on its own, which leaves the intersection of them all. Put into one
  // path, they would be combined under a single fill rule instead.
  for (const auto& region : clip.Regions()) {
    for (const Region::Polygon& polygon : region->Polygons()) {
      // Needs at least one vertex per polygon. Those from AddToPath have two or more.
      cairo_move_to(cr, polygon[0].x, polygon[0].y);
      for (std::size_t i = 1; i < polygon.size(); ++i) {
        cairo_line_to(cr, polygon[i].x, polygon[i].y);
      }
      cairo_close_path(cr);
    }
    if (region->Polygons().empty()) cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_set_fill_rule(
        cr, region->FillMode() == kWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
  }
  // Set after the clipping, which switched antialiasing off for its own use; otherwise every
  // figure would come out aliased.
  cairo_set_antialias(
      cr, aliased || !state_.antialias ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

DeviceContextImpl::Visibility::Visibility(const DeviceContextImpl& dc, const Rect& rect)
    : clip_(dc.State().clip) {
  const Rect bounds = dc.Bounds();
  // Cuts the rectangle down to the surface, so callers can index pixels from the resulting area.
  // It may end up empty or inverted, in which case loops over it do not run.
  area_ = {std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
           std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom)};
  // The mask is built only for polygon regions, as painting it costs a surface and a context.
  if (clip_.Regions().empty() || area_.Width() <= 0 || area_.Height() <= 0) return;
  // cairo wants rows aligned to its own rule, so the stride can exceed the width: 5 pixels take 8
  // bytes.
  stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, area_.Width());
  mask_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(area_.Height()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      mask_.data(), CAIRO_FORMAT_A8, area_.Width(), area_.Height(), stride_);
  cairo_t* cr = cairo_create(surface);
  // The mask's pixel (0, 0) stands for the top left corner of the area. Painting white through the
  // aliased clip writes 255 where a pixel is visible, and the rest keeps the zeros from resize.
  dc.Prepare(cr, true, area_.left, area_.top);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Finishes all writing into mask_ before the surface goes. The buffer itself belongs to this
  // object and stays.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

// Must come before direct access to the image's memory, since cairo may still hold drawing back.
void DeviceContextImpl::BeginPixels() const { cairo_surface_flush(surface_); }

// Must follow direct writes, so that cairo drops anything it has cached about the old pixels.
void DeviceContextImpl::EndPixels() const { cairo_surface_mark_dirty(surface_); }

// The surface wraps the layer's memory without a copy, and is flushed and released before
// returning. The context passed to paint is valid only during that call.
void DeviceContextImpl::PaintLayer(ImageBuffer& layer, const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      layer.Data(), CAIRO_FORMAT_ARGB32, layer.Width(), layer.Height(), layer.Stride());
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

void DeviceContextImpl::SetSourceColor(cairo_t* cr, ColorRef color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

bool DeviceContextImpl::SetBrushSource(cairo_t* cr, const Brush& brush) const {
  // False tells DrawOnto to skip the fill altogether.
  if (brush.IsNull()) return false;
  if (brush.Style() == kBsSolid) {
    SetSourceColor(cr, brush.Color());
    return true;
  }
  cairo_surface_t* tile = nullptr;
  if (brush.Style() == kBsHatched) {
    tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    const bool opaque = state_.bkMode == kOpaque && state_.bkColor != kNoColor;
    // Gaps between hatch lines stay transparent unless the background mode is opaque and a
    // background colour is set.
    const std::uint32_t back = opaque ? ColorToPixel(state_.bkColor) : 0u;
    const std::uint32_t fore = ColorToPixel(brush.Color());
    const auto rows = HatchRows(brush.Hatch());
    // Writing into the tile directly calls for the same flush before and mark after as any other
    // surface.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < 8; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < 8; ++x)
        row[x] = (rows[static_cast<std::size_t>(y)] & (0x80u >> x)) ? fore : back;
    }
    cairo_surface_mark_dirty(tile);
  } else if (const ImageBuffer& image = *brush.Pattern(); IsMonochrome(image)) {
    // A black-and-white pattern paints as a monochrome one: black in the text colour, white in
    // the background colour.
    tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    // The background mode plays no part here, unlike for hatches: white pixels are painted even in
    // transparent mode.
    const std::uint32_t fore = ColorToPixel(state_.textColor);
    const std::uint32_t back = ColorToPixel(state_.bkColor);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < image.Height(); ++y) {
      const std::uint32_t* in = image.Row(y);
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < image.Width(); ++x) row[x] = in[x] == kBlackPixel ? fore : back;
    }
    cairo_surface_mark_dirty(tile);
  } else {
    // Coloured patterns are used in place, so the brush must stay alive until the fill is done.
    // The cast is there for cairo's signature; as a source the pixels are only read.
    tile = cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(image.Data()),
                                               CAIRO_FORMAT_ARGB32, image.Width(), image.Height(),
                                               image.Stride());
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // The pattern is anchored at the origin set by Prepare, so tiles line up between figures and
  // also inside a shifted layer. Nearest filtering keeps scaled tiles from blurring.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern);
  // The context holds the pattern and the pattern holds the tile, so both references taken here
  // can be dropped.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
  return true;
}

void DeviceContextImpl::ApplyDashes(cairo_t* cr, double width) const {
  // Requires a selected pen, which DrawOnto checks before it calls StrokePen.
  const Pen& pen = *state_.pen;
  std::vector<double> dashes;
  if (pen.Style() == kPsUserStyle) {
    // Negative lengths are raised to zero, because cairo puts the context into an error state on a
    // negative dash.
    for (double d : pen.Dashes()) dashes.push_back(std::max(0.0, d * state_.mapping.ScaleX()));
  } else if (width <= 1.5 || pen.Width() == 0) {
    // Only thin lines get the standard patterns; a wider pen leaves the list empty and draws
    // solid. With a unit of 2, the pattern {18, 6} becomes {36, 12}.
    const double unit = CosmeticUnit();
    dashes = CosmeticPattern(pen.Style());
    for (double& d : dashes) d *= unit;
  }
  // A pattern shorter than a device pixel, or of zero lengths only, draws solid.
  double period = 0;
  for (double d : dashes) period += d;
  // Lengths that are all zero would also be an error to cairo and would block later drawing. The
  // negated comparison catches NaN as well.
  if (dashes.empty() || !(period >= 1.0) || !std::isfinite(period)) {
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
}

void DeviceContextImpl::StrokePen(cairo_t* cr, const PathBuilder& path) const {
  const Pen& pen = *state_.pen;
  const double width = PenWidth();
  // An odd width is centred on pixel centres, an even one on pixel edges. A one-pixel line at y 10
  // runs along 10.5 and fills row 10 exactly, while a two-pixel line runs along 10 and fills rows
  // 9 and 10.
  const double offset = (std::lround(width) % 2 == 1) ? 0.5 : 0.0;
  cairo_new_path(cr);
  // Built again rather than kept from the fill, because figures such as Rectangle are one pixel
  // smaller when stroked.
  path(cr, offset, true);
  cairo_set_line_width(cr, width);
  // Cosmetic lines ignore the pen's own cap and join and use flat ends and mitred corners.
  // AddStrokeReach makes the same choice for joins and has to agree with this.
  const bool cosmetic = pen.Width() <= 0;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  if (cosmetic || pen.EndCap() == kPsEndCapFlat)
    cap = CAIRO_LINE_CAP_BUTT;
  else if (pen.EndCap() == kPsEndCapSquare)
    cap = CAIRO_LINE_CAP_SQUARE;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  if (cosmetic || pen.Join() == kPsJoinMiter)
    join = CAIRO_LINE_JOIN_MITER;
  else if (pen.Join() == kPsJoinBevel)
    join = CAIRO_LINE_JOIN_BEVEL;
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, join);
  ApplyDashes(cr, width);
  double dashOffset = 0;
  const bool dashed = cairo_get_dash_count(cr) > 0;
  if (dashed && state_.bkMode == kOpaque && state_.bkColor != kNoColor) {
    // Read back from the context because the solid background stroke clears the dashes. That
    // stroke goes first and keeps the path, so the dashes land on top and the background shows in
    // their gaps.
    std::vector<double> dashes(static_cast<std::size_t>(cairo_get_dash_count(cr)));
    cairo_get_dash(cr, dashes.data(), &dashOffset);
    cairo_set_dash(cr, nullptr, 0, 0);
    SetSourceColor(cr, state_.bkColor);
    cairo_stroke_preserve(cr);
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), dashOffset);
  }
  SetSourceColor(cr, pen.Color());
  cairo_stroke(cr);
  // Prepare does not reset dashes, so a pattern left here would affect the stroke extents measured
  // on cr_ for a later figure.
  cairo_set_dash(cr, nullptr, 0, 0);
}

bool DeviceContextImpl::DrawOnto(cairo_t* cr, const PathBuilder& path, bool fill,
                                 bool stroke) const {
  // The fill comes first so that the outline covers its edge. The target is a parameter because
  // the same steps serve both the surface and the layer of DrawWithRop.
  if (fill && state_.brush && SetBrushSource(cr, *state_.brush)) {
    cairo_new_path(cr);
    path(cr, 0.5, false);
    cairo_set_fill_rule(
        cr, state_.polyFillMode == kWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  }
  if (stroke && state_.pen && !state_.pen->IsNull()) StrokePen(cr, path);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool DeviceContextImpl::Draw(const PathBuilder& path, bool fill, bool stroke) {
  if (!Ok()) return false;
  // An open path records the figure whatever the pen, brush or raster operation, and nothing is
  // painted.
  if (pathOpen_) return AddToPath(path, false);
  const int rop = state_.rop2;
  if (rop == kR2Nop) return true;
  // Raster operations need image pixels. Elsewhere the attempt is noted and the figure is drawn as
  // a plain copy.
  if (rop != kR2CopyPen) {
    if (HasPixels()) return DrawWithRop(path, fill, stroke);
    NoteUnsupported("raster operations other than copy");
  }
  Prepare(cr_);
  return DrawOnto(cr_, path, fill, stroke);
}

// Renders the figure aliased into a layer over its extents (within the clip box), then combines
// the covered pixels with the image through the raster operation. Only the parts of the layer
// that the figure can reach are cleared and combined; the rest is neither cleared nor read.
bool DeviceContextImpl::DrawWithRop(const PathBuilder& path, bool fill, bool stroke) {
  const bool fills = fill && state_.brush && !state_.brush->IsNull();
  const bool strokes = stroke && state_.pen && !state_.pen->IsNull();
  if (!fills && !strokes) return true;
  // Here cr_ only measures and paints nothing. It gets the same matrix as the drawing, so the
  // extents come out in device units.
  Prepare(cr_, true);
  // The extents of what is painted: the outline when stroked, the area when filled (an open
  // path has no area; its fill extents are empty, at the origin).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  const auto join = [&](double ax0, double ay0, double ax1, double ay1) {
    // One direction is enough, since a horizontal or vertical line may have no extent in the
    // other. Extents empty in both are skipped; otherwise those at the origin would stretch the
    // box all the way to (0, 0).
    if (!(ax0 < ax1 || ay0 < ay1)) return;
    x0 = any ? std::min(x0, ax0) : ax0;
    y0 = any ? std::min(y0, ay0) : ay0;
    x1 = any ? std::max(x1, ax1) : ax1;
    y1 = any ? std::max(y1, ay1) : ay1;
    any = true;
  };
  double ex0 = 0, ey0 = 0, ex1 = 0, ey1 = 0;
  const double penWidth = strokes ? PenWidth() : 0;
  std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> outline(nullptr,
                                                                       &cairo_path_destroy);
  if (strokes) {
    cairo_new_path(cr_);
    path(cr_, 0.5, true);
    outline.reset(cairo_copy_path_flat(cr_));
    cairo_set_line_width(cr_, penWidth);
    // Square caps and mitred joins reach at least as far as the other styles, so the extents hold
    // for whichever style the pen has.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke_extents(cr_, &ex0, &ey0, &ex1, &ey1);
    join(ex0, ey0, ex1, ey1);
    // The stroke extents leave out the caps of zero-length segments (dots).
    if (cairo_has_current_point(cr_)) {
      cairo_path_extents(cr_, &ex0, &ey0, &ex1, &ey1);
      join(ex0 - penWidth, ey0 - penWidth, ex1 + penWidth, ey1 + penWidth);
    }
  }
  double fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
  if (fills) {
    cairo_new_path(cr_);
    path(cr_, 0.5, false);
    cairo_fill_extents(cr_, &fx0, &fy0, &fx1, &fy1);
    join(fx0, fy0, fx1, fy1);
  }
  cairo_new_path(cr_);
  // The figure reaches no pixel, which is a success unless cairo failed while measuring.
  if (!any) return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
  const Rect box = state_.clip.Box(Bounds());
  // Clamps before the cast to int and leaves two pixels of margin: 10.3 becomes 8 here, and 15.2
  // becomes 18 in the function below.
  const auto below = [](double v) { return static_cast<int>(std::floor(ClampDevice(v))) - 2; };
  const auto above = [](double v) { return static_cast<int>(std::ceil(ClampDevice(v))) + 2; };
  const int left = std::max(box.left, below(x0));
  const int top = std::max(box.top, below(y0));
  const int right = std::min(box.right, above(x1));
  const int bottom = std::min(box.bottom, above(y1));
  if (left >= right || top >= bottom) return true;
  // The bands are used in a fixed order: Reset, the additions, Finish, and then the visits.
  ropBands_.Reset({left, top, right, bottom});
  if (fills) ropBands_.AddBox(fx0 - 2, fy0 - 2, fx1 + 2, fy1 + 2);
  if (outline && outline->status == CAIRO_STATUS_SUCCESS) {
    AddStrokeReach(*outline, penWidth);
  } else if (strokes) {
    // Without a usable outline the whole box counts as reached, which costs time but misses no
    // pixel.
    ropBands_.AddBox(left, top, right - 1, bottom - 1);
  }
  ropBands_.Finish();
  // One layer buffer serves every figure; it grows to the largest figure drawn so far.
  const int width = right - left;
  const int height = bottom - top;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The buffer never shrinks and still holds pixels of earlier figures. For that reason the
  // clearing and the combining below visit the same bands; a part combined without being cleared
  // would bring old pixels back.
  if (ropLayer_.size() < count) ropLayer_.resize(count);
  ImageBuffer layer = ImageBuffer::Borrow(reinterpret_cast<std::uint8_t*>(ropLayer_.data()), width,
                                          height, ImageBuffer::StrideFor(width));
  ropBands_.Visit([&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y)
      std::fill_n(layer.Row(y - top) + (part.left - left), part.Width(), 0u);
  });
  bool ok = false;
  PaintLayer(layer, [&](cairo_t* cr) {
    // Device point (left, top) becomes the layer's pixel (0, 0).
    Prepare(cr, true, left, top);
    ok = DrawOnto(cr, path, fill, stroke);
  });
  BeginPixels();
  ropBands_.Visit([&](const Rect& part) {
    // The part is given in the layer's coordinates, and left and top lead back to the image. With
    // left at 100, a part starting at 104 is passed as 4.
    RasterOp::ApplyBinary(state_.rop2, layer, *image_, left, top,
                          {part.left - left, part.top - top, part.right - left, part.bottom - top});
  });
  EndPixels();
  return ok;
}

// Called between Reset and Finish, with a flattened outline: only one point per element is read,
// so curves would be misjudged.
void DeviceContextImpl::AddStrokeReach(const cairo_path_t& outline, double penWidth) {
  // A stroke's pixels lie within half its width of the outline, its square caps within half
  // the diagonal of the ends, its miters within the miter limit of the corners; the slack
  // takes in the pixel grid, the odd-width offset and the flattening.
  constexpr double kSlack = 2.0;
  constexpr double kCairoMiterLimit = 10.0;  // Cairo's default; no context here changes it
  const Pen& pen = *state_.pen;
  const bool mitred = pen.Width() <= 0 || pen.Join() == kPsJoinMiter;
  const double half = penWidth / 2;
  // A pen 4 wide gives 2 * 1.41 + 2, about 4.8, along the lines. At mitred corners the reach is 2
  // * 10 + 2 = 22.
  const double along = half * std::numbers::sqrt2 + kSlack;
  const double corner = mitred ? half * kCairoMiterLimit + kSlack : along;
  double startX = 0, startY = 0, lastX = 0, lastY = 0;
  bool current = false;
  // Each element is a header followed by its points, and the length counts both.
  for (int i = 0; i < outline.num_data; i += outline.data[i].header.length) {
    const cairo_path_data_t& element = outline.data[i];
    // A close element carries no point. It leads back to the start of the sub-path, so the closing
    // edge is added as a segment as well.
    double x = startX;
    double y = startY;
    if (element.header.type != CAIRO_PATH_CLOSE_PATH) {
      x = outline.data[i + 1].point.x;
      y = outline.data[i + 1].point.y;
    }
    if (element.header.type == CAIRO_PATH_MOVE_TO) {
      // A move only sets a new start. It gets a box below but no segment, as nothing is drawn on
      // the way to it.
      startX = x;
      startY = y;
    } else if (current) {
      ropBands_.AddSegment(lastX, lastY, x, y, along);
    }
    // Every vertex gets a box of its own, because caps and corners reach further out than the line
    // does.
    ropBands_.AddBox(x - corner, y - corner, x + corner, y + corner);
    lastX = x;
    lastY = y;
    current = true;
  }
}

// A path is first open, then closed by EndPath, and then taken once by TakePath. Starting again at
// any stage discards what was recorded.
void DeviceContextImpl::BeginPath() {
  pathOpen_ = true;
  pathClosed_ = false;
  figureOpen_ = false;
  path_.clear();
}

bool DeviceContextImpl::EndPath() {
  // Fails when no path is open, so a second call in a row returns false and leaves the finished
  // path as it is.
  if (!pathOpen_) return false;
  pathOpen_ = false;
  pathClosed_ = true;
  figureOpen_ = false;
  return true;
}

void DeviceContextImpl::AbortPath() {
  pathOpen_ = false;
  pathClosed_ = false;
  figureOpen_ = false;
  path_.clear();
}

bool DeviceContextImpl::AddToPath(const PathBuilder& path, bool continueFigure) {
  if (!pathOpen_) return false;
  // The area outline is built as for a fill; the clip plays no part.
  cairo_save(cr_);
  // The copied points come back in units before the scale, so the recorded polygons do not depend
  // on it. The scale only makes curves flatten as finely as they would on the surface.
  cairo_identity_matrix(cr_);
  cairo_scale(cr_, scale_, scale_);
  cairo_new_path(cr_);
  path(cr_, 0.5, false);
  cairo_path_t* flat = cairo_copy_path_flat(cr_);
  cairo_new_path(cr_);
  cairo_restore(cr_);
  // On failure cairo still returns a path object that carries the error, and it has to be
  // destroyed too.
  if (flat->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(flat);
    return false;
  }
  // Sub-paths become polygons; a close adds nothing, as every polygon counts as closed.
  std::vector<Region::Polygon> added;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t& element = flat->data[i];
    if (element.header.type == CAIRO_PATH_CLOSE_PATH) continue;
    // Reading one point is enough because flattening leaves only moves, lines and closes.
    const Region::Vertex v{flat->data[i + 1].point.x, flat->data[i + 1].point.y};
    if (element.header.type == CAIRO_PATH_MOVE_TO || added.empty()) {
      added.push_back({v});
    } else {
      added.back().push_back(v);
    }
  }
  cairo_path_destroy(flat);
  // cairo adds a move after each close, which would otherwise leave polygons of a single point.
  std::erase_if(added, [](const Region::Polygon& p) { return p.size() < 2; });
  auto next = added.begin();
  if (continueFigure && figureOpen_ && next != added.end()) {
    // The first point of a continued line repeats the last vertex and is skipped. Lines from (0,
    // 0) to (10, 0) and on to (10, 10) give one polygon of three vertices, each shifted by 0.5.
    path_.back().insert(path_.back().end(), next->begin() + 1, next->end());
    ++next;
  }
  path_.insert(path_.end(), std::make_move_iterator(next), std::make_move_iterator(added.end()));
  // Only lines added by LineTo leave the figure open. Any other figure ends it, so the next line
  // starts a new polygon.
  figureOpen_ = continueFigure && !path_.empty();
  return true;
}

bool DeviceContextImpl::TakePath(std::vector<Region::Polygon>& polygons) {
  if (!pathClosed_) return false;
  polygons = std::move(path_);
  // A vector that has been moved from has no guaranteed content, so it is emptied explicitly for
  // the next path.
  path_.clear();
  pathClosed_ = false;
  return true;
}

bool DeviceContextImpl::FillWith(const PathBuilder& path,
                                 const std::function<void(cairo_t*)>& setSource) {
  // Does not look at pathOpen_, the raster operation or the polygon fill mode. The offset is 0, so
  // whole-number rectangles cover whole pixels, and the winding rule is fixed.
  if (!Ok()) return false;
  Prepare(cr_);
  cairo_new_path(cr_);
  path(cr_, 0.0, false);
  setSource(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

}  // namespace fw
