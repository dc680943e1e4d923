// The drawing's painting: its layers with dimming and alignment lines, the print pass, the
// whole-drawing transforms and extents, the paper size of forms, and its pictures: bitmaps,
// packed bitmaps, and the two vector pictures (SVG documents where metafiles would be).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Pen.h"
#include "fw/draw/SvgPicture.h"
#include "model/cmd/EditorServices.h"
#include "model/dc/PackedDib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StreetLayerHooks.h"
#include "model/geom/RectOps.h"
#include "settings/ScreenMetrics.h"

namespace {

constexpr double kHundredthsMmPerInch = 2540.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kDefaultPaperWidth = 8.5;
constexpr double kDefaultPaperHeight = 11.0;
constexpr double kMinPaper = 4.0;
constexpr double kMaxPaper = 36.0;
// A bitmap request of exactly this many pixels is an icon: grey background, size kept.
constexpr int kIconWidth = 56;
constexpr int kIconHeight = 32;
constexpr fw::ColorRef kIconBackground = 0xC0C0C0;
constexpr int kMinBitmapSide = 100;
// Largest rendered bitmap (a larger request renders nothing).
constexpr int kMaxBitmapSide = 32767;
// This is 67,108,864 pixels: 8192 x 8192 just fits, while 32767 x 32767 passes the side limit but
// fails here.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;
// Drawings reaching further than this from the origin are drawn from a centred copy, and a
// copy larger than kMaxCloneSide is rescaled to about kCloneTargetSide.
constexpr std::int32_t kFarFromOrigin = 10000;
constexpr std::int32_t kMaxCloneSide = 20000;
constexpr double kCloneTargetSide = 18000.0;
constexpr int kMinPictureMargin = 80;
constexpr int kMetafileDpi = 300;

// The value truncated, kept within the int range.
int Truncated(double value) {
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined.
  return static_cast<int>(std::clamp(std::trunc(value), -2147483647.0, 2147483647.0));
}

// Hundredths of a millimetre to pixels, truncated.
int ToPixels(int hundredths, int dpi) { return Truncated(hundredths / kHundredthsMmPerInch * dpi); }

// The whole number nearest to the value, halves away from zero.
int Nearest(double value) {
  return static_cast<int>(std::clamp(std::round(value), -2147483647.0, 2147483647.0));
}

// A bitmap side shrunk to a mapped size plus the margins on both sides.
int Fitted(int side, int mapped, int margin) {
  // The result never exceeds the given side. A side of 200 with 100 mapped and a margin of 10
  // becomes 120. The sum is made in 64 bits so that a saturated mapped size cannot overflow.
  return static_cast<int>(std::min<std::int64_t>(side, std::int64_t{mapped} + 2 * margin));
}

// Converted to double before subtracting, since the difference of two far apart 32-bit coordinates
// can overflow. Height is top minus bottom because y runs up.
double Width(const LRect& rect) { return static_cast<double>(rect.right) - rect.left; }
double Height(const LRect& rect) { return static_cast<double>(rect.top) - rect.bottom; }

bool IsPrinting(const SDC& dc) { return dc.Dc() != nullptr && dc.Dc()->IsPrinting(); }

// Paints every visible layer; clip selects the clipped pass, which dims in any context.
void PaintVisibleLayers(kDrawing& drawing, SDC& dc, const LRect* clip) {
  // The drawing's style stays in force until the function returns, so it also covers the underlay,
  // which is painted first and lies beneath the layers.
  const SDCStyleScope scope(dc, drawing.GetStyle());
  drawing.RiraUnderlay(dc);
  const kLayer* active = drawing.Qry_ActiveLayer();
  const bool dimming = active != nullptr && (clip != nullptr || dc.editorDisplay != 0);
  for (const auto& member : drawing.Layers().Members()) {
    if (!member->Qry_IsVisible(&dc, 0, 0)) continue;
    const kLayer* layer = member->Qry_AsLayer();
    // The active layer and field measurement layers stay undimmed. A member that is no layer gives
    // null here and is dimmed with the rest.
    const bool dim =
        dimming && layer != active && !(layer != nullptr && layer->Qry_IsFieldMeasurements());
    dc.SetDimLevel(dim ? SDC::kDimInactive : SDC::kDimNone);
    if (clip != nullptr) {
      member->RiraClipped(dc, *clip);
    } else {
      member->Rira(dc);
    }
  }
  // Reset so that the last member's level does not carry over to the alignment lines or to the
  // caller's next painting.
  dc.SetDimLevel(SDC::kDimNone);
  if (!IsPrinting(dc) && dc.editorDisplay != 0 &&
      (drawing.GetDrawingFlags() & kDrawing::kFlagShowAlignLines) != 0) {
    drawing.RiraAlignmentLines(dc);
  }
}

// The device size of a logical rectangle through the context's mapping.
std::pair<int, int> DeviceSize(const SDC& dc, const LRect& rect) {
  // Subtracts in 64 bits and takes the magnitude, so an axis that the mapping flips still gives a
  // positive size.
  const auto span = [](std::int64_t a, std::int64_t b) {
    return static_cast<int>(std::min<std::int64_t>(std::llabs(a - b), 2147483647));
  };
  return {span(dc.LPtoDPX(rect.right), dc.LPtoDPX(rect.left)),
          span(dc.LPtoDPY(rect.bottom), dc.LPtoDPY(rect.top))};
}

// The overlap of two rectangles (y up); false when they do not overlap.
bool Overlap(const LRect& a, const LRect& b, LRect& out) {
  // Rectangles that merely touch do not overlap, because the tests below are strict. The output is
  // written even when the result is false, so the caller must then replace it.
  out = LRect{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
              std::max(a.bottom, b.bottom)};
  return out.left < out.right && out.bottom < out.top;
}

// A black and white bitmap keeps light pixels (light grey and above) white, the rest black.
void ToBlackAndWhite(fw::ImageBuffer& image) {
  for (int y = 0; y < image.Height(); ++y) {
    std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t p = row[x];
      // All three channels must reach 0xC0, so the grey icon background turns white, while a
      // strong pure red such as 0xFF0000 turns black.
      const bool light =
          ((p >> 16) & 0xFF) >= 0xC0 && ((p >> 8) & 0xFF) >= 0xC0 && (p & 0xFF) >= 0xC0;
      row[x] = light ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
}

// ---- Vector pictures ----

// The state a picture starts its paint with.
void PreparePicture(fw::DeviceContext& device) {
  device.SelectBrush(fw::Brush::StockWhite());
  device.SelectPen(fw::Pen::StockBlack());
  device.SetBkColor(0xFFFFFF);
  device.SetBkMode(fw::kOpaque);
  device.SetROP2(fw::kR2CopyPen);
  device.SetTextColor(0x000000);
  device.SetTextAlign(fw::kTaLeft | fw::kTaTop);
}

// The drawing a picture is made from: the drawing itself, or for a drawing far from the origin
// a copy centred on it and rescaled when it is large.
kDrawing* PictureSource(kDrawing& drawing, std::unique_ptr<kShape>& copy) {
  // The returned pointer may refer to the clone owned by copy, so the caller must keep copy alive
  // for as long as it uses the drawing. If cloning gives no kDrawing, the original is used where
  // it lies.
  const LRect bound = drawing.Qry_BoundRect();
  const auto far = [](std::int32_t v) {
    // Widened first because the magnitude of the lowest 32-bit value does not fit in 32 bits.
    return std::llabs(static_cast<std::int64_t>(v)) > kFarFromOrigin;
  };
  if (!far(bound.left) && !far(bound.top) && !far(bound.right) && !far(bound.bottom)) {
    return &drawing;
  }
  copy = drawing.Clone(nullptr);
  auto* clone = dynamic_cast<kDrawing*>(copy.get());
  if (clone == nullptr) return &drawing;
  const SPoint centre = RectCenter(bound);
  clone->Offset(-centre.x, -centre.y);
  const LRect moved = clone->Qry_BoundRect();
  const double larger = std::max(Width(moved), Height(moved));
  if (larger > kMaxCloneSide) {
    kScale scale = clone->Qry_Scale();
    // A divisor of 100 with a larger side of 36000 becomes 100 * 18000 / 36000 = 50. The clamp
    // below keeps it above zero and within the 16-bit field, so the cast cannot wrap.
    const int divisor = Nearest(scale.divisor * kCloneTargetSide / larger);
    scale.divisor = static_cast<std::int16_t>(std::clamp(divisor, 1, 32767));
    clone->SetScale(scale);
  }
  return clone;
}

}  // namespace

// ---- Transforms ----

void kDrawing::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& layer : Layers().Members()) layer->Offset(dx, dy);
}

