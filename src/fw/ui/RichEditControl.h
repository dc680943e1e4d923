// A rich-text edit over Qt's text edit: the formatted content is a Qt text document that the
// derived control fills and reads (no Qt type beyond the forward declarations here). Positions
// are those of the Qt document: one per UTF-16 unit, one per paragraph end.
#pragma once

#include <memory>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

class QTextDocument;
class QTextEdit;

namespace fw::ui {

class RichEditControl : public Window {
 public:
  // A child of the parent at the rectangle (parent pixels) with the control id; hidden until
  // shown.
  RichEditControl(Window* parent, const fw::Rect& rect, unsigned controlId);
  ~RichEditControl() override;

  [[nodiscard]] unsigned ControlId() const { return controlId_; }
  [[nodiscard]] QTextEdit* TextEdit() const;
  [[nodiscard]] QTextDocument* Document() const;

  // start == end: the caret; the caret stands at end.
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end);
  [[nodiscard]] bool CanUndo() const;
  bool Undo();
  void SetReadOnly(bool readOnly);

 private:
  unsigned controlId_;
};

}  // namespace fw::ui
