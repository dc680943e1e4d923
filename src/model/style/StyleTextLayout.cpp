// The text node's layout and drawing: margins, laying the text out into its rect through the
// drawing context and reusing the cached layout, shrinking the font until the text fits, the
// measure of the laid-out text, the default label font and the point-size text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFonts.h"

namespace {

// Breaks text into lines for a rect, draws or measures them through the drawing context, and keeps
// the result in LayoutCache. LayoutText insets the rect by the margins and reuses cached lines
// when FindCachedLayout accepts them; Qry_TextRect measures without touching the cache. RiraText
// ignores margins and lays out repeatedly, with ShrinkFactor giving the next font height. Extents
// come from the font selected in the context, so the font must be in place before anything is
// measured.
constexpr std::int32_t kDefaultHeightTwips = -240;  // 12 points on paper
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr int kTwipsPerPoint = 20;

// RiraText tries this many font heights; the last layout is drawn even when it does not fit.
constexpr int kFitAttempts = 6;
// Each shrink takes a little more than the measured overflow asks for.
constexpr double kShrinkMargin = 0.95;
// Shrinking for a wrapping line never keeps more than this of the height.
constexpr double kMaxWrapFactor = 0.9;

bool IsBlankText(const std::wstring& text) { return fw::TrimRight(text).empty(); }

std::int32_t Clamp32(long long value) {
  return static_cast<std::int32_t>(std::clamp<long long>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// -|value| without overflow.
std::int32_t NegAbs(std::int32_t value) { return value > 0 ? -value : value; }

// Subtracting in 64 bits keeps rects with far-apart edges from overflowing. In HeightOf top is the
// larger edge, so an inverted rect gives a negative height.
long long WidthOf(const LRect& rect) { return static_cast<long long>(rect.right) - rect.left; }
long long HeightOf(const LRect& rect) { return static_cast<long long>(rect.top) - rect.bottom; }

std::int32_t HeightOfA(const SDC& context) { return context.TextExtent(L"A").cy; }

// The context's font scale; 0 is reported once and taken as 1.
double FontScaleOf(const SDC& context) {
  if (context.fontScale != 0.0) return context.fontScale;
  static std::once_flag once;
  std::call_once(
      once, [] { KLOG(Log::kErr, "ksText::RiraText", "Divisor is 0 at " << __FILE__ << " 2698"); });
  return 1.0;
}

std::unique_ptr<ksText::TextLayoutCache> MakeCache(std::int32_t width, std::uint8_t mode,
                                                   fw::Size extent, fw::Size reference,
                                                   const Quad& corners,
                                                   std::vector<std::wstring> lines,
                                                   std::int32_t fontHeight) {
  auto cache = std::make_unique<ksText::TextLayoutCache>();
  cache->width = width;
  cache->mode = mode;
  cache->extentCx = extent.cx;
  cache->extentCy = extent.cy;
  cache->referenceCx = reference.cx;
  cache->referenceCy = reference.cy;
  cache->corners = corners;
  cache->lines = std::move(lines);
  cache->fontHeight = fontHeight;
  return cache;
}

// The factor the font height is multiplied by when the laid-out lines (extent) overflow the
// rect. A line that holds a space yet is wider than the rect did not wrap: the height is then
// shrunk at least enough for one more line.
double ShrinkFactor(const SDC& context, const std::vector<std::wstring>& lines, fw::Size extent,
                    long long width, long long height) {
  double wrapFactor = 1.0;
  bool wrap = false;
  if (extent.cy > 0) {
    for (const std::wstring& line : lines) {
      // Only the first line that has a space and is still too wide counts; a single long word
      // cannot be helped by wrapping.
      if (line.find(L' ') == std::wstring::npos || context.TextExtent(line).cx <= width) continue;
      const double count = static_cast<double>(lines.size());
      wrap = true;
      wrapFactor = std::min(kMaxWrapFactor, (height / (count + 1.0)) / (extent.cy / count));
      break;
    }
  }
  const bool wide = extent.cx > width;
  const bool high = extent.cy > height;
  if (wide && high) {
    // The tighter direction decides, unless wrapping allows a milder shrink. Width 100 against 200
    // gives 0.5 and height 100 against 120 gives 0.83, so v is 0.5, but a wrap factor of 0.56
    // wins.
    const double v =
        std::min(static_cast<double>(width) / extent.cx, static_cast<double>(height) / extent.cy);
    return wrap && wrapFactor > v ? wrapFactor : v;
  }
  // The caller gets here only when something overflows, so if the text is not too wide it is too
  // high. The divisor exceeds a positive rect side and cannot be zero.
  const double v =
      wide ? static_cast<double>(width) / extent.cx : static_cast<double>(height) / extent.cy;
  return wrap ? std::max(wrapFactor, v) : v;
}

}  // namespace

// A positive MarginPts acts by its sign alone: 20 percent of the height of "A" at the sides and 10
// percent at top and bottom, so 10 and 5 for a height of 50. A negative one is a percentage for
// all four sides: -30 gives 15. Top is lowered and bottom raised because y grows upwards.
void ksText::ApplyMargins(LRect& rect, std::int32_t heightOfA) const {
  const long long h = heightOfA;
  if (MarginPts > 0) {
    const auto horizontal = static_cast<std::int32_t>(h * 20 / 100);
    const auto vertical = static_cast<std::int32_t>(h * 10 / 100);
    rect.left += horizontal;
    rect.right -= horizontal;
    rect.top -= vertical;
    rect.bottom += vertical;
  } else if (MarginPts < 0) {
    const auto margin = static_cast<std::int32_t>(h * -static_cast<long long>(MarginPts) / 100);
    rect.left += margin;
    rect.right -= margin;
    rect.top -= margin;
    rect.bottom += margin;
  }
}

// Compares the mode, the width and the reference extent, which stands for the font. Text, margin
// and alignment are not compared, so code that changes those fields directly must call FreeLayout
// itself.
const ksText::TextLayoutCache* ksText::FindCachedLayout(std::int32_t width,
                                                        std::int32_t referenceCx,
                                                        std::int32_t referenceCy) const {
  const TextLayoutCache* cache = LayoutCache.get();
  if (cache == nullptr || cache->lines.empty()) return nullptr;
  if (cache->mode != Constraints || cache->width != width) return nullptr;
  if (cache->referenceCx != referenceCx || cache->referenceCy != referenceCy) return nullptr;
  return cache;
}

void ksText::Qry_TextRect(LRect& out, LRect& rect, double angle, SDC& context,
                          const kBaseStyle& chain) const {
  // Empty text answers the whole rect, with no margins taken off.
  if (TheText.empty()) {
    out = rect;
    return;
  }
  // The chain's styles must be applied before HeightOfA, since the margins depend on the font in
  // use.
  const SDCStyleScope scope(context, chain);
  ApplyMargins(rect, HeightOfA(context));
  std::vector<std::wstring> lines;
  context.LayoutTextLines(TheText, lines, rect, Constraints);
  if (lines.empty()) {
    out = LRect{};
    return;
  }
  Quad corners;
  double turned = angle;
  context.MeasureTextLines(corners, lines, rect, turned, 0);
  out = QuadBoundRect(corners);
}

void ksText::LayoutText(SDC& context, LRect& rect, double angle) {
  if (IsBlankText(TheText)) return;
  // Taken before ApplyMargins narrows the rect, because the cache is keyed by the full width.
  // Taking it afterwards would store a different key.
  const std::int32_t width = Clamp32(WidthOf(rect));
  ApplyMargins(rect, HeightOfA(context));
  const fw::Size reference = context.TextExtent(kReferenceString);
  Quad corners;
  if (FindCachedLayout(width, reference.cx, reference.cy) != nullptr) {
    // Only the line breaks are reused. The text is drawn again and its corners refreshed, since
    // the rect's position and the angle may differ from last time.
    context.RiraTextLines(corners, LayoutCache->lines, rect, angle);
    LayoutCache->corners = corners;
    return;
  }
  std::vector<std::wstring> lines;
  const fw::Size extent = context.LayoutTextLines(TheText, lines, rect, Constraints);
  if (lines.empty()) return;
  context.RiraTextLines(corners, lines, rect, angle);
  // Comes after drawing because the lines are moved into the cache and are gone from the local
  // vector.
  LayoutCache = MakeCache(width, Constraints, extent, reference, corners, std::move(lines),
                          context.fontHeight);
}

void ksText::RiraText(SDC& context, const LRect& rect, double angle, bool keepSmaller,
                      std::int32_t textBkColor) {
  const long long width = WidthOf(rect);
  const long long height = HeightOf(rect);
  // Also guarantees the positive sides that the divisions in ShrinkFactor rely on.
  if (TheText.empty() || width <= 0 || height <= 0) return;
  const long long lineCount = 1 + std::count(TheText.begin(), TheText.end(), L'\r');
  const double fontScale = FontScaleOf(context);
  // Each line gets an equal share of the height: text with two carriage returns counts as three
  // lines, so a rect 90 high allows 30 per line. If that converts to 30 units and the font scale
  // is 2, fit is -15.
  const std::int32_t fit =
      NegAbs(RoundToInt(context.scale.LuFromReal(Clamp32(height / lineCount)) / fontScale));

  fw::LogFont saved;
  context.Qry_CurrentFont(saved);
  const fw::ColorRef savedBkColor = context.textBkColor;
  context.textBkColor = static_cast<fw::ColorRef>(textBkColor);

  fw::LogFont font = saved;
  std::int32_t own = font.height;
  // A positive height is converted to the same negative form as fit, so that the two can be
  // compared.
  if (own > 0) own = NegAbs(RoundToInt(context.scale.LuFromReal(own) / fontScale));
  // Both heights are negative, so fit <= own means the fitted font is at least as large. With
  // keepSmaller, an own height of -20 is kept against a fit of -30, while -40 gives way to it.
  font.height = NegAbs(keepSmaller && fit <= own ? own : fit);
  context.SelectFont(font);

  for (int attempt = 1; attempt <= kFitAttempts; ++attempt) {
    std::vector<std::wstring> lines;
    const fw::Size extent = context.LayoutTextLines(TheText, lines, rect, SDC::kWrapKeepWords);
    // The sixth pass draws whatever it has, so at most five shrinks take place.
    if ((extent.cx <= width && extent.cy <= height) || attempt == kFitAttempts) {
      Quad corners;
      context.RiraTextLines(corners, lines, rect, angle);
      // The text's own extent fills the reference fields here, so LayoutText can reuse these lines
      // only if kReferenceString happens to measure the same.
      LayoutCache = MakeCache(Clamp32(width), Constraints, extent, extent, corners,
                              std::move(lines), context.fontHeight);
      break;
    }
    const double factor = ShrinkFactor(context, lines, extent, width, height);
    // The height is negative, so floor rounds away from zero: -20 with factor 0.5 gives -9.5 and
    // then -10. A nonzero height therefore never shrinks to 0. The new font must be selected
    // before the next pass measures with it.
    font.height =
        NegAbs(Clamp32(static_cast<long long>(std::floor(font.height * factor * kShrinkMargin))));
    context.SelectFont(font);
  }

  // The caller's font and text background colour were replaced for the fitting and are put back
  // here.
  context.SelectFont(saved);
  context.textBkColor = savedBkColor;
}

void InitDefaultLogFont(fw::LogFont& font) {
  font = fw::LogFont{};
  font.height = kDefaultHeightTwips;
  font.charSet = kDefaultCharSet;
  // Without globals, or with an empty typeface in them, the face comes from the stored setting.
  const kGlobals* globals = kGlobalOptions::Current();
  const std::wstring face = globals != nullptr && !globals->shapesTypeface.empty()
                                ? globals->shapesTypeface
                                : setting::kTypeFaceShapes.Get();
  SetLogFontFaceName(font, face);
}

std::wstring FormatTwipsAsPoints(std::int32_t twips) {
  // Widened first, because the lowest 32-bit value has no positive 32-bit counterpart.
  const long long length = std::llabs(static_cast<long long>(twips));
  if (length % kTwipsPerPoint == 0) return std::to_wstring(length / kTwipsPerPoint);
  // One decimal is all that is shown, so 245 twips, which is 12.25 points, loses its second digit.
  return fw::FormatFixed(static_cast<double>(length) / kTwipsPerPoint, 1);
}