void kDrawing::Transform(const kMatrix& matrix) { Layers().TransformAll(matrix); }

// Recalc comes last so that the layers inherit the drawing's style after it has been scaled.
void kDrawing::Scale(double factor) {
  Style.Scale(factor);
  for (const auto& layer : Layers().Members()) layer->Scale(factor);
  Recalc();
}

void kDrawing::RotateAbout(double radians, const SPoint& pivot) {
  for (const auto& member : Layers().Members()) {
    // The turn has to come before the curb returns are built, since they are built from the
    // layer's present state.
    member->RotateAbout(radians, pivot);
    kLayer* layer = member->Qry_AsLayer();
    // The street layer's curb returns follow the turned streets.
    if (layer != nullptr && layer->GetName() == L"Streets") {
      static_cast<void>(StreetLayerHooks::BuildCurbReturns(*layer, scale_));
    }
  }
}

// ---- Painting ----

void kDrawing::Rira(SDC& dc) { PaintVisibleLayers(*this, dc, nullptr); }

void kDrawing::RiraClipped(SDC& dc, const LRect& clip) { PaintVisibleLayers(*this, dc, &clip); }

void kDrawing::RiraActive(SDC& dc) {
  kLayer* active = Qry_ActiveLayer();
  if (active == nullptr) return;
  dc.SetDimLevel(SDC::kDimNone);
  active->RiraActive(dc);
}

