// Lines, polygons, rectangles, ellipses, arcs and plain fills of the drawing context.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DeviceContextImpl.h"
#include "fw/draw/DrawMath.h"
#include "fw/draw/GuardClip.h"

namespace fw {
namespace {

constexpr double kTwoPi = 6.283185307179586;

using DevicePoint = GuardClip::Vertex;

// Centre and radii in device units. A default one has zero radii and so counts as degenerate.
struct Ellipse {
  double cx = 0;
  double cy = 0;
  double rx = 0;
  double ry = 0;
  // Written as a negation so that NaN radii count as degenerate too. Callers test this before
  // AngleOn divides by the radii or AddArc scales by them.
  [[nodiscard]] bool Degenerate() const { return !(rx > 0 && ry > 0); }
};

// Normalizes first, since a mapping can swap the edges and negative radii would read as
// degenerate. Edges 10 and 21 give rx 5.5 and cx 15.5.
Ellipse EllipseIn(const Rect& device) {
  const Rect r = device.Normalized();
  Ellipse e;
  e.rx = (r.right - r.left) / 2.0;
  e.ry = (r.bottom - r.top) / 2.0;
  e.cx = r.left + e.rx;
  e.cy = r.top + e.ry;
  return e;
}

// Yields the angle on the unit circle that AddArc scales up, not the angle seen on screen. With rx
// 20 and ry 10, a point 20 right of and 10 below the centre gives atan2(1, 1), a quarter of pi,
// although its ray is flatter.
double AngleOn(const Ellipse& e, DevicePoint p) {
  return std::atan2((p.y - e.cy) / e.ry, (p.x - e.cx) / e.rx);
}

// Adds the elliptic arc from angle a to angle b (device angles, y down); counterclockwise
// on the output means decreasing device angles.
void AddArc(cairo_t* cr, const Ellipse& e, double offset, double a, double b,
            bool counterClockwise) {
  // Equal angles mean a whole turn. Without this cairo would add an arc of no length.
  if (a == b) b = counterClockwise ? a - kTwoPi : a + kTwoPi;
  // The scale that turns the unit circle into the ellipse is undone before anyone strokes. The
  // path keeps its shape, but the pen is not stretched with it.
  cairo_save(cr);
  cairo_translate(cr, e.cx + offset, e.cy + offset);
  cairo_scale(cr, e.rx, e.ry);
  if (counterClockwise) {
    cairo_arc_negative(cr, 0, 0, 1, a, b);
  } else {
    cairo_arc(cr, 0, 0, 1, a, b);
  }
  cairo_restore(cr);
}

// Device points, rounded like the platform's conversion but not yet limited.
std::vector<DevicePoint> DevicePoints(const DeviceContextImpl& d, std::span<const Point> points) {
  std::vector<DevicePoint> device;
  device.reserve(points.size());
  const Mapping& m = d.State().mapping;
  for (const Point& p : points) {
    // Rounds to whole pixels before the path adds its offset, so that an offset of 0.5 lands
    // exactly on pixel centres.
    device.push_back({static_cast<double>(RoundClamped(m.ToDeviceX(p.x))),
                      static_cast<double>(RoundClamped(m.ToDeviceY(p.y)))});
  }
  return device;
}

// Adds the points as one open or closed path (nothing for fewer than two).
void AddPath(cairo_t* cr, const std::vector<DevicePoint>& points, double offset, bool close) {
  if (points.size() < 2) return;
  cairo_move_to(cr, points[0].x + offset, points[0].y + offset);
  for (std::size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
  }
  if (close) cairo_close_path(cr);
}

// Adds a polyline or closed polygon; parts beyond the addressable square are cut off there.
void AddPoints(cairo_t* cr, const std::vector<DevicePoint>& points, double offset, bool close) {
  // An empty list passes this test as well; AddPath then adds nothing.
  if (std::all_of(points.begin(), points.end(), GuardClip::Inside)) {
    AddPath(cr, points, offset, close);
    return;
  }
  if (close) {
    AddPath(cr, GuardClip::Polygon(points), offset, true);
    return;
  }
  // True while the path's current point is the unclipped end of the previous segment. For A
  // inside, B outside and C inside, A-B is cut and leaves this false, so B-C starts with its own
  // move. A segment after C continues the line and gets a join there instead of two caps.
  bool joined = false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    DevicePoint a = points[i - 1], b = points[i];
    // Tested before Segment, which may trim a and b.
    const bool startKept = GuardClip::Inside(a);
    if (!GuardClip::Segment(a, b)) {
      joined = false;
      continue;
    }
    if (!joined || !startKept) cairo_move_to(cr, a.x + offset, a.y + offset);
    cairo_line_to(cr, b.x + offset, b.y + offset);
    // Tests the original vertex, not b, as a trimmed end can lie on the border and pass for
    // inside.
    joined = GuardClip::Inside(points[i]);
  }
}

// The angles are meaningful only if the ellipse is not degenerate, so callers check that first.
struct ArcGeometry {
  Ellipse ellipse;
  double from = 0;
  double to = 0;
  bool counterClockwise = true;
};

// The ellipse inscribed in a logical rectangle and the device angles of the rays towards
// the start and end points.
ArcGeometry ArcOf(const DeviceContextImpl& d, const Rect& rect, Point start, Point end) {
  ArcGeometry g;
  g.ellipse = EllipseIn(d.DeviceRect(rect));
  if (g.ellipse.Degenerate()) return g;
  g.from = AngleOn(g.ellipse, {d.DeviceX(start.x), d.DeviceY(start.y)});
  g.to = AngleOn(g.ellipse, {d.DeviceX(end.x), d.DeviceY(end.y)});
  g.counterClockwise = d.State().arcDirection == kCounterClockwise;
  return g;
}

}  // namespace

