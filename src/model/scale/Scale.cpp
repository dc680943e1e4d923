// The drawing scale: unit lengths, conversions, the description, the record and the printable
// page area. Parsing lives in ScaleParse.cpp, formatting in ScaleFormat.cpp.
#include "model/scale/Scale.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/scale/ScaleText.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/ScreenMetrics.h"
#include "settings/SettingKeysLocale.h"

namespace {

// Converts lengths between model units, real-world units and paper twips, and also supplies unit
// labels, the archive record and the printable page area. Model units divided by the divisor give
// real units, and real units divided by the ratio give paper units; the opposite direction
// multiplies. Changes between unit kinds go through metres, using the two length tables. Pixel
// kinds depend on the current screen resolution, so their results can differ between screens.
constexpr double kMetresPerInch = 0.0254;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kCentimetresPerTwip = 2.54 / kScale::kTwipsPerInch;

// Truncation toward zero into the int range; NaN gives 0.
std::int32_t TruncToInt(double value) {
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it and
  // for values outside the int range.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<std::int32_t>(value);
}

double MetresPerScreenPixel() { return kMetresPerInch / GetScreenDpiY(); }

}  // namespace

double kScale::MetresPerUnit(std::int32_t realKind) {
  switch (realKind) {
    case kRealPixel:
      return MetresPerScreenPixel();
    case kRealFoot:
      return kMetresPerFoot;
    case kRealMetre:
      return 1.0;
    case kRealInch:
      return kMetresPerInch;
    case kRealCentimetre:
      return 0.01;
    case kRealPoint:
      return kMetresPerInch / 72.0;
    default:
      return 1.0;
  }
}

// Paper and real kinds are numbered separately: 3 is a centimetre here but a metre in
// MetresPerUnit, so a kind must go to its own table.
double kScale::MetresPerPaperUnit(std::int32_t paperKind) {
  switch (paperKind) {
    case kPaperPixel:
      return MetresPerScreenPixel();
    case kPaperInch:
      return kMetresPerInch;
    case kPaperCentimetre:
      return 0.01;
    default:
      return 1.0;
  }
}

double kScale::UnitRatio(std::int32_t a, std::int32_t b) {
  if (a == b) return 1.0;
  return MetresPerUnit(a) / MetresPerUnit(b);
}

double kScale::PaperUnitRatio(std::int32_t a, std::int32_t b) {
  if (a == b) return 1.0;
  return MetresPerPaperUnit(a) / MetresPerPaperUnit(b);
}

double kScale::LuToReal(std::int32_t lu) const {
  if (divisor == 0) {
    // One flag serves every scale object, because it is a function-level static; it is atomic so
    // that threads can share it.
    static std::atomic<bool> reported{false};
    scale_text::ReportZeroDivisor(reported, __LINE__);
    return 0.0;
  }
  return lu / static_cast<double>(divisor);
}

// Only the paper unit matters here, not ratio or divisor: 1440 twips are 1 inch, 2.54 cm, or 96
// pixels at 96 dots per inch.
double kScale::LuToPaper(std::int32_t twips) const {
  switch (paperUnit) {
    case kPaperPixel:
      return GetScreenDpiY() * static_cast<double>(twips) / kTwipsPerInch;
    case kPaperInch:
      return twips / kTwipsPerInch;
    case kPaperCentimetre:
      return twips * kCentimetresPerTwip;
    default:
      return 0.0;
  }
}

std::int32_t kScale::LuToRealRounded(std::int32_t twips) const {
  if (paperUnit == kPaperPixel && !kConversionContext::Current().luToRealDisplayPixels) return 0;
  // Twips to paper, paper to real, real to model units. With inch paper, ratio 10 and divisor 100,
  // 1440 twips give 1 x 10 x 100 = 1000.
  return RoundToInt(LuToPaper(twips) * ratio * divisor);
}

std::int32_t kScale::LuFromReal(std::int32_t lu) const {
  if (ratio == 0.0) {
    static std::atomic<bool> reported{false};
    scale_text::ReportZeroDivisor(reported, __LINE__);
    return 0;
  }
  // A zero divisor needs no test of its own here: LuToReal reports it and returns 0, which leads
  // to a result of 0.
  const double paper = LuToReal(lu) / ratio;
  switch (paperUnit) {
    case kPaperPixel:
      return TruncToInt(paper * kTwipsPerInch / GetScreenDpiY());
    case kPaperInch:
      return TruncToInt(paper * kTwipsPerInch);
    case kPaperCentimetre:
      return TruncToInt(paper / 2.54 * kTwipsPerInch);
    default:
      return 0;
  }
}

std::int32_t kScale::ValueToLu(double value, std::int32_t unitKind) const {
  // On a foot scale with divisor 100, 6 inches are 0.5 ft and give 50. LuToUnit passes the kinds
  // in the opposite order.
  return RoundToInt(value * UnitRatio(unitKind, realUnit) * divisor);
}

double kScale::LuToUnit(std::int32_t lu, std::int32_t unitKind) const {
  return LuToReal(lu) * UnitRatio(realUnit, unitKind);
}

double kScale::LuToMetres(std::int32_t lu) const { return LuToReal(lu) * MetresPerUnit(realUnit); }

std::int32_t kScale::LuToHimetric(std::int32_t lu) const {
  return RoundToInt(LuToMetres(lu) * 100000.0);
}

