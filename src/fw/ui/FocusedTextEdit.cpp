// Edit commands on the focused text input.
#include "fw/ui/FocusedTextEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include "fw/ui/EditControl.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// Binds to the text input that has the keyboard focus when the object is made, and offers the edit
// commands on it. The constructor sorts the input into one of three guarded pointers; Can reads
// the state of that input, and Run asks Can before it acts. Text edits share the two templates,
// while a line edit is handled in Can and Run themselves, partly by messages when it is an
// EditControl. Later focus changes are not followed.
bool ClipboardHasText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  return data != nullptr && data->hasText();
}

// What the text edits of Qt share (QTextEdit and QPlainTextEdit have no common base for it).
template <class Edit>
bool CanText(const Edit& edit, FocusedTextEdit::Action action) {
  using Action = FocusedTextEdit::Action;
  const bool writable = !edit.isReadOnly();
  const bool selection = edit.textCursor().hasSelection();
  switch (action) {
    case Action::kUndo:
      return writable && edit.document()->isUndoAvailable();
    case Action::kRedo:
      return writable && edit.document()->isRedoAvailable();
    case Action::kCut:
      return writable && selection;
    case Action::kCopy:
      return selection;
    case Action::kPaste:
      return writable && edit.canPaste();
    case Action::kClear:
      // Clear removes the selection or else the character after the cursor, so it needs one of
      // them: in "ab" it can at position 1 and cannot at position 2.
      return writable && (selection || !edit.textCursor().atEnd());
    case Action::kSelectAll:
      return !edit.document()->isEmpty();
  }
  return false;
}

template <class Edit>
void RunText(Edit& edit, FocusedTextEdit::Action action) {
  using Action = FocusedTextEdit::Action;
  switch (action) {
    case Action::kUndo:
      edit.undo();
      break;
    case Action::kRedo:
      edit.redo();
      break;
    case Action::kCut:
      edit.cut();
      break;
    case Action::kCopy:
      edit.copy();
      break;
    case Action::kPaste:
      edit.paste();
      break;
    case Action::kClear: {
      // textCursor() gives a copy. deleteChar changes the document through it, and setTextCursor
      // hands the resulting position back to the edit.
      QTextCursor cursor = edit.textCursor();
      cursor.deleteChar();
      edit.setTextCursor(cursor);
      break;
    }
    case Action::kSelectAll:
      edit.selectAll();
      break;
  }
}

}  // namespace

// At most one of the three pointers is set. Each turns null when its widget is deleted, after
// which Exists and Can answer false.
struct FocusedTextEdit::Impl {
  QPointer<QLineEdit> line;
  QPointer<QTextEdit> text;
  QPointer<QPlainTextEdit> plain;
  // The input as one of our windows; null for a plain Qt input.
  Window* window = nullptr;
};

FocusedTextEdit::FocusedTextEdit(const Window& window) : impl_(std::make_unique<Impl>()) {
  QWidget* focus = QApplication::focusWidget();
  const QWidget* own = window.Widget();
  // A focus in another top-level window leaves all the pointers null, so every action is refused.
  if (focus == nullptr || own == nullptr || focus->window() != own->window()) return;
  // Qt names the combo box or spin box itself as the focus widget while its inner line edit takes
  // the typing, so the edit is fetched from inside. A combo box that is not editable matches no
  // branch and leaves no input.
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo != nullptr && combo->isEditable())
    impl_->line = combo->lineEdit();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
    impl_->line = spin->findChild<QLineEdit*>();
  else if (auto* line = qobject_cast<QLineEdit*>(focus))
    impl_->line = line;
  else if (auto* text = qobject_cast<QTextEdit*>(focus))
    impl_->text = text;
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
    impl_->plain = plain;
  // Only an EditControl is kept here; with another kind of window the line edit gets Qt's own
  // commands.
  impl_->window = dynamic_cast<EditControl*>(Window::FromWidget(focus));
}

FocusedTextEdit::~FocusedTextEdit() = default;

bool FocusedTextEdit::Exists() const { return impl_->line || impl_->text || impl_->plain; }

bool FocusedTextEdit::Can(Action action) const {
  if (impl_->text) return CanText(*impl_->text, action);
  if (impl_->plain) return CanText(*impl_->plain, action);
  const QLineEdit* line = impl_->line;
  if (line == nullptr) return false;
  const bool writable = !line->isReadOnly();
  // A password's text is not handed out.
  const bool shown = line->echoMode() == QLineEdit::Normal;
  switch (action) {
    case Action::kUndo:
      return writable && line->isUndoAvailable();
    case Action::kRedo:
      return writable && line->isRedoAvailable();
    case Action::kCut:
      // Cut hands the text to the clipboard as copy does, so both need the text to be shown.
      return writable && shown && line->hasSelectedText();
    case Action::kCopy:
      return shown && line->hasSelectedText();
    case Action::kPaste:
      return writable && ClipboardHasText();
    case Action::kClear:
      // Clear puts nothing on the clipboard and so works on a password too. Without a selection,
      // "abc" allows it at position 2 but not at 3.
      return writable && (line->hasSelectedText() || line->cursorPosition() < line->text().size());
    case Action::kSelectAll:
      return !line->text().isEmpty();
  }
  return false;
}

bool FocusedTextEdit::Run(Action action) {
  // Past this check an input exists: when neither text edit is set, line cannot be null below.
  if (!Can(action)) return false;
  if (impl_->text) {
    RunText(*impl_->text, action);
    return true;
  }
  if (impl_->plain) {
    RunText(*impl_->plain, action);
    return true;
  }
  QLineEdit* line = impl_->line;
  // True means here that the message was sent, whatever its handler did with it. Redo, clear and
  // select all have no message in this switch and go on to Qt's calls below.
  if (Window* window = impl_->window) {
    switch (action) {
      case Action::kUndo:
        window->SendMessage(EditControl::kEmUndo);
        return true;
      case Action::kCut:
        window->SendMessage(msg::kCut);
        return true;
      case Action::kCopy:
        window->SendMessage(msg::kCopy);
        return true;
      case Action::kPaste:
        window->SendMessage(msg::kPaste);
        return true;
      default:
        break;
    }
  }
  switch (action) {
    case Action::kUndo:
      line->undo();
      break;
    case Action::kRedo:
      line->redo();
      break;
    case Action::kCut:
      line->cut();
      break;
    case Action::kCopy:
      line->copy();
      break;
    case Action::kPaste:
      line->paste();
      break;
    case Action::kClear:
      // del removes the selection, or the character right of the cursor when there is none, which
      // is the case Can tested.
      line->del();
      break;
    case Action::kSelectAll:
      line->selectAll();
      break;
  }
  return true;
}

}  // namespace fw::ui
