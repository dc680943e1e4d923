// The keys and focus losses the form's focusable controls share.
#include "formviews/FormCtrlFocus.h"

#include <QKeyEvent>
#include <QWidget>
#include <cstdint>

#include "formviews/WndFormEntry.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "resources/CommandIds.h"

namespace msg = fw::ui::msg;

namespace {

constexpr int kRepaintMargin = 4;

}  // namespace

// The index is widened to fill wParam, and the item pointer goes through PassIdentity, so the
// message names the editor and does not carry a copy of it.
void PostEditorMessage(kWndFormEntry& window, unsigned message, int index, feItem* item) {
  window.PostMessage(message, static_cast<std::uintptr_t>(index), fw::ui::PassIdentity(item));
}

bool PostMovingKey(kWndFormEntry& window, const QKeyEvent& key, int index, feItem* item) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Qt usually reports Shift+Tab as Key_Backtab, so the key is tested as well as the modifier.
      // Shift+Enter also goes back.
      const bool back = key.modifiers().testFlag(Qt::ShiftModifier) || key.key() == Qt::Key_Backtab;
      PostEditorMessage(window, back ? msg::kFormPrevEditor : msg::kFormNextEditor, index, item);
      return true;
    }
    case Qt::Key_F6:
      if (fw::ui::Window* frame = window.Parent())
        frame->SendMessage(msg::kCommand, ids::commands::kNextPane, 0);
      return false;
    default:
      return false;
  }
}

void EndEditorOnFocusLoss(kWndFormEntry& window, const QWidget& control, int index, feItem* item,
                          bool& active) {
  // The flag belongs to the calling control. Clearing it at the end makes a repeated focus loss do
  // nothing, so one activation posts one deactivation.
  if (!active) return;
  const QRect place = control.geometry();
  // QRect::right() is left + width - 1, so 1 is added to get an exclusive edge. A control at x 10
  // with width 20 repaints from 6 to 34.
  window.InvalidateRect(fw::Rect{place.left() - kRepaintMargin, place.top() - kRepaintMargin,
                                 place.right() + 1 + kRepaintMargin,
                                 place.bottom() + 1 + kRepaintMargin});
  PostEditorMessage(window, msg::kFormDeactivateEditor, index, item);
  active = false;
}
