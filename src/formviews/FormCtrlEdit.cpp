// The form's text edit control and the character rules of text fields.
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "formviews/FormControls.h"
#include "formviews/FormEditLook.h"
#include "formviews/EventHook.h"
#include "formviews/WndFormEntry.h"
#include "forms/FormItem.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"

namespace msg = fw::ui::msg;

namespace {

// Only the ASCII digits count, while IsLetter follows Unicode, so an accented letter passes as a
// letter but a non-Latin digit does not pass as a digit.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsLetter(wchar_t c) {
  const auto code = static_cast<char32_t>(c);
  return code <= 0x10FFFF && QChar::isLetter(code);
}

// The cast to feItem comes before the identity is taken, so the message carries the base class
// pointer, whatever the layout of feText.
std::intptr_t ItemParam(feText* item) { return fw::ui::PassIdentity(static_cast<feItem*>(item)); }

}  // namespace

// Judges one character on its own, without its neighbours: under rule 5 the text "1,5" passes, and
// so would "1,,5", while a minus sign is refused. A value outside 1 to 6 allows everything.
bool FormTextAllowed(int textAllowed, wchar_t c) {
  switch (textAllowed) {
    case 1:
      return c != L'\t' && c != L'\n' && c != L'\r';
    case 2:
      return IsDigit(c);
    case 3:
      return IsLetter(c);
    case 4:
      return IsLetter(c) || IsDigit(c);
    case 5:
      return IsDigit(c) || c == L',' || c == L'.';
    case 6:
      return false;
    default:
      return true;
  }
}

// True when the next typed character starts the text or replaces all of it, or when the caret
// stands at the very end after a space. With "ab " and the caret at 3 it is true; with "ab" and
// the caret at 2, or a caret in the middle, it is false. The selection ends may come in either
// order.
bool FormTextCapitalises(const std::wstring& text, int selStart, int selEnd) {
  const int length = static_cast<int>(text.size());
  if (length == 0) return true;
  const int from = std::min(selStart, selEnd);
  const int to = std::max(selStart, selEnd);
  if (from == 0 && to >= length) return true;
  return from == length && to == length && text.back() == L' ';
}

kFormCtrlEdit::kFormCtrlEdit(kWndFormEntry& window, std::uint32_t styleBits, const fw::Rect& rect)
    : CSpellEditCtrl(&window, styleBits, rect, kWndFormEntry::kEditId), window_(window) {
  InstallHandlers();
}

kFormCtrlEdit::~kFormCtrlEdit() {
  // The widget outlives this part of the control: its focus loss must not reach the hooks.
  RemoveEventHooks(InputWidget());
  RemoveEventHooks(Widget());
  ClearSpellErrors();
}

void kFormCtrlEdit::InstallHandlers() {
  QWidget* widget = Widget();
  // A true result consumes the event, so the widget never sees it; false lets the widget handle it
  // as usual.
  auto hook = [this](QObject* /*watched*/, QEvent& event) {
    switch (event.type()) {
      case QEvent::KeyPress:
        return OnKey(static_cast<QKeyEvent&>(event));
      case QEvent::Wheel:
        return OnWheel(static_cast<const QWheelEvent&>(event));
      case QEvent::ContextMenu:
        return OnContextMenuEvent(static_cast<const QContextMenuEvent&>(event));
      case QEvent::FocusOut:
        OnFocusLost(static_cast<const QFocusEvent&>(event));
        return false;
      case QEvent::MouseButtonPress:
        // The X selection's middle-button paste.
        return static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton &&
               PasteRefused();
      case QEvent::DragEnter:
      case QEvent::Drop:
        // The event is ignored as well as consumed, so the drag source sees the refusal and the
        // widget's own drop code does not run.
        if (PasteRefused()) {
          event.ignore();
          return true;
        }
        return false;
      default:
        return false;
    }
  };
  InstallEventHook(widget, hook);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    // A plain text edit receives its mouse, wheel, drag and context menu events on the viewport,
    // its keys and focus on the widget itself, so both need the hook.
    InstallEventHook(plain->viewport(), hook);
    QObject::connect(plain, &QPlainTextEdit::textChanged, widget, [this] { OnTextChanged(); });
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    QObject::connect(line, &QLineEdit::textChanged, widget, [this] { OnTextChanged(); });
  }
  ApplyFormEditColours(*this);
}

