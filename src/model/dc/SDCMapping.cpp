// The drawing context's mapping: fitting logical rectangles into views, zoom, resizing and
// scrolling, and the conversions that use the saved copy of the mapping.
#include <cmath>
#include <limits>
#include <algorithm>
#include <mutex>
#include <set>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/draw/DrawConstants.h"
#include "model/geom/RectOps.h"
#include "model/dc/SDC.h"
#include "settings/SettingKeysDisplay.h"

namespace {

// Converts between logical and device coordinates and chooses the mapping that fits a logical
// rectangle into a view. The conversions read saved_, not the device, so a changed device mapping
// counts for them only after SaveMapping has copied it back. The fitting methods set zoom to 1,
// map through MapRectToViewport, measure the view in logical units with the conversions, derive
// the real zoom and map again. SaveMapping also recomputes luPerPixel and, where the extents
// allow, zoom itself.
constexpr int kMinViewPixels = 10;
constexpr int kZoomModeMargin = 3;

// Casting an out-of-range double to an integer is undefined in C++, so both ends are tested before
// the cast. NaN compares false with either limit and needs its own test first.
std::int32_t ClampToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

// A zoom that is too large or NaN falls back to 1.0, not to the limit.
double SaneZoom(double zoom) { return (zoom > SDC::kMaxZoom || std::isnan(zoom)) ? 1.0 : zoom; }

}  // namespace

// Linear map from one origin and extent to another; the target extent comes before the source
// extent in the parameters. With value 150, origins 100 and 10, toExt 20 and fromExt 40, the
// result is 50 * 20 / 40 + 10 = 35.
std::int32_t SDC::Convert(std::int32_t value, std::int32_t fromOrg, std::int32_t toOrg,
                          std::int32_t toExt, std::int32_t fromExt) const {
  if (fromExt == 0) return 0;
  const double scaled = ((static_cast<double>(value) - fromOrg) * toExt) / fromExt;
  // The model's rounding (halves toward zero) in doubles; results beyond the 32-bit range stay
  // at its ends.
  double rounded = std::trunc(scaled);
  // Only a fraction above one half moves the result away from zero: 2.5 stays 2, while -2.6
  // becomes -3.
  if (std::fabs(scaled - rounded) > 0.5) rounded += scaled > 0 ? 1.0 : -1.0;
  return ClampToInt32(toOrg + rounded);
}

std::int32_t SDC::LPtoDPX(std::int32_t x) const {
  return Convert(x, saved_.windowOrg.x, saved_.viewportOrg.x, saved_.viewportExt.cx,
                 saved_.windowExt.cx);
}
// The vertical extents usually have opposite signs: with a window of 1000 over a viewport of -500,
// a logical y of 200 above the window origin lies 100 pixels above the viewport origin.
std::int32_t SDC::LPtoDPY(std::int32_t y) const {
  return Convert(y, saved_.windowOrg.y, saved_.viewportOrg.y, saved_.viewportExt.cy,
                 saved_.windowExt.cy);
}
std::int32_t SDC::DPtoLPX(std::int32_t x) const {
  return Convert(x, saved_.viewportOrg.x, saved_.windowOrg.x, saved_.windowExt.cx,
                 saved_.viewportExt.cx);
}
std::int32_t SDC::DPtoLPY(std::int32_t y) const {
  return Convert(y, saved_.viewportOrg.y, saved_.windowOrg.y, saved_.windowExt.cy,
                 saved_.viewportExt.cy);
}

void SDC::DPtoLPPoint(SPoint& point) const {
  point.x = DPtoLPX(point.x);
  point.y = DPtoLPY(point.y);
}

