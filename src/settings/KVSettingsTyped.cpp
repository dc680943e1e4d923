// Typed accessors of the settings store: lengths, durations, unit names, form labels, the
// measurement-system migration and the image export page.
#include <cmath>
#include <cwctype>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/NamedTables.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysExport.h"
#include "settings/SettingKeysFormsets.h"
#include "settings/SettingKeysLocale.h"
#include "settings/SettingKeysMaps.h"

namespace {

// Turns stored setting texts and numbers into values the program can use: lengths in inches,
// durations, unit names, captions and export sizes. General length settings go through
// LengthTextInches, which takes the first number in the text, finds its unit by the store's name
// table and rounds to whole twips; the text box size uses ParseLengthText instead. The accessors
// read through the store's cache, while the duration reader goes straight to the profile. Unusable
// texts mostly end in a default, and GetLengthInches reports them to its caller.
constexpr double kMetresPerInch = 0.0254;
// The kind taken for a text that names no unit; it has to match the inch row of the unit name
// table.
constexpr int kUnitInch = 4;
// Logical units per inch of the fixed scale the length settings are read with, and twips.
constexpr double kScaleLuPerInch = 14400.0;
// The ratio of the two scales, 14400 / 1440; it must change together with either of them.
constexpr long long kScaleLuPerTwip = 10;
constexpr double kTwipsPerInch = 1440.0;

// Takes the unit codes set by ParseLengthText, which are separate from the kinds of the unit name
// table. A unit that is neither inch nor centimetre counts as metres.
double MetresPerPaperUnit(int unit) {
  switch (unit) {
    case kLengthUnitInch:
      return kMetresPerInch;
    case kLengthUnitCentimetre:
      return 0.01;
    default:
      return 1.0;
  }
}

// Takes the kinds of the unit name table.
double MetresPerUnit(int kind) {
  switch (kind) {
    case 2:
      return 0.3048;
    case 3:
      return 1.0;
    case 4:
      return kMetresPerInch;
    case 5:
      return 0.01;
    case 6:
      // 72 points make one inch.
      return kMetresPerInch / 72.0;
    default:
      return 1.0;
  }
}

bool IsLetter(wchar_t c) { return std::iswalpha(static_cast<wint_t>(c)) != 0; }

// The name occurs at pos as a word of its own: no letter joins its letters on either side.
bool IsWholeWord(std::wstring_view text, std::size_t pos, std::wstring_view name) {
  // The name must not be empty, since its first and last characters are looked at; UnitKindOfText
  // skips empty names. In "5 CM" the name "M" is refused because of the C before it, while "IN" in
  // "5IN" counts, as a digit is no letter. The quote signs are no letters either, so they match
  // next to anything.
  const std::size_t end = pos + name.size();
  if (IsLetter(name.front()) && pos > 0 && IsLetter(text[pos - 1])) return false;
  if (IsLetter(name.back()) && end < text.size() && IsLetter(text[end])) return false;
  return true;
}

// Unit kind of the name found earliest in the upper-case text (the earlier table entry at equal
// positions), or the default kind.
int UnitKindOfText(std::wstring_view upper, const CKVSettings& settings, int defaultKind) {
  std::size_t best = std::wstring_view::npos;
  int kind = defaultKind;
  for (const auto& unit : settings.UnitNames()) {
    if (unit->name.empty()) continue;
    // Only a position strictly before the best one can win, which leaves ties to the earlier table
    // entry. In "5 FT 3 IN" the name IN is found first, at 7, and then FT at 2 replaces it, so the
    // kind is 2.
    for (std::size_t pos = upper.find(unit->name); pos != std::wstring_view::npos && pos < best;
         pos = upper.find(unit->name, pos + 1)) {
      if (IsWholeWord(upper, pos, unit->name)) {
        best = pos;
        kind = unit->kind;
        break;
      }
    }
  }
  return kind;
}

// A length text in inches, by way of the fixed scale's logical units and whole twips.
std::optional<double> LengthTextInches(std::wstring_view text, const CKVSettings& settings) {
  // The table's names are in upper case and the search is case-sensitive, so "cm" must become "CM"
  // first.
  const std::wstring upper = fw::ToUpper(fw::Trim(text));
  const std::optional<double> number = fw::FirstDecimalInText(upper);
  if (!number) return std::nullopt;
  const int kind = UnitKindOfText(upper, settings, kUnitInch);
  const double inches = *number * MetresPerUnit(kind) / kMetresPerInch;
  // "0.1 cm" is 0.03937 inches, or 566.9 units, rounded to 567. The integer division below makes
  // that 56 twips, and the result is 56 / 1440, about 0.0389 inches.
  const long long scaleLu = std::llround(inches * kScaleLuPerInch);
  return static_cast<double>(scaleLu / kScaleLuPerTwip) / kTwipsPerInch;
}

}  // namespace

