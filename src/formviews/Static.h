// A text label of the property bar: left- or right-aligned, vertically centred, no mnemonics.
#pragma once

#include <string>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

class kStatic : public fw::ui::Window {
 public:
  enum class Align { kLeft, kCenter, kRight };

  kStatic(fw::ui::Window* parent, const fw::Rect& rect, const std::wstring& text, Align align,
          unsigned controlId = 0);
  ~kStatic() override;

  [[nodiscard]] unsigned ControlId() const { return controlId_; }
  [[nodiscard]] Align Alignment() const { return align_; }
  // The label's text (the window text is the widget's title).
  void SetLabel(const std::wstring& text);
  [[nodiscard]] std::wstring Label() const;

 private:
  unsigned controlId_ = 0;
  Align align_;
};