// Without a device saved_ stays as it is, for ApplyMapping has already written it, and only
// luPerPixel is worked out again.
void SDC::SaveMapping() {
  if (dc_ != nullptr) {
    saved_.mapMode = dc_->GetMapMode();
    saved_.windowExt = dc_->GetWindowExt();
    saved_.viewportExt = dc_->GetViewportExt();
    const fw::Point wo = dc_->GetWindowOrg();
    const fw::Point vo = dc_->GetViewportOrg();
    saved_.windowOrg = SPoint(wo.x, wo.y);
    saved_.viewportOrg = SPoint(vo.x, vo.y);
  }
  const int wex = saved_.windowExt.cx;
  const int vex = saved_.viewportExt.cx;
  luPerPixel = vex == 0 ? 1.0 : static_cast<double>(wex) / vex;
  if (wex >= 2 && vex >= 2 && dc_ != nullptr && dc_->DpiX() > 0) {
    // Zoom is the width in device inches divided by the width in paper inches. A viewport of 192
    // pixels at 96 dpi is 2 inches; a window worth 1440 twips is 1 inch, so zoom becomes 2.0. This
    // replaces the value a caller set before mapping.
    const double twips = scale.LuFromReal(wex);
    if (twips / 1440.0 > 0) zoom = (static_cast<double>(vex) / dc_->DpiX()) / (twips / 1440.0);
  }
}

// With a device, saved_ is not touched here, so callers that convert afterwards must call
// SaveMapping. The two origins have the same type and stand in the opposite order to the fields of
// SavedMapping.
void SDC::ApplyMapping(int mapMode, fw::Size windowExt, fw::Size viewportExt, SPoint viewportOrg,
                       SPoint windowOrg) {
  if (dc_ == nullptr) {
    saved_ = SavedMapping{mapMode, windowExt, viewportExt, windowOrg, viewportOrg};
    return;
  }
  dc_->SetMapMode(mapMode);
  // In GDI's isotropic mode the window extent has to be set before the viewport extent, which is
  // then adjusted to keep one scale on both axes.
  dc_->SetWindowExt(windowExt.cx, windowExt.cy);
  dc_->SetViewportExt(viewportExt.cx, viewportExt.cy);
  dc_->SetViewportOrg(viewportOrg.x, viewportOrg.y);
  dc_->SetWindowOrg(windowOrg.x, windowOrg.y);
}

// Saves first, so that saved_ still holds the drawing mapping while the device works in plain
// pixels. A second call before RestoreMapping would save the pixel mapping over it.
void SDC::ResetMapping() {
  SaveMapping();
  if (dc_ == nullptr) return;
  dc_->SetMapMode(fw::kMmText);
  dc_->SetViewportOrg(0, 0);
  dc_->SetWindowOrg(0, 0);
}

void SDC::RestoreMapping() {
  ApplyMapping(saved_.mapMode, saved_.windowExt, saved_.viewportExt, saved_.viewportOrg,
               saved_.windowOrg);
}

// Does nothing without a device or with a unit of 0. The centre and zoom take part only in the
// last case; the pixel and centimetre cases have a fixed scale.
void SDC::MapRectToViewport(const fw::Rect& d, const SPoint& centre) {
  if (scale.paperUnit == 0 || scale.realUnit == 0 || dc_ == nullptr) return;
  const int width = d.right - d.left;
  if (scale.paperUnit == kScale::kPaperPixel || scale.realUnit == kScale::kRealPixel) {
    // Window and viewport get the same size with the vertical sign reversed: one unit is one pixel
    // and y grows upwards.
    ApplyMapping(fw::kMmIsotropic, {width, d.bottom - d.top}, {width, d.top - d.bottom},
                 SPoint(0, 0), SPoint(0, 0));
  } else if (scale.paperUnit == kScale::kPaperCentimetre &&
             scale.realUnit == kScale::kRealCentimetre) {
    dc_->SetMapMode(fw::kMmHiMetric);
    dc_->SetViewportOrg(0, 0);
    dc_->SetWindowOrg(0, 0);
  } else {
    // Pixels to twips: 192 pixels at 96 dpi give 2880.
    const auto paperLength = [](int pixels, int dpi) {
      return dpi <= 0 ? 0 : static_cast<std::int32_t>(static_cast<double>(pixels) / dpi * 1440.0);
    };
    const std::int32_t wx = scale.LuToRealRounded(paperLength(width, dc_->DpiX()));
    const std::int32_t wy = scale.LuToRealRounded(paperLength(d.bottom - d.top, dc_->DpiY()));
    // A larger zoom shows a smaller part of the drawing: a width of 2880 at zoom 2 leaves a window
    // of 1440.
    const fw::Size windowExt{ClampToInt32(std::trunc(wx / zoom)),
                             ClampToInt32(std::trunc(wy / zoom))};
    // The logical centre is placed on the middle of the view, since it becomes the window origin.
    const SPoint viewportOrg(d.left + (d.right - d.left) / 2, d.top + (d.bottom - d.top) / 2);
    ApplyMapping(fw::kMmIsotropic, windowExt, {width, d.top - d.bottom}, viewportOrg, centre);
  }
  SaveMapping();
}