void kDrawing::RiraActiveClipped(SDC& dc, const LRect& clip) {
  kLayer* active = Qry_ActiveLayer();
  if (active == nullptr) return;
  dc.SetDimLevel(SDC::kDimNone);
  active->RiraActiveClipped(dc, clip);
}

void kDrawing::RiraForPrint(SDC& dc) { PaintLayers(dc, SDC::kDimMonochrome); }

// The underlay is for forms outside the editor display; other drawings return at once.
void kDrawing::RiraUnderlay(SDC& dc) {
  if (!Qry_IsForm() || dc.editorDisplay != 0) return;
  if (kLayer* layer = FindLayerByName(L"Form Entry")) layer->RiraUnderlay(dc);
}

void kDrawing::RiraLabelUnderlay(SDC& dc) {
  if (!Qry_IsForm()) return;
  kLayer* layer = FindLayerByName(L"Form Entry");
  if (layer != nullptr && layer->Qry_IsPrintable()) layer->RiraLabelUnderlay(dc);
}

// The shared pass behind printing, bitmaps and vector pictures. Shapes and labels go in two
// separate loops, so a later layer's shapes cannot cover an earlier layer's labels. The dim level
// given in mode is not reset afterwards.
void kDrawing::PaintLayers(SDC& dc, int mode) {
  ApplyFixedTextHeight();
  const SDCStyleScope scope(dc, Style);
  dc.SetDimLevel(mode);
  RiraLabelUnderlay(dc);
  for (const auto& layer : Layers().Members()) {
    if (layer->Qry_IsPrintable()) layer->RiraForPrint(dc);
  }
  for (const auto& layer : Layers().Members()) {
    if (layer->Qry_IsPrintable()) layer->RiraLabels(dc);
  }
}

void kDrawing::FreeHandles() {
  for (const auto& layer : Layers().Members()) layer->FreeHandles();
}

void kDrawing::Ntfy_changed() {
  kShape::Ntfy_changed();
  for (const auto& layer : Layers().Members()) layer->Ntfy_changed();
}

void kDrawing::Recalc() {
  for (const auto& layer : Layers().Members()) layer->InheritStyle(&Style);
}

