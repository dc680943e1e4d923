// The code-list combo: preparation of list, button and host, showing and hiding, typing with
// completion and the restricted list, the keys of the list, rows chosen, focus changes between
// box, button and list, and the switch to the full list.
#include "formviews/FormCtrlCombo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "forms/FeItem.h"
#include "forms/FormItem.h"
#include "model/cmd/ParentResources.h"
#include "formviews/EventHook.h"
#include "foundation/TextRoutines.h"
#include "formviews/FormComboRules.h"
#include "formviews/FormCtrlComboBtn.h"
#include "formviews/FormCtrlGrid.h"
#include "formviews/FormCtrlGridHost.h"
#include "formviews/FormEditLook.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/ListView.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace msg = fw::ui::msg;

namespace {

// How a row came to be chosen, the lParam of kComboRowChosen. OnRowChosen treats kHowClick
// specially and the others alike.
constexpr int kHowF12 = 0;
constexpr int kHowClick = 1;
constexpr int kHowArrow = 2;
constexpr int kHowCompletion = 3;
// Virtual key codes, compared with the editor's lastNavKey and not with Qt's key values.
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

bool RightToLeft() {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr && globals->layoutRTL;
}

// isAncestorOf does not count the widget itself, hence the separate comparison.
bool Inside(const QWidget* widget, const QWidget* container) {
  return widget != nullptr && container != nullptr &&
         (widget == container || container->isAncestorOf(widget));
}

}  // namespace

kFormCtrlCombo::kFormCtrlCombo(kWndFormEntry& window, const Modes& modes, std::wstring shortList,
                               unsigned controlId)
    : CSpellEditCtrl(&window, 0, fw::Rect{0, 0, 100, 25}, controlId),
      window_(window),
      controlId_(controlId),
      modes_(modes),
      shortListText_(std::move(shortList)) {
  InstallHandlers();
}

kFormCtrlCombo::~kFormCtrlCombo() {
  // The widget outlives this part of the control: its focus loss must not reach the hook.
  RemoveEventHooks(Widget());
  ClearSpellErrors();
}

bool kFormCtrlCombo::IsBoundTo(const feItem& item) const {
  return bound_ != nullptr && static_cast<const feItem*>(bound_) == &item;
}

void kFormCtrlCombo::InstallHandlers() {
  QWidget* widget = Widget();
  InstallEventHook(widget, [this](QObject* /*watched*/, QEvent& event) {
    switch (event.type()) {
      case QEvent::KeyPress:
        return OnKey(static_cast<QKeyEvent&>(event));
      case QEvent::FocusOut:
        OnFocusLost();
        return false;
      default:
        return false;
    }
  });
  // textChanged also fires when the program sets the text, unlike textEdited. OnTextChanged
  // therefore relies on suppressChange_ and listDriven_ to tell those changes from typing.
  if (auto* line = qobject_cast<QLineEdit*>(widget))
    QObject::connect(line, &QLineEdit::textChanged, widget, [this] { OnTextChanged(); });
  ApplyFormEditColours(*this);
  SetMessageHandler(msg::kComboRowChosen, [this](std::uintptr_t w, std::intptr_t l) {
    return OnRowChosen(static_cast<int>(w), static_cast<int>(l));
  });
  // The list stands at screen coordinates taken from the box, so it is closed when the form
  // scrolls away under it.
  SetMessageHandler(msg::kFormScrolled, [this](std::uintptr_t, std::intptr_t) {
    CloseList();
    return std::intptr_t{0};
  });
  SetMessageHandler(msg::kComboFullList, [this](std::uintptr_t, std::intptr_t) {
    OnSeeMore();
    return std::intptr_t{0};
  });
}

// Index and item are read now, and the window acts on them after the current handler has returned.
// HideCombo leaves both set, so it may come before or after this call.
void kFormCtrlCombo::PostToWindow(unsigned message) {
  window_.PostMessage(message, static_cast<std::uintptr_t>(index_),
                      fw::ui::PassIdentity(static_cast<feItem*>(bound_)));
}

// ---- Preparation ----

