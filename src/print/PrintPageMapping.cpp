// The mapping of a page onto the printer page.
#include "print/PrintPageMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/drawing/Drawing.h"
#include "model/geom/RectOps.h"

namespace print {

namespace {

// Device pixels of a paper length in twips at dpi.
std::int32_t Pixels(std::int32_t twips, int dpi) {
  // The fraction is dropped, not rounded: at 600 dpi, 1441 twips give 600 pixels.
  return static_cast<std::int32_t>(std::trunc(twips / kScale::kTwipsPerInch * dpi));
}

}  // namespace

kScale::DeviceMetrics PrinterMetrics(const fw::DeviceContext& printer) {
  kScale::DeviceMetrics metrics;
  metrics.dpiX = printer.DpiX();
  metrics.dpiY = printer.DpiY();
  metrics.physicalWidth = printer.DeviceWidth();
  metrics.physicalHeight = printer.DeviceHeight();
  metrics.printableWidth = metrics.physicalWidth;
  metrics.printableHeight = metrics.physicalHeight;
  return metrics;
}

fw::Rect PrintPageTarget(const kDrawing& page, const kScale::DeviceMetrics& printer) {
  const LRect bound = page.Qry_BoundRect();
  if (IsRectEmpty(bound)) return {};
  const kScale& scale = page.Qry_Scale();
  const std::int32_t widthTwips = scale.LuFromReal(bound.right - bound.left);
  // Top minus bottom, because the page's y axis grows upward while the device's grows downward.
  const std::int32_t heightTwips = scale.LuFromReal(bound.top - bound.bottom);
  const double left = scale.LuFromReal(bound.left) / kScale::kTwipsPerInch;
  // The sign of the top is dropped, so 1440 and -1440 twips both mean a one inch margin.
  const double top = std::abs(scale.LuFromReal(bound.top)) / kScale::kTwipsPerInch;
  const LRect printable = kScale::PrintPageMetrics(printer, left, top, 0.0, 0.0);
  fw::Rect target;
  target.left = printable.left;
  target.top = printable.top;
  // With printable left 300 and right 4800 at 600 dpi, a page 5 inches wide ends at 3300, while
  // one of 8.5 inches would reach 5400 and is cut to 4800.
  target.right = std::min(printable.right, printable.left + Pixels(widthTwips, printer.dpiX));
  target.bottom = std::min(printable.bottom, printable.top + Pixels(heightTwips, printer.dpiY));
  return target;
}

PrintPageMapping::PrintPageMapping(kDrawing& page, fw::DeviceContext& printer)
    : dc_(printer, page.Qry_Scale(), 1) {
  target_ = PrintPageTarget(page, PrinterMetrics(printer));
  // Returning here leaves style_ unset, which is what Mapped() reports.
  if (target_.IsEmpty()) return;
  dc_.SetViewRect(target_, page.Qry_BoundRect(), 0);
  // style_ is declared after dc_ and so destroyed before it; keep that order, since the scope is
  // built on dc_.
  style_.emplace(dc_, page.GetStyle());
}

}  // namespace print
