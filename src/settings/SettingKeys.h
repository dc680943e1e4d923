// Every profile setting the program reads or writes: section, key and default, written once.
// No other file names a section or key (tests/check_setting_keys.py fails otherwise).
#pragma once

#include <chrono>
#include <variant>

#include "settings/Setting.h"

namespace setting {

using std::chrono::seconds;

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

// [Fonts]
inline constexpr TextSetting kTypeFaceShapes{L"Fonts", L"TypeFaceShapes", L"Arial"};
inline constexpr TextSetting kTypeFaceUi{L"Fonts", L"TypeFaceUI", L"Arial"};
// A new drawing's text face (empty: the shapes' face) and text height.
inline constexpr TextSetting kTextTypeFace{L"Fonts", L"TextTypeFace", L""};
inline constexpr TextSetting kTextHeight{L"Fonts", L"TextHeight", L"10 pts"};
// The text height of a new image drawing.
inline constexpr TextSetting kImageTextHeight{L"Fonts", L"ImageTextHeight", L"10 pts"};
inline constexpr IntSetting kSymbolNameHeight{L"Fonts", L"SymbolNameHeight", 7};
inline constexpr TextSetting kSymbolNameTypeFace{L"Fonts", L"SymbolNameTypeFace", L"Arial"};

// [GDI]
inline constexpr IntSetting kGdiCacheSize{L"GDI", L"CacheSize", 10};
inline constexpr IntSetting kCoordinateMax{L"GDI", L"CoordinateMaxNT", 16777216};
inline constexpr IntSetting kLuPerFoot{L"GDI", L"LuPerFoot", 762};
inline constexpr IntSetting kLuPerMeter{L"GDI", L"LuPerMeter", 2500};

// [DrawingLayers]
// Whether diagrams with streets get a "Field Measurements" layer.
inline constexpr IntSetting kUseFieldMeasurements{L"DrawingLayers", L"UseFieldMeasurements", 1};

// [Visual]
inline constexpr IntSetting kGrayInactiveLayers{L"Visual", L"GrayInactiveLayers", 1};
// The legacy drawing editor shows its grid and rulers.
inline constexpr IntSetting kShowGrid{L"Visual", L"ShowGrid", 0};
inline constexpr IntSetting kArcPixelGap{L"Visual", L"ArcPixelGap", 5};
inline constexpr IntSetting kOffscreenDrawing{L"Visual", L"OffscreenRira", 0};
inline constexpr IntSetting kMessageDisplay{L"Visual", L"MessageDisplay", 1};
// Main frames open maximized.
inline constexpr IntSetting kStartMaximized{L"Visual", L"StartMaximized", 1};
// Text of diagrams zoomed with the view (0: never).
inline constexpr IntSetting kTextZoom{L"Visual", L"TextZoom", 1};
// Per formset master file name (lower case): the zoom command forms of that formset open with.
inline constexpr IntSettingFamily kFormZoomCommand{L"Visual", L"ZoomCmd_", 33421};
// Read with the current radius as its default.
inline constexpr IntSetting kHandleRadius{L"Visual", L"HandleRadius", 3};
inline constexpr IntSetting kLockGrid{L"Visual", L"LockGrid", 0};
inline constexpr IntSetting kSquareGridDim{L"Visual", L"SquareGridDim", 2};
// Lengths with a unit word.
inline constexpr TextSetting kStrokeWidth{L"Visual", L"StrokeWidth", L"1 in"};
inline constexpr IntSetting kSymbolFillWhite{L"Visual", L"SymbolFillWhite", 0};
inline constexpr IntSetting kShowApexMarks{L"Visual", L"ShowApexMarks", 0};

// [TouchScreen]
// "1" on, "-1" on and read again at the next query, any other text off.
inline constexpr TextSetting kOverrideTouchScreen{L"TouchScreen", L"OverrideTouchScreen", L""};

// [Colors] as 0xBBGGRR
inline constexpr IntSetting kCommandSliderColour{L"Colors", L"BgCmdSlider", 16244446};
// -1: the icon background bitmap.
inline constexpr IntSetting kIconBackgroundColour{L"Colors", L"IconBackground", -1};
inline constexpr IntSetting kFormItemFgPrompt{L"Colors", L"FormItemFgPrompt", 0x336699};
// The tooltip background of the standard Windows colour scheme.
inline constexpr IntSetting kFormItemBgActive{L"Colors", L"FormItemBgActive", 0xE1FFFF};
inline constexpr IntSetting kFormItemBgRequiredNo{L"Colors", L"FormItemBgRequiredNo", 0xF0F0F0};
inline constexpr IntSetting kFormItemBgRequiredYes{L"Colors", L"FormItemBgRequiredYes", 0xF0F0F0};
inline constexpr IntSetting kFormItemBgValidationErr{L"Colors", L"FormItemBgValidationErr",
                                                     0xCC99FF};
inline constexpr IntSetting kFormItemBgIfInvalidWarning{L"Colors", L"FormItemBgIfInvalidWarning",
                                                        0xF0F0F0};
inline constexpr IntSetting kFormItemBgIfInvalidError{L"Colors", L"FormItemBgIfInvalidError",
                                                      0x99FFFF};
inline constexpr IntSetting kFormItemBgRequiredForSave{L"Colors", L"FormItemBgRequiredForSave",
                                                       0x99FFFF};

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

// [Print]
inline constexpr IntSetting kFitToPage{L"Print", L"FitToPage", 1};

// [Clipboard]: the picture of copied shapes.
inline constexpr IntSetting kClipboardBitmapMargin{L"Clipboard", L"bitmapMargin", 3};
inline constexpr IntSetting kClipboardWidthOverride{L"Clipboard", L"xBitmapDimOverride", 0};
inline constexpr IntSetting kClipboardHeightOverride{L"Clipboard", L"yBitmapDimOverride", 0};
inline constexpr IntSetting kClipboardBackgroundBrush{L"Clipboard", L"BackgroundBrush", 0};

// [Document]
inline constexpr IntSetting kOpenDocumentsMax{L"Document", L"OpenMax", 4};

// [Settings]
// "flags,show,left,top,right,bottom"
inline constexpr TextSetting kWindowPlacement{L"Settings", L"WindowPlacement", L""};

// [Save]
inline constexpr TextSetting kSaveDefaultFolder{L"Save", L"DefaultFolder", L""};
inline constexpr TextSetting kSaveDefaultOtherFolder{L"Save", L"DefaultOtherFolder", L""};
inline constexpr IntSetting kSaveDefaultFolderBrowse{L"Save", L"DefaultFolderBrowse", 0};
// 0: new cases get no pending compound file until their first save.
inline constexpr IntSetting kSaveCompound{L"Save", L"Compound", 1};

// [Symbols]
inline constexpr TextSetting kSymbolMaxFitText{L"Symbols", L"MaxFitText", L"2 Way Left_"};
inline constexpr IntSetting kSymbolIconTextWidth{L"Symbols", L"IconTextWidth", 1000};
inline constexpr IntSetting kSymbolIconCellWidth{L"Symbols", L"IconCellWidth", 62};
inline constexpr IntSetting kSymbolIconTextExpansion{L"Symbols", L"IconTextExpansion", 0};

// [Snap]
inline constexpr IntSetting kSnapRotationDegrees{L"Snap", L"RotationDegrees", 3};

// [TempFiles]
inline constexpr TimeSpanSetting kTempLifetimeShort{L"TempFiles", L"LifetimeMinutes", seconds(300)};
inline constexpr TimeSpanSetting kTempLifetimeMedium{L"TempFiles", L"LifetimeHours",
                                                     seconds(14400)};
inline constexpr TimeSpanSetting kTempLifetimeLong{L"TempFiles", L"LifetimeDays", seconds(172800)};

// [Folders]
inline constexpr TextSetting kAppDataFolder{L"Folders", L"AppData", L""};
inline constexpr TextSetting kQuickCasesFolder{L"Folders", L"CasesOnFileQuick", L""};
inline constexpr TextSetting kCasesFolder{L"Folders", L"CasesOnFileFolder", L""};
// Older names of the two, renamed when settings are carried over.
inline constexpr TextSetting kOldQuickCasesFolder{L"Folders", L"EvidenceQuick", L""};
inline constexpr TextSetting kOldCasesFolder{L"Folders", L"EvidencePath", L""};

// [ToolXml]
inline constexpr TextSetting kSymbolDirectoryFile{L"ToolXml", L"Symbols", L""};
inline constexpr TextSetting kPropertyBarFile{L"ToolXml", L"PropBar", L""};

// [Symbolics]: folder aliases by name, read from the profile file directly.
inline constexpr TextSettingFamily kFolderAlias{L"Symbolics", L"", L""};
inline constexpr TextSetting kUserTemplateFolder{L"Symbolics", L"TemplUser", L""};

// [Locale]: digit substitution per locale id.
inline constexpr IntSettingFamily kDigitSubstitutionSet{L"Locale", L"LocaleDigitSubstitution", 0};
inline constexpr IntSettingFamily kDigitSubstitutionCode{L"Locale", L"LocaleDigitSubstitutionCode",
                                                         0};
inline constexpr TextSettingFamily kDigitSubstitutionDigits{
    L"Locale", L"LocaleDigitSubstitutionDigits", L"0123456789"};

// [TextOptimize]: lengths with a unit.
inline constexpr TextSetting kTextBoxWidth{L"TextOptimize", L"PrtBoxWidth", L"7.5 in"};
inline constexpr TextSetting kTextBoxHeight{L"TextOptimize", L"PrtBoxHeight", L"7.5 in"};

// [SystemForm_Label]: captions of built-in form fields by label key.
inline constexpr TextSettingFamily kFormLabel{L"SystemForm_Label", L"", L""};
inline constexpr TextSetting kFormLabelNarrativeHeading{L"SystemForm_Label", L"NARRATIVE_HEADING",
                                                        L""};
// Made from the narrative heading when not set.
inline constexpr TextSetting kFormLabelNarrativeOverflow{L"SystemForm_Label",
                                                         L"NARRATIVE_HEADING_OVERFLOW", L""};

// [MapSettings]
inline constexpr IntSetting kGeoCodeSchemeSet{L"MapSettings", L"GeoCodeSchemeIDSet", 1};
inline constexpr TextSetting kGeoCodeSchemeId{L"MapSettings", L"GeoCodeSchemeID", L""};
// 1: a diagram opened in a case without a location asks for the case location.
inline constexpr IntSetting kMapPromptCaseLocation{L"MapSettings", L"MapPromptDravelinLocation", 0};
inline constexpr TextSetting kGeoCodeUrlEsri{L"MapSettings", L"GeoCodeURLESRI", L""};
inline constexpr IntSetting kMinMapHeight{L"MapSettings", L"MinMapHeight", 200};
inline constexpr IntSetting kMinMapWidth{L"MapSettings", L"MinMapWidth", 200};
// Map services, each on when not 0.
inline constexpr IntSetting kMapServiceBing{L"MapSettings", L"MapServiceBing", 0};
inline constexpr IntSetting kMapServiceGoogle{L"MapSettings", L"MapServiceGoogle", 0};
inline constexpr IntSetting kMapServiceNearMap{L"MapSettings", L"MapServiceNearMap", 0};
inline constexpr IntSetting kMapServiceEsri{L"MapSettings", L"MapServiceESRI", 1};
inline constexpr IntSetting kMapServiceEsriCustom{L"MapSettings", L"MapServiceESRICustom", 0};
// Not 0: the United States region, else Australia.
inline constexpr IntSetting kNearMapRegion{L"MapSettings", L"NearMapRegion", 1};
inline constexpr IntSetting kMaxEsriZoom{L"MapSettings", L"MaxEsriZoom", 19};
inline constexpr TextSetting kCustomLayerUrlEsri1{L"MapSettings", L"CustomLayerURLESRI1", L""};
inline constexpr TextSetting kCustomLayerUrlEsri2{L"MapSettings", L"CustomLayerURLESRI2", L""};
// Service keys live in the per-user secret file (SecretSettings.h); a key found here is moved
// there on its first read.
inline constexpr TextSetting kGeoCodeApiKeyBing{L"MapSettings", L"GeoCodeAPIKeyBing", L""};
inline constexpr TextSetting kGeoCodeApiKeyGoogle{L"MapSettings", L"GeoCodeAPIKeyGoogle", L""};
inline constexpr TextSetting kMapApiKeyBing{L"MapSettings", L"MapAPIKeyBing", L""};
inline constexpr TextSetting kMapApiKeyGoogle{L"MapSettings", L"MapAPIKeyGoogle", L""};
inline constexpr TextSetting kMapApiKeyNearMap{L"MapSettings", L"MapAPIKeyNearMap", L""};

// [Explorer]: the case-server client. Not 0: plain http:// and no TLS for FTP.
inline constexpr IntSetting kExplorerNoSsl{L"Explorer", L"ExplorerNoSsl", 0};
// Not 0: workflow mode, and the inbox asks for active cases unless OptionAll is not 0.
inline constexpr IntSetting kExplorerWorkflow{L"Explorer", L"Workflow", 0};
inline constexpr IntSetting kExplorerOptionAll{L"Explorer", L"OptionAll", 0};
// Not 0: libcurl's verbose lines go to the log (passwords masked).
inline constexpr IntSetting kExplorerLogVerbose{L"Explorer", L"ExplorerLogVerbose", 0};
// The folder downloaded cases go into; empty: "DravelinExplorer" in the roaming data folder.
inline constexpr TextSetting kExplorerCacheFolder{L"Explorer", L"ExplorerCacheFolder", L""};
// The FTP store of uploads; empty: "ftp://" and the server id.
inline constexpr TextSetting kFtpUrl{L"Explorer", L"FtpUrl", L""};
inline constexpr TextSetting kFtpUserName{L"Explorer", L"FtpUserName", L""};
// Kept in the per-user secret file (SecretSettings.h); a value found here is moved there.
inline constexpr TextSetting kFtpPassword{L"Explorer", L"FtpPassword", L""};

// [Evidence]: not 0 puts the Evidence command into the ribbon's Add group.
inline constexpr IntSetting kEvidenceEnabled{L"Evidence", L"EvidenceEnabled", 0};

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

// [StreetDefaults]: crosswalk bars, lengths with a unit word.
inline constexpr TextSetting kCrossWalkBarWidth{L"StreetDefaults", L"CrossWalkBarWidth", L"1 ft"};
inline constexpr TextSetting kCrossWalkBarGap{L"StreetDefaults", L"CrossWalkBarGap", L"1.5 ft"};
// The crosswalk tool: the walk's width and its line width.
inline constexpr TextSetting kCrossWalkWidth{L"StreetDefaults", L"CrossWalkWidth", L"5 ft"};
inline constexpr TextSetting kCrossWalkLineWidth{L"StreetDefaults", L"CrossWalkLineWidth", L"8 in"};
// Street and stripe defaults of the diagram editor, lengths with a unit word.
inline constexpr TextSetting kTravelLaneWidth{L"StreetDefaults", L"TravelLaneWidth", L"10 ft"};
inline constexpr TextSetting kShoulderWidth{L"StreetDefaults", L"ShoulderWidth", L"4 ft"};
inline constexpr TextSetting kCurbReturnSetbackPaved{L"StreetDefaults", L"curbReturnSetback_paved",
                                                     L"5 ft"};
inline constexpr TextSetting kCurbReturnSetbackGravel{L"StreetDefaults",
                                                      L"curbReturnSetback_gravel", L"5 ft"};
inline constexpr TextSetting kCurbReturnSetbackDirt{L"StreetDefaults", L"curbReturnSetback_dirt",
                                                    L"5 ft"};
inline constexpr TextSetting kStripeGapLength{L"StreetDefaults", L"GapLength", L"4 ft"};
inline constexpr TextSetting kStripeDashLength{L"StreetDefaults", L"DashLength", L"8 ft"};
inline constexpr TextSetting kBreakLineSetback{L"StreetDefaults", L"BreakLineSetback", L"4 ft"};
inline constexpr TextSetting kStripeWidth{L"StreetDefaults", L"StripeWidth", L"4 in"};
// 1: vehicles point against the normal direction of travel.
inline constexpr IntSetting kAutoVehicleRotation{L"StreetDefaults", L"AutoVehicleRotation", 2};

// [DockingPanes]: the main frame's pane states (1 pinned, 0 auto-hidden) under the pane id.
inline constexpr IntSettingFamily kDockingPaneState{L"DockingPanes", L"", 1};

// [FormsetCustomSettings]: per formset master file name (lower case), the formset version whose
// own settings were last copied into the profile.
inline constexpr IntSettingFamily kFormsetVersionApplied{L"FormsetCustomSettings",
                                                         L"VersionApplied_", 0};
// The formset file name a new case is made from when the case wizard is skipped.
inline constexpr TextSetting kDefaultFormsetName{L"FormsetCustomSettings", L"DefaultFormsetName",
                                                 L""};
// -- case wizard sheet and start-up formset selection --
// Formsets kept out of the new case page: "|" + group + formset file name + "|" per hidden one.
inline constexpr TextSetting kHideFormsetFileNames{L"FormsetCustomSettings",
                                                   L"HideFormsetFileNames", L""};
// 0: the case wizard opens on the New Case page.
inline constexpr IntSetting kHideFormsetsSelection{L"FormsetCustomSettings",
                                                   L"HideFormsetsSelection", 0};
// 1 once the start-up formset selection was confirmed.
inline constexpr IntSetting kHideStartupFormsetSelectionWnd{L"FormsetCustomSettings",
                                                            L"HideStartupFormsetSelectionWnd", 0};
// -- end case wizard sheet --

// [PrintSetup]: per formset file name (lower case), the user's printer set-up for its cases.
inline constexpr TextSettingFamily kFormsetPrintSetup{L"PrintSetup", L"", L""};

// [Attachments]: the look of a tool shape started for an attachment, keyed by the tool shape's
// name and a suffix ("<name>_LinewidthTwips", "_ColorText", "_ColorLine", "_ColorFill"); the
// defaults depend on the tool.
inline constexpr IntSettingFamily kAttachmentToolStyle{L"Attachments", L"", 0};

// [Symbols]: a dropped tag icon's width as a percentage of the drawing's larger side.
inline constexpr IntSetting kTagIconSizingPct{L"Symbols", L"TagIconSizingPct", 3};

// [ShapeProperties]
inline constexpr IntSetting kFormDesigner{L"ShapeProperties", L"Annotation", 0};

// [PreserveSettings]: the build and source the profile was made from, read and written on
// the profile files directly while they are carried over.
inline constexpr TextSetting kPreserveBuildVersion{L"PreserveSettings", L"BuildVer", L""};
inline constexpr TextSetting kPreserveSource{L"PreserveSettings", L"Source", L""};

// [ProductVideo]: the page the product-video command opens; empty opens kProductVideosPage.
inline constexpr TextSetting kProductVideoUrl{L"ProductVideo", L"ProductVideoUrl", L""};
// [ProductLinks]: the web pages of the help commands.
inline constexpr TextSetting kProductPage{L"ProductLinks", L"ProductPage",
                                          L"https://www.pyrelta.example/product"};
inline constexpr TextSetting kTrainingVideosPage{L"ProductLinks", L"TrainingVideosPage",
                                                 L"https://www.pyrelta.example/training"};
inline constexpr TextSetting kContactPage{L"ProductLinks", L"ContactPage",
                                          L"https://www.pyrelta.example/contact"};
inline constexpr TextSetting kProductVideosPage{L"ProductLinks", L"ProductVideosPage",
                                                L"https://www.pyrelta.example/videos"};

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

using AnySetting = std::variant<const IntSetting*, const TextSetting*, const TimeSpanSetting*,
                                const IntSettingFamily*, const TextSettingFamily*,
                                const IntSectionSetting*, const TextSectionSetting*>;

// Every descriptor above, in order.
// Formsets: the custom logo put into loaded formsets, the formset of imported diagram workbooks.
inline constexpr IntSetting kUseCustomLogo{L"Logo", L"UseCustomLogo", 0};
inline constexpr TextSetting kLogoPath{L"Logo", L"LogoPath", L""};
inline constexpr TextSetting kWorkbookFormset{L"WorkbookFormsets", L"workbook",
                                              L"Basic Diagram.tvfs"};
// [PrivTemplates]: not 0 opens SVG and legacy diagram templates as cases, not as templates.
inline constexpr IntSetting kOpenTemplatesAsDravelin{L"PrivTemplates", L"OpenTemplatesAsDravelin",
                                                     0};

inline constexpr AnySetting kAllSettings[] = {
    &kExplorerNoSsl,
    &kExplorerWorkflow,
    &kExplorerOptionAll,
    &kExplorerLogVerbose,
    &kExplorerCacheFolder,
    &kFtpUrl,
    &kFtpUserName,
    &kFtpPassword,
    &kUseCustomLogo,
    &kLogoPath,
    &kWorkbookFormset,
    &kOpenTemplatesAsDravelin,
    &kMeasurementSystem,
    &kSymbolEdit,
    &kGradientDiag,
    &kUserLocale,
    &kUomUsLinear,
    &kUomMetricLinear,
    &kUnitType,
    &kTypeFaceShapes,
    &kTypeFaceUi,
    &kTextTypeFace,
    &kTextHeight,
    &kImageTextHeight,
    &kUseFieldMeasurements,
    &kInclFmMarkers,
    &kInclFmTable,
    &kSymbolNameHeight,
    &kSymbolNameTypeFace,
    &kGdiCacheSize,
    &kCoordinateMax,
    &kLuPerFoot,
    &kLuPerMeter,
    &kGrayInactiveLayers,
    &kShowGrid,
    &kArcPixelGap,
    &kOffscreenDrawing,
    &kMessageDisplay,
    &kStartMaximized,
    &kTextZoom,
    &kHandleRadius,
    &kLockGrid,
    &kSquareGridDim,
    &kStrokeWidth,
    &kSymbolFillWhite,
    &kShowApexMarks,
    &kOverrideTouchScreen,
    &kCommandSliderColour,
    &kIconBackgroundColour,
    &kFormItemFgPrompt,
    &kFormItemBgActive,
    &kFormItemBgRequiredNo,
    &kFormItemBgRequiredYes,
    &kFormItemBgValidationErr,
    &kFormItemBgIfInvalidWarning,
    &kFormItemBgIfInvalidError,
    &kFormItemBgRequiredForSave,
    &kStandardPrintSetup,
    &kPrintOrientation,
    &kPrintPaperSize,
    &kPrintPaperSource,
    &kFitToPage,
    &kClipboardBitmapMargin,
    &kClipboardWidthOverride,
    &kClipboardHeightOverride,
    &kClipboardBackgroundBrush,
    &kOpenDocumentsMax,
    &kWindowPlacement,
    &kSaveDefaultFolder,
    &kSaveDefaultOtherFolder,
    &kSaveDefaultFolderBrowse,
    &kSaveCompound,
    &kSymbolMaxFitText,
    &kSymbolIconTextWidth,
    &kSymbolIconCellWidth,
    &kSymbolIconTextExpansion,
    &kSnapRotationDegrees,
    &kTempLifetimeShort,
    &kTempLifetimeMedium,
    &kTempLifetimeLong,
    &kAppDataFolder,
    &kQuickCasesFolder,
    &kCasesFolder,
    &kOldQuickCasesFolder,
    &kOldCasesFolder,
    &kSymbolDirectoryFile,
    &kPropertyBarFile,
    &kFolderAlias,
    &kUserTemplateFolder,
    &kDigitSubstitutionSet,
    &kDigitSubstitutionCode,
    &kDigitSubstitutionDigits,
    &kTextBoxWidth,
    &kTextBoxHeight,
    &kFormLabel,
    &kFormLabelNarrativeHeading,
    &kFormLabelNarrativeOverflow,
    &kGeoCodeSchemeSet,
    &kGeoCodeSchemeId,
    &kMapPromptCaseLocation,
    &kGeoCodeUrlEsri,
    &kMinMapHeight,
    &kMinMapWidth,
    &kMapServiceBing,
    &kMapServiceGoogle,
    &kMapServiceNearMap,
    &kMapServiceEsri,
    &kMapServiceEsriCustom,
    &kNearMapRegion,
    &kMaxEsriZoom,
    &kCustomLayerUrlEsri1,
    &kCustomLayerUrlEsri2,
    &kGeoCodeApiKeyBing,
    &kGeoCodeApiKeyGoogle,
    &kMapApiKeyBing,
    &kMapApiKeyGoogle,
    &kMapApiKeyNearMap,
    &kEvidenceEnabled,
    &kExportResolution,
    &kExportOnSave,
    &kExportHeightLength,
    &kExportWidthPixels,
    &kExportHeightPixels,
    &kExportMarginPixels,
    &kExportWidthLength,
    &kExportMarginLength,
    &kExportFormatExtension,
    &kExportFormatImageType,
    &kOldExportFormat,
    &kCrossWalkBarWidth,
    &kCrossWalkBarGap,
    &kCrossWalkWidth,
    &kCrossWalkLineWidth,
    &kTravelLaneWidth,
    &kShoulderWidth,
    &kCurbReturnSetbackPaved,
    &kCurbReturnSetbackGravel,
    &kCurbReturnSetbackDirt,
    &kStripeGapLength,
    &kStripeDashLength,
    &kBreakLineSetback,
    &kStripeWidth,
    &kAutoVehicleRotation,
    &kDockingPaneState,
    &kFormZoomCommand,
    &kFormsetVersionApplied,
    &kDefaultFormsetName,
    &kHideFormsetFileNames,
    &kHideFormsetsSelection,
    &kHideStartupFormsetSelectionWnd,
    &kFormsetPrintSetup,
    &kAttachmentToolStyle,
    &kTagIconSizingPct,
    &kFormDesigner,
    &kPreserveBuildVersion,
    &kPreserveSource,
    &kProductVideoUrl,
    &kProductPage,
    &kTrainingVideosPage,
    &kContactPage,
    &kProductVideosPage,
    &kImageConversionColorBits,
    &kImageConversionPixels,
    &kImageConversionDpi,
    &kImageConversionQuality,
    &kImageConversionFormat,
};

}  // namespace setting
