// Painting figure shapes (rectangles turned and unturned, rounded rectangles, ellipses,
// circles, polygons) with solid, linear and radial fills, black outlines and short centred
// texts into a large image, against the same picture drawn with plain Cairo and Pango calls;
// and against plain Cairo with the blends painted as the shapes paint them (their triangle
// meshes under the outline clip, through the drawing context), the floor of the same pixels.
// 5,000 shapes, and twice and ten times as many for the growth.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/GradientTriangle.h"
#include "fw/draw/Region.h"
#include "fw/draw/TriVertex.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"

#include "RatioReporter.h"

namespace {

// Side of the square image in pixels, and the height about which y is flipped: a logical y of 300
// lies in row 1700. The drawing context and the Cairo side must both flip about this same value,
// or the two pictures differ.
constexpr int kSize = 2000;
constexpr int kShapes = 5000;
constexpr int kFontHeight = 16;
constexpr double kPi = std::numbers::pi;

// Layout casts random integers to these enums, 0 to 5 for Kind and 0 to 2 for Paint, so the
// enumerators must stay contiguous from zero and the two distributions must follow a change in
// their number.
enum class Kind { kRect, kTurnedRect, kRoundRect, kEllipse, kCircle, kPolygon };
enum class Paint { kSolid, kLinear, kRadial };

// The low byte is red, as AddStop and CairoScene unpack it: 0x0000FF is pure red and 0xFF0000 pure
// blue. The colour distribution draws indices 0 to 9, so the table must keep ten entries or the
// range must change with it.
const std::int32_t kPalette[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF,
                                 0xFFFF00, 0x3366CC, 0xCC9933, 0x808080, 0x206040};

// One shape of the layout, in logical units with y growing upward from the image's bottom.
struct Job {
  Kind kind;
  Paint paint;
  // The rotation is in radians, counterclockwise as seen, and stays 0 for plain rectangles,
  // circles and polygons. The radius is the corner radius of a rounded rectangle or the radius of
  // a circle; other kinds leave it 0.
  double cx, cy, width, height, rotation, radius;
  std::vector<SPoint> corners;  // polygon vertices
  // Under a radial blend, color sits at the focus and second at the border; MakeShape and
  // MakeGradient both rely on this.
  std::int32_t color, second;   // solid or start / border colour; end / focus colour
  double focus;                 // radial focus along the frame's axis
  std::wstring text;            // empty: none
};

struct Layout {
  std::vector<Job> jobs;
  // The layout of count shapes (its first shapes are those of any smaller count).
  static const Layout& Get(int count) {
    // Layouts are built once per count and kept until the program ends. Inserting into a std::map
    // does not move its elements, so references returned earlier stay valid when another count is
    // added.
    static std::map<int, Layout> layouts;
    auto known = layouts.find(count);
    // The temporary is built here, where the private constructor is accessible, and then moved
    // into the map; std::pair could not call that constructor itself.
    if (known == layouts.end()) known = layouts.emplace(count, Layout(count)).first;
    return known->second;
  }

