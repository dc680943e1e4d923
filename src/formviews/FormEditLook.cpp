// The look and place the form's edit boxes share.
#include "formviews/FormEditLook.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>

#include "fw/ui/Window.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// A Windows colour value (0x00BBGGRR) as a Qt colour.
QColor FromColourRef(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

void ApplyFormEditColours(fw::ui::Window& edit) {
  QWidget* widget = edit.Widget();
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, FromColourRef(0xFF0000));
  if (const kGlobals* globals = kGlobalOptions::Current())
    palette.setColor(QPalette::Base, FromColourRef(globals->formItemBgActive.colour));
  widget->setPalette(palette);
}

fw::LogFont FormEditFontDescription(const fw::LogFont* itemFont, int pixelHeight) {
  fw::LogFont description;
  if (itemFont != nullptr) {
    description = *itemFont;
  } else if (const kGlobals* globals = kGlobalOptions::Current()) {
    const std::wstring& face = globals->uiTypeface;
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), fw::LogFont::kFaceNameSize - 1),
                description.faceName);
  }
  description.height = -pixelHeight;
  description.charSet = 1;
  return description;
}

void SetFormEditFont(fw::ui::Window& edit, const fw::LogFont& description, int pixelHeight) {
  QWidget* widget = edit.Widget();
  if (widget == nullptr) return;
  QFont font(QString::fromWCharArray(description.faceName));
  font.setPixelSize(std::max(1, pixelHeight));
  if (description.weight > 0)
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(static_cast<int>(description.weight), 1, 1000)));
  font.setItalic(description.italic != 0);
  font.setUnderline(description.underline != 0);
  font.setStrikeOut(description.strikeOut != 0);
  widget->setFont(font);
}

fw::Rect FormEditPlace(const fw::Rect& rect, int leftMargin, int fontHeight, int extraRight) {
  fw::Rect place = rect;
  place.left -= leftMargin + 2;
  place.top -= 2;
  place.bottom += 2;
  place.right += extraRight;
  place.bottom = std::max(place.bottom, place.top + fontHeight + fontHeight / 5 + leftMargin);
  return place;
}