bool kFormCtrlCombo::Prepare(feCombo& editor, fw::Rect& rect, int& extraHeight) {
  bound_ = &editor;
  index_ = editor.Index();
  // Until the user types, the value's code stands in as the last typed text. That keeps the
  // current code in the short list and lets ComboCurrentRow find its row.
  lastTyped_ = editor.valueCode;
  valueText_ = editor.valueText;
  suggestion_ = editor.suggestion;

  ClearTable();
  {
    const std::unique_ptr<kParentResources> resources = window_.Context().MakeParentResources();
    editor.BuildList(table_, resources.get());
  }
  kEditTable shortList;
  if (!fullList_ && !shortListText_.empty())
    shortList = ComboShortList(table_, shortListText_, lastTyped_);

  if (!button_) {
    button_ = std::make_unique<kFormCtrlComboBtn>(
        &window_, rect, static_cast<unsigned>(window_.TakeControlId()), controlId_);
  }

  // When none of the favourite codes is in the table, the full list is used and fullList_ says so;
  // Down on the last row then does not ask for a longer list.
  const bool shortMode = !fullList_ && !shortList.codes.empty();
  if (!shortMode) fullList_ = true;

  DestroyHost();
  host_ = std::make_unique<kFormCtrlGridHost>(this);
  if (host_->CreateHost(DisplayMode(), false, -1, -1, shortMode) && host_->Grid() != nullptr) {
    kFormCtrlGrid& list = *host_->Grid();
    list.SetSuggestedRow(ComboRowOfCode(table_, suggestion_));
    int width = 0;
    int height = 0;
    // The full table is measured first even in short mode: extraHeight reports the full list's
    // height, while listWidth_ and listHeight_ end up with the short list's.
    FillList(table_, width, height);
    extraHeight = height;
    listWidth_ = width;
    listHeight_ = height;
    if (shortMode) {
      // From here on row numbers mean rows of the short list. Table and grid must hold the same
      // rows, since every row taken from the grid is used as an index into table_.
      table_ = std::move(shortList);
      // The suggestion is marked where the short list holds it.
      list.SetSuggestedRow(ComboRowOfCode(table_, suggestion_));
      FillList(table_, width, height);
      listWidth_ = width;
      listHeight_ = height + host_->LinkHeight();
    }
  } else {
    // Without a host the box still works as a plain field; the list methods test host_ and do
    // nothing.
    host_.reset();
  }

  const int h = std::abs(editor.fontHeightPx);
  // The control keeps its own font while the height stays the same. A new height first restores
  // the window's font, which lets the next block build another; a height of 0 leaves the window's
  // font in place.
  if (ownFont_ && fontHeight_ != h) {
    Widget()->setFont(window_.Widget()->font());
    ownFont_ = false;
  }
  if (!ownFont_ && h > 0) {
    fw::LogFont description = FormEditFontDescription(editor.font.get(), h);
    // In this combination of modes the box takes the typeface of the list's window instead of the
    // editor's font, still at the editor's height.
    if (modes_.output == 1 && modes_.completion == 2 && host_) {
      description = FormEditFontDescription(nullptr, h);
      SetLogFontFaceName(description, host_->Widget()->font().family().toStdWString());
    }
    SetFormEditFont(*this, description, h);
    ownFont_ = true;
    fontHeight_ = h;
  }
  LimitText(editor.maxChars);
  // The rectangle is changed for the caller, who hands it on to ShowCombo as ReopenWithList does.
  rect = FormEditPlace(rect, LeftMargin(), h, 0);
  return true;
}

void kFormCtrlCombo::FillList(const kEditTable& table, int& width, int& height) {
  if (!host_ || host_->Grid() == nullptr) return;
  const kFormCtrlGrid::Size size = host_->Grid()->Fill(table);
  width = size.width;
  height = size.height;
}

// ---- Showing and hiding ----

