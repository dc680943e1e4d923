// The window's font as a drawing font: family, pixel height, weight and slant of its QFont.
#include "fw/ui/WindowFont.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <string>

#include "fw/ui/WindowHandles.h"

namespace fw::ui {

// Family and size come from QFontInfo, the font Qt really matched, while weight and slant come
// from the requested QFont.
std::shared_ptr<const fw::Font> GetWindowFontObject(fw::WindowHandle window) {
  const QWidget* widget = WindowHandles::Widget(window);
  if (widget == nullptr) return nullptr;
  const QFont font = widget->font();
  fw::LogFont description;
  const QFontInfo info(font);
  // A font set in points reports pixelSize() -1, hence the measured fallback.
  const int pixels = font.pixelSize() > 0
                         ? font.pixelSize()
                         : QFontMetrics(font).height() - QFontMetrics(font).leading();
  // Negative means character height, not cell height, as in LOGFONT: 16 pixels gives -16; the
  // minimum of 1 avoids 0, the default size.
  description.height = -std::max(1, info.pixelSize() > 0 ? info.pixelSize() : pixels);
  description.weight = font.bold() ? 700 : 400;
  description.italic = font.italic() ? 1 : 0;
  const std::wstring family = info.family().toStdWString();
  // Cuts a long family name, leaving room for the terminator.
  const std::size_t n = std::min<std::size_t>(family.size(), fw::LogFont::kFaceNameSize - 1);
  std::copy_n(family.begin(), n, description.faceName);
  description.faceName[n] = L'\0';
  return fw::Font::Create(description);
}

}  // namespace fw::ui
