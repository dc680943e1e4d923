// Profile settings of one area. Type faces and text heights. settings/SettingKeys.h lists them with
// all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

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

}  // namespace setting