void kFormCtrlCombo::ShowCombo(feCombo& editor, const fw::Rect& rect, const fw::Point* click,
                               bool openList) {
  // Expects Prepare to have run for the same editor, since table, button, host and list size come
  // from there.
  bound_ = &editor;
  index_ = editor.Index();
  SetSpellCheckEnabled(editor.TestItemFlag(formItem::kShellCheck) ? 1 : 0);

  fw::Rect box = rect;
  if (button_) {
    // The button is a square as high as the box, and the two overlap by one pixel so that their
    // borders coincide. For a rectangle from 100 to 300 that is 25 high, the button takes 275 to
    // 300 and the box ends at 276; right to left, the button takes 100 to 125 and the box starts
    // at 124.
    const int side = rect.Height();
    fw::Rect square;
    if (RightToLeft()) {
      square = fw::Rect{rect.left, rect.top, rect.left + side, rect.bottom};
      box.left = square.right - 1;
    } else {
      square = fw::Rect{rect.right - side, rect.top, rect.right, rect.bottom};
      box.right = square.left + 1;
    }
    button_->Move(square.left, square.top, square.Width(), square.Height());
    button_->Show();
    button_->Widget()->raise();
  }
  Move(box.left, box.top, box.Width(), box.Height());
  Show();
  Widget()->raise();

  // The box is filled through SetBoxText, so opening the editor neither completes nor stores
  // anything.
  const int current = ComboCurrentRow(table_, lastTyped_, valueText_);
  if (current >= 0) {
    SetBoxText(ComboShownText(table_, current, DisplayMode()));
  } else if (DisplayMode() == 1) {
    SetBoxText(editor.valueCode);
  } else if (DisplayMode() == 2) {
    SetBoxText(editor.valueText);
  }
  SetFocus();

  if (host_) {
    PlaceList();
    const int shown = ComboRowShowing(table_, Text(), DisplayMode());
    SetCurrentRow(shown, false);
    // The list opens by itself when the box text is no entry, or when an arrow key led to this
    // editor. The key is cleared below so that it counts for one opening.
    const bool reopenedByArrow = editor.lastNavKey == kKeyUp || editor.lastNavKey == kKeyDown;
    if (shown < 0 || openList || reopenedByArrow) {
      OpenList();
      // The suggestion is scrolled to when no row is current; otherwise it would move the current
      // row out of sight.
      if (shown < 0 && SuggestedRow() >= 0) host_->Grid()->EnsureVisible(SuggestedRow());
    }
  }
  editor.lastNavKey = 0;

  // Output mode 2 puts the caret where the click was; otherwise typing replaces the value.
  if (click != nullptr && modes_.output == 2) {
    // The click is in window pixels, so the box's corner is taken off to get a position within the
    // line.
    if (auto* line = qobject_cast<QLineEdit*>(Widget()))
      line->setCursorPosition(
          line->cursorPositionAt(QPoint(click->x - box.left, click->y - box.top)));
  } else {
    SetSel(0, -1);
  }

  if (host_ && host_->Grid() != nullptr) host_->Grid()->SetNotify(true);
  // Set last: on a first showing, focus changes during the setup are ignored by OnFocusLost.
  active_ = true;
}

void kFormCtrlCombo::HideCombo() {
  // Cleared before the focus moves, so the loss caused by window_.SetFocus() does not post a
  // deactivation. Clearing fullList_ makes the next Prepare start from the short list again.
  active_ = false;
  fullList_ = false;
  if (HasFocus()) window_.SetFocus();
  Hide();
  if (button_) button_->Hide();
  DestroyHost();
  ClearTable();
}

// Drops the list and its rows; Prepare has to run before the combo can show a list again, as
// OnButtonFocus does through ReopenWithList.
void kFormCtrlCombo::ResetToShortList() {
  if (!fullList_) return;
  fullList_ = false;
  DestroyHost();
  ClearTable();
}

void kFormCtrlCombo::DestroyHost() {
  if (host_) host_->DestroyWindow();
  host_.reset();
}

void kFormCtrlCombo::ClearTable() { table_ = kEditTable(); }

// ---- The list ----

bool kFormCtrlCombo::ListOpen() const { return host_ && host_->IsOpen(); }

int kFormCtrlCombo::CurrentRow() const {
  return host_ && host_->Grid() != nullptr ? host_->Grid()->CurrentRow() : -1;
}

