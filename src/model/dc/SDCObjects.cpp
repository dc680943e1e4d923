// The drawing context's pens, brushes and fonts, made through its caches.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "model/dc/SDC.h"
#include "settings/SettingKeysFonts.h"

namespace {

// Makes pens, brushes and fonts through the caches and keeps, beside each device object, the
// logical values it was requested with. Colours are dimmed only in the cache key and font heights
// scaled only for the device, so a queried value can be selected again without being dimmed or
// scaled twice. When nothing has been selected yet, the queries make a default object, select it
// and return its description.
constexpr std::int32_t kDefaultFontHeight = 200;
// The whole face name is kept (a longer name cut to five letters named another face).
constexpr std::size_t kDefaultFaceLength = fw::LogFont::kFaceNameSize - 1;

}  // namespace

// The logical fields are stored before the pen is made, so they hold the new values even when
// creation fails and the device keeps its former pen.
void SDC::SelectPen(const SDCExtLogPen& pen) {
  penColor = pen.pen.color;
  lineStyle = pen.lineStyle;
  dashUnit = pen.dashUnit;
  customDash = pen.customDash;
  customGap = pen.customGap;
  fw::LogPen key = pen.pen;
  key.color = DimColor(pen.pen.color);
  auto made = penCache_.FindOrCreate(key, [](const fw::LogPen& k) { return fw::Pen::Create(k); });
  if (!made) {
    KLOG(Log::kWrn, "SDC::SelectPen", "Pen could not be made");
    return;
  }
  // No colour means nothing is drawn, hence the null pen on the device; currentPen_ still keeps
  // the made pen for its description.
  if (dc_ != nullptr) dc_->SelectPen(penColor == fw::kNoColor ? fw::Pen::StockNull() : made);
  currentPen_ = made;
}

void SDC::Qry_CurrentPen(SDCExtLogPen& out) {
  if (currentPen_) {
    out.pen = currentPen_->Description();
  } else {
    fw::LogPen key;
    key.color = DimColor(penColor);
    auto made = penCache_.FindOrCreate(key, [](const fw::LogPen& k) { return fw::Pen::Create(k); });
    if (made) {
      if (dc_ != nullptr) dc_->SelectPen(penColor == fw::kNoColor ? fw::Pen::StockNull() : made);
      currentPen_ = made;
    }
    out.pen = key;
  }
  // The cached description carries the dimmed colour, so the logical one is put over it.
  out.pen.color = penColor;
  out.lineStyle = lineStyle;
  out.dashUnit = dashUnit;
  out.customDash = customDash;
  out.customGap = customGap;
}

std::shared_ptr<const fw::Brush> SDC::MakeBrush(const fw::LogBrush& brush) {
  fw::LogBrush dimmed = brush;
  dimmed.color = DimColor(brush.color);
  return brushCache_.GetBrush(dimmed);
}

void SDC::SelectBrush(const fw::LogBrush& brush, fw::ColorRef logicalColor) {
  auto made = MakeBrush(brush);
  if (!made) return;
  // Equal objects are not selected again on the device.
  if (made != currentBrush_) {
    if (dc_ != nullptr) dc_->SelectBrush(made);
    currentBrush_ = made;
  }
  // Two logical colours can dim to one device brush; the logical colour is still the new one.
  brushColor = logicalColor;
  // For a pattern brush the hatch field carries the pattern's id; 0 marks any other brush.
  brushPatternId =
      brush.style == CGdiCacheBrush::kPatternStyle ? static_cast<std::int32_t>(brush.hatch) : 0;
}

void SDC::Qry_CurrentBrush(fw::LogBrush& out) {
  if (currentBrush_) {
    out = currentBrush_->Description();
    if (brushPatternId != 0) {
      out.style = CGdiCacheBrush::kPatternStyle;
      out.hatch = static_cast<std::uintptr_t>(brushPatternId);
    }
  } else {
    fw::LogBrush solid;
    solid.color = brushColor;
    auto made = MakeBrush(solid);
    if (made) {
      if (dc_ != nullptr) dc_->SelectBrush(made);
      currentBrush_ = made;
    }
    brushPatternId = 0;
    out = solid;
  }
  out.color = brushColor;
}

std::shared_ptr<const fw::Font> SDC::CachedFont(const fw::LogFont& font) {
  return fontCache_.FindOrCreate(font, [](const fw::LogFont& k) { return fw::Font::Create(k); });
}

// A positive height is taken as already logical; zero or a negative one is multiplied by
// fontScale, unless the scale is one to one, and converted to real units.
void SDC::SelectFont(const fw::LogFont& font) {
  currentLogFont = font;
  std::int32_t logical = font.height;
  if (font.height <= 0) {
    const double factor = scale.Qry_IsOneToOne() ? 1.0 : fontScale;
    logical = std::abs(
        scale.LuToRealRounded(RoundToInt(std::fabs(static_cast<double>(font.height)) * factor)));
  }
  // GDI reads a negative height as character height and 0 as a default size, so 240 is passed as
  // -240 and 0 as 1.
  currentLogFont.height = logical == 0 ? 1 : -logical;
  if (auto made = CachedFont(currentLogFont)) {
    if (dc_ != nullptr) dc_->SelectFont(made);
    currentFont_ = made;
  } else {
    KLOG(Log::kWrn, "SDC::SelectFont", "Font could not be made");
  }
  fontHeight = std::abs(currentLogFont.height);
  fw::TextMetrics metrics;
  if (scale.paperUnit == kScale::kPaperPixel && scale.realUnit == kScale::kRealPixel &&
      dc_ != nullptr && dc_->GetTextMetrics(metrics)) {
    lineHeight = metrics.height;
  } else {
    // Adds a tenth of the height, rounded up, but at least 2: a height of 200 gives 220, a height
    // of 10 gives 12.
    lineHeight = fontHeight + std::max(2, (fontHeight + 9) / 10);
  }
  // The caller's height goes back in, so that selecting the queried font again does not scale it a
  // second time.
  currentLogFont.height = font.height;
}

void SDC::Qry_CurrentFont(fw::LogFont& out) {
  if (currentFont_) {
    out = currentLogFont;
    return;
  }
  fw::LogFont font{};
  font.height = kDefaultFontHeight;
  font.charSet = 1;
  const std::wstring face = setting::kTypeFaceShapes.Get();
  // The font is zeroed and at most kFaceNameSize - 1 characters are copied, so the name stays
  // terminated.
  const std::size_t length = std::min(face.size(), kDefaultFaceLength);
  std::wmemcpy(font.faceName, face.data(), length);
  currentLogFont = font;
  fw::LogFont scaled = font;
  // Only this copy has the device height; currentLogFont keeps the unscaled default.
  scaled.height = -scale.LuToRealRounded(kDefaultFontHeight);
  if (auto made = CachedFont(scaled)) {
    if (dc_ != nullptr) dc_->SelectFont(made);
    currentFont_ = made;
  }
  out = font;
}

fw::Size SDC::TextExtent(std::wstring_view text) const {
  fw::Size size;
  if (dc_ == nullptr || !dc_->GetTextExtent(text, size)) return {1, 1};
  return size;
}