// Index and item are read at the time of the call, so this has to run before End clears them.
void kFormCtrlEdit::PostToWindow(unsigned message) {
  window_.PostMessage(message, static_cast<std::uintptr_t>(boundIndex_), ItemParam(bound_));
}

bool kFormCtrlEdit::PasteRefused() const {
  return textAllowed_ == 6 || (bound_ != nullptr && bound_->TestItemFlag(formItem::kPreventPaste));
}

bool kFormCtrlEdit::OnKey(QKeyEvent& event) {
  const int key = event.key();
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Leaving forward or backward ends the control.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (enter && (!IsMultiline() || shift))) {
    const bool back = shift || key == Qt::Key_Backtab;
    // Posted before End, which resets the bound item and index that the message carries.
    PostToWindow(back ? msg::kFormPrevEditor : msg::kFormNextEditor);
    End();
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The focus loss commits the value.
    window_.SetFocus();
    return true;
  }
  // Under rule 6 nothing can be typed: Backspace or Delete empties the whole value at once, cut
  // and paste are swallowed, and copying still works.
  if (textAllowed_ == 6) {
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
      if (bound_ != nullptr) {
        {
          // With the signals blocked OnTextChanged does not run, so the lines below store the
          // empty text, post it and ask for the redraw themselves, once.
          const QSignalBlocker quiet(Widget());
          SetEditText(L"");
        }
        bound_->SetText(L"");
        bound_->PostValue(false);
        PostMessage(msg::kSpellRedraw);
      }
      return true;
    }
    if (event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Paste)) return true;
  } else if (key == Qt::Key_Backspace) {
    return false;
  }
  if (event.matches(QKeySequence::Paste) && PasteRefused()) return true;
  const bool arrow =
      key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
  if (arrow) {
    // The window is told, yet the key still goes on to the edit because the result below is false.
    if (!IsMultiline() && key == Qt::Key_Down) PostToWindow(msg::kFormNextRowItem);
    if (!IsMultiline() && key == Qt::Key_Up) PostToWindow(msg::kFormPrevRowItem);
    PostMessage(msg::kSpellRedraw);
    return false;
  }
  // Typed characters: a new line in a multi-line control counts as a carriage return; control
  // characters of shortcuts pass.
  std::wstring typed = enter ? std::wstring(1, L'\r') : event.text().toStdWString();
  if (typed.empty()) return false;
  // Ctrl+C, for example, arrives as the character 3 and has to reach the edit as a shortcut, not
  // be tested as text.
  if (!enter &&
      std::all_of(typed.begin(), typed.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; }))
    return false;
  // One refused character drops the whole key press. Enter is tested as a carriage return, so
  // rules 1 to 5 refuse a new line even in a multi-line control.
  for (const wchar_t c : typed) {
    if (!FormTextAllowed(textAllowed_, c)) {
      if (textAllowed_ == 6) EditorServices::Get().MessageBeep();
      return true;
    }
  }
  if (enter) return false;
  // The upper- and lower-case styles change every character; text case 3 the first of a word
  // at the start or the end.
  bool upper = (Style() & kWndFormEntry::kEditUpperCase) != 0;
  const bool lower = (Style() & kWndFormEntry::kEditLowerCase) != 0;
  if (!upper && !lower && textCase_ == 3) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    upper = FormTextCapitalises(Text(), start, end);
  }
  if (!upper && !lower) return false;
  for (wchar_t& c : typed) {
    const auto code = static_cast<char32_t>(c);
    c = static_cast<wchar_t>(upper ? QChar::toUpper(code) : QChar::toLower(code));
  }
  // The key press is consumed, so the changed text is inserted here; the text change signal then
  // stores it in the item. Typing "s" after "Anna " under text case 3 inserts "S".
  ReplaceSel(typed);
  // The characters taken from the edit still count as typed for spelling.
  for (const wchar_t c : typed) OnChar(c);
  return true;
}

bool kFormCtrlEdit::OnWheel(const QWheelEvent& event) {
  const QPoint global = event.globalPosition().toPoint();
  // The delta is clamped to what a signed 16-bit half of the parameter can hold; one notch down,
  // -120, keeps its sign as FF88 in the low 16 bits.
  const std::uintptr_t wParam =
      msg::MakeWParam(fw::ui::Window::KeyStateNow(),
                      static_cast<unsigned>(std::clamp(event.angleDelta().y(), -32768, 32767)));
  const std::intptr_t lParam = msg::MakeLParam(global.x(), global.y());
  QWidget* form = window_.Widget();
  fw::ui::Window* target = nullptr;
  // Over the form the window gets the wheel, elsewhere the window under the pointer. The edit
  // itself never scrolls by it, as the event is consumed in every case.
  if (form != nullptr && form->rect().contains(form->mapFromGlobal(global)))
    target = &window_;
  else
    target = fw::ui::Window::FromScreenPoint(fw::Point{global.x(), global.y()});
  if (target != nullptr && target != this) target->SendMessage(msg::kMouseWheel, wParam, lParam);
  return true;
}

