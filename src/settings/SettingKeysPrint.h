// Profile settings of one area. Printing: the standard set-up, field measurements in print, fitting
// and the set-up per formset. settings/SettingKeys.h lists them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [PrintStd]: the standard printer set-up and its defaults.
inline constexpr TextSetting kStandardPrintSetup{L"PrintStd", L"PrtSetup", L""};
inline constexpr IntSetting kPrintOrientation{L"PrintStd", L"Orientation", 1};
inline constexpr IntSetting kPrintPaperSize{L"PrintStd", L"PaperSize", 1};
inline constexpr IntSetting kPrintPaperSource{L"PrintStd", L"PaperSource", 7};

// [PrintMeasurements]
// Whether pictures of a drawing show the field-measurement markers.
inline constexpr IntSetting kInclFmMarkers{L"PrintMeasurements", L"InclFmMarkers", 0};
// 1 adds a field-measurement table page after a form for each linked diagram that holds field
// measurements, and gives the diagrams of printed form rows the navigator label of their page.
inline constexpr IntSetting kInclFmTable{L"PrintMeasurements", L"InclFmTable", 0};

// [StationLine], [TriangNet]: the label font height, in points, of station lines and of
// triangulation networks.
inline constexpr IntSetting kStationLineFontHeightPts{L"StationLine", L"FontHeightPts", 7};
inline constexpr IntSetting kTriangNetFontHeightPts{L"TriangNet", L"FontHeightPts", 7};
// The station increment a dropped station line takes.
inline constexpr IntSetting kStationLineIncrement{L"StationLine", L"Increment", 0};

// [Print]
inline constexpr IntSetting kFitToPage{L"Print", L"FitToPage", 1};

// [Image]: the longer side, in pixels, of a photo rendered for printing or print preview.
inline constexpr IntSetting kPrintImageMaxPixels{L"Image", L"PrtResizeMax", 2100};

// [PrintSetup]: per formset file name (lower case), the user's printer set-up for its cases.
inline constexpr TextSettingFamily kFormsetPrintSetup{L"PrintSetup", L"", L""};

}  // namespace setting
