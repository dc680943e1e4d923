// The rich-text edit: a QTextEdit as the widget of a window.
#include "fw/ui/RichEditControl.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace fw::ui {
namespace {

std::unique_ptr<QWidget> MakeRichWidget(Window* parent) {
  auto edit = std::make_unique<QTextEdit>(parent != nullptr ? parent->Widget() : nullptr);
  edit->setAcceptRichText(true);
  edit->setUndoRedoEnabled(true);
  edit->setFocusPolicy(Qt::StrongFocus);
  edit->setVisible(false);
  return edit;
}

}  // namespace

RichEditControl::RichEditControl(Window* parent, const fw::Rect& rect, unsigned controlId)
    : Window(MakeRichWidget(parent), parent), controlId_(controlId) {
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

RichEditControl::~RichEditControl() = default;

// The cast is unchecked and relies on the constructor always passing a QTextEdit as the widget.
QTextEdit* RichEditControl::TextEdit() const { return static_cast<QTextEdit*>(Widget()); }

QTextDocument* RichEditControl::Document() const { return TextEdit()->document(); }

void RichEditControl::GetSel(int& start, int& end) const {
  // The start is the lower position whichever way the selection was made: after SetSel(5, 2) in a
  // long enough text, this gives 2 and 5.
  const QTextCursor cursor = TextEdit()->textCursor();
  start = cursor.selectionStart();
  end = cursor.selectionEnd();
}

void RichEditControl::SetSel(int start, int end) {
  QTextCursor cursor(Document());
  // The count includes the final paragraph end, so "abc" counts 4 and its last caret position is
  // 3; an empty document gives 0.
  const int last = std::max(0, Document()->characterCount() - 1);
  cursor.setPosition(std::clamp(start, 0, last));
  // The first move set anchor and caret together; this one moves only the caret. A negative end
  // means the document's end, so SetSel(0, -1) selects everything.
  cursor.setPosition(std::clamp(end < 0 ? last : end, 0, last), QTextCursor::KeepAnchor);
  // The cursor is a separate object, so the edit shows the selection only once it is set.
  TextEdit()->setTextCursor(cursor);
}

bool RichEditControl::CanUndo() const { return Document()->isUndoAvailable(); }

bool RichEditControl::Undo() {
  if (!CanUndo()) return false;
  TextEdit()->undo();
  return true;
}

void RichEditControl::SetReadOnly(bool readOnly) { TextEdit()->setReadOnly(readOnly); }

}  // namespace fw::ui