Point DeviceContext::MoveTo(Point point) {
  // The next line starts at an unrelated point, so it must not be appended to the polygon that
  // earlier lines built in an open path.
  impl_->EndFigure();
  return std::exchange(impl_->State().position, point);
}

Point DeviceContext::CurrentPosition() const { return impl_->State().position; }

bool DeviceContext::LineTo(Point point) {
  const Point ends[] = {impl_->State().position, point};
  const std::vector<DevicePoint> device = DevicePoints(*impl_, ends);
  // The position moves on even if drawing or recording then fails. The start point was already
  // converted above.
  impl_->State().position = point;
  const auto line = [&](cairo_t* cr, double off, bool) { AddPoints(cr, device, off, false); };
  // Goes to AddToPath directly because Draw would pass false for continueFigure, and each line
  // would then become a polygon of its own.
  if (impl_->PathOpen()) return impl_->AddToPath(line, true);
  return impl_->Draw(line, false, true);
}

bool DeviceContext::Polyline(std::span<const Point> points) {
  // One point succeeds and draws nothing, while no points fail. Polygon fails in both cases.
  if (points.size() < 2) return points.size() == 1;
  const std::vector<DevicePoint> device = DevicePoints(*impl_, points);
  return impl_->Draw([&](cairo_t* cr, double off, bool) { AddPoints(cr, device, off, false); },
                     false, true);
}

bool DeviceContext::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return false;
  const std::vector<DevicePoint> device = DevicePoints(*impl_, points);
  return impl_->Draw([&](cairo_t* cr, double off, bool) { AddPoints(cr, device, off, true); }, true,
                     true);
}

bool DeviceContext::Rectangle(const Rect& rect) {
  const Rect r = impl_->DeviceRect(rect).Normalized();
  return impl_->Draw(
      [&](cairo_t* cr, double off, bool stroke) {
        if (stroke) {
          // The outline stays on the pixels inside the right and bottom edges. With edges 10 and
          // 20 and a one-pixel pen it runs from 10.5 to 19.5 and covers pixels 10 to 19.
          cairo_rectangle(cr, r.left + off, r.top + off, std::max(0, r.Width() - 1),
                          std::max(0, r.Height() - 1));
        } else {
          // Leaves out the offset, since DrawOnto passes 0.5 for fills and the area would shift
          // off the pixel grid.
          cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        }
      },
      true, true);
}

