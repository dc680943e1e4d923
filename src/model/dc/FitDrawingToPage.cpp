// The zoom that fits a drawing on the print box page of a device.
#include "model/dc/FitDrawingToPage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "fw/draw/DeviceContext.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "settings/KVSettings.h"

namespace {

// Turns a page size in inches into device pixels, has a temporary SDC fit the drawing's bounds
// onto that page, and returns the reciprocal of the resulting zoom. The size comes from two
// drawing properties or, failing those, from the settings. The device state is saved before the
// SDC exists and restored once it is gone.
constexpr std::uint16_t kPropPageWidth = 1008;
constexpr std::uint16_t kPropPageHeight = 1009;
constexpr double kSmallestPageInches = 1.5;
// The print box the settings store answers when it holds no keys.
constexpr double kDefaultBoxInches = 7.5;

// The whole text as a number (white space around it allowed); none otherwise.
std::optional<double> Number(std::wstring_view text) {
  std::size_t consumed = 0;
  const double value = fw::LeadingDecimalSaturated(text, &consumed);
  // Text left after the number refuses the whole value: "8.5 in" gives none, while "8.5" with
  // trailing blanks passes.
  if (consumed == 0 || !fw::Trim(text.substr(consumed)).empty() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

void PageInches(const kShape& drawing, double& width, double& height) {
  const auto w = Number(drawing.Qry_Property(kPropPageWidth));
  const auto h = Number(drawing.Qry_Property(kPropPageHeight));
  // Both sides must qualify or neither is used, so 8.5 by 1.0 falls back for width and height
  // alike.
  if (w && h && *w >= kSmallestPageInches && *h >= kSmallestPageInches) {
    width = *w;
    height = *h;
    return;
  }
  width = height = kDefaultBoxInches;
  if (CKVSettings* settings = CKVSettings::Instance()) settings->GetTextBoxSize(width, height);
}

}  // namespace

double FitDrawingToPage(const kShape& drawing, const kScale& scale, fw::DeviceContext& device) {
  double width = 0.0;
  double height = 0.0;
  PageInches(drawing, width, height);
  const auto pixels = [](int dpi, double inches) {
    // Clamped before the cast, because converting an out-of-range double to an integer is
    // undefined. At 96 dpi, 8.27 inches is 793.92 and becomes 793 pixels.
    return static_cast<std::int32_t>(std::clamp(std::trunc(dpi * inches), 0.0, double{INT_MAX}));
  };
  const fw::Rect page{0, 0, pixels(device.DpiX(), width), pixels(device.DpiY(), height)};
  const int saved = device.SaveDC();
  double result = 1.0;
  {
    // The inner block destroys the SDC before RestoreDC runs on the device it uses.
    SDC dc(device, scale, 1);
    const LRect bounds = drawing.Qry_BoundRect();
    // With y up, top exceeds bottom. One extent is enough, so a flat line is still fitted, while a
    // single point keeps 1.0.
    if (bounds.right > bounds.left || bounds.top > bounds.bottom) {
      dc.SetViewRect(page, bounds, 0);
      if (dc.zoom != 0.0) result = 1.0 / dc.zoom;
    }
  }
  if (saved != 0) device.RestoreDC(saved);
  return result;
}

double FitDrawingToPage(const kDrawing& drawing, fw::DeviceContext& device) {
  return FitDrawingToPage(drawing, drawing.Qry_Scale(), device);
}