int kFormCtrlCombo::SuggestedRow() const {
  return host_ && host_->Grid() != nullptr ? host_->Grid()->SuggestedRow() : -1;
}

void kFormCtrlCombo::SetCurrentRow(int row, bool ensureVisible) {
  if (!host_ || host_->Grid() == nullptr) return;
  host_->Grid()->SetCurrentRow(row);
  // Row -1 clears the current row, and there is nothing to scroll to.
  if (ensureVisible && row >= 0) host_->Grid()->EnsureVisible(row);
}

void kFormCtrlCombo::OpenList() {
  if (!host_) return;
  // Placed at each opening, because the box may have moved since the last one.
  PlaceList();
  host_->Open();
}

void kFormCtrlCombo::CloseList() {
  if (!host_) return;
  host_->Close();
  if (kFormCtrlGrid* list = host_->Grid()) {
    // The selection is cleared with notification off, so closing is not reported as a choice, and
    // the earlier setting is put back afterwards.
    const bool notify = list->Notify();
    list->SetNotify(false);
    list->SetSelection(-1);
    list->SetNotify(notify);
  }
}

void kFormCtrlCombo::PlaceList() {
  if (!host_) return;
  const QWidget* widget = Widget();
  const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
  GridPlacement placement;
  placement.box = fw::Rect{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(),
                           topLeft.y() + widget->height()};
  if (button_) {
    const QWidget* b = button_->Widget();
    const QPoint at = b->mapToGlobal(QPoint(0, 0));
    placement.button = fw::Rect{at.x(), at.y(), at.x() + b->width(), at.y() + b->height()};
  }
  placement.listWidth = listWidth_;
  placement.listHeight = listHeight_;
  // The window's top-level frame bounds the list (the main frame in the program).
  const QWidget* top = window_.Widget()->window();
  if (top != nullptr && top != window_.Widget()) {
    const QRect g = top->geometry();
    // Built from width and height because QRect::right() is one less than the edge meant here:
    // left 10 and width 200 give 210, where right() says 209.
    placement.frame = fw::Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  } else {
    placement.frame = kFormCtrlGridHost::PlacementFrame();
  }
  placement.rightToLeft = RightToLeft();
  placement.scrollBarWidth = fw::ui::ListView::VerticalScrollBarWidth();
  host_->Place(placement);
  placedFrom_ = placement.box;
}

void kFormCtrlCombo::MoveList(int dy) {
  if (!ListOpen() || dy == 0) return;
  const QRect g = host_->Widget()->geometry();
  host_->MoveTo(fw::Rect{g.left(), g.top() + dy, g.left() + g.width(), g.top() + dy + g.height()});
}

// ---- Typing ----

void kFormCtrlCombo::SetBoxText(const std::wstring& text) {
  // Makes OnTextChanged return at once; without it, filling the box would be taken for typing and
  // start another completion.
  suppressChange_ = true;
  SetEditText(text);
  suppressChange_ = false;
}

void kFormCtrlCombo::StoreValue(const std::wstring& code, const std::wstring& text) {
  // An unchanged pair posts nothing. One choice can come through here twice, from OnTextChanged
  // and from OnRowChosen, and the repeat has no effect.
  if (bound_ == nullptr || (code == bound_->valueCode && text == bound_->valueText)) return;
  bound_->valueCode = code;
  bound_->valueText = text;
  bound_->PostValue(false);
}