// The number is only a key and a part of the message. The set is shared by all contexts, so it is
// guarded by a mutex and each number is logged once per run.
void SDC::ReportZeroDivisor(int line) const {
  static std::mutex mutex;
  static std::set<int> reported;
  const std::lock_guard lock(mutex);
  if (!reported.insert(line).second) return;
  KLOG(Log::kErr, "SDC::SetViewRect", "Divisor is 0 at Sdc " << line);
}

// A side that gets too small grows from its left or top edge and may pass the original one: 0 to
// 12 with margin 3 becomes 3 to 9, then 3 to 13.
fw::Rect SDC::ShrinkKeepingTenPixels(const fw::Rect& rect, int margin) {
  fw::Rect shrunk{rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};
  if (shrunk.right - shrunk.left < kMinViewPixels) shrunk.right = shrunk.left + kMinViewPixels;
  if (shrunk.bottom - shrunk.top < kMinViewPixels) shrunk.bottom = shrunk.top + kMinViewPixels;
  return shrunk;
}

void SDC::SetViewRect(const fw::Rect& d, const LRect& r, std::int16_t margin) {
  const double rw = static_cast<double>(r.right) - r.left;
  const double rh = static_cast<double>(r.top) - r.bottom;
  if (rw <= 0 && rh <= 0) return;
  const SPoint centre = RectCenter(r);
  zoom = 1.0;
  MapRectToViewport(d, centre);
  // The smaller rectangle serves only for measuring; the mapping still uses the whole of d, which
  // leaves the margin free around the content.
  const fw::Rect d2 = ShrinkKeepingTenPixels(d, margin);
  const double aw = static_cast<double>(DPtoLPX(d2.right)) - DPtoLPX(d2.left);
  const double ah = static_cast<double>(DPtoLPY(d2.top)) - DPtoLPY(d2.bottom);
  // A zero size cannot be fitted: log once and keep the neutral zoom of 1.
  if (aw == 0) ReportZeroDivisor(1334);
  if (ah == 0) ReportZeroDivisor(1335);
  // This equals aw / rw: an available 1000 for a needed 2000 gives 1 / (1 + 1) = 0.5. A needed
  // width of 0 gives infinity, so the minimum below takes the other side.
  const double zx = aw == 0 ? 1.0 : 1.0 / ((rw - aw) / aw + 1.0);
  const double zy = ah == 0 ? 1.0 : 1.0 / ((rh - ah) / ah + 1.0);
  zoom = SaneZoom(std::min(zx, zy));
  MapRectToViewport(d, centre);
  const double limit = editorDisplay != 0 ? 0.5 : 0.25;
  // Limit and factor are reciprocals, so the correction brings luPerPixel back to about the limit:
  // at 0.125 outside the editor, 4 * 0.125 halves the zoom.
  const double factor = editorDisplay != 0 ? 2.0 : 4.0;
  if (luPerPixel < limit) {
    zoom = SaneZoom(factor * luPerPixel * zoom);
    MapRectToViewport(d, centre);
  }
}