bool DeviceContext::RoundRect(const Rect& rect, int cornerWidth, int cornerHeight) {
  DeviceContextImpl& d = *impl_;
  const Rect r = d.DeviceRect(rect).Normalized();
  // The scale can be negative, hence the absolute value. The limit keeps opposite corners from
  // overlapping: a corner 40 wide in a rectangle 30 wide becomes 30, a radius of 15.
  const double ew =
      std::min(std::fabs(cornerWidth * d.State().mapping.ScaleX()), static_cast<double>(r.Width()));
  const double eh = std::min(std::fabs(cornerHeight * d.State().mapping.ScaleY()),
                             static_cast<double>(r.Height()));
  if (!(ew > 0 && eh > 0)) return Rectangle(rect);
  return d.Draw(
      [&](cairo_t* cr, double off, bool stroke) {
        const double l = r.left, t = r.top;
        const double w = stroke ? std::max(0, r.Width() - 1) : r.Width();
        const double h = stroke ? std::max(0, r.Height() - 1) : r.Height();
        const double rx = ew / 2, ry = eh / 2;
        const double pi = kTwoPi / 2;
        // Drops the current point so that no line leads into the first arc. The straight sides
        // come from cairo, which joins each arc to the end of the previous one; the corners
        // therefore have to go round in order, from top right to top left.
        cairo_new_sub_path(cr);
        AddArc(cr, {l + w - rx, t + ry, rx, ry}, off, -pi / 2, 0, false);
        AddArc(cr, {l + w - rx, t + h - ry, rx, ry}, off, 0, pi / 2, false);
        AddArc(cr, {l + rx, t + h - ry, rx, ry}, off, pi / 2, pi, false);
        AddArc(cr, {l + rx, t + ry, rx, ry}, off, pi, 3 * pi / 2, false);
        cairo_close_path(cr);
      },
      true, true);
}

bool DeviceContext::Ellipse(const Rect& rect) {
  // Declared with auto because inside this class the name Ellipse means the method, not the
  // struct.
  const auto e = EllipseIn(impl_->DeviceRect(rect));
  if (e.Degenerate()) return true;
  return impl_->Draw(
      [&](cairo_t* cr, double off, bool) {
        cairo_new_sub_path(cr);
        // Taking off 0.5 cancels the offset of fills and odd pens, so the curve touches the edges
        // of the rectangle; an even pen width gives a shift of -0.5.
        AddArc(cr, e, off - 0.5, 0, kTwoPi, false);
        cairo_close_path(cr);
      },
      true, true);
}

bool DeviceContext::Arc(const Rect& rect, Point start, Point end) {
  const ArcGeometry g = ArcOf(*impl_, rect, start, end);
  if (g.ellipse.Degenerate()) return true;
  return impl_->Draw(
      [&](cairo_t* cr, double off, bool) {
        cairo_new_sub_path(cr);
        AddArc(cr, g.ellipse, off - 0.5, g.from, g.to, g.counterClockwise);
      },
      false, true);
}

bool DeviceContext::Pie(const Rect& rect, Point start, Point end) {
  const ArcGeometry g = ArcOf(*impl_, rect, start, end);
  if (g.ellipse.Degenerate()) return true;
  return impl_->Draw(
      [&](cairo_t* cr, double off, bool) {
        // With the centre as current point, cairo draws the first radius by itself when the arc is
        // added, and closing the path draws the second.
        cairo_move_to(cr, g.ellipse.cx + off - 0.5, g.ellipse.cy + off - 0.5);
        AddArc(cr, g.ellipse, off - 0.5, g.from, g.to, g.counterClockwise);
        cairo_close_path(cr);
      },
      true, true);
}

bool DeviceContext::BeginPath() {
  impl_->BeginPath();
  return true;
}

bool DeviceContext::EndPath() { return impl_->EndPath(); }

bool DeviceContext::AbortPath() {
  impl_->AbortPath();
  return true;
}

