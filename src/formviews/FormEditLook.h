// What the form's edit boxes (the text edit and the combo box) share: blue text on the
// form-entry background, the font of an item at its pixel height, and the place over the item.
#pragma once

#include "fw/core/LogFont.h"
#include "fw/draw/Rect.h"

namespace fw::ui {
class Window;
}

// Blue text (0xFF0000 as a Windows colour value) on the application's form-entry background.
void ApplyFormEditColours(fw::ui::Window& edit);

// The font description an edit starts from: the item's, or without one a zeroed description
// with the application's interface typeface; height minus the pixel height, character set 1.
[[nodiscard]] fw::LogFont FormEditFontDescription(const fw::LogFont* itemFont, int pixelHeight);

// Gives the edit the described font at the pixel height.
void SetFormEditFont(fw::ui::Window& edit, const fw::LogFont& description, int pixelHeight);

// Where an edit stands over an item's device rectangle: the left edge moved left by the left
// margin, 2 pixels more on every side, the right edge back by 2 and then on by extraRight, the
// bottom at least top + h + h/5 + the margin (h the pixel font height).
[[nodiscard]] fw::Rect FormEditPlace(const fw::Rect& rect, int leftMargin, int fontHeight,
                                     int extraRight);