 private:
  explicit Layout(int count) {
    // The fixed seed gives the same layout on every run with the same standard library. The draws
    // share one generator, so adding, removing or reordering one changes the shapes that follow.
    std::mt19937 random(24);
    std::uniform_real_distribution<double> position(60.0, kSize - 60.0);
    std::uniform_real_distribution<double> extent(20.0, 110.0);
    std::uniform_real_distribution<double> turn(0.1, kPi - 0.1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<int> paint(0, 2);
    std::uniform_int_distribution<int> colour(0, 9);
    std::uniform_int_distribution<int> vertices(5, 8);
    for (int i = 0; i < count; ++i) {
      Job job{};
      job.kind = static_cast<Kind>(kind(random));
      job.paint = static_cast<Paint>(paint(random));
      // Positions and sizes are rounded to whole units here, so MakeFigure's conversions to
      // integers lose nothing and the Cairo outline, traced from the same doubles, has the same
      // dimensions.
      job.cx = std::round(position(random));
      job.cy = std::round(position(random));
      job.width = std::round(extent(random));
      job.height = std::round(extent(random));
      if (job.kind == Kind::kTurnedRect || job.kind == Kind::kRoundRect ||
          job.kind == Kind::kEllipse) {
        // Turned rectangles always get an angle; rounded rectangles and ellipses get one about
        // half the time. The range stops 0.1 short of 0 and of pi, so a turned rectangle never
        // falls back to the unturned position.
        job.rotation = job.kind == Kind::kTurnedRect || unit(random) < 0.5 ? turn(random) : 0.0;
      }
      if (job.kind == Kind::kRoundRect) {
        // The factor runs from 0.1 to 0.35 of the shorter side, below the half at which opposite
        // corner arcs would meet. A 40 by 100 rectangle gets a radius from 4 to 14.
        job.radius = std::round(std::min(job.width, job.height) * (0.1 + 0.25 * unit(random)));
      }
      if (job.kind == Kind::kCircle) {
        // The size is derived again from the rounded radius so that frame and circle agree: a
        // width of 45 gives radius 23 and then a width and height of 46.
        job.radius = std::round(job.width / 2);
        job.width = job.height = 2 * job.radius;
      }
      if (job.kind == Kind::kPolygon) {
        const int n = vertices(random);
        for (int k = 0; k < n; ++k) {
          // Vertex k stays within the middle 60 percent of its own sector, so the angles rise from
          // vertex to vertex. With n = 5 the first lies between 14.4 and 57.6 degrees. The
          // distance from the centre is a quarter to a half of the width; the height plays no
          // part.
          const double a = 2 * kPi * (k + 0.2 + 0.6 * unit(random)) / n;
          const double r = (0.5 + 0.5 * unit(random)) * job.width / 2;
          job.corners.emplace_back(
              static_cast<std::int32_t>(std::lround(job.cx + r * std::cos(a))),
              static_cast<std::int32_t>(std::lround(job.cy + r * std::sin(a))));
        }
      }
      job.color = kPalette[colour(random)];
      job.second = kPalette[colour(random)];
      job.focus = 0.25 + 0.5 * unit(random);
      // About three in ten shapes other than polygons get a text. The index makes the texts
      // differ, so no two layouts hold the same string.
      if (job.kind != Kind::kPolygon && unit(random) < 0.3) job.text = L"T" + std::to_wstring(i);
      jobs.push_back(std::move(job));
    }
  }
};

SPoint At(double x, double y) {
  return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

// Builds the model figure for a job and hands ownership to the caller. Both rectangle kinds share
// one branch because the plain one has rotation 0. Polygon corners are absolute positions, so
// centre and size are not passed for them. The null after the switch is reached only by a value
// outside the enumerators.
std::unique_ptr<closedFigure> MakeFigure(const Job& job) {
  const SPoint centre = At(job.cx, job.cy);
  const auto w = static_cast<std::int32_t>(job.width);
  const auto h = static_cast<std::int32_t>(job.height);
  switch (job.kind) {
    case Kind::kRect:
    case Kind::kTurnedRect:
      return std::make_unique<cfRect>(centre, w, h, job.rotation);
    case Kind::kRoundRect:
      return std::make_unique<cfRndRect>(centre, w, h, static_cast<std::int32_t>(job.radius),
                                         job.rotation);
    case Kind::kEllipse:
      return std::make_unique<cfEllip>(kRect(centre, w, h, job.rotation));
    case Kind::kCircle:
      return std::make_unique<cfCirc>(centre, static_cast<std::int32_t>(job.radius));
    case Kind::kPolygon: {
      SPointArray points;
      for (const SPoint& p : job.corners) points.Add(p);
      return cfPolyg::FromPoints(points);
    }
  }
  return nullptr;
}

fw::LogFont TextFont() {
  fw::LogFont font{};
  // The initialisation above leaves the other fields zero. The copy below checks no length, so a
  // different face name must fit the array with its terminator.
  font.height = kFontHeight;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

std::unique_ptr<kCfWrap> MakeShape(const Job& job) {
  auto shape = std::make_unique<kCfWrap>(MakeFigure(job));
  kStyle& style = shape->GetStyle();
  style.SetLineColorRgb(0, 0);
  style.SetLineWeight(0);
  // Under a radial blend the solid fill shows where the mesh does not reach: the border colour.
  style.SetFillRgb(job.paint == Paint::kRadial ? job.second : job.color, ksFill::kSolid, 0);
  ksFill& fill = *style.Qry_Fill();
  if (job.paint == Paint::kLinear) {
    // The argument orders differ: SetColors takes the start colour first, while SetGradient below
    // takes the border colour first and the focus colour second. MakeGradient's stops 0 and 1 must
    // match both.
    fill.SetColors(viColor(job.color, 0), viColor(job.second, 0), 0.0, ksFill::kBlendLinear);
  } else if (job.paint == Paint::kRadial) {
    fill.SetGradient(viColor(job.second, 0), viColor(job.color, 0), job.focus, 0.0, 0.0);
  }
  if (!job.text.empty()) {
    // Centre and middle alignment correspond to CairoScene::Draw, which puts the middle of the
    // measured text on the shape's centre.
    style.EnsureText(TextFont(), ksText::kAlignCentre, ksText::kAlignMiddle,
                     viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0), 0);
    style.Qry_Text()->SetText(job.text);
  }
  return shape;
}

// ---- The plain Cairo picture ----

// A frame in device space: centre, axes of unit length along its width and height (device y
// grows downward), half sizes.
struct Frame {
  double cx, cy, ux, uy, vx, vy, halfW, halfH;
};

// The logical width axis (c, s) becomes (c, -s) once y is flipped, and the second axis (s, c)
// points down the image for an unturned frame. After a quarter turn the first axis is (0, -1),
// straight up, and the second (1, 0). Halving by 2.0 keeps the half unit of odd sizes.
Frame DeviceFrame(const kRect& rect) {
  const double c = std::cos(rect.rotation);
  const double s = std::sin(rect.rotation);
  return {static_cast<double>(rect.centre.x),
          static_cast<double>(kSize - rect.centre.y),
          c,
          -s,
          s,
          c,
          rect.width / 2.0,
          rect.height / 2.0};
}

// A figure's outline and paint, prepared once.
struct CairoItem {
  // These are plain pointers that copy with the struct without taking a reference. CairoScene's
  // items own them and its destructor releases them once.
  cairo_path_t* path = nullptr;
  cairo_pattern_t* gradient = nullptr;  // null: solid only
  double r, g, b;                       // solid fill
  PangoLayout* layout = nullptr;
  double tx, ty, angle;  // text centre in device space and its turn
};

// Unpacks red from the low byte, then green, then blue: 0x3366CC becomes 0.8, 0.4, 0.2.
void AddStop(cairo_pattern_t* pattern, double offset, std::int32_t color) {
  cairo_pattern_add_color_stop_rgb(pattern, offset, (color & 0xFF) / 255.0,
                                   ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

// Traces the job's outline on the context (y flipped into device space).
void TraceOutline(cairo_t* cr, const Job& job) {
  const double x = job.cx;
  const double y = kSize - job.cy;
  cairo_new_path(cr);
  // Cairo transforms points as they are added and keeps the path outside the saved state. The
  // outline therefore survives the final restore, already placed in image coordinates.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Negated because a positive Cairo angle turns clockwise on an image whose y grows downward.
  cairo_rotate(cr, -job.rotation);
  const double w = job.width / 2;
  const double h = job.height / 2;
  switch (job.kind) {
    case Kind::kRect:
    case Kind::kTurnedRect:
      cairo_rectangle(cr, -w, -h, job.width, job.height);
      break;
    case Kind::kRoundRect: {
      const double r = job.radius;
      cairo_new_sub_path(cr);
      // The arcs run clockwise from the top right corner. Cairo joins each arc to the end of the
      // previous one with a line, which supplies the straight sides; closing the path adds the
      // last one.
      cairo_arc(cr, w - r, -h + r, r, -kPi / 2, 0);
      cairo_arc(cr, w - r, h - r, r, 0, kPi / 2);
      cairo_arc(cr, -w + r, h - r, r, kPi / 2, kPi);
      cairo_arc(cr, -w + r, -h + r, r, kPi, 3 * kPi / 2);
      cairo_close_path(cr);
      break;
    }
    case Kind::kEllipse:
    case Kind::kCircle:
      cairo_save(cr);
      // Only the points of the unit circle are scaled. The stroke is made later in Draw under its
      // own transformation, so the pen is not stretched with the ellipse.
      cairo_scale(cr, w, h);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_close_path(cr);
      cairo_restore(cr);
      break;
    case Kind::kPolygon:
      for (std::size_t k = 0; k < job.corners.size(); ++k) {
        const double px = job.corners[k].x - job.cx;
        // Corners are absolute, but the context is already moved to the centre, so the centre is
        // subtracted again. With cy = 300, a corner at y = 340 gives -40, above the centre.
        const double py = (kSize - job.corners[k].y) - y;
        if (k == 0) {
          cairo_move_to(cr, px, py);
        } else {
          cairo_line_to(cr, px, py);
        }
      }
      cairo_close_path(cr);
      break;
  }
  cairo_restore(cr);
}

// The blend over the shape's gradient frame: linear from the frame's left side to its right,
// radial from the focus on the frame's axis to its inscribed ellipse.
cairo_pattern_t* MakeGradient(const Job& job, const kRect& frameRect) {
  const Frame f = DeviceFrame(frameRect);
  if (job.paint == Paint::kLinear) {
    // The blend runs along the width axis only: an unturned frame centred at x = 500 and 80 wide
    // goes from 460 to 540. Padding continues the end colours beyond those points.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(
        f.cx - f.ux * f.halfW, f.cy - f.uy * f.halfW, f.cx + f.ux * f.halfW, f.cy + f.uy * f.halfW);
    AddStop(pattern, 0, job.color);
    AddStop(pattern, 1, job.second);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
  }
  // Maps the focus from a fraction of the frame's width to a position in the unit circle: 0.25
  // becomes -0.5 and 0.75 becomes 0.5. The layout's range keeps it well inside the circle.
  cairo_pattern_t* pattern = cairo_pattern_create_radial(2 * job.focus - 1, 0, 0, 0, 0, 1);
  AddStop(pattern, 0, job.color);
  AddStop(pattern, 1, job.second);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // Pattern space is the unit circle of the frame's inscribed ellipse.
  cairo_matrix_t toUnit;
  // As set up, this matrix takes the unit circle to the image. Cairo wants the opposite direction,
  // from user space to pattern space, hence the inversion; that needs a frame whose width and
  // height are not zero.
  cairo_matrix_init(&toUnit, f.ux * f.halfW, f.uy * f.halfW, f.vx * f.halfH, f.vy * f.halfH, f.cx,
                    f.cy);
  cairo_matrix_invert(&toUnit);
  cairo_pattern_set_matrix(pattern, &toUnit);
  return pattern;
}

PangoFontDescription* TextDescription() {
  PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
  // Pango counts absolute sizes in units of 1 / PANGO_SCALE, so this asks for 16 * 0.8 = 12.8
  // device units, independent of the resolution.
  pango_font_description_set_absolute_size(description, kFontHeight * PANGO_SCALE * 0.8);
  return description;
}

struct CairoScene {
  std::vector<CairoItem> items;
  PangoContext* context = nullptr;

  // The two vectors must be parallel, shapes[i] being made from jobs[i]. The context on the
  // one-pixel surface serves only to trace paths; nothing is painted there, and the copied paths
  // outlive it.
  CairoScene(const std::vector<Job>& jobs, const std::vector<std::unique_ptr<kCfWrap>>& shapes) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* description = TextDescription();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const Job& job = jobs[i];
      CairoItem item{};
      TraceOutline(cr, job);
      item.path = cairo_copy_path(cr);
      // The same choice as in MakeShape: the border colour lies under a radial blend.
      const std::int32_t solid = job.paint == Paint::kRadial ? job.second : job.color;
      item.r = (solid & 0xFF) / 255.0;
      item.g = ((solid >> 8) & 0xFF) / 255.0;
      item.b = ((solid >> 16) & 0xFF) / 255.0;
      kRect frame;
      // The frame comes from the model shape, so both sides blend over the same rectangle. If the
      // shape reports no frame, the gradient stays null and Draw leaves the solid fill.
      if (job.paint != Paint::kSolid && shapes[i]->Qry_AnnotFrame(frame)) {
        frame.BuildCorners();
        item.gradient = MakeGradient(job, frame);
      }
      if (!job.text.empty()) {
        item.layout = pango_layout_new(context);
        pango_layout_set_font_description(item.layout, description);
        const std::string utf8 = fw::WideToUtf8(job.text);
        // Pango copies the text, and likewise the font description, so the local string may end
        // with this block and the description can be freed after the loop.
        pango_layout_set_text(item.layout, utf8.c_str(), -1);
        item.tx = job.cx;
        item.ty = kSize - job.cy;
        item.angle = job.kind == Kind::kCircle ? 0.0 : job.rotation;
      }
      items.push_back(item);
    }
    pango_font_description_free(description);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
  }

  ~CairoScene() {
    for (CairoItem& item : items) {
      cairo_path_destroy(item.path);
      if (item.gradient != nullptr) cairo_pattern_destroy(item.gradient);
      if (item.layout != nullptr) g_object_unref(item.layout);
    }
    g_object_unref(context);
  }
  CairoScene(const CairoScene&) = delete;
  CairoScene& operator=(const CairoScene&) = delete;

  // Never takes the callback branch, so blends are painted with the prepared Cairo gradients.
  void Draw(cairo_t* cr) const {
    Draw(
        cr, [](std::size_t) { return false; }, [](std::size_t) {});
  }

  // Where has(i), paint(i) paints item i's blend in place of its gradient, with the outline
  // drawn under the blend and again over it.
  template <typename Has, typename Paint>
  void Draw(cairo_t* cr, Has has, Paint paint) const {
    cairo_set_line_width(cr, 1.0);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const CairoItem& item = items[i];
      cairo_new_path(cr);
      cairo_append_path(cr, item.path);
      cairo_set_source_rgb(cr, item.r, item.g, item.b);
      // The preserving calls keep the path for the steps that follow; the last cairo_stroke
      // consumes it. A plain fill here would leave the outline nothing to draw.
      cairo_fill_preserve(cr);
      // The outline is stroked before the blend and again after it, so this branch does one more
      // stroke per item than the gradient branch.
      if (has(i)) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke_preserve(cr);
        paint(i);
      } else if (item.gradient != nullptr) {
        cairo_set_source(cr, item.gradient);
        cairo_fill_preserve(cr);
      }
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_stroke(cr);
      if (item.layout != nullptr) {
        // Fits the layout to this context, which is new in each benchmark round, and must come
        // before the size is measured.
        pango_cairo_update_layout(cr, item.layout);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(item.layout, &width, &height);
        cairo_save(cr);
        cairo_translate(cr, item.tx, item.ty);
        cairo_rotate(cr, -item.angle);
        // Starts half the text's size up and left of the origin, so a text of 30 by 18 begins at
        // (-15, -9) and turns about its own middle.
        cairo_move_to(cr, -width / 2.0, -height / 2.0);
        pango_cairo_show_layout(cr, item.layout);
        cairo_restore(cr);
      }
    }
  }
};

