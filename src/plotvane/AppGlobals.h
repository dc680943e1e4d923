// The rendering library's globals: built once when the library is loaded and only read after.
// Names and versions for messages and metadata, the defaults of new drawings, numeric limits,
// the length units, and the conversion context that switches the model to the library's ways.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ConversionContext.h"
#include "model/scale/Scale.h"

namespace plotvane {

// The length units of the text-size parser: "IN" "INCH" '"' 4, "FT" "FOOT" "FEET" "'" 2,
// "CM" "CENTIMETER" 5, "M" "METER" 3, "PT" "PTS" "POINT" 6, and the point words apart.
class CAppSettings {
 public:
  CAppSettings();
  virtual ~CAppSettings() = default;
  // Empties both lists and fills them again from the five rows.
  void ResetUnits();

  kScale::UnitWords worldUnits;
  std::vector<std::wstring> pointUnitNames;
};

class CAppGlobals {
 public:
  // The library's product version text ("8.0.0.0"), a build constant.
  static std::wstring_view BuildProductVersion();
  // The major and minor numbers of a version text, "%d%d" ("8.0.1.2" gives "80"); "00" for an
  // empty text.
  [[nodiscard]] static std::wstring VersionDigits(std::wstring_view productVersion);

  CAppGlobals();
  virtual ~CAppGlobals() = default;

  // The one instance, built at library load.
  [[nodiscard]] static const CAppGlobals& Get();

  std::wstring appName = L"KVDWeb";
  std::wstring appVersion;
  std::wstring defaultDrawingName = L"Drawing";
  std::wstring resultPrefixName = L"KVDWeb";
  std::wstring versionDigits;
  std::wstring defaultFontFace = L"Arial";
  std::int32_t imperialDivisor = 762;
  std::int32_t metricDivisor = 2500;
  std::int32_t coordinateRange = 16777216;
  std::int32_t coordinateMax = 536870911;
  char16_t wordBreakChar = u'-';
  std::uint32_t capabilityMask = 127;
  kScale::UnitWords worldUnits;  // stays empty; the settings' list is the parser's
  CAppSettings settings;
  // The library's switches of the model, with the values above and the settings' units.
  kConversionContext conversion;
};

}  // namespace plotvane
