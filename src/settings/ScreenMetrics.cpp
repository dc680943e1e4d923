// The screen's vertical resolution and the widths of symbol icon cells and their labels.
#include "settings/ScreenMetrics.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Display.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysFonts.h"

namespace {

// Works out how wide a symbol's icon cell must be for its label. The screen resolution sets the
// pixel size of the label font, the font measures a sample text from the settings, and the excess
// over the configured text width is stored as an expansion. The cell width is then read from the
// settings alone, so it reflects the last measurement stored.
constexpr int kDefaultDpi = 96;

void WriteSettingInt(const setting::IntSetting& target, int value) {
  // The store logs its own failure.
  if (!target.Set(value) && CKVSettings::Instance() == nullptr) {
    KLOG(Log::kWrn, "MeasureSymbolLabelWidth",
         "Unable to write [" << target.section << L"] " << target.key);
  }
}

}  // namespace

int GetScreenDpiY() {
  // 0 means not asked yet. The first answer is kept for the whole run, the assumed 96 included, so
  // a later change of resolution is not noticed.
  static std::atomic<int> dpi{0};
  if (const int known = dpi.load(); known != 0) return known;
  int value = fw::Display::VerticalDpi();
  if (value <= 0) {
    KLOG(Log::kWrn, "GetScreenDpiY",
         "Screen resolution not available; " << kDefaultDpi << " dots per inch assumed");
    value = kDefaultDpi;
  } else {
    KLOG(Log::kInf, "GetScreenDpiY", "Screen resolution: " << value << " dots per inch");
  }
  dpi.store(value);
  return value;
}

fw::LogFont MakeSymbolLabelFont() {
  const int points = setting::kSymbolNameHeight.Get();
  // A point is 20 twips and an inch 1440, so 9 points at 96 dots per inch give 12 pixels. The
  // divisor is a double because 180 / 1440 in integers would be 0.
  const int pixels = RoundToInt(GetScreenDpiY() * (points * 20 / 1440.0));
  fw::LogFont font{};
  font.height = -std::abs(pixels);
  SetLogFontFaceName(font, setting::kSymbolNameTypeFace.Get());
  font.charSet = 1;
  return font;
}

namespace {

// How much wider than [Symbols] IconTextWidth the longest label is, plus 4; 0 when it fits or
// cannot be measured (logged).
int MeasureLabelExpansion() {
  constexpr const char* kScope = "MeasureSymbolLabelWidth";
  const int dpi = GetScreenDpiY();
  // A one-pixel image stands for a memory context compatible with the screen.
  fw::ImageBuffer pixel(1, 1);
  const std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(pixel, dpi);
  if (!dc) {
    KLOG(Log::kErr, kScope, "No drawing context to measure the symbol label in");
    return 0;
  }
  const fw::LogFont description = MakeSymbolLabelFont();
  const std::shared_ptr<const fw::Font> font = fw::Font::Create(description);
  if (!font) {
    KLOG(Log::kErr, kScope, L"No font " << std::wstring(description.faceName));
    return 0;
  }
  const std::wstring text = setting::kSymbolMaxFitText.Get();
  const std::shared_ptr<const fw::Font> previous = dc->SelectFont(font);
  fw::Size extent{};
  const bool measured = dc->GetTextExtent(text, extent);
  // Restored before the result is tested, so the failure path leaves the context with its former
  // font too.
  dc->SelectFont(previous);
  if (!measured) {
    KLOG(Log::kErr, kScope, L"Unable to measure \"" << text << L"\"");
    return 0;
  }
  const int available = setting::kSymbolIconTextWidth.Get();
  KLOG(Log::kInf, kScope,
       L"Symbol label width: " << extent.cx << L" pixels for \"" << text << L"\" in "
                               << std::wstring(description.faceName) << L" " << -description.height
                               << L" pixels at " << dpi << L" dots per inch; text width "
                               << available);
  // An exact fit needs no expansion. With 60 available, a width of 75 gives 75 - 60 + 4 = 19.
  return available < extent.cx ? extent.cx - available + 4 : 0;
}

}  // namespace

// A failed measurement yields 0 and is stored as well, replacing any earlier expansion.
void MeasureSymbolLabelWidth() {
  // One write: the profile is replaced only when the stored expansion changes.
  WriteSettingInt(setting::kSymbolIconTextExpansion, MeasureLabelExpansion());
}

// The two settings must not add up to less than 0, since the cast would turn that into a huge
// width.
unsigned GetSymbolIconCellWidth() {
  return static_cast<unsigned>(setting::kSymbolIconCellWidth.Get() +
                               setting::kSymbolIconTextExpansion.Get());
}
