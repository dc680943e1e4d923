// The up-down control: two auto-repeating arrow buttons side by side or one above the other.
#include "formviews/Spinner.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "model/shape/TouchScreen.h"

namespace {

// A label buddy leaves this much room before the control.
constexpr int kLabelGap = 6;
// Touch mode's control is this many scroll-bar widths wide.
constexpr int kTouchWidths = 3;

// The Qt parent owns the button. Auto-repeat emits clicked again and again while the button is
// held, which gives one notification per repeat. NoFocus leaves the keyboard focus in the edit box
// beside it, and the Ignored policies let the layout shrink the button below its size hint.
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setObjectName(QString::fromLatin1(name));
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return button;
}

}  // namespace

kSpinner::kSpinner() = default;

kSpinner::~kSpinner() = default;

fw::ui::Window* kSpinner::Window() const { return window_.get(); }

bool kSpinner::CreateForBuddy(QWidget* buddy, fw::ui::Window& parent, unsigned controlId,
                              unsigned message, std::uintptr_t decreaseWParam,
                              std::uintptr_t increaseWParam, std::intptr_t lParam) {
  // Tested before any field is written, so a refused second call leaves the existing control and
  // its message values as they were.
  if (buddy == nullptr || window_ || parent.Widget() == nullptr ||
      qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return false;
  // Only the address is kept: the parent must live as long as the arrows can be clicked.
  parent_ = &parent;
  controlId_ = controlId;
  message_ = message;
  decreaseWParam_ = decreaseWParam;
  increaseWParam_ = increaseWParam;
  lParam_ = lParam;

  QWidget* host = parent.Widget();
  // Goes through screen coordinates because the buddy need not be a direct child of the host.
  const QPoint origin = host->mapFromGlobal(buddy->mapToGlobal(QPoint(0, 0)));
  QRect rect(origin, buddy->size());
  if (qobject_cast<QLabel*>(buddy) != nullptr) rect.translate(kLabelGap, 0);
  const int barWidth = fw::ui::ScrollBar::SystemScrollBarWidth();
  const int barHeight = fw::ui::ScrollBar::SystemScrollBarHeight();
  int left = rect.x() + rect.width();
  int top = rect.y();
  int bottom = rect.y() + rect.height();
  int width = barWidth;
  horizontal_ = Qry_TouchScreenMode() != 0;
  if (horizontal_) {
    width = kTouchWidths * barWidth;
  } else if (bottom - top < barHeight) {
    // The +1 makes up for the integer division. With a bar height of 17 and a buddy from 100 to
    // 110, grow is 7 / 2 + 1 = 4, giving 96 to 114. At the host's edge the clamps below cut this
    // short.
    const int grow = (barHeight + top - bottom) / 2 + 1;
    top = std::max(top - grow, 0);
    bottom = std::min(bottom + grow, host->height());
  }

  window_ = std::make_unique<fw::ui::Window>(&parent);
  QWidget* widget = window_->Widget();
  widget->setObjectName(QStringLiteral("spinner%1").arg(controlId));
  QBoxLayout* layout = nullptr;
  QToolButton* decrease = nullptr;
  QToolButton* increase = nullptr;
  if (horizontal_) {
    layout = new QHBoxLayout(widget);
    // The names and handlers follow the wParam that is sent, not the direction of the arrow.
    increase = ArrowButton(widget, Qt::LeftArrow, "increase");
    decrease = ArrowButton(widget, Qt::RightArrow, "decrease");
    layout->addWidget(increase);
    layout->addWidget(decrease);
  } else {
    layout = new QVBoxLayout(widget);
    decrease = ArrowButton(widget, Qt::UpArrow, "decrease");
    increase = ArrowButton(widget, Qt::DownArrow, "increase");
    layout->addWidget(decrease);
    layout->addWidget(increase);
  }
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The widget as context ends the connection when it is destroyed. The captured this stays valid
  // because the class cannot be copied or moved.
  QObject::connect(decrease, &QToolButton::clicked, widget, [this] { Notify(true); });
  QObject::connect(increase, &QToolButton::clicked, widget, [this] { Notify(false); });
  window_->Move(left, top, width, bottom - top);
  window_->Show();
  return true;
}

void kSpinner::Notify(bool decrease) {
  if (parent_ == nullptr) return;
  parent_->SendMessage(message_, decrease ? decreaseWParam_ : increaseWParam_, lParam_);
}
