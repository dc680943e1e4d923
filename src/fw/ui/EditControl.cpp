// The edit control: a QLineEdit or a QPlainTextEdit of our own that reports input and repaints
// to the control and shows its mark layer over its own painting.
#include "fw/ui/EditControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "fw/draw/DrawConstants.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowFont.h"
#include "fw/ui/WindowHandles.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {

namespace {

// A document's raw text with its separators as line feeds. Qt's own plain text also turns
// no-break spaces into blanks, which would change the user's text on the way back.
QString QtDocumentText(const QTextDocument& document) {
  // Each separator is replaced by exactly one line feed, so an index into this text is also a
  // position in the document. The position conversions below depend on that.
  QString text = document.toRawText();
  for (QChar& c : text) {
    const char16_t code = c.unicode();
    if (code == QChar::ParagraphSeparator || code == QChar::LineSeparator || code == 0xFDD0 ||
        code == 0xFDD1)
      c = u'\n';
  }
  return text;
}

}  // namespace

// The state shared by the control and its Qt widget. The constructor sets one of line and plain,
// and the control's methods branch on which one is not null.
struct EditControl::Impl {
  EditControl* owner = nullptr;
  QLineEdit* line = nullptr;
  QPlainTextEdit* plain = nullptr;
  std::uint32_t style = 0;
  unsigned controlId = 0;
  // Zero means no limit. Only the multi-line edit is held to it by our own code; a line edit gets
  // its limit from LimitText.
  int limit = 0;
  // Counts the HideCaret calls not yet matched by ShowCaret.
  int caretHidden = 0;
  // The control's own picture changed since it was last painted: the next paint tells OnPainted.
  bool contentChanged = true;
  // Set while PrintClient renders the widget, so that Painted leaves that paint alone.
  bool printing = false;
  // Shown only while its size equals that of Area(), pixel for pixel.
  fw::ImageBuffer layer;

  // The widget that shows the text and takes the input. For the multi-line edit this is the
  // viewport, which leaves out the scroll bars.
  [[nodiscard]] QWidget* Area() const {
    return plain != nullptr ? plain->viewport() : static_cast<QWidget*>(line);
  }
  void Changed() { contentChanged = true; }

  // ---- Positions: characters of Text() outside, Qt's UTF-16 units inside ----
  // The multi-line text as Qt holds it, kept until the document changes; whether it holds a
  // character beyond 16 bits.
  mutable QString plainText;
  // Cleared by the document's contentsChanged signal, set again by the next QtText call.
  mutable bool plainTextValid = false;
  mutable bool plainSurrogates = false;

  // Gives the text in Qt's units and tells through surrogates whether characters and units can
  // differ at all. The multi-line text is cached because position queries come often and building
  // it walks the whole document.
  [[nodiscard]] QString QtText(bool& surrogates) const {
    if (line != nullptr) {
      const QString text = line->text();
      surrogates = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
      return text;
    }
    if (!plainTextValid) {
      plainText = QtDocumentText(*plain->document());
      plainSurrogates =
          std::any_of(plainText.begin(), plainText.end(), [](QChar c) { return c.isSurrogate(); });
      plainTextValid = true;
    }
    surrogates = plainSurrogates;
    return plainText;
  }
  // Without surrogates a position is passed through unchanged, also when it is out of range, so
  // callers check the range first where it matters. With the text "a", a surrogate pair and "b",
  // character position 2 becomes unit 3.
  [[nodiscard]] int ToQt(int chars) const {
    bool surrogates = false;
    const QString text = QtText(surrogates);
    return surrogates ? QtPosition(text, chars) : chars;
  }
  // The way back: with the same text, unit 3 becomes character position 2.
  [[nodiscard]] int FromQt(int units) const {
    bool surrogates = false;
    const QString text = QtText(surrogates);
    return surrogates ? CharPosition(text, units) : units;
  }

