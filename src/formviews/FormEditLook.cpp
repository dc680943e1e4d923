// The look and place the form's edit boxes share.
#include "formviews/FormEditLook.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/TextRoutines.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/Window.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

using fw::ui::FromColourRef;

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
    SetLogFontFaceName(description, globals->uiTypeface);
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