std::unique_ptr<Region> DeviceContext::PathToRegion() {
  std::vector<Region::Polygon> polygons;
  // Succeeds only after EndPath. The path is used up here even when the region turns out empty and
  // null is returned.
  if (!impl_->TakePath(polygons)) return nullptr;
  auto region = std::make_unique<Region>(std::move(polygons), impl_->State().polyFillMode);
  if (region->IsEmpty()) return nullptr;
  return region;
}

bool DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
  DeviceContextImpl& d = *impl_;
  if (brush.IsNull()) return true;
  const Rect r = d.DeviceRect(rect).Normalized();
  // FillWith ignores the selected pen, brush and raster operation, and paints at once even while a
  // path is open.
  return d.FillWith(
      [&](cairo_t* cr, double, bool) { cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height()); },
      [&](cairo_t* cr) { d.SetBrushSource(cr, brush); });
}

bool DeviceContext::FillSolidRect(const Rect& rect, ColorRef color) {
  const auto brush = Brush::Solid(color);
  return brush && FillRect(rect, *brush);
}

bool DeviceContext::InvertRect(const Rect& rect) {
  DeviceContextImpl& d = *impl_;
  if (!d.HasPixels()) {
    DeviceContextImpl::NoteUnsupported("InvertRect");
    return false;
  }
  // The area is already limited to the surface, which keeps the row and column indices below in
  // range.
  const DeviceContextImpl::Visibility visibility(d, d.DeviceRect(rect).Normalized());
  const Rect& area = visibility.Area();
  ImageBuffer& image = *d.Image();
  d.BeginPixels();
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = image.Row(y);
    for (int x = area.left; x < area.right; ++x) {
      // Flips the three colour channels and leaves alpha alone, so 0xFF0000FF becomes 0xFFFFFF00.
      // Inverting the same pixels again restores them.
      if (visibility.Visible(x, y)) row[x] ^= 0x00FFFFFFu;
    }
  }
  d.EndPixels();
  return true;
}

bool DeviceContext::SetPixel(Point point, ColorRef color) {
  DeviceContextImpl& d = *impl_;
  const Point p = LPtoDP(point);
  if (d.HasPixels()) {
    if (p.x < 0 || p.y < 0 || p.x >= d.Width() || p.y >= d.Height()) return false;
    const DeviceContextImpl::Visibility visibility(d, {p.x, p.y, p.x + 1, p.y + 1});
    if (!visibility.Visible(p.x, p.y)) return false;
    d.BeginPixels();
    d.Image()->SetPixel(p.x, p.y, ColorToPixel(color));
    d.EndPixels();
    return true;
  }
  // Without pixels the point becomes a filled unit square, and one outside the surface is not
  // reported as a failure.
  return d.FillWith([&](cairo_t* cr, double, bool) { cairo_rectangle(cr, p.x, p.y, 1, 1); },
                    [&](cairo_t* cr) { DeviceContextImpl::SetSourceColor(cr, color); });
}

ColorRef DeviceContext::GetPixel(Point point) const {
  DeviceContextImpl& d = *impl_;
  const Point p = LPtoDP(point);
  if (!d.HasPixels() || p.x < 0 || p.y < 0 || p.x >= d.Width() || p.y >= d.Height()) {
    return kNoColor;
  }
  // Pending cairo output must reach the memory before it is read. Nothing is written, so no
  // EndPixels follows.
  d.BeginPixels();
  const std::uint32_t pixel = d.Image()->Pixel(p.x, p.y);
  const std::uint32_t alpha = pixel >> 24;
  // Also keeps the division by alpha below from dividing by zero.
  if (alpha == 0) return MakeColor(0, 0, 0);
  if (alpha == 255) return PixelToColor(pixel);
  const auto channel = [&](int shift) {
    // Colours are stored multiplied by alpha, and this undoes it: a stored 64 at alpha 128 gives
    // 64 * 255 / 128 = 127. The limit covers a channel larger than its alpha.
    return static_cast<int>(std::min<std::uint32_t>(255, ((pixel >> shift) & 0xFF) * 255 / alpha));
  };
  return MakeColor(channel(16), channel(8), channel(0));
}

}  // namespace fw
