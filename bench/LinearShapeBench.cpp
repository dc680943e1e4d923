// Painting linear shapes (segments, arcs and chains; half of them with arrow heads of the three
// kinds at one end or both, a tenth with a label at one of the six places) into a large image,
// against the same outlines, heads and labels drawn with plain Cairo and Pango calls: the
// trimmed outlines as Cairo lines and arcs, the heads' polygons filled and the bars stroked, the
// labels as Pango layouts turned about their boxes' centres. 10,000 shapes, and twice and ten
// times as many for the growth.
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
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/figure/PolyArc.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"

#include "RatioReporter.h"

namespace {

// Side of the square image in pixels. With one logical unit to the pixel it is also the height
// used to turn y over, in ShapeDevice and in DeviceY.
constexpr int kSize = 2000;
constexpr int kShapes = 10000;
constexpr int kFontHeight = 16;
constexpr int kLineWeight = 2;
constexpr int kHeadSize = 12;
constexpr double kPi = std::numbers::pi;

enum class Kind { kSegment, kArc, kChain };

// Red is in the low byte, as CairoScene unpacks it: 0x0000FF is red and 0xFF0000 is blue.
const std::int32_t kPalette[] = {0x0000FF, 0x00AA00, 0xFF0000, 0x808000, 0xFF00FF,
                                 0x006699, 0x3366CC, 0xCC9933, 0x404040, 0x206040};

// One shape of the layout, in logical units with y growing upward from the image's bottom.
struct Job {
  Kind kind;
  std::vector<SPoint> points;  // segment and arc: start, end (arc: then the point it bends
                               // through); chain: its vertices
  std::uint8_t head;           // 0: none
  std::uint32_t ends;          // the head flags of flag word 1
  std::int32_t color;
  std::uint8_t textPosition;
  std::wstring text;  // empty: no label
};

SPoint At(double x, double y) {
  return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

struct Layout {
  std::vector<Job> jobs;
  // The layout of count shapes (its first shapes are those of any smaller count).
  static const Layout& Get(int count) {
    // Kept for the whole process, so both benchmarks of a count work from the same jobs. Adding an
    // entry to a std::map does not move the others, so references handed out earlier stay valid.
    static std::map<int, Layout> layouts;
    auto known = layouts.find(count);
    if (known == layouts.end()) known = layouts.emplace(count, Layout(count)).first;
    return known->second;
  }

 private:
  explicit Layout(int count) {
    // The fixed seed makes the layout repeatable. The shapes draw from one sequence, so adding or
    // moving a draw changes the shapes that follow.
    std::mt19937 random(116);
    // The margin of 250 exceeds the longest segment, 220, so segments and arcs end inside the
    // image. A chain can take five steps of up to 110 and may run over the edge.
    std::uniform_real_distribution<double> position(250.0, kSize - 250.0);
    std::uniform_real_distribution<double> length(60.0, 220.0);
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> colour(0, 9);
    std::uniform_int_distribution<int> vertices(3, 5);
    for (int i = 0; i < count; ++i) {
      Job job{};
      const double pick = unit(random);
      job.kind = pick < 0.5 ? Kind::kSegment : pick < 0.75 ? Kind::kArc : Kind::kChain;
      double x = position(random);
      double y = position(random);
      double a = turn(random);
      const double l = length(random);
      job.points.push_back(At(x, y));
      if (job.kind == Kind::kChain) {
        const int n = vertices(random);
        for (int k = 0; k < n; ++k) {
          // Each step turns by at most 0.8 radians either way, so the chain bends gently instead
          // of folding back at once.
          a += (unit(random) - 0.5) * 1.6;
          x += l / 2 * std::cos(a);
          y += l / 2 * std::sin(a);
          job.points.push_back(At(x, y));
        }
      } else {
        const double ex = x + l * std::cos(a);
        const double ey = y + l * std::sin(a);
        job.points.push_back(At(ex, ey));
        if (job.kind == Kind::kArc) {
          const double bulge = (unit(random) < 0.5 ? 1 : -1) * (0.15 + 0.25 * unit(random)) * l;
          // The chord's middle moved by bulge along its normal (-sin a, cos a). From (500, 500) to
          // (700, 500) with a bulge of 40 the arc bends through (600, 540).
          job.points.push_back(
              At((x + ex) / 2 - bulge * std::sin(a), (y + ey) / 2 + bulge * std::cos(a)));
        }
      }
      if (i % 2 == 0) {
        // Even shapes cycle through the kinds 1, 2, 3 while the ends change after every sixth
        // index, so each kind meets each placement within 18 indexes: 0, 2, 4 have heads at the
        // start, 6, 8, 10 at the end, 12, 14, 16 at both.
        job.head = static_cast<std::uint8_t>(1 + (i / 2) % 3);
        const int ends = (i / 6) % 3;
        job.ends = ends == 0   ? kLnWrap::kFlagHeadAtStart
                   : ends == 1 ? kLnWrap::kFlagHeadAtEnd
                               : kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd;
      }
      job.color = kPalette[colour(random)];
      // These indexes are odd, so a labelled shape has no head. Shape 5 gets position 0, shape 15
      // position 1, and shape 65 position 0 again.
      if (i % 10 == 5) {
        job.text = L"L" + std::to_wstring(i);
        job.textPosition = static_cast<std::uint8_t>((i / 10) % 6);
      }
      jobs.push_back(std::move(job));
    }
  }
};

fw::LogFont TextFont() {
  fw::LogFont font{};
  font.height = kFontHeight;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// Turns a job into the shape that is painted in one benchmark and taken apart by CairoScene in the
// other, so both sides start from the same geometry.
std::unique_ptr<kLnWrap> MakeShape(const Job& job) {
  std::unique_ptr<outlineFigure> outline;
  switch (job.kind) {
    case Kind::kSegment:
      outline = std::make_unique<olLn>(job.points[0], job.points[1]);
      break;
    case Kind::kArc:
      outline = std::make_unique<olArc>(job.points[0], job.points[1], job.points[2]);
      break;
    case Kind::kChain: {
      SPointArray points;
      for (const SPoint& p : job.points) points.Add(p);
      outline = std::make_unique<olPolyArc>(points);
      break;
    }
  }
  auto shape = std::make_unique<kLnWrap>(std::move(outline));
  kStyle& style = shape->GetStyle();
  style.SetLineColorRgb(job.color, 0);
  style.SetLineWeight(kLineWeight);
  if (!job.text.empty()) {
    // The style's text is set up here first, because the next statement writes the label through
    // Qry_Text.
    style.EnsureText(TextFont(), ksText::kAlignCentre, ksText::kAlignMiddle,
                     viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0), 0);
    style.Qry_Text()->SetText(job.text);
    shape->SetTextPosition(job.textPosition);
  }
  if (job.head != 0) {
    shape->Terminator().kind = job.head;
    shape->Terminator().SetLength(kHeadSize);
    shape->SetFlag(kShape::kFlagWordMain, job.ends, true);
  }
  // Comes after the outline, style, label and head are set, so that the rebuild works from their
  // final values; CairoScene later reads the head's figures and trim from the shape.
  shape->Rebuild();
  return shape;
}

// The drawing context over an image, mapped as the shapes are painted: one logical unit a pixel,
// y up from the image's bottom.
std::unique_ptr<fw::DeviceContext> ShapeDevice(fw::ImageBuffer& image) {
  // The viewport extent of -1 turns y over and the origin puts logical 0 at the bottom: y = 500
  // lands on row 1500, the same as DeviceY gives.
  auto device = fw::DeviceContext::ForImage(image, 96);
  device->SetBkMode(fw::kTransparent);
  device->SetMapMode(fw::kMmAnisotropic);
  device->SetWindowExt(1, 1);
  device->SetViewportExt(1, -1);
  device->SetViewportOrg(0, kSize);
  return device;
}

// ---- The plain Cairo picture ----

double DeviceY(std::int32_t y) { return kSize - y; }

// Appends an outline figure (segment, arc or chain of arcs) to the context's path.
void AppendOutline(cairo_t* cr, const outlineFigure& figure, bool first) {
  if (const auto* line = dynamic_cast<const olLn*>(&figure)) {
    const SPoint s = line->Qry_StartPoint();
    const SPoint e = line->Qry_EndPoint();
    // Only the first piece moves the pen. Later ones go on from the current point, so a chain
    // stays one subpath and its corners are stroked as joins, not as separate caps.
    if (first) cairo_move_to(cr, s.x, DeviceY(s.y));
    cairo_line_to(cr, e.x, DeviceY(e.y));
    return;
  }
  if (const auto* arc = dynamic_cast<const olArc*>(&figure)) {
    const SPoint s = arc->Qry_StartPoint();
    const SPoint e = arc->Qry_EndPoint();
    if (first) cairo_move_to(cr, s.x, DeviceY(s.y));
    if (arc->Qry_IsFlat()) {
      cairo_line_to(cr, e.x, DeviceY(e.y));
      return;
    }
    const SPoint c = arc->Qry_Centre();
    const double cx = c.x;
    const double cy = DeviceY(c.y);
    // Both angles are taken after y is turned over, as Cairo measures them: a point straight above
    // the centre is at -pi/2. They need no unwrapping, since cairo_arc raises the end angle past
    // the start by full turns and cairo_arc_negative lowers it.
    const double from = std::atan2(DeviceY(s.y) - cy, s.x - cx);
    const double to = std::atan2(DeviceY(e.y) - cy, e.x - cx);
    // Counter-clockwise with y up is clockwise on the device, where Cairo's angles grow.
    if (arc->Qry_Direction() == olArc::kCounterClockwise) {
      cairo_arc_negative(cr, cx, cy, arc->Qry_Radius(), from, to);
    } else {
      cairo_arc(cr, cx, cy, arc->Qry_Radius(), from, to);
    }
    return;
  }
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&figure)) {
    for (int k = 0; k < chain->Qry_SegmentCount(); ++k)
      AppendOutline(cr, chain->Qry_Segment(k), first && k == 0);
  }
}