bool kFormCtrlCombo::OnKey(QKeyEvent& event) {
  const int key = event.key();
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      PostToWindow(shift || key == Qt::Key_Backtab ? msg::kFormPrevEditor : msg::kFormNextEditor);
      // Hiding clears active_, so the focus change that follows does not post a deactivation on
      // top of the move.
      HideCombo();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter works in two steps: with the list open it closes the list, and the next Enter moves
      // to another editor.
      if (ListOpen()) {
        CloseList();
      } else {
        PostToWindow(shift ? msg::kFormPrevEditor : msg::kFormNextEditor);
        HideCombo();
      }
      return true;
    case Qt::Key_Escape:
      // The focus loss commits the value.
      window_.SetFocus();
      return true;
    case Qt::Key_F12:
      // Takes the suggested row and moves on. Without a suggestion the key is eaten and nothing
      // changes.
      if (SuggestedRow() >= 0) {
        const int row = SuggestedRow();
        SetCurrentRow(row, true);
        OnRowChosen(row, kHowF12);
        PostToWindow(msg::kFormNextEditor);
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int count = static_cast<int>(table_.codes.size());
      if (count > 0 && host_) {
        const bool down = key == Qt::Key_Down;
        const int current = CurrentRow();
        if (current < 0) {
          // With no current row, Down enters the list at the first row and Up at the last.
          const int row = down ? 0 : count - 1;
          SetCurrentRow(row, true);
          OpenList();
          // With an empty last typed text, the next non-empty text counts as added to and is
          // completed, whatever was typed before the arrow key.
          lastTyped_.clear();
          OnRowChosen(row, kHowArrow);
        } else if (!ListOpen()) {
          OpenList();
        } else if (down && current == count - 1) {
          // Posted, not called: OnSeeMore destroys the host and its grid, which should not happen
          // in the middle of this key.
          if (!fullList_) PostMessage(msg::kComboFullList);
        } else {
          // Up on row 0 gives -1, which is clamped to 0 and equals the current row, so nothing is
          // stored again.
          const int row = std::clamp(current + (down ? 1 : -1), 0, count - 1);
          if (row != current) {
            SetCurrentRow(row, true);
            lastTyped_.clear();
            OnRowChosen(row, kHowArrow);
          }
        }
      }
      PostMessage(msg::kSpellRedraw);
      return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
      PostMessage(msg::kSpellRedraw);
      // The edit moves the caret itself after this returns, and the posted redraw comes after
      // that.
      return false;
    default:
      return OnCharacter(event);
  }
}

bool kFormCtrlCombo::OnCharacter(QKeyEvent& event) {
  if (!modes_.restricted) return false;
  const std::wstring typed = event.text().toStdWString();
  // Control characters such as Backspace (0x08) and Delete (0x7F) go to the edit without the list
  // check.
  if (typed.size() != 1 || typed[0] < 0x20 || typed[0] == 0x7F) return false;
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const std::wstring text = Text();
  // The typed character replaces the selection, so the test uses the text on both sides of it.
  // With "Abdomen" and 2 to 7 selected, typing "s" tests "Abs". The min below keeps substr from
  // throwing when the end lies past the text.
  const auto from = static_cast<std::size_t>(std::min(start, end));
  const auto to = static_cast<std::size_t>(std::max(start, end));
  if (ComboTypingFits(table_, text.substr(0, from), typed[0],
                      text.substr(std::min(to, text.size())), modes_.completion))
    return false;
  EditorServices::Get().MessageBeep();
  return true;
}

void kFormCtrlCombo::OnTextChanged() {
  if (suppressChange_ || bound_ == nullptr) return;
  std::wstring code;
  std::wstring text;
  // OnRowChosen wrote the text, so code and text come from the list's current row and no
  // completion runs.
  if (listDriven_) {
    const int row = CurrentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < table_.codes.size()) {
      code = table_.codes[static_cast<std::size_t>(row)];
      text = table_.items[static_cast<std::size_t>(row)];
    }
  } else {
    kFormCtrlGrid* list = host_ ? host_->Grid() : nullptr;
    // Typing moves the current row below; with notification off the list does not report that as a
    // choice.
    if (list != nullptr) list->SetNotify(false);
    const std::wstring box = Text();
    const ComboCompletion completion = ComboComplete(table_, box, lastTyped_, modes_.completion);
    if (completion.row >= 0) {
      // Text first, then selection, since setting the text drops the selection. The typed text is
      // already held in box, untouched by the filling.
      SetBoxText(completion.boxText);
      SetSel(completion.selStart, completion.selEnd);
      SetCurrentRow(completion.row, true);
      OnRowChosen(completion.row, kHowCompletion);
      code = table_.codes[static_cast<std::size_t>(completion.row)];
      text = table_.items[static_cast<std::size_t>(completion.row)];
    } else {
      // A text without a completion, deleted text included, is stored with an empty code and no
      // current row.
      SetCurrentRow(-1, false);
      text = box;
    }
    // What the user typed, not the entry it completed to: typing on along the entry adds.
    lastTyped_ = box;
    if (list != nullptr) list->SetNotify(true);
  }
  StoreValue(code, text);
  PostMessage(msg::kSpellRedraw);
}