  // ---- Calls into the control, from the widgets ----
  void Painted(QWidget& area) {
    // Returning here keeps the mark layer out of the printed picture and leaves contentChanged
    // set, so the next paint on the screen still reports the change.
    if (printing) return;
    // After a resize the old layer no longer fits and is not drawn until SetMarkLayer brings one
    // of the new size.
    if (!layer.IsEmpty() && layer.Width() == area.width() && layer.Height() == area.height()) {
      // The QImage only wraps the layer's memory, without a copy, so the layer must not be
      // replaced while it is being drawn.
      const QImage image(layer.Data(), layer.Width(), layer.Height(), layer.Stride(),
                         QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&area);
      painter.drawImage(0, 0, image);
    }
    if (!contentChanged) return;
    // Cleared before the call: OnPainted may set a new mark layer, which repaints, and that paint
    // must not report again.
    contentChanged = false;
    owner->OnPainted();
  }
  // Gives the control the first look at a key. True means it took the key; the widget then skips
  // its own handling, and OnKeyDown and OnChar do not follow.
  bool KeyPress(QKeyEvent& event) {
    unsigned modifiers = 0;
    if (event.modifiers().testFlag(Qt::ShiftModifier)) modifiers |= msg::kMkShift;
    if (event.modifiers().testFlag(Qt::ControlModifier)) modifiers |= msg::kMkControl;
    if (event.modifiers().testFlag(Qt::AltModifier)) modifiers |= kAltDown;
    // Zero means the key has no virtual key code; it then goes straight to the widget.
    const unsigned vk = VirtualKeys::FromQtKey(event.key());
    if (vk != 0 && owner->PreTranslateKeyDown(vk, modifiers)) {
      event.accept();
      return true;
    }
    return false;
  }
  // Runs after the widget has handled the key, so OnKeyDown and OnChar already see the new text
  // and caret. A key without text, such as an arrow, gives OnKeyDown alone; the key "a" gives
  // OnKeyDown and then one OnChar.
  void AfterKeyPress(const QKeyEvent& event) {
    const unsigned vk = VirtualKeys::FromQtKey(event.key());
    if (vk != 0) owner->OnKeyDown(vk);
    for (const wchar_t c : event.text().toStdWString()) owner->OnChar(c);
  }
  void Button(unsigned message, QPoint at) { owner->OnButton(message, fw::Point{at.x(), at.y()}); }
  bool ContextMenu(QPoint at) { return owner->OnContextMenu(fw::Point{at.x(), at.y()}); }
  // The picture is marked as changed first, so a paint caused by one of the handlers already
  // reports it. The control hears of the change before its parent, which gets the control's id
  // with kEnChange and the control's pointer as lParam.
  void TextChanged() {
    Changed();
    owner->OnUpdate();
    owner->OnChange();
    if (Window* parent = owner->Parent()) {
      parent->SendMessage(msg::kCommand, msg::MakeWParam(controlId, kEnChange),
                          reinterpret_cast<std::intptr_t>(owner));
    }
  }
  void Scrolled(bool vertical) {
    Changed();
    owner->OnScrolled(vertical);
  }
};

namespace {

// One set of event overrides for both Qt edits. They pass events on to Impl around the base
// class's own handling; whether they call before or after it decides what the control sees.
template <class Base>
class EditWidget : public Base {
 public:
  explicit EditWidget(QWidget* parent) : Base(parent) {}
  // Null until the constructor of EditControl sets it and again once its destructor runs; in those
  // times the widget behaves as a plain Qt edit.
  EditControl::Impl* impl = nullptr;

