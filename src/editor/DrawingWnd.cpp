// The drawing preview window: its background and the drawing fitted, centred or zoomed into it.
#include "editor/DrawingWnd.h"

#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Rect.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"

namespace {

constexpr int kMeasureDpi = 100;
// Hundredths of a millimetre per pixel at kMeasureDpi.
constexpr double kHmmPerPixel = 25.4;

int ToHmm(int pixels) { return static_cast<int>(pixels * kHmmPerPixel); }

}  // namespace

kDrawingWnd::kDrawingWnd(fw::ui::Window* parent) : fw::ui::Window(parent) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    Paint(dc, fw::Rect{0, 0, buffer.width, buffer.height});
  });
}

kDrawingWnd::~kDrawingWnd() = default;

std::shared_ptr<const fw::Brush> kDrawingWnd::BackgroundBrush() const {
  std::shared_ptr<const fw::Brush> brush =
      backgroundColor == 0xFFFFFF ? fw::Brush::StockWhite() : fw::Brush::Solid(backgroundColor);
  if (!brush) brush = fw::Brush::StockWhite();
  return brush;
}

void kDrawingWnd::Paint(fw::DeviceContext& dc, const fw::Rect& client) {
  if (eraseBackground != 0) dc.FillRect(client, *BackgroundBrush());
  if (drawing == nullptr) return;
  LRect extent{};
  bool measured = false;
  if (measureByPainting != 0 && client.Width() > 0 && client.Height() > 0) {
    // The drawing painted off-screen at the window's size (100 dots per inch, so a pixel is 25.4
    // hundredths of a millimetre); only the extent it painted is kept.
    measured = drawing->RenderBitmap(32, kMeasureDpi, ToHmm(client.Width()), ToHmm(client.Height()),
                                     ToHmm(margin), false, &extent) != nullptr;
  }
  if (!measured) extent = drawing->Qry_BoundRect();
  // Clipped in device pixels, before the drawing's mapping applies.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(client);
  {
    SDC sdc(dc, drawing->Qry_Scale(), 0);
    sdc.fontScale = textScale;
    sdc.secondScale = textScale;
    sdc.option = sdcOption;
    fw::Rect device = client;
    const bool empty = extent.left == extent.right || extent.top == extent.bottom;
    if (empty) {
      sdc.MapRectToViewport(device, SPoint(0, 0));
    } else if (fixedCentre != 0) {
      sdc.MapRectToViewport(device, centrePoint);
    } else if (fitMode != 0) {
      sdc.SetZoomMode(1, device, extent);
    } else {
      sdc.SetViewRect(device, extent, static_cast<std::int16_t>(margin));
    }
    drawing->Rira(sdc);
  }
  if (saved != 0) dc.RestoreDC(saved);
}