// Keeps the shapes in the order of the layout's jobs, which lets CairoScene and MeshBlends match
// them by index.
struct Shapes {
  std::vector<std::unique_ptr<kCfWrap>> list;
  explicit Shapes(int count) {
    for (const Job& job : Layout::Get(count).jobs) list.push_back(MakeShape(job));
  }
};

void BM_FigureShapes(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  Shapes shapes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // All three benchmarks create the image inside the timed loop, so its cost is on both sides of
    // the ratios. Layout and shapes are built before the loop and not timed.
    fw::ImageBuffer image(kSize, kSize);
    auto device = fw::DeviceContext::ForImage(image, 96);
    device->SetBkMode(fw::kTransparent);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    // With the extents above, logical (x, y) lands on (x, kSize - y), the same flip the Cairo side
    // computes by hand.
    device->SetViewportOrg(0, kSize);
    sdc.SaveMapping();
    for (const auto& shape : shapes.list) shape->Rira(sdc);
    device->Flush();
    benchmark::DoNotOptimize(image.Data());
  }
}

// The model shapes are built here only to supply the blend frames; the timed loop does not paint
// them.
void BM_PlainCairo(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const int count = static_cast<int>(state.range(0));
  Shapes shapes(count);
  const CairoScene scene(Layout::Get(count).jobs, shapes.list);
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    // The surface writes straight into the image's memory without a copy, so the image must
    // outlive it. The context goes first, then the surface, and the image at the end of the round.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.Data(), CAIRO_FORMAT_ARGB32, kSize, kSize, image.Stride());
    cairo_t* cr = cairo_create(surface);
    scene.Draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(image.Data());
  }
}