  using Base::cursorRect;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (impl != nullptr && impl->KeyPress(*event)) return;
    Base::keyPressEvent(event);
    if (impl != nullptr) impl->AfterKeyPress(*event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The base goes first, so the caret and selection have already moved when OnButton is called.
    Base::mousePressEvent(event);
    if (impl != nullptr && event->button() == Qt::LeftButton)
      impl->Button(msg::kLButtonDown, event->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    Base::mouseReleaseEvent(event);
    if (impl != nullptr && event->button() == Qt::LeftButton)
      impl->Button(msg::kLButtonUp, event->position().toPoint());
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    // True from the control keeps Qt's own context menu from opening.
    if (impl != nullptr && impl->ContextMenu(event->pos())) {
      event->accept();
      return;
    }
    Base::contextMenuEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    // The text is painted first, as the mark layer has to lie on top of it.
    Base::paintEvent(event);
    if (impl != nullptr) {
      // A QPlainTextEdit gets the paint events of its viewport, so a painter must be opened on the
      // viewport and not on the edit itself.
      if constexpr (std::is_same_v<Base, QPlainTextEdit>)
        impl->Painted(*this->viewport());
      else
        impl->Painted(*this);
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    // A new size can wrap the text differently and makes the present mark layer unfit.
    if (impl != nullptr) impl->Changed();
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    // Focus changes the look of the caret and the selection, so it counts as a change of the
    // picture.
    if (impl != nullptr) impl->Changed();
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    if (impl != nullptr) impl->Changed();
  }
};

using LineWidget = EditWidget<QLineEdit>;
using PlainWidget = EditWidget<QPlainTextEdit>;

// Called in the constructor's initialiser for the Window base, before impl_ exists. It therefore
// only builds and sets up the widget; the link to Impl and the signals follow in the constructor's
// body.
std::unique_ptr<QWidget> MakeWidget(Window* parent, std::uint32_t style) {
  QWidget* owner = parent != nullptr ? parent->Widget() : nullptr;
  Qt::Alignment align = Qt::AlignLeft;
  if ((style & EditControl::kCenter) != 0) align = Qt::AlignHCenter;
  // Tested last, so kRight wins when both alignment bits are set.
  if ((style & EditControl::kRight) != 0) align = Qt::AlignRight;
  std::unique_ptr<QWidget> widget;
  if ((style & EditControl::kMultiline) != 0) {
    auto edit = std::make_unique<PlainWidget>(owner);
    // With the vertical bar shown at all times, the width for wrapping does not jump when the text
    // outgrows the view. Lines wrap at the widget's width, so no horizontal bar is needed.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The option is read, changed and set back, which keeps its other settings.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(align);
    edit->document()->setDefaultTextOption(option);
    // A tab stop every 8 dialog units: two average character widths.
    edit->setTabStopDistance(2.0 * edit->fontMetrics().averageCharWidth());
    edit->setUndoRedoEnabled(true);
    widget = std::move(edit);
  } else {
    auto edit = std::make_unique<LineWidget>(owner);
    edit->setAlignment(align | Qt::AlignVCenter);
    widget = std::move(edit);
  }
  widget->setFocusPolicy(Qt::StrongFocus);
  // Starts hidden; showing it is left to later calls.
  widget->setVisible(false);
  return widget;
}

// The lines of a block as shown, laying it out when it was not yet.
int BlockLines(const QPlainTextEdit& edit, const QTextBlock& block) {
  // Hidden blocks take no line, so the line numbers count only what can be seen.
  if (!block.isVisible()) return 0;
  // Qt lays blocks out lazily. Asking for the rectangle forces the layout; the rectangle itself is
  // not needed.
  if (block.layout() == nullptr || block.layout()->lineCount() == 0)
    (void)edit.document()->documentLayout()->blockBoundingRect(block);
  // An empty paragraph still takes up one line.
  return std::max(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
}

}  // namespace

EditControl::EditControl(Window* parent, std::uint32_t style, const fw::Rect& rect,
                         unsigned controlId)
    : Window(MakeWidget(parent, style), parent), impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  impl_->style = style;
  impl_->controlId = controlId;
  // The type of the widget tells which kind MakeWidget built. Setting its impl turns on the event
  // overrides, and the connections below bring in the changes that come as signals.
  if (auto* plain = dynamic_cast<PlainWidget*>(Widget())) {
    impl_->plain = plain;
    plain->impl = impl_.get();
    // The document's own signal: it also comes while the widget's signals are blocked.
    QObject::connect(plain->document(), &QTextDocument::contentsChanged, plain,
                     [this] { impl_->plainTextValid = false; });
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [this] {
      // The plain-text edit has no limit of its own: what passes it is cut off.
      QPlainTextEdit* edit = impl_->plain;
      // characterCount() includes Qt's closing paragraph separator, hence the 1 taken off. With a
      // limit of 5 and 7 characters the count is 8: 7 is over 5, so everything from position 5 to
      // the end is removed. The signal then comes again with 5 characters and gets through to
      // TextChanged.
      const int limit = impl_->limit;
      if (limit > 0 && edit->document()->characterCount() - 1 > limit) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(limit);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;  // the removal reports the change
      }
      impl_->TextChanged();
    });
    // Moving the caret or the selection alters the picture but not the text, so it only marks a
    // change and sends no kEnChange.
    QObject::connect(plain, &QPlainTextEdit::cursorPositionChanged, plain,
                     [this] { impl_->Changed(); });
    QObject::connect(plain, &QPlainTextEdit::selectionChanged, plain, [this] { impl_->Changed(); });
    QObject::connect(plain->verticalScrollBar(), &QScrollBar::valueChanged, plain,
                     [this] { impl_->Scrolled(true); });
    QObject::connect(plain->horizontalScrollBar(), &QScrollBar::valueChanged, plain,
                     [this] { impl_->Scrolled(false); });
  } else if (auto* line = dynamic_cast<LineWidget*>(Widget())) {
    impl_->line = line;
    line->impl = impl_.get();
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { impl_->TextChanged(); });
    QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [this] { impl_->Changed(); });
    QObject::connect(line, &QLineEdit::selectionChanged, line, [this] { impl_->Changed(); });
  }
  // Stops the user's editing only; SetEditText can still change the text.
  if ((style & kReadOnly) != 0) {
    if (impl_->line != nullptr) impl_->line->setReadOnly(true);
    if (impl_->plain != nullptr) impl_->plain->setReadOnly(true);
  }
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

