// A button of the print preview's bar, drawn by itself: white with a light grey frame, light
// blue with a blue frame while the mouse is over it, its label the locale's "PrintPreview" text
// of its command (else its window text), black or grey as it is enabled.
#pragma once

#include <string>

#include "frame/backstage/MouseTrackButton.h"
#include "fw/draw/Color.h"
#include "fw/draw/Rect.h"

namespace fw {
class DeviceContext;
}

class CDravelinPrintPreviewButton : public CMouseTrackButton {
 public:
  static constexpr fw::ColorRef kFillHovered = fw::MakeColor(209, 232, 255);
  static constexpr fw::ColorRef kFill = fw::MakeColor(255, 255, 255);
  static constexpr fw::ColorRef kFrameHovered = fw::MakeColor(102, 167, 232);
  static constexpr fw::ColorRef kFrame = fw::MakeColor(225, 225, 225);
  static constexpr fw::ColorRef kTextEnabled = fw::MakeColor(0, 0, 0);
  static constexpr fw::ColorRef kTextDisabled = fw::MakeColor(127, 127, 127);

  CDravelinPrintPreviewButton(fw::ui::Window* parent, unsigned controlId);

  // The key of the command's label in section "PrintPreview"; null for a command without one.
  [[nodiscard]] static const wchar_t* LabelKey(unsigned controlId);
  // The label drawn: the localized text, else the window text.
  [[nodiscard]] std::wstring Label() const;
  // Draws the button into the item rectangle.
  void RiraItem(fw::DeviceContext& dc, const fw::Rect& item);
};