// A shape's outline, heads and label, prepared once.
struct CairoItem {
  // Holds raw pointers without freeing them, so items can be copied or moved into the list; the
  // CairoScene that holds them releases them.
  cairo_path_t* outline = nullptr;
  std::vector<cairo_path_t*> polygons;
  std::vector<cairo_path_t*> bars;
  double r, g, b;
  PangoLayout* layout = nullptr;
  double tx, ty, angle;  // the label box's centre in device space and its turn
};

PangoFontDescription* TextDescription() {
  PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
  // An absolute size is in device units times PANGO_SCALE: 16 * 0.8 gives 12.8 pixels. The caller
  // frees the description.
  pango_font_description_set_absolute_size(description, kFontHeight * PANGO_SCALE * 0.8);
  return description;
}

// Does the preparation in the constructor (trimming, head figures, label places, layouts) so that
// Draw is left with replaying finished paths. The two lists must run in parallel: jobs[i]
// describes shapes[i].
struct CairoScene {
  std::vector<CairoItem> items;
  PangoContext* context = nullptr;

  CairoScene(const std::vector<Job>& jobs, const std::vector<std::unique_ptr<kLnWrap>>& shapes) {
    // Nothing is painted here; the tiny surface exists because Cairo builds paths in a context.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    // A second small device, used for measuring labels. It has the mapping and scale of the timed
    // painting, so the label boxes come out in the same units.
    fw::ImageBuffer image(16, 16);
    auto device = ShapeDevice(image);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc.SaveMapping();
    context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* description = TextDescription();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const Job& job = jobs[i];
      const kLnWrap& shape = *shapes[i];
      CairoItem item{};
      const lnTerm& term = shape.Terminator();
      // An end is shortened only where it carries a head, so that the line does not show through
      // the tip.
      const double trimStart =
          (job.ends & kLnWrap::kFlagHeadAtStart) != 0 && job.head != 0 ? term.Qry_Trim() : 0;
      const double trimEnd =
          (job.ends & kLnWrap::kFlagHeadAtEnd) != 0 && job.head != 0 ? term.Qry_Trim() : 0;
      cairo_new_path(cr);
      if (trimStart == 0 && trimEnd == 0) {
        AppendOutline(cr, shape.Outline(), true);
      } else if (auto trimmed = shape.Outline().NewTrimmed(trimStart, trimEnd)) {
        AppendOutline(cr, *trimmed, true);
      }
      // The copy belongs to the item and does not depend on the scratch context, which is
      // destroyed at the end of the constructor.
      item.outline = cairo_copy_path(cr);
      for (const auto& figure : term.Qry_Figures()) {
        cairo_new_path(cr);
        if (const auto* polygon = dynamic_cast<const cfPolyg*>(figure.get())) {
          for (int k = 0; k < polygon->Qry_SegmentCount(); ++k) {
            // The start points of the segments are the polygon's corners; closing the path
            // supplies the last side back to the first.
            const SPoint p = polygon->Qry_Segment(k).Qry_StartPoint();
            if (k == 0) {
              cairo_move_to(cr, p.x, DeviceY(p.y));
            } else {
              cairo_line_to(cr, p.x, DeviceY(p.y));
            }
          }
          cairo_close_path(cr);
          item.polygons.push_back(cairo_copy_path(cr));
        } else if (const auto* bar = dynamic_cast<const olLn*>(figure.get())) {
          AppendOutline(cr, *bar, true);
          item.bars.push_back(cairo_copy_path(cr));
        }
      }
      // 0x3366CC gives red 0xCC = 0.8, green 0x66 = 0.4 and blue 0x33 = 0.2.
      item.r = (job.color & 0xFF) / 255.0;
      item.g = ((job.color >> 8) & 0xFF) / 255.0;
      item.b = ((job.color >> 16) & 0xFF) / 255.0;
      if (!job.text.empty()) {
        // The label is measured with the shape's own style in force on the context; the scope ends
        // with this block.
        SDCStyleScope scope(sdc, shape.GetStyle());
        LRect rect;
        double angle = 0.0;
        // Without a label box the layout stays null, and Draw then skips the text.
        if (shape.Qry_LabelRect(sdc, rect, angle)) {
          item.layout = pango_layout_new(context);
          pango_layout_set_font_description(item.layout, description);
          const std::string utf8 = fw::WideToUtf8(job.text);
          pango_layout_set_text(item.layout, utf8.c_str(), -1);
          item.tx = (rect.left + rect.right) / 2.0;
          item.ty = DeviceY((rect.top + rect.bottom) / 2);
          item.angle = angle;
        }
      }
      items.push_back(std::move(item));
    }
    // Layouts keep their own copy of the description, so it can go while they live on.
    pango_font_description_free(description);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
  }

  ~CairoScene() {
    for (CairoItem& item : items) {
      cairo_path_destroy(item.outline);
      for (cairo_path_t* path : item.polygons) cairo_path_destroy(path);
      for (cairo_path_t* path : item.bars) cairo_path_destroy(path);
      if (item.layout != nullptr) g_object_unref(item.layout);
    }
    g_object_unref(context);
  }
  // A copied scene would free the same paths and layouts a second time.
  CairoScene(const CairoScene&) = delete;
  CairoScene& operator=(const CairoScene&) = delete;

  void Draw(cairo_t* cr) const {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const CairoItem& item : items) {
      cairo_set_source_rgb(cr, item.r, item.g, item.b);
      for (cairo_path_t* path : item.polygons) {
        // Appending adds to whatever path is current, so it is emptied first.
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, kLineWeight);
        // Keeps the path after filling, so that the stroke below can draw the edge of the same
        // polygon.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
      }
      for (cairo_path_t* path : item.bars) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
      }
      cairo_new_path(cr);
      cairo_append_path(cr, item.outline);
      cairo_set_line_width(cr, kLineWeight);
      cairo_stroke(cr);
      if (item.layout != nullptr) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        // The layout was made from a context that knew nothing of this surface; this brings it in
        // line with the target's transformation and font options before it is measured.
        pango_cairo_update_layout(cr, item.layout);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(item.layout, &width, &height);
        cairo_save(cr);
        cairo_translate(cr, item.tx, item.ty);
        // The angle grows counter-clockwise with y up, while a positive Cairo rotation turns
        // clockwise on the image, hence the minus sign.
        cairo_rotate(cr, -item.angle);
        // The origin is now the box's centre, and a layout is drawn from its top left corner: text
        // of 40 x 18 pixels starts at (-20, -9).
        cairo_move_to(cr, -width / 2.0, -height / 2.0);
        pango_cairo_show_layout(cr, item.layout);
        // Undoes the move and the turn, which would otherwise carry over to the next item.
        cairo_restore(cr);
      }
    }
  }
};

