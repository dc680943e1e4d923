// The gradient writer of the fill node: one "sgradient" description in the metadata and the
// mean colour the element's "fill" shows.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fw/core/Text.h"
#include "model/style/GradientTransition.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {
namespace {

bool IsColor(const viColor& color) {
  return color.Color != viColor::kNone && color.Color != viColor::kUnset;
}

// "%.2f" in the C locale.
std::wstring Fixed2(double value) {
  char out[400];
  const auto written = std::to_chars(out, out + sizeof out, value, std::chars_format::fixed, 2);
  if (written.ec != std::errc()) return L"0.00";
  return fw::Utf8ToWide(std::string_view(out, static_cast<std::size_t>(written.ptr - out)));
}

viColor MeanColor(const viColor& a, const viColor& b) {
  viColor mean = a;
  if (!IsColor(a) || !IsColor(b)) return mean;
  if (a.Color == b.Color) {
    const int sum = a.Brightness + b.Brightness;
    mean.Brightness = static_cast<std::int16_t>(std::abs(sum) <= 10 ? 0 : sum / 2);
  } else {
    mean.Color = MixColors(a.GetEffectiveRGB(), b.GetEffectiveRGB(), 50, 50);
    mean.Flags = 0;
    if (mean.Color == -1) mean.Brightness = 0;
  }
  return mean;
}

}  // namespace

void ksFillWriter::WriteSvgGradient(const ksFill& fill, SvgWriteContext& context,
                                    std::wstring& output) {
  viColor a;
  viColor b;
  std::int16_t focusX = 0;
  std::int16_t focusY = 0;
  enum class Kind { kLinear, kRadial, kStops };
  Kind kind = Kind::kLinear;
  double position = 0.0;
  GradientTransitionList stops;
  if (fill.Pattern == ksFill::kBlendLinear && fill.LookupColor(ksFill::kKeyBorder, a) &&
      fill.LookupColor(ksFill::kKeyEnd, b)) {
    kind = Kind::kLinear;
    position = 100.0;
  } else if (fill.Pattern == ksFill::kBlendFocusLine && fill.LookupColor(ksFill::kKeyBorder, a) &&
             fill.LookupColor(ksFill::kKeyFocus, b) &&
             fill.LookupPlacement(ksFill::kPlaceFocusX, focusX)) {
    kind = Kind::kLinear;
    position = focusX / 10000.0;
  } else if (fill.LookupColor(ksFill::kKeyBorder, a) && fill.LookupColor(ksFill::kKeyFocus, b) &&
             fill.LookupPlacement(ksFill::kPlaceFocusX, focusX) &&
             fill.LookupPlacement(ksFill::kPlaceFocusY, focusY)) {
    kind = Kind::kRadial;
  } else if (fill.Pattern == ksFill::kBlendCustom && fill.Qry_Transitions(stops) &&
             stops.size() >= 2) {
    kind = Kind::kStops;
    a = stops[0].Color;
    b = stops[1].Color;
  } else {
    return;
  }

  if (a.Color == b.Color) {
    // The colour travels at brightness 0; both brightnesses follow it.
    viColor plain = a;
    plain.Brightness = 0;
    std::wstring text;
    switch (kind) {
      case Kind::kLinear:
        text = L"linear2,";
        break;
      case Kind::kRadial:
        text = L"radial,";
        break;
      case Kind::kStops:
        text = L"linearc,";
        break;
    }
    text += viColorWriter::ToSvgColor(plain);
    text += L',' + std::to_wstring(a.Brightness) + L',' + std::to_wstring(b.Brightness);
    if (kind == Kind::kLinear) text += L',' + Fixed2(position);
    if (kind == Kind::kRadial) {
      text += L',' + Fixed2(focusX / 10000.0) + L',' + Fixed2(focusY / 10000.0);
    }
    text += L',' + Fixed2(fill.Qry_FillRotation());
    context.SetMetadataString(L"gradient", text);
  }
  output = viColorWriter::ToSvgColor(MeanColor(a, b));
}

}  // namespace plotvane
