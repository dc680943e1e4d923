// The plain edit the form's text edit is built on, until spelling exists: a line edit, or a
// plain-text edit for several lines, as the control's widget.
#include "formviews/SpellEditCtrl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <atomic>

#include "formviews/WndFormEntry.h"
#include "fw/core/Diagnostics.h"

namespace {

// Builds the form's edit control on one of two Qt widgets, picked once by the multi-line style
// bit. MakeEditWidget makes the widget, the constructor keeps a typed pointer to it in Impl, and
// the text, selection and clipboard methods branch on which pointer is set. A line edit enforces
// the character limit by itself; for the plain-text edit, a handler on its textChanged signal does
// that work. Spelling calls reach no widget and leave at most one log entry.
constexpr std::uint32_t kMultiline = kWndFormEntry::kEditMultiline;

std::unique_ptr<QWidget> MakeEditWidget(fw::ui::Window* parent, std::uint32_t styleBits) {
  QWidget* owner = parent != nullptr ? parent->Widget() : nullptr;
  std::unique_ptr<QWidget> widget;
  Qt::Alignment align = Qt::AlignLeft;
  // The right-align bit is tested last, so it wins when both alignment bits are set.
  if ((styleBits & kWndFormEntry::kEditCentre) != 0) align = Qt::AlignHCenter;
  if ((styleBits & kWndFormEntry::kEditRight) != 0) align = Qt::AlignRight;
  if ((styleBits & kMultiline) != 0) {
    auto edit = std::make_unique<QPlainTextEdit>(owner);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // defaultTextOption() returns a copy, so the changed option has to be set back. It belongs to
    // the document, not to one paragraph, so text set later is aligned too.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(align);
    edit->document()->setDefaultTextOption(option);
    widget = std::move(edit);
  } else {
    auto edit = std::make_unique<QLineEdit>(owner);
    edit->setAlignment(align | Qt::AlignVCenter);
    widget = std::move(edit);
  }
  widget->setFocusPolicy(Qt::StrongFocus);
  // Hidden explicitly: Qt would otherwise show the child together with its parent.
  widget->setVisible(false);
  return widget;
}

}  // namespace

// Exactly one of line and plain is set after construction, and limit 0 means no limit. Methods
// test line and otherwise use plain without a check, so a third kind of widget would need a branch
// in each of them.
struct CSpellEditCtrl::Impl {
  QLineEdit* line = nullptr;
  QPlainTextEdit* plain = nullptr;
  int limit = 0;
};

CSpellEditCtrl::CSpellEditCtrl(fw::ui::Window* parent, std::uint32_t styleBits,
                               const fw::Rect& rect, unsigned /*controlId*/)
    : fw::ui::Window(MakeEditWidget(parent, styleBits), parent),
      impl_(std::make_unique<Impl>()),
      styleBits_(styleBits) {
  impl_->line = qobject_cast<QLineEdit*>(Widget());
  impl_->plain = qobject_cast<QPlainTextEdit*>(Widget());
  if (impl_->plain != nullptr) {
    // A tab stop every 8 dialog units: two average character widths.
    impl_->plain->setTabStopDistance(2.0 * impl_->plain->fontMetrics().averageCharWidth());
    QObject::connect(impl_->plain, &QPlainTextEdit::textChanged, impl_->plain, [this] {
      // The plain-text edit has no limit of its own: what passes it is cut off.
      const int limit = impl_->limit;
      QPlainTextEdit* plain = impl_->plain;
      // characterCount() includes the closing paragraph mark, hence the -1. With limit 5 and
      // "abcdefg" the count is 8, 7 exceeds 5, and the cursor selects from 5 to the end and
      // removes "fg". The removal fires textChanged again, and that second pass returns here
      // because 5 is within the limit.
      if (limit <= 0 || plain->document()->characterCount() - 1 <= limit) return;
      QTextCursor cursor(plain->document());
      cursor.setPosition(limit);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    });
  }
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

CSpellEditCtrl::~CSpellEditCtrl() = default;

bool CSpellEditCtrl::IsMultiline() const { return (styleBits_ & kMultiline) != 0; }

std::wstring CSpellEditCtrl::Text() const {
  const QString text = impl_->line != nullptr ? impl_->line->text() : impl_->plain->toPlainText();
  return text.toStdWString();
}

// Both widget calls also drop the undo history; ReplaceSel is the way to an undoable change.
void CSpellEditCtrl::SetEditText(const std::wstring& text) {
  const QString value = QString::fromStdWString(text);
  if (impl_->line != nullptr)
    impl_->line->setText(value);
  else
    impl_->plain->setPlainText(value);
}

void CSpellEditCtrl::GetSel(int& start, int& end) const {
  if (impl_->line != nullptr) {
    if (impl_->line->hasSelectedText()) {
      start = impl_->line->selectionStart();
      end = impl_->line->selectionEnd();
    } else {
      // QLineEdit reports a selection start of -1 when nothing is selected, so the caret position
      // serves as both ends.
      start = end = impl_->line->cursorPosition();
    }
    return;
  }
  const QTextCursor cursor = impl_->plain->textCursor();
  start = cursor.selectionStart();
  end = cursor.selectionEnd();
}

void CSpellEditCtrl::SetSel(int start, int end) {
  const int length = static_cast<int>(Text().size());
  // -1 for the end means the end of the text; a start of -1 removes the selection.
  if (end < 0 || end > length) end = length;
  // With 10 characters, (3, -1) selects 3 to 10, (-1, 4) puts the caret at 4, and (20, 4) becomes
  // 10 and 4, a backward selection with the caret at 4. The end must be settled first, as the
  // start may be taken from it.
  if (start < 0) start = end;
  start = std::min(start, length);
  if (impl_->line != nullptr) {
    impl_->line->setSelection(start, end - start);
    return;
  }
  QTextCursor cursor = impl_->plain->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  impl_->plain->setTextCursor(cursor);
}

void CSpellEditCtrl::ReplaceSel(const std::wstring& text) {
  const QString value = QString::fromStdWString(text);
  if (impl_->line != nullptr)
    impl_->line->insert(value);
  else
    impl_->plain->insertPlainText(value);
}

void CSpellEditCtrl::LimitText(int maxChars) {
  impl_->limit = std::max(0, maxChars);
  // The plain-text edit only has the number stored, for its textChanged handler to read at the
  // next change. Zero or less gives the line edit 32767, Qt's default.
  if (impl_->line != nullptr) impl_->line->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

int CSpellEditCtrl::LeftMargin() const {
  if (impl_->line != nullptr) return impl_->line->textMargins().left() + 2;
  return static_cast<int>(impl_->plain->document()->documentMargin());
}

void CSpellEditCtrl::Cut() {
  if (impl_->line != nullptr)
    impl_->line->cut();
  else
    impl_->plain->cut();
}

void CSpellEditCtrl::Copy() {
  if (impl_->line != nullptr)
    impl_->line->copy();
  else
    impl_->plain->copy();
}

void CSpellEditCtrl::Paste() {
  if (impl_->line != nullptr)
    impl_->line->paste();
  else
    impl_->plain->paste();
}

void CSpellEditCtrl::EnableSpelling(bool on) {
  static std::atomic<bool> logged{false};
  // The flag is shared by all controls, and exchange() returns its old value, so one caller logs
  // even when several threads arrive together. A call with false does not use up the message.
  if (on && !logged.exchange(true)) {
    fw::Diagnostics::Write(fw::Diagnostics::kInfo, "formviews", __FILE__, __LINE__,
                           L"Spell checking in form fields: not available");
  }
}