// Three outcomes: no menu under rule 6, the widget's own menu when pasting is allowed, otherwise a
// standard menu with its paste entry disabled.
bool kFormCtrlEdit::OnContextMenuEvent(const QContextMenuEvent& event) {
  if (textAllowed_ == 6) return true;
  if (!PasteRefused()) return false;
  QMenu* menu = nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(Widget()))
    menu = line->createStandardContextMenu();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget()))
    menu = plain->createStandardContextMenu();
  if (menu == nullptr) return true;
  for (QAction* action : menu->actions())
    if (action->objectName() == QStringLiteral("edit-paste")) action->setEnabled(false);
  // The popup call returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event.globalPos());
  return true;
}

void kFormCtrlEdit::OnFocusLost(const QFocusEvent& event) {
  // A context menu of the control takes the focus only for a while.
  if (event.reason() == Qt::PopupFocusReason) return;
  // End clears the active flag before it moves the focus, so leaving by Tab posts no deactivation
  // here; Escape leaves the flag set, and its focus loss does post one.
  if (!active_ || IsCheckDialogOpen() != 0) return;
  active_ = false;
  PostToWindow(msg::kFormDeactivateEditor);
}

void kFormCtrlEdit::OnTextChanged() {
  // Start and End change the text while no item is bound; this check keeps those changes from
  // being written into an item.
  if (bound_ == nullptr) return;
  bound_->SetText(Text());
  bound_->PostValue(false);
  PostMessage(msg::kSpellRedraw);
}

void kFormCtrlEdit::Start(feText& item, const fw::Rect& rect, const fw::Point* click) {
  // Unbound and inactive until the last two lines, so filling the box and moving the focus neither
  // store a value nor post a message.
  bound_ = nullptr;
  active_ = false;
  textCase_ = item.textCase;
  textAllowed_ = item.textAllowed;
  boundIndex_ = item.Index();
  const std::wstring text = item.Qry_Text();
  SetSpellCheckEnabled(item.TestItemFlag(formItem::kShellCheck) ? 1 : 0);

  QWidget* widget = Widget();
  // The stored height may be negative; -13 and 13 both give 13 pixels.
  const int h = std::abs(item.fontHeightPx);
  if (ownFont_ && fontHeight_ != h) {
    widget->setFont(window_.Widget()->font());
    ownFont_ = false;
  }
  if (!ownFont_) {
    // A pixel height is what a font needs; without one the control stays as it is.
    if (h <= 0) return;
    SetFormEditFont(*this, FormEditFontDescription(item.font.get(), h), h);
    ownFont_ = true;
    fontHeight_ = h;
  }
  SetEditText(text);
  LimitText(item.maxChars);

  const int bar = IsMultiline() ? widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  const fw::Rect place = FormEditPlace(rect, LeftMargin(), h, bar / 2);
  Move(place.left, place.top, place.Width(), place.Height());
  Show();
  SetFocus();
  if (click != nullptr) {
    // The click is in window pixels: 120 across in a control placed at 100 becomes 20. A plain
    // text edit needs a second step into viewport coordinates.
    const QPoint at(click->x - place.left, click->y - place.top);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      line->setCursorPosition(line->cursorPositionAt(at));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
      plain->setTextCursor(plain->cursorForPosition(plain->viewport()->mapFrom(widget, at)));
    }
  } else {
    SetSel(0, -1);
  }
  bound_ = &item;
  active_ = true;
}

// Does nothing while the check dialog is open. Otherwise the order matters: inactive before the
// focus moves, and unbound before the text is emptied, or the item's value would be wiped.
void kFormCtrlEdit::End() {
  if (IsCheckDialogOpen() != 0) return;
  active_ = false;
  if (HasFocus()) window_.SetFocus();
  Hide();
  bound_ = nullptr;
  boundIndex_ = -1;
  SetEditText(L"");
}