// Returns 1 when the layer exists and each id was found, which includes an empty list. A missing
// id turns the result to 0, but the remaining shapes are still painted. A hidden shape counts as
// found.
int kDrawing::RiraLayerShapes(SDC& dc, std::wstring_view layerName,
                              const std::vector<std::int32_t>& ids) {
  kLayer* layer = FindLayerByName(layerName);
  if (layer == nullptr) return 0;
  const SDCStyleScope drawingScope(dc, Style);
  dc.SetDimLevel(SDC::kDimNone);
  // The layer's style is set on top of the drawing's, the order in which shapes expect to inherit;
  // the scopes undo themselves in reverse on return.
  const SDCStyleScope layerScope(dc, layer->GetStyle());
  int found = 1;
  for (std::int32_t id : ids) {
    kShape* member = nullptr;
    if (!layer->Manager().Lookup(id, member)) {
      found = 0;
      continue;
    }
    if (member->Qry_IsVisible(&dc, 0, 0)) member->Rira(dc);
  }
  return found;
}

// ---- Extents ----

LRect kDrawing::Qry_BoundRect() const {
  LRect rect;
  const_cast<kDrawing*>(this)->Layers().Qry_BoundRect(rect);
  return rect;
}

LRect kDrawing::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect;
  const_cast<kDrawing*>(this)->Layers().Qry_ExtentRect(rect, dc, flag);
  return rect;
}

// Measures with the drawing's style in force, as in painting. The result depends on the context's
// mapping, so callers that change the mapping have to measure again.
LRect kDrawing::Qry_DrawnExtent(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  LRect rect;
  for (const auto& layer : Layers().Members()) {
    // An empty layer adds nothing (its zero rectangle would reach to the origin).
    LRect part;
    layer->Qry_UnionExtent(&dc, 1, part);
    if (IsRectZero(part)) continue;
    if (IsRectZero(rect)) {
      rect = part;
    } else {
      UniteRects(rect, part);
    }
  }
  return rect;
}

// ---- Alignment lines and paper ----

void kDrawing::Qry_AlignmentLines(std::vector<std::int32_t>& xs,
                                  std::vector<std::int32_t>& ys) const {
  // Reads a list separated by semicolons and drops blank or unreadable parts. Horizontal positions
  // are negated because they are stored as running down while the drawing's y runs up.
  const auto parse = [this](std::uint16_t id, bool negate, std::vector<std::int32_t>& out) {
    out.clear();
    const std::wstring text = Qry_Property(id);
    std::size_t start = 0;
    // The test includes the end of the text, so an empty text or a trailing semicolon gives one
    // last blank part, which is skipped. The next start then lies past the end and stops the loop.
    while (start <= text.size()) {
      std::size_t end = text.find(L';', start);
      if (end == std::wstring::npos) end = text.size();
      const std::wstring part = fw::Trim(std::wstring_view(text).substr(start, end - start));
      // The length reader keeps lengths at 0 or above; lines lie on both sides of the origin.
      const bool minus = !part.empty() && part.front() == L'-';
      std::int32_t lu = 0;
      if (!part.empty() && scale_.ParseLengthText(minus ? part.substr(1) : part, lu)) {
        // The two signs cancel out: a horizontal entry with a minus sign gives a positive y, one
        // without gives a negative y.
        out.push_back(minus != negate ? -lu : lu);
      }
      start = end + 1;
    }
  };
  parse(kPropVerticalLines, false, xs);
  parse(kPropHorizontalLines, true, ys);
}

void kDrawing::RiraAlignmentLines(SDC& dc) {
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  Qry_AlignmentLines(xs, ys);
  if (xs.empty() && ys.empty()) return;
  // Outside a form the lines run across practically the whole coordinate range. A form limits them
  // to a page that starts at the origin and extends downwards, hence the negative bottom.
  LRect extent{-2147483647, 2147483647, 2147483647, -2147483647};
  if (Qry_IsForm()) {
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    if (!scale_.ParseLengthSettingText(L"8.5 in", right)) right = 0;
    if (!scale_.ParseLengthSettingText(L"11 in", bottom)) bottom = 0;
    extent = LRect{0, 0, right, -bottom};
  }
  kStyle lines;
  lines.SetLineColorRgb(kAlignLineColor, 0);
  lines.SetLinePattern(0);
  const SDCStyleScope scope(dc, lines);
  for (std::int32_t x : xs) {
    dc.MoveTo(x, extent.top);
    dc.LineTo(x, extent.bottom);
  }
  for (std::int32_t y : ys) {
    dc.MoveTo(extent.left, y);
    dc.LineTo(extent.right, y);
  }
}