// Fits the width alone. Mode 1 puts the top of r at the top of the view, mode 2 the bottom at the
// bottom, and mode 3 keeps the middle. The caller's d is changed and stays shrunk.
void SDC::SetZoomMode(int mode, fw::Rect& d, const LRect& r) {
  if (mode < 1 || mode > 3) return;
  SPoint centre = RectCenter(r);
  zoom = 1.0;
  MapRectToViewport(d, centre);
  d = ShrinkKeepingTenPixels(d, kZoomModeMargin);
  const double aw = static_cast<double>(DPtoLPX(d.right)) - DPtoLPX(d.left);
  if (aw == 0) ReportZeroDivisor(1399);
  const double rw = static_cast<double>(r.right) - r.left;
  zoom = SaneZoom(aw == 0 ? 1.0 : 1.0 / ((rw - aw) / aw + 1.0));
  MapRectToViewport(d, centre);
  d.bottom += 1;
  const std::int32_t halfHeight = (DPtoLPY(d.top) - DPtoLPY(d.bottom)) / 2;
  // The centre lies half a view below the top: with r.top 1000 and a half height of 300 it is 700,
  // and the view spans 1000 to 400.
  if (mode == 1) centre.y = r.top - halfHeight;
  if (mode == 2) centre.y = r.bottom + halfHeight;
  MapRectToViewport(d, centre);
}

void SDC::Resize(int width, int height) {
  if (dc_ == nullptr) return;
  const fw::Point origin = dc_->GetViewportOrg();
  const fw::Size extent = dc_->GetViewportExt();
  // A zero extent gives no ratio to keep, so the origin goes to the middle of the new size.
  if (extent.cx == 0 || extent.cy == 0) {
    dc_->SetViewportOrg(width / 2, height / 2);
    dc_->SetViewportExt(width, -height);
  } else if (scale.paperUnit == kScale::kPaperPixel || scale.realUnit == kScale::kRealPixel) {
    dc_->SetWindowExt(std::max(width, 1), std::max(height, 1));
    dc_->SetViewportOrg(0, 0);
    dc_->SetWindowOrg(0, 0);
    dc_->SetViewportExt(width, -height);
  } else {
    // The origin keeps its relative place: 100 in an extent of 400 is 0.25, which gives 200 in an
    // extent of 800.
    const double fx = static_cast<double>(origin.x) / extent.cx;
    const double fy = static_cast<double>(origin.y) / extent.cy;
    dc_->SetViewportExt(width, -height);
    // The device may settle on another extent than requested, so the origin is scaled by the one
    // read back.
    const fw::Size actual = dc_->GetViewportExt();
    dc_->SetViewportOrg(RoundToInt(actual.cx * fx), RoundToInt(actual.cy * fy));
  }
  SaveMapping();
}

void SDC::ScrollBy(const ScrollWindowFn& scroll, int dx, int dy) {
  if (dc_ == nullptr) return;
  const fw::Point origin = dc_->GetViewportOrg();
  const int state = dc_->SaveDC();
  dc_->SetMapMode(fw::kMmText);
  if (scroll) scroll(dx, dy);
  if (state != 0) dc_->RestoreDC(state);
  // Set after RestoreDC, which would otherwise bring back the old origin. The shift is in pixels,
  // as is the callback's.
  dc_->SetViewportOrg(origin.x + dx, origin.y + dy);
  SaveMapping();
}

double SDC::Qry_ArcPixelGap() const {
  // Read once; a gap under one pixel counts as one, and a step under one logical unit as one,
  // so that no trace steps forever.
  static const int gap = std::max(1, setting::kArcPixelGap.Get());
  return std::max(1.0, gap * luPerPixel);
}