std::chrono::seconds IniReadTimeSpan(std::wstring_view section, std::wstring_view key,
                                     std::chrono::seconds defaultDuration) {
  // The empty default makes an absent setting fail the length check below, and so give the
  // caller's default.
  const std::wstring text = IniReadString(section, key, L"");
  if (text.size() != 6) return defaultDuration;
  const std::wstring_view view = text;
  // "011230" is 1 day, 12 hours and 30 minutes, or 131400 seconds. The parts are not held to a
  // clock's range: "000090" gives 90 minutes.
  return std::chrono::days(fw::LeadingDigits(view.substr(0, 2))) +
         std::chrono::hours(fw::LeadingDigits(view.substr(2, 2))) +
         std::chrono::minutes(fw::LeadingDigits(view.substr(4, 2)));
}

// A text naming neither inches nor centimetres is not a box size: the start value stays.
void CKVSettings::GetTextBoxSize(double& width, double& height) {
  // These start values remain when a setting cannot be parsed.
  width = 6.5;
  height = 9.0;
  const auto read = [this](const setting::TextSetting& length, double& target) {
    int unit = 0;
    double value = 0.0;
    if (!ParseLengthText(Get(length), unit, value)) return;
    // Inches are taken as they are; 10 centimetres become 10 * 0.01 / 0.0254, about 3.94 inches.
    target = unit == kLengthUnitInch ? value : value * MetresPerPaperUnit(unit) / kMetresPerInch;
  };
  read(setting::kTextBoxWidth, width);
  read(setting::kTextBoxHeight, height);
  // The lower limit comes last, so it also holds for values read from the settings.
  width = std::max(width, 1.5);
  height = std::max(height, 1.5);
}

bool CKVSettings::GetLengthInches(std::wstring_view section, std::wstring_view key,
                                  std::wstring_view defaultText, double& inches) {
  // The default is a text too and is parsed the same way, so it may carry a unit of its own.
  const std::optional<double> parsed =
      LengthTextInches(GetString(section, key, defaultText), *this);
  if (!parsed) return false;
  inches = *parsed;
  return true;
}

// Tries its sources in order until one is not empty: the stored setting, for the narrative
// overflow a caption made from the narrative heading, the globals' resource string, and last the
// built-in table.
std::wstring CKVSettings::GetFormLabel(std::wstring_view labelKey) {
  const setting::TextSettingFamily& labels = setting::kFormLabel;
  std::wstring label = GetString(labels.section, labels.Key(labelKey), labels.defaultValue);
  if (label.empty() && labelKey == setting::kFormLabelNarrativeOverflow.key) {
    std::wstring heading = Get(setting::kFormLabelNarrativeHeading);
    if (!heading.empty()) {
      // Trailing colons and spaces go first, so a heading "Narrative: " gives "Narrative
      // (Continued):" and not a colon in the middle.
      while (!heading.empty() && (heading.back() == L' ' || heading.back() == L':')) {
        heading.pop_back();
      }
      label = heading + L" (Continued):";
    }
  }
  if (label.empty()) {
    // Without globals this source is passed over and the built-in table decides.
    if (kGlobals* globals = kGlobalOptions::Current()) {
      label = globals->GetRazString(labels.section, labelKey, L"");
    }
  }
  if (label.empty()) label = SystemFormLabelDefault(labelKey);
  return label;
}