void kDrawing::Qry_PaperSize(double& width, double& height) const {
  // A text that does not begin with a number keeps the default.
  const auto read = [this](std::uint16_t id, double fallback) {
    const std::wstring text = Qry_Property(id);
    if (text.empty()) return fallback;
    std::size_t consumed = 0;
    const double value = fw::LeadingDecimalSaturated(text, &consumed);
    if (consumed == 0) return fallback;
    // Numbers out of range are pulled in instead of being replaced by the default: 2 becomes 4 and
    // 50 becomes 36.
    return std::clamp(value, kMinPaper, kMaxPaper);
  };
  width = read(kPropPaperWidth, kDefaultPaperWidth);
  height = read(kPropPaperHeight, kDefaultPaperHeight);
}

// ---- Bitmaps ----

std::unique_ptr<kDrawing::Bitmap> kDrawing::RenderBitmap(int bitsPerPixel, int dpi, int width,
                                                         int height, int margin, bool fit,
                                                         LRect* area, const LRect* clip) {
  // Works in two stages. A scratch context first finds the mapping and the rectangle to show; then
  // the real bitmap is created and painted with that same mapping. Null means an empty drawing, a
  // bad resolution, an oversized request or a failed context.
  const LRect bound = Qry_BoundRect();
  if (IsRectEmpty(bound) || dpi <= 0) return nullptr;
  fw::ColorRef background = 0xFFFFFF;
  int w = ToPixels(width, dpi);
  int h = ToPixels(height, dpi);
  // The icon request of 2540 x 1455 at 56 pixels per inch gives 56 and 32.08, truncated to 32, and
  // so matches. It escapes the minimum side applied below.
  if (w == kIconWidth && h == kIconHeight) {
    background = kIconBackground;
  } else {
    w = std::max(w, kMinBitmapSide);
    h = std::max(h, kMinBitmapSide);
  }
  // Sized in 64 bits: a side saturated by a huge resolution must not wrap when it grows.
  const int grow = margin == 0 ? 4 : 0;
  const std::int64_t fullWidth = std::int64_t{w} + grow;
  const std::int64_t fullHeight = std::int64_t{h} + grow;
  if (fullWidth > kMaxBitmapSide || fullHeight > kMaxBitmapSide ||
      fullWidth * fullHeight > kMaxBitmapPixels) {
    KLOG(Log::kWrn, "kDrawing::RenderBitmap",
         "bitmap of " << fullWidth << " x " << fullHeight << " refused");
    return nullptr;
  }
  w = static_cast<int>(fullWidth);
  h = static_cast<int>(fullHeight);
  // A zero margin still leaves 2 pixels on each side, which the 4 added above make room for.
  // Otherwise the margin lies between 2 pixels and a quarter of the smaller side: 140 at 56 pixels
  // per inch is 3.08, so the icon gets 3.
  int m = margin == 0 ? 2 : ToPixels(margin, dpi);
  m = std::min({std::max(m, 2), w / 4, h / 4});

  // Find the mapping and the rectangle shown on a context like the bitmap's.
  const int screenDpi = GetScreenDpiY();
  // The contexts are created at the screen's resolution, so text needs its own factor: 300 on a 96
  // screen gives 3.125.
  const double textFactor = static_cast<double>(dpi) / screenDpi;
  fw::ImageBuffer scratchPixels(1, 1);
  LRect shown;
  SDC::SavedMapping mapping;
  {
    const std::unique_ptr<fw::DeviceContext> scratch =
        fw::DeviceContext::ForImage(scratchPixels, screenDpi);
    if (!scratch) return nullptr;
    SDC measure(*scratch, scale_, 0);
    const fw::Rect space{0, 0, w, h};
    if (clip != nullptr) {
      // The drawn extent depends on the mapping, so a provisional view of the bounds is set before
      // measuring. If nothing drawn lies inside the clip, the whole clip is shown.
      measure.SetViewRect(space, bound, static_cast<std::int16_t>(m));
      if (!Overlap(Qry_DrawnExtent(measure), *clip, shown)) shown = *clip;
      // The part shown fills the bitmap.
      measure.SetViewRect(space, shown, static_cast<std::int16_t>(m));
      if (fit) {
        const auto [tw, th] = DeviceSize(measure, shown);
        w = Fitted(w, tw, m);
        h = Fitted(h, th, m);
      }
    } else {
      // Starts from the bounds for the same reason, then maps the extent measured under that view.
      measure.SetViewRect(space, bound, static_cast<std::int16_t>(m));
      const LRect drawn = Qry_DrawnExtent(measure);
      measure.SetViewRect(space, drawn, static_cast<std::int16_t>(m));
      if (dpi != screenDpi) {
        measure.fontScale *= textFactor;
        measure.secondScale *= textFactor;
      }
      fw::Rect device = space;
      // The text factor can enlarge the extent, so the view shrinks by 4 pixels a pass until the
      // drawing fits inside the margins. The quarter limit ends the loop: a square of 400 gives up
      // on pass 76, when its side falls to 96, and shows the bounds instead.
      for (;;) {
        const LRect extent = Qry_DrawnExtent(measure);
        const auto [ew, eh] = DeviceSize(measure, extent);
        if (ew <= w - 2 * m && eh <= h - 2 * m) {
          shown = extent;
          if (fit) {
            w = Fitted(w, ew, m);
            h = Fitted(h, eh, m);
          }
          break;
        }
        device.right -= 4;
        device.bottom -= 4;
        if (device.right - device.left < w / 4 || device.bottom - device.top < h / 4) {
          shown = bound;
          break;
        }
        measure.SetViewRect(device, drawn, static_cast<std::int16_t>(m));
      }
    }
    mapping = measure.Qry_SavedMapping();
  }
  if (area != nullptr) *area = shown;

  auto bitmap = std::make_unique<Bitmap>();
  // Both possible backgrounds are greys with equal channels, so the colour value serves as a pixel
  // whatever its channel order. The top byte makes it opaque.
  bitmap->image = fw::ImageBuffer(w, h, 0xFF000000u | background);
  {
    // Image export: the logical rectangle under the whole bitmap.
    const SPoint centre = RectCenter(shown);
    // Drawing units per pixel, or zero when the viewport has no extent, which avoids a division by
    // zero.
    const double ux =
        mapping.viewportExt.cx != 0
            ? std::abs(static_cast<double>(mapping.windowExt.cx) / mapping.viewportExt.cx)
            : 0.0;
    const double uy =
        mapping.viewportExt.cy != 0
            ? std::abs(static_cast<double>(mapping.windowExt.cy) / mapping.viewportExt.cy)
            : 0.0;
    // An odd pixel goes to the right and bottom: a width of 101 places 50 pixels left of the
    // centre and 51 right of it.
    bitmap->bitmapArea = {centre.x - Nearest(w / 2 * ux), centre.y + Nearest(h / 2 * uy),
                          centre.x + Nearest((w - w / 2) * ux),
                          centre.y - Nearest((h - h / 2) * uy)};
  }
  // A requested depth other than 1 is not used as given; the screen's depth is recorded in its
  // place.
  bitmap->bitsPerPixel = bitsPerPixel == 1 ? 1 : EditorServices::Get().Qry_ScreenBitsPerPixel();
  {
    const std::unique_ptr<fw::DeviceContext> memory =
        fw::DeviceContext::ForImage(bitmap->image, screenDpi);
    if (!memory) return nullptr;
    // Repeats the measured mapping, but ties the centre of the shown rectangle to the centre of
    // the bitmap, whose size may have been fitted since.
    memory->SetMapMode(fw::kMmIsotropic);
    memory->SetWindowExt(mapping.windowExt.cx, mapping.windowExt.cy);
    memory->SetViewportExt(mapping.viewportExt.cx, mapping.viewportExt.cy);
    memory->SetViewportOrg(w / 2, h / 2);
    const SPoint centre = RectCenter(shown);
    memory->SetWindowOrg(centre.x, centre.y);
    SDC paint(*memory, scale_, 0);
    paint.offscreen = 1;
    // The clipped branch was measured without the text factor, so it is painted without it as
    // well; otherwise the text would not match the measured view.
    if (dpi != screenDpi && clip == nullptr) {
      paint.fontScale *= textFactor;
      paint.secondScale *= textFactor;
    }
    if (clip != nullptr) {
      // The clip is in drawing units, so it has to come after the mapping is set.
      memory->IntersectClipRect(fw::Rect{clip->left, clip->top, clip->right, clip->bottom});
    }
    PaintLayers(paint, bitsPerPixel == 1 ? SDC::kDimAlways : SDC::kDimMonochrome);
    // Pending painting must reach the image before the black and white conversion reads its
    // pixels.
    memory->Flush();
  }
  if (bitsPerPixel == 1) ToBlackAndWhite(bitmap->image);
  return bitmap;
}