EditControl::~EditControl() {
  // The widget goes with the base: it must not call back into a half-destroyed control.
  if (auto* plain = dynamic_cast<PlainWidget*>(Widget())) {
    // With impl null the event overrides fall back to Qt's behaviour, and the disconnects stop the
    // lambdas that hold this. The document and the scroll bars are senders of their own, so each
    // needs its own call. Qt's internal connections from them to the edit are cut as well, which
    // is acceptable only because the widget is about to go.
    plain->impl = nullptr;
    QObject::disconnect(plain, nullptr, plain, nullptr);
    QObject::disconnect(plain->document(), nullptr, plain, nullptr);
    QObject::disconnect(plain->verticalScrollBar(), nullptr, plain, nullptr);
    QObject::disconnect(plain->horizontalScrollBar(), nullptr, plain, nullptr);
  } else if (auto* line = dynamic_cast<LineWidget*>(Widget())) {
    line->impl = nullptr;
    QObject::disconnect(line, nullptr, line, nullptr);
  }
}

unsigned EditControl::ControlId() const { return impl_->controlId; }
std::uint32_t EditControl::Style() const { return impl_->style; }
bool EditControl::IsMultiline() const { return impl_->plain != nullptr; }

std::wstring EditControl::Text() const {
  if (impl_->line != nullptr) return impl_->line->text().toStdWString();
  return DocumentText(*impl_->plain->document());
}

// In characters, not Qt's units: a surrogate pair counts as one, in step with the positions the
// other methods take and give.
int EditControl::TextLength() const {
  if (impl_->line != nullptr) return impl_->FromQt(static_cast<int>(impl_->line->text().size()));
  // Qt counts a closing separator even in an empty document, so 1 is taken off and an empty text
  // has length 0.
  return impl_->FromQt(impl_->plain->document()->characterCount() - 1);
}

void EditControl::SetEditText(const std::wstring& text) {
  const QString value = QString::fromStdWString(text);
  if (impl_->line != nullptr) {
    impl_->line->setText(value);
    // setText leaves the caret at the end; this moves it to the start, where setPlainText puts it
    // in the multi-line edit.
    impl_->line->setCursorPosition(0);
  } else {
    impl_->plain->setPlainText(value);
  }
}

