// The measuring tape drawn: the band, the unit and sub-unit ticks and the distance labels, laid
// out for the context's zoom and units; the extent of that layout.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LnTp.h"

namespace {

// The copy-pen raster operation of the tick style.
constexpr std::uint8_t kRopCopyPen = 13;
constexpr std::uint8_t kDefaultCharSet = 1;

// The paper factor the font height is divided by; 0 is logged once and counts as 1.
double PaperFactor(const SDC& dc) {
  if (dc.fontScale != 0.0) return dc.fontScale;
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) KLOG(Log::kErr, "kLnTp::Qry_Layout", "Divisor is 0 at Linear 3395");
  return 1.0;
}

// The label font: height -twips, the default character set, the "TypeFace" setting's face or
// the default face.
fw::LogFont LabelFont(std::int32_t twips) {
  fw::LogFont font;
  InitDefaultLogFont(font);
  const std::wstring face = font.faceName;
  font = fw::LogFont{};
  font.height = -twips;
  font.charSet = kDefaultCharSet;
  const std::wstring setting = setting::kMeasuringTapeTypeFace.Get();
  SetLogFontFaceName(font, setting.empty() ? face : setting);
  return font;
}

// Black hairlines at the copy pen and black labels without a background.
void MakeTickStyle(kStyle& style, std::int32_t twips) {
  style.FlagBits &= static_cast<std::uint8_t>(~kStyle::kFlagNoLine);
  style.SetLineColorRgb(0, 0);
  style.SetLinePattern(0);
  style.SetLineWeight(0);
  style.SetRop2(kRopCopyPen);
  ksText* text = style.GetOrAddText(LabelFont(twips), ksText::kAlignCentre, ksText::kAlignMiddle);
  text->SetTextColor(viColor(viColor::kBlack, 0));
}

void Grow(LRect& rect, const SPoint& point) {
  rect.left = std::min(rect.left, point.x);
  rect.right = std::max(rect.right, point.x);
  rect.top = std::max(rect.top, point.y);
  rect.bottom = std::min(rect.bottom, point.y);
}