GlobalBlock kDrawing::RenderPackedDib(int bitsPerPixel, int dpi, int width, int height, int margin,
                                      bool fit, LRect* area) {
  const std::unique_ptr<Bitmap> bitmap =
      RenderBitmap(bitsPerPixel, dpi, width, height, margin, fit, area, nullptr);
  // A refused or failed rendering gives an empty block.
  if (!bitmap) return {};
  return PackDib(bitmap->image, PictureBitCount(bitmap->bitsPerPixel));
}

// ---- Vector pictures ----

// One picture renderer serves both: SVG has no separate placeable and enhanced forms, so the
// two differ only in how the picture's size and margins are found.
bool kDrawing::RenderMetafilePict(MetafilePict& picture, int width, int height, int margin) {
  ApplyFixedTextHeight();
  if (IsRectEmpty(Qry_BoundRect()) || width <= 0 || height <= 0) return false;
  // Holds the centred copy, if one is made, and must outlive source, which may refer to it.
  std::unique_ptr<kShape> copy;
  kDrawing& source = *PictureSource(*this, copy);
  const LRect bound = source.Qry_BoundRect();
  const double rw = Width(bound);
  const double rh = Height(bound);
  const int m = std::max(margin, kMinPictureMargin);
  // The margin in drawing units. With a drawing 10000 wide, a requested width of 5000 and a margin
  // of 80, it is 160.
  const int u = Truncated(m * (rw / width));
  int a = width;
  int b = height;
  // Keep the drawing's aspect (a line with no height keeps the size asked for).
  if (rw > 0 && rh > 0) {
    // The limiting side is kept and the other reduced. A drawing of 2000 x 1000 in a request of
    // 1000 x 1000 would need a width of 2000 at full height, so the height drops to 500.
    if (a >= rw * b / rh) {
      a = Truncated(rw * b / rh);
    } else {
      b = Truncated(a * rh / rw);
    }
  }
  if (a <= 0 || b <= 0) return false;
  const std::unique_ptr<fw::SvgPicture> svg =
      fw::SvgPicture::Create(a / kHundredthsMmPerInch * kPointsPerInch,
                             b / kHundredthsMmPerInch * kPointsPerInch, kMetafileDpi);
  if (!svg) return false;
  fw::DeviceContext& device = svg->Context();
  device.SetMapMode(fw::kMmAnisotropic);
  // The vertical extent is negative because the drawing's y runs up and the device's runs down.
  // The window origin is accordingly the top left corner, moved outwards by the margin.
  device.SetWindowExt(Truncated(rw + 2.0 * u), -Truncated(rh + 2.0 * u));
  device.SetViewportExt(ToPixels(a, kMetafileDpi), ToPixels(b, kMetafileDpi));
  device.SetViewportOrg(0, 0);
  device.SetWindowOrg(bound.left - u, bound.top + u);
  PreparePicture(device);
  {
    // The block ends the painting context before Finish closes the picture.
    SDC paint(device, source.Qry_Scale(), 0);
    source.PaintLayers(paint, SDC::kDimMonochrome);
  }
  picture.mapMode = fw::kMmAnisotropic;
  picture.xExt = a;
  picture.yExt = b;
  picture.svg = svg->Finish();
  return !picture.svg.empty();
}

