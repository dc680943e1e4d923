// The options of the rasterizer's image requests.
#include "foundation/RasterizerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/DiagramRect.h"
#include "fw/core/CNumber.h"

namespace {

// Six fixed decimals, so 8.5 becomes "8.500000 in".
std::wstring Inches(double value) { return fw::FormatFixed(value, 6) + L" in"; }

// Shared last step of the three builders. The entries are taken by value so that viewKey can be
// appended to them; -1 leaves the member out, while 0 is a real key and is written.
void SetOptions(JsonDocument& document, JsonEntryList entries, int viewKey) {
  document.SetObject();
  if (viewKey != -1) entries.push_back({L"viewKey", static_cast<std::int32_t>(viewKey)});
  JsonUtil::SetEntries(document, L"", entries, document.GetAllocator());
}

}  // namespace

// The sizes go out as texts that carry their unit, unlike the numbers of the two pixel builders.
// Nothing is clamped or fitted; the format is fixed to PNG, and the caller chooses the resolution
// unit.
void makeImageRequestOptionsInches(JsonDocument& document, const std::wstring& context,
                                   bool includeAttachments, bool includeFieldMeasurements,
                                   double width, double height, double margin,
                                   const std::wstring& uom, int resolutionPixels,
                                   const std::wstring& resolutionUnit, int viewKey) {
  SetOptions(document,
             {{L"image", true},
              {L"context", context},
              {L"format", std::wstring(L"image/png")},
              {L"width", Inches(width)},
              {L"height", Inches(height)},
              {L"margin", Inches(margin)},
              {L"uom", uom},
              {L"resolutionPixels", static_cast<std::int32_t>(resolutionPixels)},
              {L"resolutionUnit", resolutionUnit},
              {L"includePrefix", false},
              {L"includeFieldMeasurements", includeFieldMeasurements},
              {L"includeAttachments", includeAttachments},
              {L"ignoreMapError", true}},
             viewKey);
}

// Width and height are passed on exactly as given, without the clamping and fitting of
// makeImageRequestOptions. Here the caller chooses the format and the resolution unit is fixed to
// inch.
void makeImageRequestOptionsPixels(JsonDocument& document, const std::wstring& context,
                                   bool includeAttachments, bool includeFieldMeasurements,
                                   int width, int height, int margin, const std::wstring& uom,
                                   int resolutionPixels, const std::wstring& format, int viewKey) {
  SetOptions(document,
             {{L"image", true},
              {L"context", context},
              {L"format", format},
              {L"width", static_cast<std::int32_t>(width)},
              {L"height", static_cast<std::int32_t>(height)},
              {L"margin", static_cast<std::int32_t>(margin)},
              {L"uom", uom},
              {L"resolutionPixels", static_cast<std::int32_t>(resolutionPixels)},
              {L"resolutionUnit", std::wstring(L"inch")},
              {L"includePrefix", false},
              {L"includeFieldMeasurements", includeFieldMeasurements},
              {L"includeAttachments", includeAttachments},
              {L"ignoreMapError", true}},
             viewKey);
}

// Unlike the other two builders, this one writes no resolutionUnit member.
void makeImageRequestOptions(JsonDocument& document, const std::wstring& context,
                             bool includeAttachments, bool includeFieldMeasurements, int width,
                             int height, int margin, const std::wstring& uom, int resolutionPixels,
                             int viewKey) {
  // Each side is clamped on its own, which can distort the aspect: 3000 x 1000 becomes 2400 x
  // 1000. The fit below restores it from the unclamped size, giving 2400 x 800. The limits bound
  // the box before the fit, not the result: 300 x 100 clamps to 600 x 600 and then shrinks to 600
  // x 200.
  DiagramRect box{0, 0, static_cast<double>(std::clamp(width, 600, 2400)),
                  static_cast<double>(std::clamp(height, 600, 2400))};
  // The test avoids a division by zero; without a positive height the clamped box is used as it
  // is. The cast keeps the fraction, since 1000 / 3000 in integers would be 0.
  if (height > 0) box.FitToAspect(static_cast<double>(width) / height, false);
  // A fitted side can be fractional, so it is rounded to the nearest pixel: 3000 x 1001 fits to
  // 2400 x 800.8 and is sent as 2400 x 801.
  SetOptions(document,
             {{L"image", true},
              {L"context", context},
              {L"format", std::wstring(L"image/png")},
              {L"width", static_cast<std::int32_t>(std::lround(box.width))},
              {L"height", static_cast<std::int32_t>(std::lround(box.height))},
              {L"margin", static_cast<std::int32_t>(margin)},
              {L"uom", uom},
              {L"includePrefix", false},
              {L"resolutionPixels", static_cast<std::int32_t>(resolutionPixels)},
              {L"includeFieldMeasurements", includeFieldMeasurements},
              {L"includeAttachments", includeAttachments},
              {L"ignoreMapError", true}},
             viewKey);
}