struct Shapes {
  std::vector<std::unique_ptr<kLnWrap>> list;
  explicit Shapes(int count) {
    // Done before the first shape is made.
    RegisterShapeClasses();
    for (const Job& job : Layout::Get(count).jobs) list.push_back(MakeShape(job));
  }
};

void BM_LinearShapes(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  Shapes shapes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new image and device for each pass, inside the timing; the Cairo side also makes its image
    // and context anew, so both carry a set-up cost.
    fw::ImageBuffer image(kSize, kSize);
    auto device = ShapeDevice(image);
    SDC sdc(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc.SaveMapping();
    for (const auto& shape : shapes.list) shape->Rira(sdc);
    device->Flush();
    benchmark::DoNotOptimize(image.Data());
  }
}

void BM_PlainCairo(benchmark::State& state) {
  fw::Profile::SetPath(L"");
  CKVSettings settings;
  const int count = static_cast<int>(state.range(0));
  Shapes shapes(count);
  // Built before the loop, so the reference time leaves out trimming and label placement, which
  // makes it a demanding one.
  const CairoScene scene(Layout::Get(count).jobs, shapes.list);
  for (auto _ : state) {
    fw::ImageBuffer image(kSize, kSize);
    // Cairo draws straight into the image's memory, with its stride and no copy, so the surface
    // must be destroyed before the image goes out of scope.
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

// The two sides for kShapes shapes (the names without a count) and for twice and ten times as
// many.
void Register(int count) {
  // 10,000 shapes register as BM_LinearShapes, 20,000 as BM_LinearShapes20000; main builds the
  // same names for the reporter, so the two must change together.
  const std::string suffix = count == kShapes ? "" : std::to_string(count);
  const auto add = [&](const std::string& name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark((name + suffix).c_str(), run)
        ->Arg(count)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2);
  };
  add("BM_LinearShapes", BM_LinearShapes);
  add("BM_PlainCairo", BM_PlainCairo);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_LinearShapes", "BM_PlainCairo",
                                "linear shapes / plain Cairo time ratio");
  for (const int count : {kShapes, 2 * kShapes, 10 * kShapes}) {
    Register(count);
    // The pair without a suffix was already given to the reporter's constructor; the loop adds the
    // pairs for 20,000 and 100,000.
    if (count == kShapes) continue;
    const std::string n = std::to_string(count);
    reporter.Add("BM_LinearShapes" + n, "BM_PlainCairo" + n,
                 n + " linear shapes / plain Cairo time ratio");
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