// A shape's blend as the shape paints it: the mesh its style scope builds and its outline.
struct MeshBlend {
  std::vector<fw::TriVertex> vertices;
  std::vector<fw::GradientTriangle> triangles;
  // Null means the shape has no blend to paint this way; BM_PlainCairoShapeBlends tests exactly
  // this.
  std::unique_ptr<fw::Region> outline;
};

// The drawing context over an image, mapped as the shapes are painted.
std::unique_ptr<fw::DeviceContext> ShapeDevice(fw::ImageBuffer& image) {
  auto device = fw::DeviceContext::ForImage(image, 96);
  device->SetBkMode(fw::kTransparent);
  device->SetMapMode(fw::kMmAnisotropic);
  device->SetWindowExt(1, 1);
  device->SetViewportExt(1, -1);
  device->SetViewportOrg(0, kSize);
  return device;
}

// Returns one entry per shape, at the same index; a shape without fill, frame or mesh keeps an
// empty entry. The scratch image has the size and mapping of the benchmark's image, so the outline
// regions fit the device used there.
std::vector<MeshBlend> MeshBlends(const std::vector<std::unique_ptr<kCfWrap>>& shapes) {
  fw::ImageBuffer scratch(kSize, kSize);
  auto device = ShapeDevice(scratch);
  SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
  sdc.SaveMapping();
  std::vector<MeshBlend> blends(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    kCfWrap& shape = *shapes[i];
    kRect frame;
    ksFill* fill = shape.GetStyle().Qry_Fill();
    if (fill == nullptr || !shape.Qry_AnnotFrame(frame)) continue;
    // The frame has to be set before the style scope is constructed, since the scope builds the
    // mesh.
    fill->GradientFrame = frame;
    fill->GradientFrame.BuildCorners();
    SDCStyleScope scope(sdc, shape.GetStyle());
    if (sdc.gradientVertices.empty() || sdc.gradientTriangles.empty()) continue;
    // Copied while the scope is alive, because the context's vectors are used again for the next
    // shape.
    blends[i].vertices = sdc.gradientVertices;
    blends[i].triangles = sdc.gradientTriangles;
    blends[i].outline = shape.Figure()->NewOutlineRegion(sdc);
  }
  return blends;
}

