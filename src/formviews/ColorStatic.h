// A coloured label: its own text drawn in its text colour on a transparent background, in a
// text-drawing format, with its left edge moved right by a quarter of its height; a background
// colour fills it first, and without one (kNoBackground) the parent shows through. It sits over
// a dialog's static control, which it hides.
#pragma once

#include <cstdint>
#include <string>

#include "fw/draw/Color.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/Window.h"

class QPainter;

class CColorStatic : public fw::ui::Window {
 public:
  // Text-drawing format bits (as the platform numbers them) that the label honours.
  static constexpr unsigned kDtCenter = 0x1;
  static constexpr unsigned kDtRight = 0x2;
  static constexpr unsigned kDtVCenter = 0x4;
  static constexpr unsigned kDtBottom = 0x8;
  static constexpr unsigned kDtWordBreak = 0x10;
  static constexpr unsigned kDtSingleLine = 0x20;
  static constexpr unsigned kDtNoPrefix = 0x800;
  // One line, vertically centred, no prefix processing.
  static constexpr unsigned kDefaultFormat = kDtSingleLine | kDtVCenter | kDtNoPrefix;
  static constexpr fw::ColorRef kNoBackground = fw::kNoColor;

  CColorStatic();
  ~CColorStatic() override;

  // Takes the place of the dialog's control: same parent, place, visibility and enabled state,
  // and the control's font; the control is hidden. False when the dialog has no such control.
  bool BindToDialogItem(fw::ui::Dialog& dialog, unsigned controlId);
  [[nodiscard]] bool HasWindow() const { return bound_; }

  // Each setter repaints the label.
  void SetTextColor(fw::ColorRef colour);
  void SetBkColor(fw::ColorRef colour);
  void SetFormat(unsigned format);
  void SetLabelText(const std::wstring& text);
  [[nodiscard]] fw::ColorRef TextColor() const { return textColour_; }
  [[nodiscard]] fw::ColorRef BkColor() const { return background_; }
  [[nodiscard]] unsigned Format() const { return format_; }
  [[nodiscard]] const std::wstring& LabelText() const { return text_; }

 private:
  class Surface;
  friend class Surface;
  // The background: untouched without a background colour (false); else the button face
  // (true).
  bool OnEraseBkgnd(QPainter& painter) const;
  // The background colour, when there is one, then the text.
  void OnPaint(QPainter& painter) const;

  fw::ColorRef textColour_ = 0;
  fw::ColorRef background_ = kNoBackground;
  unsigned format_ = kDefaultFormat;
  std::wstring text_;
  bool bound_ = false;
};
