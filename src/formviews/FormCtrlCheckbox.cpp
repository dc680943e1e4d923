// The form's check box control: a frame round the focused check box item, over the form's own
// drawing of the item, which shows through it.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "formviews/FormControls.h"
#include "formviews/EventHook.h"
#include "formviews/FormCtrlFocus.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/WindowMessages.h"

namespace msg = fw::ui::msg;

namespace {

// How far the control stands out of the item's rectangle on every side: the frame 3 pixels out,
// and the pixel of its pen.
constexpr int kOutset = 4;

// Paints the blue dotted frame 3 pixels outside the item; the rest stays the parent's.
class CheckboxWidget : public QWidget {
 public:
  explicit CheckboxWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KFORMCTRLCHECKBOX"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setVisible(false);
  }
  // Follows the control's binding: ShowFor sets it and HideControl clears it, and without it
  // nothing is painted.
  bool bound = false;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (!bound) return;
    QPainter painter(this);
    QPen pen(QColor(0, 0, 255));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The insets come to 1, 1, -2 and -2. For an item 20 pixels wide the control is 28 wide and
    // the item covers pixels 4 to 23; the frame lines fall on 1 and 26, each 3 pixels out. The
    // extra 1 at right and bottom is there because drawRect with a 1-pixel pen covers one pixel
    // more than the rectangle's width and height.
    painter.drawRect(
        rect().adjusted(kOutset - 3, kOutset - 3, -(kOutset - 3) - 1, -(kOutset - 3) - 1));
  }
};

std::unique_ptr<QWidget> MakeCheckboxWidget(kWndFormEntry& window) {
  return std::make_unique<CheckboxWidget>(window.Widget());
}

}  // namespace

kFormCtrlCheckbox::kFormCtrlCheckbox(kWndFormEntry& window)
    : fw::ui::Window(MakeCheckboxWidget(window), &window), window_(window) {
  Move(0, 0, 25, 25);
  QWidget* widget = Widget();
  // Index and item are read when the key arrives, so one hook serves each item the control is
  // bound to in turn.
  auto post = [this](unsigned message) {
    PostEditorMessage(window_, message, boundIndex_, bound_);
  };
  auto toggle = [this] {
    if (bound_ == nullptr) return;
    // Any value other than 0 counts as checked and becomes 0.
    bound_->value = bound_->value != 0 ? 0 : 1;
    bound_->PostValue(false);
  };
  InstallEventHook(widget, [this, post, toggle](QObject*, QEvent& e) {
    switch (e.type()) {
      case QEvent::MouseButtonPress:
      // Qt reports the second press of a quick pair as a double click; handled like a press, two
      // quick clicks toggle twice.
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent&>(e).button() != Qt::LeftButton) return false;
        SetFocus();
        toggle();
        return true;
      case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(e);
        switch (key.key()) {
          case Qt::Key_Tab:
          case Qt::Key_Backtab:
          case Qt::Key_Return:
          case Qt::Key_Enter:
            // These keys go on to PostMovingKey below, whose answer decides whether the event is
            // eaten; the arrows post their own message and are eaten here.
            Invalidate();
            break;
          case Qt::Key_Space:
            toggle();
            return true;
          case Qt::Key_Left:
            post(msg::kFormPrevEditor);
            return true;
          case Qt::Key_Up:
            post(msg::kFormPrevRowItem);
            return true;
          case Qt::Key_Right:
            post(msg::kFormNextEditor);
            return true;
          case Qt::Key_Down:
            post(msg::kFormNextRowItem);
            return true;
          default:
            break;
        }
        return PostMovingKey(window_, key, boundIndex_, bound_);
      }
      case QEvent::FocusOut:
        EndEditorOnFocusLoss(window_, *Widget(), boundIndex_, bound_, active_);
        return false;
      default:
        return false;
    }
  });
}

kFormCtrlCheckbox::~kFormCtrlCheckbox() = default;

void kFormCtrlCheckbox::ShowFor(feCheckbox& item, const fw::Rect& rect) {
  bound_ = &item;
  boundIndex_ = item.Index();
  static_cast<CheckboxWidget*>(Widget())->bound = true;
  const fw::Rect r = rect.Normalized();
  // An item of 20 by 20 at (100, 50) gives a control of 28 by 28 at (96, 46).
  Move(r.left - kOutset, r.top - kOutset, r.Width() + 2 * kOutset, r.Height() + 2 * kOutset);
  Show();
  Widget()->raise();
  SetFocus();
  active_ = true;
  Invalidate();
}

void kFormCtrlCheckbox::HideControl() {
  // Cleared before the focus moves, because window_.SetFocus() runs the focus-out hook at once,
  // and that hook passes active_ on. The binding is dropped last, so the hook still has the item.
  // Moving the focus before Hide also keeps Qt from choosing the next focus widget itself.
  active_ = false;
  if (HasFocus()) window_.SetFocus();
  Hide();
  static_cast<CheckboxWidget*>(Widget())->bound = false;
  bound_ = nullptr;
  boundIndex_ = -1;
}
