// Lengths of the drawing scale as texts: metres and centimetres, feet and inches, decimal
// feet, points, and the compact form of short lengths.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "model/scale/Scale.h"
#include "model/scale/ScaleText.h"
#include "resources/StringIds.h"

namespace {

// Turns lengths into display text, choosing the unit and the number of decimals from the size of
// the value and the resolution of the scale. Model units first become real units through LuToReal,
// and FormatLength then converts those to metres or feet before splitting off centimetres or
// inches. A small part that rounds away, or rounds up to a full unit, is dropped in favour of the
// larger unit. The compact form picks points, centimetres or inches for short lengths and
// otherwise falls back to FormatLength.
std::wstring Signed(int value, bool negative) { return std::to_wstring(negative ? -value : value); }

// The number rule of inches and centimetres: whole when close to a positive whole number.
std::wstring ShortLengthNumber(double value) {
  const int whole = RoundToInt(value);
  // 2.97 becomes "3", while 2.9 keeps its decimal. Zero and negative values take the one-decimal
  // form even when they are whole.
  if (whole > 0 && std::fabs(whole - value) < 0.05) return std::to_wstring(whole);
  return fw::FormatFixed(value, 1);
}

}  // namespace

std::wstring kScale::FormatLength(double value, bool metric, bool withUnit,
                                  int usLinearStyle) const {
  // From here on the value is in metres or feet, whatever the scale's real unit is.
  if (metric && realUnit != kRealMetre) value *= MetresPerUnit(realUnit);
  if (!metric && realUnit != kRealFoot) value *= UnitRatio(realUnit, kRealFoot);
  const double l = std::fabs(value);
  const bool negative = value < 0;

  if (metric) {
    const double m = (l - std::floor(l)) * 100.0;
    const int o = RoundToInt(m);
    const bool small = l < 0.01;
    std::wstring text;
    if (l < 1.0 && withUnit) {
      // The tolerance in centimetres for showing a whole number: the size of two model units, but
      // at least 0.5, or 0.05 below one centimetre. A metre scale with divisor 100 gives 2.
      const double t =
          std::max(UnitRatio(realUnit, kRealCentimetre) * LuToReal(2), small ? 0.05 : 0.5);
      if (t > std::fabs(o - m)) {
        // Rounding to 0 or 100 leaves the text empty, so the metre form below takes over: 0.997 m
        // gives o = 100 and is not shown as "100 cm".
        if (o >= 1 && o <= 99) text = Signed(o, negative);
      } else if (!small) {
        text = Signed(o, negative);
      } else {
        // Reached when the scale is fine enough: 0.004 m with divisor 1000 has m = 0.4 and
        // tolerance 0.2, so one decimal is kept.
        text = fw::FormatFixed(negative ? -m : m, 1);
      }
      if (scale_text::OnlyZerosAndPoints(text)) text.clear();
      if (!text.empty()) text += L" cm";
    }
    if (text.empty()) {
      text = scale_text::TrimZeros(fw::FormatFixed(value, small ? 3 : 2));
      if (withUnit) text += L" m";
    }
    return text;
  }

  if (usLinearStyle == 1) {
    std::wstring text = scale_text::TrimZeros(fw::FormatFixed(value, 1));
    if (withUnit) text += scale_text::SpacedLabel(ids::strings::kScaleFeetMark, L"'");
    return text;
  }
  if (usLinearStyle != 0) return L"";

  const double m = (l - std::floor(l)) * 12.0;
  const int o = RoundToInt(m);
  std::wstring inches;
  if (o == 0) {
    // Under half an inch, the remainder is shown only if it reaches two model units or 0.067 inch.
    // On a foot scale with divisor 100 the limit is 0.24, so 5.03 ft keeps its 0.36 as one
    // decimal.
    const double t = std::max(UnitRatio(realUnit, kRealInch) * LuToReal(2), 0.067);
    if (t <= std::fabs(m)) inches = fw::FormatFixed(m, 1);
  } else if (o >= 1 && o <= 11) {
    inches = std::to_wstring(o);
  }
  if (scale_text::OnlyZerosAndPoints(inches)) inches.clear();
  if (!inches.empty() && withUnit) inches += scale_text::InchMark();

  // Also covers inches that round to 12: 5.97 ft has 11.64 inches left, o is 12, and the rounded
  // value gives 6 feet.
  if (inches.empty()) {
    std::wstring text = std::to_wstring(RoundToInt(value));
    if (withUnit) text += scale_text::FeetMark();
    return text;
  }
  if (l < 1.0 && withUnit) return negative ? L"-" + inches : inches;
  const std::wstring feet =
      Signed(static_cast<int>(std::min(std::floor(l), 2147483647.0)), negative);
  // Without unit marks, two spaces separate feet from inches.
  return feet + (withUnit ? scale_text::FeetMark() + L" " : std::wstring(L"  ")) + inches;
}

std::wstring kScale::FormatLu(std::int32_t lu, bool metric) const {
  return FormatLength(LuToReal(lu), metric, true, UserUsLinearStyle());
}

std::wstring kScale::FormatLuForUser(std::int32_t lu) const { return FormatLu(lu, UserIsMetric()); }

std::wstring kScale::FormatLuCompact(std::int32_t lu) const {
  if (Qry_IsOneToOne()) {
    const double paperInches = MetresPerPaperUnit(paperUnit) / MetresPerUnit(kRealInch);
    // On a one-to-one scale real and paper lengths agree, so real units times inches per paper
    // unit times 72 are points.
    return FormatPoints(LuToReal(lu) * paperInches * 72.0, true);
  }
  const bool metric = UserIsMetric();
  const double metres = LuToMetres(lu);
  if (metric && metres <= 1.0) return FormatCentimetres(metres * 100.0);
  if (!metric && metres / MetresPerUnit(kRealFoot) <= 1.0) {
    return FormatInches(metres / MetresPerUnit(kRealInch));
  }
  return FormatLu(lu, metric);
}

std::wstring kScale::FormatInches(double inches) {
  return ShortLengthNumber(inches) + scale_text::SpacedLabel(ids::strings::kScaleInchMark, L"\"");
}

std::wstring kScale::FormatCentimetres(double centimetres) {
  return ShortLengthNumber(centimetres) + L" cm";
}

std::wstring kScale::FormatPoints(double points, bool withUnit) {
  const int whole = RoundToInt(points);
  // 11.95 is within 0.075 of 12 and becomes "12"; 11.9 keeps two decimals.
  std::wstring text =
      std::fabs(whole - points) < 0.075 ? std::to_wstring(whole) : fw::FormatFixed(points, 2);
  if (scale_text::OnlyZerosAndPoints(text)) text = L"0";
  if (withUnit) text += L" " + scale_text::Label(ids::strings::kScalePointUnit, L"Pts");
  return text;
}
