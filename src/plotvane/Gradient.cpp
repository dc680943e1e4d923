// The gradient writer of the fill node: one "sgradient" description in the metadata and the
// mean colour the element's "fill" shows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fw/core/CNumber.h"
#include "model/style/GradientTransition.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {
namespace {

// Averages two fill colours into one. If either value is not a colour, the first comes back
// unchanged. With a shared base colour the brightnesses are averaged; otherwise the effective RGB
// values are mixed half and half.
viColor MeanColor(const viColor& a, const viColor& b) {
  viColor mean = a;
  if (!a.IsColor() || !b.IsColor()) return mean;
  if (a.Color == b.Color) {
    const int sum = a.Brightness + b.Brightness;
    // Sums from -10 to 10 collapse to brightness 0: 4 and 6 give 0, while 5 and 6 give 11 / 2 = 5.
    // The division drops the fraction towards zero.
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
  // The branch order decides the kind. A failed test may already have filled a, b or focusX, but a
  // later branch that succeeds sets both colours again, and the radial one both focus values. The
  // radial test does not look at Pattern.
  if (fill.Pattern == ksFill::kBlendLinear && fill.LookupColor(ksFill::kKeyBorder, a) &&
      fill.LookupColor(ksFill::kKeyEnd, b)) {
    kind = Kind::kLinear;
    position = 100.0;
  } else if (fill.Pattern == ksFill::kBlendFocusLine && fill.LookupColor(ksFill::kKeyBorder, a) &&
             fill.LookupColor(ksFill::kKeyFocus, b) &&
             fill.LookupPlacement(ksFill::kPlaceFocusX, focusX)) {
    kind = Kind::kLinear;
    // 500000 becomes 50, against the fixed 100 of the plain linear blend.
    position = focusX / 10000.0;
  } else if (fill.LookupColor(ksFill::kKeyBorder, a) && fill.LookupColor(ksFill::kKeyFocus, b) &&
             fill.LookupPlacement(ksFill::kPlaceFocusX, focusX) &&
             fill.LookupPlacement(ksFill::kPlaceFocusY, focusY)) {
    kind = Kind::kRadial;
  } else if (fill.Pattern == ksFill::kBlendCustom && fill.Qry_Transitions(stops) &&
             stops.size() >= 2) {
    // Stops after the second are ignored: the description and the mean both use the first two.
    kind = Kind::kStops;
    a = stops[0].Color;
    b = stops[1].Color;
  } else {
    // Leaves output and the metadata untouched.
    return;
  }

  // The description holds one colour and two brightnesses, so a pair with different base colours
  // gets the mean fill alone.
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
    if (kind == Kind::kLinear) text += L',' + fw::FormatFixed(position, 2);
    if (kind == Kind::kRadial) {
      text +=
          L',' + fw::FormatFixed(focusX / 10000.0, 2) + L',' + fw::FormatFixed(focusY / 10000.0, 2);
    }
    // Rotation closes the list for each kind, after the position (linear), the two focus values
    // (radial) or directly after the brightnesses (stops).
    text += L',' + fw::FormatFixed(fill.Qry_FillRotation(), 2);
    context.SetMetadataString(L"gradient", text);
  }
  output = viColorWriter::ToSvgColor(MeanColor(a, b));
}

}  // namespace plotvane