void EditControl::LimitText(int maxChars) {
  // Zero and negative values both lift the limit; a line edit then goes back to Qt's default of
  // 32767. Text that is already too long is cut at once in a line edit, but only at the next
  // change in a multi-line one.
  impl_->limit = std::max(0, maxChars);
  if (impl_->line != nullptr) impl_->line->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

int EditControl::LeftMargin() const {
  if (impl_->line != nullptr) return impl_->line->textMargins().left() + 2;
  return static_cast<int>(impl_->plain->document()->documentMargin());
}

int EditControl::FirstVisibleLine() const {
  if (impl_->plain == nullptr) return 0;
  // The vertical scroll bar of a plain-text edit counts lines as shown.
  return impl_->plain->verticalScrollBar()->value();
}

// Counts lines as shown, wrapped ones included: a paragraph wrapped into 3 lines followed by a
// short one gives 4. It walks every block and may have to lay them out, so the cost grows with the
// text.
int EditControl::LineCount() const {
  if (impl_->plain == nullptr) return 1;
  int count = 0;
  for (QTextBlock block = impl_->plain->document()->begin(); block.isValid(); block = block.next())
    count += BlockLines(*impl_->plain, block);
  return std::max(1, count);
}

int EditControl::LineIndex(int line) const {
  // A negative line stands for the line of the caret.
  if (line < 0) line = LineFromChar(-1);
  if (impl_->plain == nullptr) return line == 0 ? 0 : -1;
  int first = 0;
  for (QTextBlock block = impl_->plain->document()->begin(); block.isValid();
       block = block.next()) {
    const int lines = BlockLines(*impl_->plain, block);
    if (line < first + lines) {
      const QTextLine shown = block.layout()->lineAt(line - first);
      // textStart counts from the start of the block, in Qt's units, so the block's position is
      // added before converting to characters.
      return impl_->FromQt(block.position() + (shown.isValid() ? shown.textStart() : 0));
    }
    first += lines;
  }
  return -1;
}

int EditControl::LineFromChar(int position) const {
  if (impl_->plain == nullptr) return 0;
  // The caret's position is already in Qt's units; only a position from the caller needs
  // converting.
  position = position < 0 ? impl_->plain->textCursor().position() : impl_->ToQt(position);
  // A position past the end finds no valid block. The loop below then matches nothing and the last
  // line is the answer.
  const QTextBlock target = impl_->plain->document()->findBlock(position);
  int first = 0;
  for (QTextBlock block = impl_->plain->document()->begin(); block.isValid();
       block = block.next()) {
    const int lines = BlockLines(*impl_->plain, block);
    if (block == target) {
      const QTextLine shown = block.layout()->lineForTextPosition(position - block.position());
      return first + (shown.isValid() ? shown.lineNumber() : 0);
    }
    first += lines;
  }
  return std::max(0, first - 1);
}

fw::Point EditControl::PosFromChar(int position) const {
  const int length = TextLength();
  // The position just after the last character is accepted, as the caret can stand there.
  if (position < 0 || position > length) return fw::Point{-1, -1};
  position = impl_->ToQt(position);
  if (impl_->plain != nullptr) {
    QTextCursor cursor(impl_->plain->document());
    cursor.setPosition(position);
    const QRect rect = impl_->plain->cursorRect(cursor);
    return fw::Point{rect.left(), rect.top()};
  }
  // A line edit tells only its caret's place; other characters lie the text's advance away.
  auto* line = static_cast<LineWidget*>(impl_->line);
  const QString text = line->displayText();
  const int caret = line->cursorPosition();
  const QRect caretRect = line->cursorRect();
  // The caret rectangle reaches 5 pixels to the left of the caret's line. The text is laid out
  // as the edit lays it out (its direction too), so right-to-left runs go to the left.
  const int caretX = caretRect.left() + 5;
  QTextLayout layout(text, line->font());
  QTextOption option;
  option.setTextDirection(line->layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine shown = layout.createLine();
  layout.endLayout();
  // Without a laid-out line the caret's own place is the best answer.
  if (!shown.isValid()) return fw::Point{caretX, caretRect.top()};
  // Both places are measured in the same layout, so its origin cancels out and only the distance
  // from the caret counts. With the caret at 40, the character at 25.4 and caretX 100, the offset
  // of -14.6 rounds to -15 and the answer is 85.
  const double offset = shown.cursorToX(position) - shown.cursorToX(caret);
  return fw::Point{caretX + static_cast<int>(std::lround(offset)), caretRect.top()};
}

// start is never greater than end, so the direction in which the text was selected is not told.
// Without a selection both are the caret's position.
void EditControl::GetSel(int& start, int& end) const {
  if (impl_->line != nullptr) {
    // Asked first because a line edit's selectionStart is -1 when nothing is selected.
    if (impl_->line->hasSelectedText()) {
      start = impl_->FromQt(impl_->line->selectionStart());
      end = impl_->FromQt(impl_->line->selectionEnd());
    } else {
      start = end = impl_->FromQt(impl_->line->cursorPosition());
    }
    return;
  }
  const QTextCursor cursor = impl_->plain->textCursor();
  start = impl_->FromQt(cursor.selectionStart());
  end = impl_->FromQt(cursor.selectionEnd());
}

void EditControl::SetSel(int start, int end) {
  const int length = TextLength();
  // end is settled before start, which may take its value from it. With 10 characters, (0, -1)
  // selects 0 to 10, (-1, 4) puts the caret at 4 with no selection, and (12, 3) becomes a
  // selection from 10 back to 3 with the caret at 3.
  if (end < 0 || end > length) end = length;
  if (start < 0) start = end;
  start = impl_->ToQt(std::min(start, length));
  end = impl_->ToQt(end);
  if (impl_->line != nullptr) {
    // The length may be negative; Qt then selects backwards from start.
    impl_->line->setSelection(start, end - start);
    return;
  }
  QTextCursor cursor = impl_->plain->textCursor();
  // The first call places the anchor and the caret, the second moves only the caret, so the text
  // between them is selected.
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  // Setting the cursor scrolls it into view; the view is kept.
  QScrollBar* v = impl_->plain->verticalScrollBar();
  QScrollBar* h = impl_->plain->horizontalScrollBar();
  const int vValue = v->value();
  const int hValue = h->value();
  impl_->plain->setTextCursor(cursor);
  v->setValue(vValue);
  h->setValue(hValue);
}

// Replaces the selected text, or inserts at the caret when nothing is selected. Without canUndo
// the whole undo history goes, not just this step.
void EditControl::ReplaceSel(const std::wstring& text, bool canUndo) {
  const QString value = QString::fromStdWString(text);
  if (impl_->line != nullptr) {
    impl_->line->insert(value);
    if (!canUndo) {
      // A line edit forgets its undo history when its text is set.
      const int caret = impl_->line->cursorPosition();
      const QString all = impl_->line->text();
      // insert has already reported the change; the same text set again must not reach the parent
      // a second time.
      const QSignalBlocker quiet(impl_->line);
      impl_->line->setText(all);
      impl_->line->setCursorPosition(caret);
    }
    return;
  }
  QTextCursor cursor = impl_->plain->textCursor();
  // The edit block joins removing the selection and inserting the text into one undo step.
  cursor.beginEditBlock();
  cursor.insertText(value);
  cursor.endEditBlock();
  // textCursor() gave a copy, so it is set back to put the visible caret after the inserted text.
  impl_->plain->setTextCursor(cursor);
  if (!canUndo) impl_->plain->document()->clearUndoRedoStacks();
}

// A step to redo counts too, since Undo() then has something to do.
bool EditControl::CanUndo() const {
  if (impl_->line != nullptr)
    return impl_->line->isUndoAvailable() || impl_->line->isRedoAvailable();
  const QTextDocument* doc = impl_->plain->document();
  return doc->isUndoAvailable() || doc->isRedoAvailable();
}

bool EditControl::Undo() {
  // One step that toggles: undo when there is one, else redo what was undone.
  if (impl_->line != nullptr) {
    // Undo steps are used up before any redo. With two steps made, the first two calls take them
    // back, the third brings the first step back and the fourth takes it away again.
    if (impl_->line->isUndoAvailable()) {
      impl_->line->undo();
      return true;
    }
    if (impl_->line->isRedoAvailable()) {
      impl_->line->redo();
      return true;
    }
    return false;
  }
  QTextDocument* doc = impl_->plain->document();
  if (doc->isUndoAvailable()) {
    impl_->plain->undo();
    return true;
  }
  if (doc->isRedoAvailable()) {
    impl_->plain->redo();
    return true;
  }
  return false;
}

// The text that is cut out is reported through the widget's textChanged signal, just as typing is.
void EditControl::Cut() {
  if (impl_->line != nullptr)
    impl_->line->cut();
  else
    impl_->plain->cut();
}

void EditControl::Copy() {
  if (impl_->line != nullptr)
    impl_->line->copy();
  else
    impl_->plain->copy();
}

// Pasted text is held to the limit of LimitText like typed text, by the line edit itself or by the
// textChanged handler of the multi-line edit.
void EditControl::Paste() {
  if (impl_->line != nullptr)
    impl_->line->paste();
  else
    impl_->plain->paste();
}

bool EditControl::ClipboardHasText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QMimeData* data = clipboard->mimeData();
  // A clipboard that offers text but holds an empty one counts as having none.
  return data != nullptr && data->hasText() && !data->text().isEmpty();
}

void EditControl::ScrollCaret() {
  // A line edit keeps its caret in view by itself; setting the caret again would drop the
  // selection.
  if (impl_->plain != nullptr) impl_->plain->ensureCursorVisible();
}

// Calls nest: after two hides and one show the caret is still hidden. Only the first hide sets the
// width to 0. A line edit has no such width, so there only the count changes.
void EditControl::HideCaret() {
  if (impl_->caretHidden++ == 0 && impl_->plain != nullptr) impl_->plain->setCursorWidth(0);
}

void EditControl::ShowCaret() {
  // A show without a matching hide is ignored, which keeps the count from going below zero.
  if (impl_->caretHidden == 0) return;
  if (--impl_->caretHidden == 0 && impl_->plain != nullptr) impl_->plain->setCursorWidth(1);
}

bool EditControl::IsCaretHidden() const { return impl_->caretHidden > 0; }

std::shared_ptr<const fw::Font> EditControl::GetFontObject() const {
  return GetWindowFontObject(WindowHandles::Of(InputWidget()));
}

// Draws the control's own picture, without the mark layer, at the origin of dc. The widget is
// rendered into an image first and then copied over; with an empty area nothing is drawn.
void EditControl::PrintClient(fw::DeviceContext& dc) const {
  QWidget* area = impl_->Area();
  if (area->width() <= 0 || area->height() <= 0) return;
  QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(area->palette().color(QPalette::Base));
  // render() sends a paint event through the widget's paintEvent, and so to Painted. The flag has
  // to be set around just this call.
  impl_->printing = true;
  area->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  impl_->printing = false;
  // pixels borrows the image's memory, so image must live until the BitBlt is done.
  fw::ImageBuffer pixels = fw::ImageBuffer::Borrow(image.bits(), image.width(), image.height(),
                                                   static_cast<int>(image.bytesPerLine()));
  if (const auto source = fw::DeviceContext::ForImage(pixels, dc.DpiX())) {
    dc.BitBlt(0, 0, image.width(), image.height(), source.get(), 0, 0, fw::kSrcCopy);
  }
}

void EditControl::SetMarkLayer(fw::ImageBuffer layer) {
  QWidget* area = impl_->Area();
  // A layer of the wrong size becomes an empty one, which takes the old marks off the screen;
  // passing an empty layer does the same.
  if (layer.Width() != area->width() || layer.Height() != area->height()) layer = {};
  impl_->layer = std::move(layer);
  // A new layer is no change of the control's own picture; a change still waiting to be shown
  // is reported by this paint, once.
  area->repaint();
}

const fw::ImageBuffer& EditControl::MarkLayer() const { return impl_->layer; }

// Hands the layer over without repainting, so the marks stay on the screen until the next paint.
fw::ImageBuffer EditControl::TakeMarkLayer() { return std::exchange(impl_->layer, {}); }

void EditControl::Redraw() {
  // Marked before the repaint so that this paint calls OnPainted, unlike the repaint in
  // SetMarkLayer.
  impl_->Changed();
  impl_->Area()->repaint();
}

fw::Rect EditControl::EditClientRect() const {
  const QWidget* area = impl_->Area();
  return fw::Rect{0, 0, area->width(), area->height()};
}

fw::Point EditControl::EditClientToScreen(fw::Point client) const {
  const QPoint global = impl_->Area()->mapToGlobal(QPoint(client.x, client.y));
  return fw::Point{global.x(), global.y()};
}

QWidget* EditControl::InputWidget() const { return impl_->Area(); }

std::wstring EditControl::DocumentText(const QTextDocument& document) {
  return QtDocumentText(document).toStdWString();
}

// Counts a surrogate pair as one character of two units: in "a", a pair and "b", 2 characters are
// 1 + 2 = 3 units. The answer stops at the end of the text, a count of zero or less gives 0, and a
// lone surrogate counts as one.
int EditControl::QtPosition(const QString& text, int chars) {
  int units = 0;
  for (int i = 0; i < chars && units < text.size(); ++i) {
    const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                      text[units + 1].isLowSurrogate();
    units += pair ? 2 : 1;
  }
  return units;
}

int EditControl::CharPosition(const QString& text, int units) {
  int chars = 0;
  for (int i = 0; i < units && i < text.size(); ++i) {
    // The second half of a pair was counted with the first, so 3 units of that text are 2
    // characters. A position in the middle of a pair, unit 2, gives 2 as well.
    if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) continue;
    ++chars;
  }
  return chars;
}

