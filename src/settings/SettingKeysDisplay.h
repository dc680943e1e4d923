// Profile settings of one area. Drawing-context limits, the look of the views, the touch-screen
// override and colours. settings/SettingKeys.h lists them with all the others.
#pragma once

#include "resources/CommandIds.h"
#include "settings/Setting.h"

namespace setting {

// [GDI]
inline constexpr IntSetting kGdiCacheSize{L"GDI", L"CacheSize", 10};
inline constexpr IntSetting kCoordinateMax{L"GDI", L"CoordinateMaxNT", 16777216};
inline constexpr IntSetting kLuPerFoot{L"GDI", L"LuPerFoot", 762};
inline constexpr IntSetting kLuPerMeter{L"GDI", L"LuPerMeter", 2500};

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
inline constexpr IntSettingFamily kFormZoomCommand{L"Visual", L"ZoomCmd_",
                                                   ids::commands::kZoomToWidth};
// Read with the current radius as its default.
inline constexpr IntSetting kHandleRadius{L"Visual", L"HandleRadius", 3};
inline constexpr IntSetting kLockGrid{L"Visual", L"LockGrid", 0};
inline constexpr IntSetting kSquareGridDim{L"Visual", L"SquareGridDim", 2};
// Lengths with a unit word.
inline constexpr TextSetting kStrokeWidth{L"Visual", L"StrokeWidth", L"1 in"};
inline constexpr IntSetting kSymbolFillWhite{L"Visual", L"SymbolFillWhite", 0};
inline constexpr IntSetting kShowApexMarks{L"Visual", L"ShowApexMarks", 0};
// Not 0: a shape's text is edited in the plain dialog, else in the formatted editor.
inline constexpr IntSetting kSimpleTextEdit{L"Visual", L"SimpleTextEdit", 1};

// [TouchScreen]
// "1" on, "-1" on and read again at the next query, any other text off.
inline constexpr TextSetting kOverrideTouchScreen{L"TouchScreen", L"OverrideTouchScreen", L""};

// [Colors] as 0xBBGGRR
inline constexpr IntSetting kCommandSliderColour{L"Colors", L"BgCmdSlider", 16244446};
// -1: the icon background bitmap.
inline constexpr IntSetting kIconBackgroundColour{L"Colors", L"IconBackground", -1};
// The icon strip's background without a brush: left to right from start to stop.
inline constexpr IntSetting kIconBgGradientStart{L"Colors", L"IconBgGradientStart", 0xF8D9C2};
inline constexpr IntSetting kIconBgGradientStop{L"Colors", L"IconBgGradientStop", 0xE09066};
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

// [ColorPicker]
// The colour dialog's sixteen custom colours, keys "CustomColor0" to "CustomColor15"; white is
// written as an empty value, which reads back as the default.
inline constexpr IntSettingFamily kCustomColor{L"ColorPicker", L"CustomColor", 0xFFFFFF};
inline constexpr TextSettingFamily kCustomColorText{L"ColorPicker", L"CustomColor", L""};

}  // namespace setting
