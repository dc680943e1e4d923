// The rendering library's globals, built once when the library is loaded.
#include "plotvane/AppGlobals.h"

#include "settings/KVSettings.h"

namespace plotvane {

namespace {

// The unit table's rows: a unit code and its names split at "|".
struct UnitRow {
  // The code is shared by all names of the row; each name becomes a unit of its own.
  int code;
  const wchar_t* names;
};
constexpr UnitRow kUnitRows[] = {
    {kScale::kRealInch, L"IN|INCH|\""},          {kScale::kRealFoot, L"FT|FOOT|FEET|'"},
    {kScale::kRealCentimetre, L"CM|CENTIMETER"}, {kScale::kRealMetre, L"M|METER"},
    {kScale::kRealPoint, L"PT|PTS|POINT"},
};

// Leading decimal digits of the text as a number; 0 without digits.
int LeadingNumber(std::wstring_view text) {
  int value = 0;
  for (const wchar_t c : text) {
    // Reading stops at the first character that is not a digit, so "12.3" gives 12 and "x1" gives
    // 0.
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
    // The test also keeps the number from overflowing: at most 65535 enters the next step, which
    // yields no more than 655359. The result is not cut to 16 bits, so "70000" returns 70000.
    if (value > 65535) break;  // version parts are 16-bit
  }
  return value;
}

}  // namespace

CAppSettings::CAppSettings() { ResetUnits(); }

void CAppSettings::ResetUnits() {
  // Clearing first makes repeated calls give the same table instead of adding the rows again.
  worldUnits.clear();
  pointUnitNames.clear();
  for (const auto& row : kUnitRows) {
    std::wstring_view names = row.names;
    while (true) {
      const auto bar = names.find(L'|');
      // Without a further bar, substr(0, npos) takes the whole remainder. The end test therefore
      // comes after the push, so the last name is added too. The row "M|METER" gives two units
      // with the same code.
      worldUnits.push_back(
          std::make_shared<kWorldUnit>(std::wstring(names.substr(0, bar)), row.code));
      if (bar == std::wstring_view::npos) break;
      names.remove_prefix(bar + 1);
    }
  }
  // These spellings repeat the names of the point row in the unit table, so a change to one list
  // needs the same change in the other.
  pointUnitNames = {L"PT", L"PTS", L"POINT"};
}

std::wstring_view CAppGlobals::BuildProductVersion() { return PLOTVANE_PRODUCT_VERSION; }

std::wstring CAppGlobals::VersionDigits(std::wstring_view productVersion) {
  int major = 0;
  int minor = 0;
  if (!productVersion.empty()) {
    major = LeadingNumber(productVersion);
    const auto dot = productVersion.find(L'.');
    // Only the part directly after the first dot counts, and without a dot the minor number stays
    // 0.
    if (dot != std::wstring_view::npos) minor = LeadingNumber(productVersion.substr(dot + 1));
  }
  // The two numbers are joined without a separator: "10.2.1" gives "102", "7" gives "70" and an
  // empty version gives "00".
  return std::to_wstring(major) + std::to_wstring(minor);
}

CAppGlobals::CAppGlobals() {
  appVersion = std::wstring(BuildProductVersion());
  // The digits are derived from appVersion, so it has to be assigned first.
  versionDigits = VersionDigits(appVersion);

  conversion.workbookUpgradeOnLoad = false;
  conversion.luToRealDisplayPixels = false;
  conversion.drawingSetupFixedDefaults = true;
  // Members are initialised before the constructor body runs, so the names, divisors and range
  // taken over here already hold their initial values. Changing those initial values changes the
  // conversion settings as well.
  conversion.defaultDrawingName = defaultDrawingName;
  conversion.defaultFontFace = defaultFontFace;
  conversion.imperialDivisor = static_cast<std::int16_t>(imperialDivisor);
  conversion.metricDivisor = static_cast<std::int16_t>(metricDivisor);
  conversion.coordinateRange = coordinateRange;
  conversion.zeroDivisorRatio = 0.0;
  conversion.legacyPropertyNames = true;
  conversion.ensureTextCentres = true;
  conversion.squareTransformKeepsLarger = true;
  conversion.ellipseWithoutTracer = true;
  conversion.circleStaysCircleForTags = false;
  conversion.offsetArcTrimsChain = true;
  conversion.polyOffsetSideWithinShift = true;
  conversion.drawingLoadFixups = true;
  conversion.layerLoadFixups = true;
  conversion.layerBroadcasts = true;
  conversion.drawingBroadcasts = true;
  conversion.structureBroadcasts = true;
  conversion.symbolBroadcasts = true;
  // Articulated symbols.
  conversion.articCentreOfAllParts = true;
  conversion.drawingAssignCopiesSvg = false;
  conversion.curbReturnKeepsSetbacks = true;
  conversion.medianCapsEndJoin = true;
  conversion.axisBoundariesGrowByFoot = true;
  conversion.breakLineSetbackFixed = true;
  conversion.streetKeepsBreakLines = true;
  conversion.stationLinePrintFlagsFromSettings = false;
  // The unit lists are already filled at this point, because the constructor of settings has run
  // ResetUnits before this body starts.
  conversion.unitWords = settings.worldUnits;
  conversion.pointWords = settings.pointUnitNames;
}

const CAppGlobals& CAppGlobals::Get() {
  // The static is built on the first call, once even with several threads. A caller that runs
  // before the load-time reference below is initialised therefore still gets complete globals.
  static const CAppGlobals globals;
  return globals;
}

namespace {
// Builds the globals at library load, before any export can run.
[[maybe_unused]] const CAppGlobals& loadedGlobals = CAppGlobals::Get();
}  // namespace

}  // namespace plotvane
