// Profile settings of one area. The user's locale, units and digit substitution.
// settings/SettingKeys.h lists them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [User]
// The default is for runs without the globals; with them it follows the interface locale.
inline constexpr IntSetting kMeasurementSystem{L"User", L"MeasurementSystem", 1};
inline constexpr IntSetting kSymbolEdit{L"User", L"SymbEdit", 0};
// 1 draws the layout lines of gradient fills.
inline constexpr IntSetting kGradientDiag{L"User", L"GradientDiag", 0};
// "Default" follows the user's own locale.
inline constexpr TextSetting kUserLocale{L"User", L"Locale", L"Default"};

// [WorldSettings]
inline constexpr IntSetting kUomUsLinear{L"WorldSettings", L"UomUsLinear", 0};
inline constexpr IntSetting kUomMetricLinear{L"WorldSettings", L"UomMetricLinear", 0};
// The old unit type, read once to set the measurement system.
inline constexpr IntSetting kUnitType{L"WorldSettings", L"UnitType", 0};

// [Locale]: digit substitution per locale id.
inline constexpr IntSettingFamily kDigitSubstitutionSet{L"Locale", L"LocaleDigitSubstitution", 0};
inline constexpr IntSettingFamily kDigitSubstitutionCode{L"Locale", L"LocaleDigitSubstitutionCode",
                                                         0};
inline constexpr TextSettingFamily kDigitSubstitutionDigits{
    L"Locale", L"LocaleDigitSubstitutionDigits", L"0123456789"};

}  // namespace setting