double kScale::RatioTo(const kScale& other) const {
  if (divisor == 0 || other.divisor == 0) {
    static std::atomic<bool> reported{false};
    scale_text::ReportZeroDivisor(reported, __LINE__);
    return kConversionContext::Current().zeroDivisorRatio;
  }
  // Compares model units per metre, so paper unit and ratio play no part. From feet with divisor
  // 100 to metres with divisor 1000 the factor is 1000 / (100 / 0.3048) = 3.048.
  return (other.divisor / MetresPerUnit(other.realUnit)) / (divisor / MetresPerUnit(realUnit));
}

bool kScale::Qry_IsOneToOne() const {
  // Exact comparison works for matching kinds because both tables return the same constants or the
  // same pixel calculation.
  return MetresPerPaperUnit(paperUnit) == MetresPerUnit(realUnit) && ratio == 1.0;
}

int kScale::Qry_Subdivisions() const {
  switch (realUnit) {
    case kRealFoot:
      return 12;
    case kRealMetre:
      return 100;
    case kRealInch:
      return 16;
    case kRealCentimetre:
      return 10;
    default:
      return 1;
  }
}

std::wstring kScale::RealUnitLabel(std::int32_t realKind) {
  switch (realKind) {
    case kRealPixel:
      return scale_text::Label(ids::strings::kScaleRealPixel, L"pixels");
    case kRealFoot:
      return scale_text::Label(ids::strings::kScaleRealFoot, L"ft");
    case kRealMetre:
      return scale_text::Label(ids::strings::kScaleRealMetre, L"m");
    case kRealInch:
      return scale_text::Label(ids::strings::kScaleRealInch, L"in");
    case kRealCentimetre:
      return scale_text::Label(ids::strings::kScaleRealCentimetre, L"cm");
    default:
      return L"*";
  }
}

std::wstring kScale::PaperUnitLabel(std::int32_t paperKind) {
  switch (paperKind) {
    case kPaperPixel:
      return scale_text::Label(ids::strings::kScalePaperPixel, L"pixel");
    case kPaperInch:
      return scale_text::Label(ids::strings::kScalePaperInch, L"in");
    case kPaperCentimetre:
      return scale_text::Label(ids::strings::kScalePaperCentimetre, L"cm");
    default:
      return L"*";
  }
}

std::wstring kScale::Qry_Description() const {
  // A ratio within 0.001 of a whole number is shown without decimals: 10.0005 counts as whole,
  // while 2.5 gets two decimals.
  const bool whole = std::fabs(ratio - std::round(ratio)) < 0.001;
  const std::wstring realLabel = RealUnitLabel(realUnit);
  const std::wstring resolution = fw::StringTable::Format(
      scale_text::Label(ids::strings::kScaleResolution, L"\r\nResolution: %1 logical units per "),
      {std::to_wstring(divisor)});
  // The real unit's label appears twice: after the ratio and again at the end, where it completes
  // the resolution phrase ending in "per".
  return scale_text::Label(ids::strings::kScaleDescription, L"Drawing scale: 1 ") +
         PaperUnitLabel(paperUnit) + L" = " + fw::FormatFixed(ratio, whole ? 0 : 2) + L" " +
         realLabel + resolution + realLabel;
}

bool kScale::UserIsMetric() {
  const kGlobals* globals = kGlobalOptions::Current();
  const setting::IntSetting& system = setting::kMeasurementSystem;
  // The fallback passed to the setting comes from the globals when they exist, otherwise from the
  // setting's own default.
  return system.Get(globals ? globals->DefaultMeasurementSystem() : system.defaultValue) == 1;
}

int kScale::UserUsLinearStyle() { return setting::kUomUsLinear.Get(); }

void kScale::Serialize(fw::Archive& archive) {
  SerializeByte(archive, 1);
  if (archive.IsStoring()) {
    archive << static_cast<std::int16_t>(paperUnit) << static_cast<std::int16_t>(realUnit) << ratio
            << divisor;
    return;
  }
  // Fields must be read in the order and widths in which they were stored. Separate locals fix
  // that order, which constructor arguments would not, and keep this object untouched until the
  // divisor has been checked.
  const auto paper = archive.Read<std::int16_t>();
  const auto real = archive.Read<std::int16_t>();
  const auto realPerPaper = archive.Read<double>();
  const auto luPerReal = archive.Read<std::int16_t>();
  if (luPerReal == 0) {
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"Drawing scale with 0 model units per real unit");
  }
  *this = kScale(paper, real, realPerPaper, luPerReal);
}

LRect kScale::PrintPageMetrics(const DeviceMetrics& device, double leftMargin, double topMargin,
                               double rightMargin, double bottomMargin) {
  // What remains of the sheet beyond the printable area on the right, as the device gives only the
  // left and top borders directly.
  const int rightBorder = device.physicalWidth - device.offsetX - device.printableWidth;
  const int bottomBorder = device.physicalHeight - device.offsetY - device.printableHeight;
  LRect area;
  // Margins count from the sheet edge, results from the printable origin, hence the subtracted
  // offset. At 600 dpi with offset 100, a 0.5 inch margin gives 300 - 100 = 200, and a 0.1 inch
  // margin gives -40, held at 0.
  area.left = std::max(0, TruncToInt(device.dpiX * leftMargin) - device.offsetX);
  area.top = std::max(0, TruncToInt(device.dpiY * topMargin) - device.offsetY);
  // The larger of border and margin wins. A sheet 5100 wide with border 100, margin 300 and offset
  // 100 ends at 5100 - 300 - 100 = 4700.
  area.right = device.physicalWidth - std::max(rightBorder, RoundToInt(device.dpiX * rightMargin)) -
               device.offsetX;
  area.bottom = device.physicalHeight -
                std::max(bottomBorder, RoundToInt(device.dpiY * bottomMargin)) - device.offsetY;
  return area;
}