bool Overlap(const LRect& a, const LRect& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::int32_t Clamp32(double value) {
  return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The band width as the style's line weight while it lives; the stored weight comes back after,
// so that drawing and measuring leave the record as it was.
class BandWeight {
 public:
  BandWeight(kStyle& style, std::int32_t band)
      : style_(style), saved_(style.LineWeightLu), savedBits_(style.IncludeBits) {
    style_.SetLineWeight(std::min<std::int32_t>(band, 0xFFFF));
  }
  ~BandWeight() {
    style_.LineWeightLu = saved_;
    style_.IncludeBits = savedBits_;
  }
  BandWeight(const BandWeight&) = delete;
  BandWeight& operator=(const BandWeight&) = delete;

 private:
  kStyle& style_;
  std::uint16_t saved_;
  std::uint8_t savedBits_;
};

}  // namespace

bool kLnTp::Qry_IsScreen(const SDC& dc) {
  const bool printing = dc.Dc() != nullptr && dc.Dc()->IsPrinting();
  return dc.editorDisplay != 0 && dc.printPreview == 0 && !printing;
}

kLnTp::Layout kLnTp::Qry_Layout(SDC& dc) const {
  Layout layout;
  const bool screen = Qry_IsScreen(dc);
  // 1. The font height in paper twips, kept the same size on screen.
  const double paper = PaperFactor(dc);
  double twips = static_cast<double>(fontHeight_) * 20.0;
  if (screen) {
    if (dc.zoom > 0.0) twips = std::ceil(twips / dc.zoom);
    twips = RoundToInt(twips / paper);
  }
  layout.fontTwips = Clamp32(twips);
  // 2. The band as wide as the font; it is the line weight the band is drawn with.
  const std::int32_t band = std::max(
      0, dc.scale.LuToRealRounded(RoundToInt(static_cast<double>(layout.fontTwips) * paper)));
  layout.band = band;
  {
    const BandWeight weight(const_cast<kStyle&>(Style), band);
    layout.extent = kLnWrap::Qry_ExtentRect(&dc, 1);
  }

  // 4. Ticks and labels in their own style.
  kStyle tickStyle;
  MakeTickStyle(tickStyle, layout.fontTwips);
  SDCStyleScope scope(dc, tickStyle);

  // 5. The unit length in drawing units.
  const outlineFigure& outline = Outline();
  const double length = outline.Qry_Length();
  const std::int32_t tapeKind = Qry_IsMetric() ? kScale::kRealMetre : kScale::kRealFoot;
  const double ratio = tapeKind == dc.scale.realUnit ? 1.0
                                                     : kScale::MetresPerUnit(tapeKind) /
                                                           kScale::MetresPerUnit(dc.scale.realUnit);
  std::int64_t unit = RoundToInt(static_cast<double>(dc.scale.divisor) * ratio);

  // 6. The side the ticks rise from and the side the labels stand on.
  const double half = band / 2.0;
  const SPoint plus = outline.Qry_PointTangentAt(length / 2.0, band, nullptr);
  const SPoint minus =
      outline.Qry_PointTangentAt(length / 2.0, -static_cast<double>(band), nullptr);
  const bool up = minus.y >= plus.y;
  const double edge = up ? half : -half;
  const double labelOffset = up ? -half - band / 2 : band / 2 + half;

  // 7. Fewer ticks when a unit is only a few pixels long.
  const double pixel = dc.luPerPixel > 0.0 ? dc.luPerPixel : 1.0;
  std::int32_t step = 1;
  if (unit / pixel < 2.0) {
    step = 10;
    unit *= 10;
  } else if (unit / pixel < 4.0) {
    step = 5;
    unit *= 5;
  }
  layout.step = step;
  layout.unitLength = static_cast<std::int32_t>(std::min<std::int64_t>(unit, INT32_MAX));
  const int labelEvery = Qry_IsMetric() ? 5 : 10;
  const double sub = kScale::UserUsLinearStyle() == 1 ? unit / 10.0 : unit / 12.0;
  layout.subLength = sub;
  const bool subTicks = sub / pixel > (screen ? 5.0 : 10.0);

  // 8. The ticks, the last one before the end of the outline.
  if (length <= 0.0 || unit <= 0) return layout;
  const auto at = [&outline](double distance, double offset) {
    return outline.Qry_PointTangentAt(distance, offset, nullptr);
  };
  const std::wstring unitName = fw::StringTable::Load(
      Qry_IsMetric() ? ids::strings::kScaleRealMetre : ids::strings::kScaleRealFoot);
  bool placed = false;
  LRect lastLabel{};
  double position = 0.0;
  std::size_t unitTicks = 0;
  for (std::int32_t units = 0;; units += step) {
    double end = -edge;
    if (units % 5 == 0) end = units % labelEvery == 0 ? -3.0 * edge : -2.0 * edge;
    if (subTicks) {
      for (double s = position; s < position + static_cast<double>(unit) && s < length; s += sub) {
        layout.ticks.push_back(Tick{units, true, at(s, edge), at(s, -edge / 5.0)});
      }
    }
    layout.ticks.push_back(Tick{units, false, at(position, edge), at(position, end)});
    if (units % labelEvery == 0) {
      const std::wstring text = units == 0 ? L"0 " + unitName : std::to_wstring(units);
      fw::Size size = dc.TextExtent(text);
      if (size.cx <= 0 || size.cy <= 0) size = fw::Size{1, 1};
      const SPoint centre = at(position + 2.0 * pixel + size.cx / 2, labelOffset);
      const std::int32_t w = (size.cx + 1) / 2;
      const std::int32_t h = (size.cy + 1) / 2;
      const LRect rect{centre.x - w, centre.y + h, centre.x + w, centre.y - h};
      if (!placed || !Overlap(rect, lastLabel)) {
        placed = true;
        lastLabel = rect;
        layout.labels.push_back(Label{text, centre, rect});
        UniteRects(layout.extent, rect);
      }
    }
    // The loop goes on while the next tick still lies before the end.
    if (!(length > position + static_cast<double>(unit)) || ++unitTicks >= kMaxTicks) break;
    position += static_cast<double>(unit);
  }
  for (const Tick& tick : layout.ticks) {
    Grow(layout.extent, tick.from);
    Grow(layout.extent, tick.to);
  }
  return layout;
}

void kLnTp::Rira(SDC& dc) {
  if (!Qry_IsScreen(dc) && Qry_NotPrinted()) return;
  const Layout layout = Qry_Layout(dc);
  // 3. The band: a straight line when the outline is one straight piece.
  {
    const BandWeight weight(Style, layout.band);
    if (Outline().Qry_IsStraight()) {
      SDCStyleScope scope(dc, Style);
      dc.MoveTo(Outline().Qry_StartPoint());
      dc.LineTo(Outline().Qry_EndPoint());
    } else {
      kLnWrap::Rira(dc);
    }
  }
  kStyle tickStyle;
  MakeTickStyle(tickStyle, layout.fontTwips);
  SDCStyleScope scope(dc, tickStyle);
  for (const Tick& tick : layout.ticks) {
    dc.MoveTo(tick.from);
    dc.LineTo(tick.to);
  }
  for (const Label& label : layout.labels) {
    (void)dc.TextOutAligned(label.centre.x, label.centre.y, label.text);
  }
  extent_ = layout.extent;
}

LRect kLnTp::Qry_ExtentRect(SDC* dc, int flag) const {
  if (flag == 0 && extent_ != LRect{}) return extent_;
  if (dc == nullptr) return Qry_BoundRect();
  return Qry_Layout(*dc).extent;
}

LRect kLnTp::Qry_RiraRect(SDC* dc, int /*flag*/) const { return Qry_ExtentRect(dc, 1); }