std::wstring CKVSettings::GetLinearUnitName() {
  const kGlobals* globals = kGlobalOptions::Current();
  const setting::IntSetting& system = setting::kMeasurementSystem;
  // The globals' default, when there are globals, goes before the descriptor's fixed one.
  const int defaultSystem = globals ? globals->DefaultMeasurementSystem() : system.defaultValue;
  // Only 1 means metric; any other stored number takes the US branch below.
  if (GetInt(system.section, system.key, defaultSystem) == 1) {
    switch (Get(setting::kUomMetricLinear)) {
      case 0:
        return L"meters";
      case 1:
        return L"metersAndHundredths";
      default:
        return L"";
    }
  }
  switch (Get(setting::kUomUsLinear)) {
    case 0:
      return L"feetAndInches";
    case 1:
      return L"feetAndTenths";
    default:
      return L"";
  }
}

void CKVSettings::UpgradeMeasurementSystem() {
  using setting::kMeasurementSystem;
  // The answer -1 stands for a setting not yet made, so an existing choice is never overwritten.
  // If writing the new system fails, it still reads -1 and a later call tries again.
  if (GetInt(kMeasurementSystem.section, kMeasurementSystem.key, -1) != -1) return;
  switch (Get(setting::kUnitType)) {
    case 0:
      Set(kMeasurementSystem, 0);
      Set(setting::kUomUsLinear, 0);
      break;
    case 2:
      Set(kMeasurementSystem, 0);
      Set(setting::kUomUsLinear, 1);
      break;
    // Every old unit type other than 0 and 2 becomes metric with plain metres.
    default:
      Set(setting::kUomMetricLinear, 0);
      Set(kMeasurementSystem, 1);
      break;
  }
}

bool CKVSettings::IsGeoCodeSchemeSet() { return Get(setting::kGeoCodeSchemeSet) == 1; }

// The height setting decides whether all three are pixels or lengths.
void CKVSettings::GetExportPageSize(int& width, int& height, int& margin, int& resolution) {
  const std::wstring heightText = Get(setting::kExportHeightLength);
  const bool lengths = heightText.find_first_of(L"CM IN \" ' FT M") != std::wstring::npos;
  resolution = Get(setting::kExportResolution);
  // In pixel mode the resolution is still handed out, but it does not scale the sizes.
  if (!lengths) {
    width = Get(setting::kExportWidthPixels);
    height = Get(setting::kExportHeightPixels);
    margin = Get(setting::kExportMarginPixels);
    return;
  }
  const auto pixels = [this, resolution](const setting::TextSetting& length) {
    double inches = 0.0;
    // A text that is no length counts as 0 pixels.
    if (!GetLengthInches(length.section, length.key, length.defaultValue, inches)) inches = 0.0;
    // At 300 pixels per inch a length of 6.5 inches gives 1950 pixels.
    return static_cast<int>(std::lround(resolution * inches));
  };
  width = pixels(setting::kExportWidthLength);
  height = pixels(setting::kExportHeightLength);
  margin = pixels(setting::kExportMarginLength);
}

void CKVSettings::GetExportQualityIndex(int& index) {
  switch (Get(setting::kExportResolution)) {
    // The index falls as the resolution rises: 75 and 100 share 2, 150 gives 1 and 300 gives 0.
    case 75:
    case 100:
      index = 2;
      break;
    case 150:
      index = 1;
      break;
    case 300:
      index = 0;
      break;
    default:
      break;
  }
}
