// Profile settings of one area. Image export of diagrams and the conversion of attached and
// exported photos. settings/SettingKeys.h lists them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [Export]: the height's text decides whether the page is in pixels or in lengths, so the
// three page keys are read as either. A height in a length is never empty: no default.
inline constexpr IntSetting kExportResolution{L"Export", L"PPI", 150};
// Not 0: every save also exports the diagrams as images.
inline constexpr IntSetting kExportOnSave{L"Export", L"ExportOnSave", 0};
inline constexpr TextSetting kExportHeightLength{L"Export", L"Height", L""};
inline constexpr IntSetting kExportWidthPixels{L"Export", L"Width", 1200};
inline constexpr IntSetting kExportHeightPixels{L"Export", L"Height", 1200};
inline constexpr IntSetting kExportMarginPixels{L"Export", L"Margin", 10};
inline constexpr TextSetting kExportWidthLength{L"Export", L"Width", L"8 in"};
inline constexpr TextSetting kExportMarginLength{L"Export", L"Margin", L".1 in"};
// The default image format as extension and as media type; the older key held either.
inline constexpr TextSetting kExportFormatExtension{L"Export", L"DefaultFormatExt", L""};
inline constexpr TextSetting kExportFormatImageType{L"Export", L"DefaultFormatImg", L""};
inline constexpr TextSetting kOldExportFormat{L"Export", L"DefaultFormat", L""};
// The folder picture exports open in; empty: the save prompt's own choice.
inline constexpr TextSetting kExportDefaultFolder{L"Export", L"DefaultFolder", L""};
// Diagram images after saves and from the command line: the field measurements shown, and the
// JPEG quality as a fraction (".75").
inline constexpr IntSetting kExportIncludeFieldMeasurements{L"Export", L"IncludeFMM", 1};
inline constexpr TextSetting kExportJpegQuality{L"Export", L"JPGQuality", L".75"};

// [Server]: the case as a picture for other programs: the print rectangle's lengths, and 1 (the
// default) for the vector picture alone, else a PNG too.
inline constexpr TextSetting kServerPrintRectangleWidth{L"Server", L"PrintRectangleWidth",
                                                        L"5.0 in"};
inline constexpr TextSetting kServerPrintRectangleHeight{L"Server", L"PrintRectangleHeight",
                                                         L"5.0 in"};
inline constexpr TextSetting kServerPrintRectangleMargin{L"Server", L"PrintRectangleMargin",
                                                         L".1 in"};
inline constexpr IntSetting kServerRenderFormat{L"Server", L"RenderFormat", 1};

// [ImageConversion_<use>_<formset master file>]: how photos are resized and re-encoded when
// attached (OnAttach), written into XML exports (Xml) or slide decks (Ppt). The callers pass
// their own defaults for the colour bits, the pixels and the format.
inline constexpr IntSectionSetting kImageConversionColorBits{L"ImageConversion_", L"ColorBits", 24};
inline constexpr IntSectionSetting kImageConversionPixels{L"ImageConversion_", L"ResolutionPixels",
                                                          0};
inline constexpr IntSectionSetting kImageConversionDpi{L"ImageConversion_", L"ResolutionDpi", 200};
inline constexpr IntSectionSetting kImageConversionQuality{L"ImageConversion_", L"Quality", 75};
inline constexpr TextSectionSetting kImageConversionFormat{L"ImageConversion_", L"Format", L"jpg"};
// The uses' section groups, each followed by "_<formset master file>".
inline constexpr const wchar_t* kImageConversionOnAttach = L"ImageConversion_OnAttach";
inline constexpr const wchar_t* kImageConversionXml = L"ImageConversion_Xml";
inline constexpr const wchar_t* kImageConversionPpt = L"ImageConversion_Ppt";

// [SaveAsXml]: the sections the XmlContent export writes when its caller gives no options.
inline constexpr IntSetting kXmlInclMetadata{L"SaveAsXml", L"InclMetadata", 1};
inline constexpr IntSetting kXmlInclLatentData{L"SaveAsXml", L"InclLatentData", 1};
inline constexpr IntSetting kXmlInclForms{L"SaveAsXml", L"InclForms", 1};
inline constexpr IntSetting kXmlInclDiagrams{L"SaveAsXml", L"InclDiagrams", 1};
inline constexpr IntSetting kXmlInclAttachImages{L"SaveAsXml", L"InclAttachImages", 1};
inline constexpr IntSetting kXmlInclAttachNonImages{L"SaveAsXml", L"InclAttachNonImages", 1};

}  // namespace setting
