// The screen's vertical resolution and the widths of symbol icon cells and their labels.
#include "settings/ScreenMetrics.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Display.h"
#include "settings/KVSettings.h"

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kDefaultLabelPoints = 7;
constexpr const wchar_t* kDefaultLabelFace = L"Arial";

void WriteSettingInt(const wchar_t* section, const wchar_t* key, int value) {
  CKVSettings* settings = CKVSettings::Instance();
  if (settings) {
    settings->WriteInt(section, key, value);  // logs its own failure
  } else if (!IniWriteInt(section, key, value)) {
    KLOG(Log::kWrn, "MeasureSymbolLabelWidth", "Unable to write [" << section << L"] " << key);
  }
}

}  // namespace

int GetScreenDpiY() {
  static std::atomic<int> dpi{0};
  if (const int known = dpi.load(); known != 0) return known;
  int value = fw::Display::VerticalDpi();
  if (value <= 0) {
    KLOG(Log::kWrn, "GetScreenDpiY",
         "Screen resolution not available; " << kDefaultDpi << " dots per inch assumed");
    value = kDefaultDpi;
  }
  dpi.store(value);
  return value;
}

fw::LogFont MakeSymbolLabelFont() {
  const int points = SettingsGetInt(L"Fonts", L"SymbolNameHeight", kDefaultLabelPoints);
  const int pixels = RoundToInt(GetScreenDpiY() * (points * 20 / 1440.0));
  fw::LogFont font{};
  font.height = -std::abs(pixels);
  SetLogFontFaceName(font, SettingsGetString(L"Fonts", L"SymbolNameTypeFace", kDefaultLabelFace));
  font.charSet = 1;
  return font;
}

void MeasureSymbolLabelWidth() {
  WriteSettingInt(L"Symbols", L"IconTextExpansion", 0);
  const fw::LogFont font = MakeSymbolLabelFont();
  KLOG(Log::kWrn, "MeasureSymbolLabelWidth",
       "Text measurement not available; label width not measured for font "
           << std::wstring(font.faceName) << L" height " << font.height);
}

unsigned GetSymbolIconCellWidth() {
  return static_cast<unsigned>(SettingsGetInt(L"Symbols", L"IconCellWidth", 62) +
                               SettingsGetInt(L"Symbols", L"IconTextExpansion", 0));
}
