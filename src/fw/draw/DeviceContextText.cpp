// Text output and measuring of the drawing context, through the context's TextEngine.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DeviceContextImpl.h"
#include "fw/draw/DrawMath.h"

namespace fw {
namespace {

constexpr double kPi = 3.141592653589793;

// Offset of the layout's top-left corner from the reference point, for the alignment flags.
void AlignOffset(unsigned align, const TextEngine::Extent& extent, double& ox, double& oy) {
  // The masked value is compared whole because the flags share bits: kTaCenter (6) contains the
  // bit of kTaRight (2), and kTaBaseline (24) that of kTaBottom (8). Centred text 80 wide gets ox
  // = -40.
  const unsigned horizontal = align & kTaHorizontalMask;
  ox = horizontal == kTaCenter ? -extent.width / 2 : horizontal == kTaRight ? -extent.width : 0.0;
  const unsigned vertical = align & kTaVerticalMask;
  oy = vertical == kTaBaseline ? -extent.baseline : vertical == kTaBottom ? -extent.height : 0.0;
}

// Sets up the shared TextEngine from the current state. It has to run before a layout or metrics
// call, since font, mapping or alignment may have changed since the last one. False when no font
// is selected or the engine is not usable.
bool UseFont(DeviceContextImpl& d) {
  const auto& font = d.State().font;
  if (!font || !d.Text().Ok()) return false;
  d.Text().Use(font, d.State().mapping.ScaleY(), d.DpiY(),
               (d.State().textAlign & kTaRtlReading) != 0);
  return true;
}

}  // namespace

bool DeviceContext::TextOut(int x, int y, std::wstring_view text) {
  return ExtTextOut(x, y, 0, nullptr, text);
}

bool DeviceContext::ExtTextOut(int x, int y, unsigned options, const Rect* rect,
                               std::wstring_view text) {
  DeviceContextImpl& d = *impl_;
  if (!d.Ok() || !UseFont(d)) return false;
  const DcState& state = d.State();
  cairo_t* cr = d.Cairo();
  // Starting from a reset context drops the clip, translation and rotation that an earlier text
  // call left behind, so nothing is restored at the end.
  d.Prepare(cr);
  if (rect != nullptr) {
    const Rect r = d.DeviceRect(*rect).Normalized();
    if ((options & kEtoOpaque) && state.bkColor != kNoColor) {
      cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
      DeviceContextImpl::SetSourceColor(cr, state.bkColor);
      cairo_fill(cr);
    }
    if (options & kEtoClipped) {
      cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
      cairo_clip(cr);
    }
  }
  // Empty text still counts as success once the rectangle has been painted. A Cairo error is
  // sticky, so one status check covers the calls before it.
  if (text.empty()) return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  const TextEngine::Extent extent = d.Text().Layout(TextEngine::ToUtf8(text, nullptr));
  double ox = 0, oy = 0;
  AlignOffset(state.textAlign, extent, ox, oy);
  // With the origin on the reference point, the rotation below turns about that point, and ox and
  // oy stay in the text's own axes. The clip set above is not turned.
  cairo_translate(cr, d.DeviceX(x), d.DeviceY(y));
  const int escapement = state.font->Description().escapement;
  // Escapement is in tenths of a degree, so whole turns need no rotation.
  if (escapement % 3600 != 0) {
    // Outline fonts turn counter-clockwise in the logical axes: a mapping that flips an axis
    // flips the turn on the device.
    const double angle = escapement / 10.0 * kPi / 180.0;
    const Mapping& m = state.mapping;
    const double sx = m.ToDeviceX(1) < m.ToDeviceX(0) ? -1.0 : 1.0;
    const double sy = m.ToDeviceY(1) < m.ToDeviceY(0) ? -1.0 : 1.0;
    // Positive Cairo angles turn clockwise on a y-down device, hence the minus. Escapement 900
    // with unflipped axes gives atan2(-1, 0), -90 degrees, and the text runs upwards; with y
    // flipped it runs downwards.
    cairo_rotate(cr, std::atan2(-sy * std::sin(angle), sx * std::cos(angle)));
  }
  // Filled after the rotation, so the box turns with the text, and before the glyphs, which it
  // would otherwise cover.
  if (state.bkMode == kOpaque && state.bkColor != kNoColor) {
    cairo_rectangle(cr, ox, oy, extent.width, extent.height);
    DeviceContextImpl::SetSourceColor(cr, state.bkColor);
    cairo_fill(cr);
  }
  DeviceContextImpl::SetSourceColor(cr, state.textColor == kNoColor ? 0 : state.textColor);
  cairo_move_to(cr, ox, oy);
  d.Text().Show(cr);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool DeviceContext::DrawTextEndEllipsis(const Rect& rect, std::wstring_view text,
                                        std::wstring& drawn) {
  DeviceContextImpl& d = *impl_;
  // Set before the checks, so the caller gets the full text even when drawing fails.
  drawn.assign(text);
  if (!d.Ok() || !UseFont(d)) return false;
  const DcState& state = d.State();
  const Rect r = d.DeviceRect(rect).Normalized();
  std::vector<int> byteEnds;
  const std::string utf8 = TextEngine::ToUtf8(text, &byteEnds);
  const TextEngine::EndEllipsis cut = d.Text().LayoutEndEllipsis(utf8, r.Width());
  if (cut.cut) {
    // Counts the characters whose UTF-8 bytes end within the kept part. For byte ends 1, 3, 4 and
    // keptBytes 3, two characters remain.
    const auto kept = static_cast<std::size_t>(
        std::upper_bound(byteEnds.begin(), byteEnds.end(), static_cast<int>(cut.keptBytes)) -
        byteEnds.begin());
    drawn.assign(text.substr(0, kept));
    drawn += cut.threeDots ? L"..." : L"\u2026";
  }
  cairo_t* cr = d.Cairo();
  d.Prepare(cr);
  cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
  cairo_clip(cr);
  const double x = r.left;
  // Centres the line vertically: height 14 in a rectangle of 20 starts 3 pixels down. A taller
  // line gets a negative offset and is clipped equally at top and bottom.
  const double y = r.top + (r.Height() - cut.extent.height) / 2;
  if (state.bkMode == kOpaque && state.bkColor != kNoColor) {
    cairo_rectangle(cr, x, y, cut.extent.width, cut.extent.height);
    DeviceContextImpl::SetSourceColor(cr, state.bkColor);
    cairo_fill(cr);
  }
  DeviceContextImpl::SetSourceColor(cr, state.textColor == kNoColor ? 0 : state.textColor);
  cairo_move_to(cr, x, y);
  d.Text().ShowEndEllipsis(cr);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool DeviceContext::GetTextExtent(std::wstring_view text, Size& size) const {
  DeviceContextImpl& d = *impl_;
  if (!UseFont(d)) return false;
  const TextEngine::Extent extent = d.Text().Layout(TextEngine::ToUtf8(text, nullptr));
  const Mapping& m = d.State().mapping;
  // The layout is measured in device pixels; dividing by the mapping's scales gives logical units,
  // so 100 pixels at scale 2 become 50.
  size = {RoundClamped(extent.width / m.ScaleX()), RoundClamped(extent.height / m.ScaleY())};
  return true;
}

bool DeviceContext::GetTextExtentEx(std::wstring_view text, int maxExtent, int& fit,
                                    std::vector<int>* partialExtents) const {
  DeviceContextImpl& d = *impl_;
  // Both outputs are reset first, so a failed call leaves no stale results.
  fit = 0;
  if (partialExtents != nullptr) partialExtents->clear();
  if (!UseFont(d)) return false;
  std::vector<int> byteEnds;
  d.Text().Layout(TextEngine::ToUtf8(text, &byteEnds));
  // Reads the layout made just above, so no other layout may come between the two calls.
  const std::vector<double> carets = d.Text().CaretsAfter(byteEnds);
  const double scale = d.State().mapping.ScaleX();
  bool fitting = true;
  for (double caret : carets) {
    const int extent = RoundClamped(caret / scale);
    if (partialExtents != nullptr) partialExtents->push_back(extent);
    // Once one extent exceeds maxExtent, later ones no longer count, even if smaller. Extents 5,
    // 10, 15 with maxExtent 10 give fit 2, while partialExtents still receives all three.
    if (fitting && extent <= maxExtent) {
      ++fit;
    } else {
      fitting = false;
    }
  }
  return true;
}

bool DeviceContext::GetTextMetrics(TextMetrics& metrics) const {
  DeviceContextImpl& d = *impl_;
  if (!UseFont(d)) return false;
  const TextEngine::FontMetrics m = d.Text().Metrics();
  const Mapping& mapping = d.State().mapping;
  metrics = {};
  metrics.ascent = RoundClamped(m.ascent / mapping.ScaleY());
  metrics.descent = RoundClamped(m.descent / mapping.ScaleY());
  // Summing the rounded parts keeps height equal to ascent plus descent: 10.4 and 3.4 give 10 + 3
  // = 13, where rounding 13.8 would give 14.
  metrics.height = metrics.ascent + metrics.descent;
  // Clamped to zero for fonts whose em is larger than ascent plus descent.
  metrics.internalLeading = std::max(0, metrics.height - RoundClamped(m.em / mapping.ScaleY()));
  metrics.aveCharWidth = RoundClamped(m.aveCharWidth / mapping.ScaleX());
  metrics.maxCharWidth = RoundClamped(m.maxCharWidth / mapping.ScaleX());
  return metrics.height > 0;
}

}  // namespace fw