// Offers the methods above as window messages, with their arguments and answers packed into
// integers. Pointers arrive as integers too and must point to the exact types cast to here.
std::intptr_t EditControl::WindowProc(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  switch (message) {
    case kEmGetSel: {
      int start = 0;
      int end = 0;
      GetSel(start, end);
      // Either pointer may be null; the positions are then told only by the packed answer.
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = start;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = end;
      return msg::MakeLParam(start, end);
    }
    case kEmSetSel:
      // Going through the signed type keeps a -1 in wParam negative, which SetSel reads as no
      // start of its own.
      SetSel(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
      return 0;
    case kEmScrollCaret:
      ScrollCaret();
      return 1;
    case kEmGetLineCount:
      return LineCount();
    case kEmLineIndex:
      return LineIndex(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case kEmLineFromChar:
      return LineFromChar(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case kEmReplaceSel:
      // A null text counts as an empty one, so the message then just deletes the selection; wParam
      // tells whether the change can be undone.
      ReplaceSel(lParam != 0 ? std::wstring(reinterpret_cast<const wchar_t*>(lParam)) : L"",
                 wParam != 0);
      return 0;
    case kEmCanUndo:
      return CanUndo() ? 1 : 0;
    case kEmUndo:
      return Undo() ? 1 : 0;
    case kEmGetFirstVisibleLine:
      return FirstVisibleLine();
    case kEmPosFromChar: {
      const fw::Point at = PosFromChar(static_cast<int>(wParam));
      return msg::MakeLParam(at.x, at.y);
    }
    case msg::kCut:
      Cut();
      return 0;
    case msg::kCopy:
      Copy();
      return 0;
    case msg::kPaste:
      Paste();
      return 0;
    case kGetFont:
      // wParam points to the caller's shared_ptr, which then shares ownership of the font.
      if (wParam != 0)
        *reinterpret_cast<std::shared_ptr<const fw::Font>*>(wParam) = GetFontObject();
      return 0;
    case kPrintClient:
      if (wParam != 0) PrintClient(*reinterpret_cast<fw::DeviceContext*>(wParam));
      return 0;
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

}  // namespace fw::ui