int kDrawing::RenderEnhMetafile(std::string& svgText, int& width, int& height, int margin,
                                bool fit) {
  // Width and height are both input and output: they bring the size asked for and, once the
  // margins are known to fit, take the fitted size with margins. This happens even without fit,
  // when the page itself keeps the requested size.
  if (IsRectEmpty(Qry_BoundRect())) return 0;
  ApplyFixedTextHeight();
  const int screenDpi = GetScreenDpiY();
  LRect drawn;
  {
    fw::ImageBuffer pixels(1, 1);
    const std::unique_ptr<fw::DeviceContext> screen =
        fw::DeviceContext::ForImage(pixels, screenDpi);
    if (!screen) return 0;
    SDC measure(*screen, scale_, 0);
    drawn = Qry_DrawnExtent(measure);
  }
  const int m = std::max(margin, kMinPictureMargin);
  // In 64 bits because doubling a large margin could overflow. With the minimum margin of 80, a
  // width of 160 leaves nothing and is refused.
  const std::int64_t spareWidth = static_cast<std::int64_t>(width) - 2 * std::int64_t{m};
  const std::int64_t spareHeight = static_cast<std::int64_t>(height) - 2 * std::int64_t{m};
  if (spareWidth <= 0 || spareHeight <= 0) return 0;
  const auto availableWidth = static_cast<int>(spareWidth);
  const auto availableHeight = static_cast<int>(spareHeight);
  int fittedWidth = availableWidth;
  int fittedHeight = availableHeight;
  const double ew = Width(drawn);
  const double eh = Height(drawn);
  if (ew > 0 && eh > 0) {
    // The tighter side decides. A drawn extent of 4000 x 2000 in a space of 1000 x 1000 gives 0.25
    // and a picture of 1000 x 500.
    const double ratio = std::min(availableWidth / ew, availableHeight / eh);
    const int fittedW = Nearest(ew * ratio);
    const int fittedH = Nearest(eh * ratio);
    // A very thin drawing can round to zero on one side; the whole available space is then used,
    // at the cost of the aspect.
    if (fittedW >= 1 && fittedH >= 1) {
      fittedWidth = fittedW;
      fittedHeight = fittedH;
    }
  }
  // The frame has to be computed before width and height are overwritten below, since without fit
  // it keeps their incoming values.
  const int frameWidth = fit ? fittedWidth + 2 * m : width;
  const int frameHeight = fit ? fittedHeight + 2 * m : height;
  width = fittedWidth + 2 * m;
  height = fittedHeight + 2 * m;
  // Uses the new width. An extent of 4000 with a width of 1160 and a margin of 80 gives 275.86,
  // truncated to 275 drawing units.
  const int v = Truncated(m * (ew / width));

  // The frame is the picture's page, its pixels the screen's. An SVG document carries no
  // metafile description, and with no physical monitor behind it the monitor factor is 1.
  const std::unique_ptr<fw::SvgPicture> svg =
      fw::SvgPicture::Create(frameWidth / kHundredthsMmPerInch * kPointsPerInch,
                             frameHeight / kHundredthsMmPerInch * kPointsPerInch, screenDpi);
  if (!svg) return 0;
  fw::DeviceContext& device = svg->Context();
  const auto toDevice = [screenDpi](double hundredths) {
    return Nearest(hundredths / kHundredthsMmPerInch * screenDpi);
  };
  device.SetMapMode(fw::kMmAnisotropic);
  device.SetWindowExt(Truncated(ew + 2.0 * v), -Truncated(eh + 2.0 * v));
  device.SetViewportExt(toDevice(width), toDevice(height));
  // Centres the picture on its page. With fit the two sizes are equal and the offset is zero.
  device.SetViewportOrg(toDevice((frameWidth - width) / 2.0),
                        toDevice((frameHeight - height) / 2.0));
  device.SetWindowOrg(drawn.left - v, drawn.top + v);
  PreparePicture(device);
  {
    SDC paint(device, scale_, 0);
    PaintLayers(paint, SDC::kDimMonochrome);
  }
  svgText = svg->Finish();
  return svgText.empty() ? 0 : 1;
}