// Plain Cairo for the fills, outlines and texts; each blend painted as the shape paints it,
// between the outline drawn under it and the outline drawn again over it.
void BM_PlainCairoShapeBlends(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const int count = static_cast<int>(state.range(0));
  Shapes shapes(count);
  const CairoScene scene(Layout::Get(count).jobs, shapes.list);
  const std::vector<MeshBlend> blends = MeshBlends(shapes.list);
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    // The device and the Cairo surface share the same pixels, so each must finish its writing
    // before the other goes on.
    auto device = ShapeDevice(image);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.Data(), CAIRO_FORMAT_ARGB32, kSize, kSize, image.Stride());
    cairo_t* cr = cairo_create(surface);
    scene.Draw(
        cr, [&](std::size_t i) { return blends[i].outline != nullptr; },
        [&](std::size_t i) {
          const MeshBlend& blend = blends[i];
          // Brings Cairo's pending fill and stroke into the image before the device paints over
          // them.
          cairo_surface_flush(surface);
          // The region is intersected with the current clip. Without the save and restore, one
          // shape's outline would go on limiting the blends of later shapes.
          const int saved = device->SaveDC();
          if (device->SelectClipRegion(blend.outline.get(), fw::kRgnAnd))
            device->GradientFill(blend.vertices, blend.triangles);
          device->RestoreDC(saved);
          // The device's output must be in the image before Cairo is told that the pixels changed;
          // then the second outline lands on top of the blend.
          device->Flush();
          cairo_surface_mark_dirty(surface);
        });
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(image.Data());
  }
}
// The three sides for kShapes shapes (the names without a count) and for twice and ten times
// as many.
void Register(int count) {
  // The names formed here must equal those given to the reporter in main: 10,000 shapes yield
  // "BM_FigureShapes10000", while 5,000 yield the bare name.
  const std::string suffix = count == kShapes ? "" : std::to_string(count);
  const auto add = [&](const std::string& name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark((name + suffix).c_str(), run)
        ->Arg(count)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(3);
  };
  add("BM_FigureShapes", BM_FigureShapes);
  add("BM_PlainCairo", BM_PlainCairo);
  add("BM_PlainCairoShapeBlends", BM_PlainCairoShapeBlends);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_FigureShapes", "BM_PlainCairo",
                                "figure shapes / plain Cairo time ratio");
  reporter.Add("BM_FigureShapes", "BM_PlainCairoShapeBlends",
               "figure shapes / plain Cairo with the shapes' mesh blends time ratio");
  reporter.Add("BM_PlainCairoShapeBlends", "BM_PlainCairo",
               "floor of the same pixels: plain Cairo with the shapes' mesh blends / plain Cairo "
               "time ratio");
  // Runs for 5,000, 10,000 and 50,000 shapes. Registration has to be complete before the run
  // starts. The smallest count is skipped below because its pairs were given to the reporter
  // above.
  for (const int count : {kShapes, 2 * kShapes, 10 * kShapes}) {
    Register(count);
    if (count == kShapes) continue;
    const std::string n = std::to_string(count);
    reporter.Add("BM_FigureShapes" + n, "BM_PlainCairo" + n,
                 n + " figure shapes / plain Cairo time ratio");
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
