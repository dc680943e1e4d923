// The colour value: its record and the brightness rule used when drawing.
#include "model/style/ViColor.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/xml/XmlExchange.h"

namespace {

// Stores a colour in an archive or as XML and works out the RGB value to draw with.
// GetEffectiveRGB hands back special values unchanged; others go through ToHsl, get a new
// lightness and return through FromHsl, with channels as fractions from 0 to 1 in between. The
// archive and the XML carry separate version numbers.
constexpr int kViColorSchema = 1;
constexpr std::uint8_t kViColorXmlVersion = 1;

struct Hsl {
  double h = 0.0;  // 0 ... 1
  double s = 0.0;
  double l = 0.0;
};

Hsl ToHsl(double r, double g, double b) {
  const double hi = std::max({r, g, b});
  const double lo = std::min({r, g, b});
  Hsl out;
  out.l = (hi + lo) / 2.0;
  // A grey has no hue or saturation; returning here also avoids dividing by a zero difference
  // below.
  if (hi == lo) return out;
  const double d = hi - lo;
  out.s = out.l > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
  if (hi == r) {
    // Adding 6 keeps the hue from going negative: for (1, 0, 0.5) it is -0.5 + 6 = 5.5, then 5.5 /
    // 6 = 0.917.
    out.h = (g - b) / d + (g < b ? 6.0 : 0.0);
  } else if (hi == g) {
    out.h = (b - r) / d + 2.0;
  } else {
    out.h = (r - g) / d + 4.0;
  }
  out.h /= 6.0;
  return out;
}

double HueToChannel(double p, double q, double t) {
  // The callers shift the hue by a third at most, so one wrap is enough.
  if (t < 0.0) t += 1.0;
  if (t > 1.0) t -= 1.0;
  if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
  return p;
}

std::int32_t ToByte(double value) {
  return static_cast<std::int32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

std::int32_t FromHsl(const Hsl& c) {
  double r = c.l;
  double g = c.l;
  double b = c.l;
  if (c.s != 0.0) {
    const double q = c.l < 0.5 ? c.l * (1.0 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2.0 * c.l - q;
    r = HueToChannel(p, q, c.h + 1.0 / 3.0);
    g = HueToChannel(p, q, c.h);
    b = HueToChannel(p, q, c.h - 1.0 / 3.0);
  }
  return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16);
}

}  // namespace

void viColor::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kViColorSchema);
  if (archive.IsStoring()) {
    archive << Color << Brightness << Flags;
  } else {
    archive >> Color >> Brightness >> Flags;
  }
}

std::int32_t viColor::GetEffectiveRGB() const {
  if (Color == kNone || Brightness == 0 || Color == kBlack || Color == kWhite) return Color;
  // Unset and other values outside the RGB range are not colours to adjust.
  if (Color < 0 || Color > kWhite) return Color;
  Hsl hsl =
      ToHsl((Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0, ((Color >> 16) & 0xFF) / 255.0);
  const double factor = Brightness / 100.0;
  // Moves by a share of the distance left: from lightness 0.4, brightness 50 gives 0.7 and -50
  // gives 0.2.
  hsl.l += factor > 0.0 ? factor * (1.0 - hsl.l) : factor * hsl.l;
  hsl.l = std::clamp(hsl.l, 0.0, 1.0);
  return FromHsl(hsl);
}

void viColor::ExchangeXml(XmlExchangeContext& context, bool store) {
  std::uint8_t version = kViColorXmlVersion;
  XmlExchangeValue(context, store, L"Version", XmlNumberFormat::kUnsigned, version);
  XmlExchangeColorText(context, store, L"Color", Color);
  XmlExchangeValue(context, store, L"Brightness", XmlNumberFormat::kSigned, Brightness);
  XmlExchangeValue(context, store, L"Flags", XmlNumberFormat::kUnsigned, Flags);
}
