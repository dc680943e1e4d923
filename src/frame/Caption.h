// The caption bar over a list of the case navigator: a blue bar with its text upper-cased in
// white, centred on one line with an ellipsis at the end when it does not fit. Without a caption
// font only the bar is painted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "fw/core/LogFont.h"
#include "fw/draw/Color.h"
#include "fw/draw/Point.h"
#include "fw/ui/Window.h"

class QPainter;

class CCaption : public fw::ui::Window {
 public:
  // RGB(43, 87, 154) as 0x00BBGGRR.
  static constexpr fw::ColorRef kFill = 10114859;
  static constexpr fw::ColorRef kTextColour = 0x00FFFFFF;

  CCaption(fw::ui::Window* parent, unsigned controlId);
  ~CCaption() override;

  [[nodiscard]] unsigned ControlId() const { return controlId_; }
  // The text as stored; the paint upper-cases it (and keeps it so) when a font is set.
  void SetCaptionText(const std::wstring& text);
  [[nodiscard]] const std::wstring& CaptionText() const { return text_; }
  void SetCaptionFont(const fw::LogFont& font);
  [[nodiscard]] bool HasCaptionFont() const { return font_.has_value(); }
  // Called with the screen point of a context-menu request on the bar; none: no menu.
  void SetContextMenuHandler(std::function<void(fw::Point screen)> handler) {
    contextMenu_ = std::move(handler);
  }

 private:
  class Surface;
  friend class Surface;
  void OnPaint(QPainter& painter);

  unsigned controlId_;
  std::wstring text_;
  std::optional<fw::LogFont> font_;
  std::function<void(fw::Point)> contextMenu_;
};