// ---- Rows chosen ----

std::intptr_t kFormCtrlCombo::OnRowChosen(int row, int how) {
  if (row < 0 || static_cast<std::size_t>(row) >= table_.codes.size() ||
      static_cast<std::size_t>(row) >= table_.items.size())
    return 0;
  const std::wstring shown = ComboShownText(table_, row, DisplayMode());
  // Callers in this class set the current row first, because the text change made here leads to
  // OnTextChanged, which reads it. Equal text is not written again, which keeps the selection a
  // completion has just made.
  if (shown != Text()) {
    listDriven_ = true;
    SetEditText(shown);
    listDriven_ = false;
  }
  // The row's code goes with it even when the box already showed its text.
  StoreValue(table_.codes[static_cast<std::size_t>(row)],
             table_.items[static_cast<std::size_t>(row)]);
  if (how == kHowClick) {
    CloseList();
    // Posted, so the editor is still bound for the PostValue below.
    if (modes_.output == 1) PostToWindow(msg::kFormDeactivateEditor);
    if (bound_ != nullptr) bound_->PostValue(true);
  }
  return 0;
}

// ---- Focus ----

void kFormCtrlCombo::OnFocusLost() {
  if (!active_ || IsCheckDialogOpen() != 0 || focusCheckQueued_) return;
  // Where the focus went is known once the change is complete.
  focusCheckQueued_ = true;
  // The widget is the timer's context: if it is destroyed first, the call is dropped. The flag
  // keeps several losses in a row down to one check.
  QTimer::singleShot(0, Widget(), [this] {
    focusCheckQueued_ = false;
    OnFocusMoved();
  });
}

void kFormCtrlCombo::OnFocusMoved() {
  // Tested again, because the combo may have been hidden or the spelling dialog opened since the
  // check was queued.
  if (!active_ || IsCheckDialogOpen() != 0) return;
  const QWidget* focus = QApplication::focusWidget();
  if (focus == Widget()) return;
  if (host_ && Inside(focus, host_->Widget())) {
    // The pop-up may have been activated by the click: the box's window comes back first.
    Widget()->activateWindow();
    SetFocus();
    return;
  }
  if (button_ && Inside(focus, button_->Widget())) {
    OnButtonFocus();
    return;
  }
  // Reached for any other focus target, and also when no widget of the application has the focus.
  // Clearing active_ keeps a further loss from posting a second deactivation.
  PostToWindow(msg::kFormDeactivateEditor);
  active_ = false;
  fullList_ = false;
}

void kFormCtrlCombo::OnButtonFocus() {
  // The button acts by receiving the focus. An open list is closed; a closed full list goes back
  // to the short one; otherwise the list opens.
  if (ListOpen()) {
    CloseList();
  } else if (fullList_ && !shortListText_.empty() && bound_ != nullptr) {
    ResetToShortList();
    ReopenWithList();
  } else {
    // CloseList cleared the selection, so the row is found again from the text in the box.
    SetCurrentRow(ComboRowShowing(table_, Text(), DisplayMode()), true);
    OpenList();
  }
  SetFocus();
}

void kFormCtrlCombo::OnSeeMore() {
  if (bound_ == nullptr) return;
  DestroyHost();
  // Must be set before ReopenWithList, because Prepare builds the short list while it is false.
  fullList_ = true;
  ClearTable();
  ReopenWithList();
}

void kFormCtrlCombo::ReopenWithList() {
  feCombo& editor = *bound_;
  // Taken afresh from the editor, since Prepare adjusts the rectangle it is given and the earlier
  // one cannot be used twice. Both callers have made sure that bound_ is set.
  fw::Rect rect = window_.ToDeviceRect(editor.Rect());
  int extra = 0;
  if (!Prepare(editor, rect, extra)) return;
  ShowCombo(editor, rect, nullptr, true);
}
