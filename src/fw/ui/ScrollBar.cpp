// The scroll bar control over QScrollBar: its actions become scroll messages, and its position
// stays what was set.
#include "fw/ui/ScrollBar.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "fw/ui/WindowMessages.h"

namespace fw::ui {

// Watches the bar's mouse releases: the end of a scroll by the arrows or the page parts.
class ScrollBar::Events final : public QObject {
 public:
  // Parented to the bar's widget, which deletes the filter along with itself; installEventFilter
  // takes no ownership.
  explicit Events(ScrollBar& bar) : QObject(bar.Widget()), bar_(bar) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Only a release that follows a reported arrow or page action ends a scroll here. The flag is
    // cleared before the message goes out, so a release handled while the target is still busy
    // cannot send a second end.
    if (event->type() == QEvent::MouseButtonRelease && bar_.actionPressed_) {
      bar_.actionPressed_ = false;
      bar_.Notify(msg::kSbEndScroll, 0);
    }
    // The release must still reach QScrollBar, which stops its auto-repeat on it.
    return false;
  }

 private:
  ScrollBar& bar_;
};

namespace {

// The cast holds because the constructor hands Window a QScrollBar and nothing else; null stays
// null.
QScrollBar* BarOf(QWidget* widget) { return static_cast<QScrollBar*>(widget); }

}  // namespace

ScrollBar::ScrollBar(Window* parent, bool vertical, unsigned controlId)
    : Window(std::make_unique<QScrollBar>(vertical ? Qt::Vertical : Qt::Horizontal,
                                          parent != nullptr ? parent->Widget() : nullptr),
             parent),
      vertical_(vertical),
      controlId_(controlId) {
  QScrollBar* bar = BarOf(Widget());
  // The thumb moves alone while dragged; the position is the one set.
  bar->setTracking(false);
  // Matches the zeros of min_, max_ and page_: nothing scrolls until SetScrollInfo gives a range.
  bar->setRange(0, 0);
  bar->setSingleStep(1);
  bar->setPageStep(0);
  bar->installEventFilter(new Events(*this));
  // Qt emits this after moving the slider position but before taking it over as the value. Setting
  // the position back to pos_ at the end therefore cancels Qt's own step, and only what the target
  // set through SetScrollInfo remains.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar](int action) {
    unsigned code = 0;
    int pos = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        code = msg::kSbLineUp;
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        code = msg::kSbLineDown;
        break;
      case QAbstractSlider::SliderPageStepSub:
        code = msg::kSbPageUp;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        code = msg::kSbPageDown;
        break;
      case QAbstractSlider::SliderToMinimum:
        code = msg::kSbTop;
        break;
      case QAbstractSlider::SliderToMaximum:
        code = msg::kSbBottom;
        break;
      case QAbstractSlider::SliderMove:
        // A drag reports itself (sliderMoved, sliderReleased); else the wheel moved the thumb.
        if (bar->isSliderDown()) return;
        code = msg::kSbThumbPosition;
        // Here Qt's new position is the message: a wheel turn that takes the thumb from 10 to 13
        // reports 13, then the thumb returns to pos_.
        pos = bar->sliderPosition();
        break;
      default:
        return;
    }
    // A wheel move has no mouse press behind it, so it must not arm the end message.
    actionPressed_ = code != msg::kSbThumbPosition;
    Notify(code, pos);
    // Qt moves the thumb by the action next; the target has set the position it wants.
    bar->setSliderPosition(pos_);
  });
  QObject::connect(bar, &QAbstractSlider::sliderMoved, bar,
                   [this](int pos) { Notify(msg::kSbThumbTrack, pos); });
  // Qt already calls the slider up at this point, so tracking_ keeps the release position readable
  // through GetScrollInfo while the target handles the messages. Putting the thumb back last
  // matters too: Qt triggers a further SliderMove if position and value still differ after this
  // signal.
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar] {
    tracking_ = bar->sliderPosition();
    Notify(msg::kSbThumbPosition, *tracking_);
    Notify(msg::kSbEndScroll, 0);
    tracking_.reset();
    bar->setSliderPosition(pos_);
  });
}

bool ScrollBar::Vertical() const { return vertical_; }

unsigned ScrollBar::ControlId() const { return controlId_; }

void ScrollBar::SetScrollInfo(const ScrollInfo& info, bool) {
  if (info.mask & ScrollInfo::kRange) {
    min_ = info.min;
    max_ = std::max(info.min, info.max);
  }
  if (info.mask & ScrollInfo::kPage) page_ = info.page;
  // Counted in 64 bits, since a range across all of int has more positions than int can hold.
  const std::int64_t count = static_cast<std::int64_t>(max_) - min_ + 1;
  page_ = static_cast<unsigned>(std::min<std::int64_t>(page_, count));
  // The last position at which a whole page still fits: range 0 to 99 with page 10 gives 90, the
  // page then covering 90 to 99.
  const int top = page_ > 0 ? static_cast<int>(max_ - static_cast<std::int64_t>(page_) + 1) : max_;
  if (info.mask & ScrollInfo::kPos) pos_ = info.pos;
  // std::clamp needs min_ <= top; limiting the page to the count above ensures it, a full page
  // giving top == min_.
  pos_ = std::clamp(pos_, min_, top);

  QScrollBar* bar = BarOf(Widget());
  if (bar == nullptr) return;
  // The range goes first, because QScrollBar confines a value to the range it has at that moment.
  bar->setRange(min_, top);
  bar->setPageStep(static_cast<int>(std::min<unsigned>(page_, 0x7FFFFFFF)));
  bar->setValue(pos_);
  bar->setSliderPosition(pos_);
  if (!(info.mask & (ScrollInfo::kRange | ScrollInfo::kPage))) return;
  const bool scrolls = top > min_;
  const bool disable = !scrolls && (info.mask & ScrollInfo::kDisableNoScroll);
  const bool hide = !scrolls && !disable;
  // The flag records that the bar was hidden here, so one hidden by its owner is not shown again
  // by a later range. The enabled state below follows the same rule.
  if (hide && !bar->isHidden()) {
    bar->hide();
    hiddenByInfo_ = true;
  } else if (!hide && hiddenByInfo_) {
    bar->show();
    hiddenByInfo_ = false;
  }
  if (disable && bar->isEnabled()) {
    bar->setEnabled(false);
    disabledByInfo_ = true;
  } else if (!disable && disabledByInfo_) {
    bar->setEnabled(true);
    disabledByInfo_ = false;
  }
}

ScrollInfo ScrollBar::GetScrollInfo() const {
  ScrollInfo info;
  info.mask = ScrollInfo::kAll;
  info.min = min_;
  info.max = max_;
  info.page = page_;
  info.pos = pos_;
  const QScrollBar* bar = BarOf(Widget());
  // The release position wins, then the live thumb of a drag, then the set position.
  info.trackPos = tracking_                    ? *tracking_
                  : bar && bar->isSliderDown() ? bar->sliderPosition()
                                               : pos_;
  return info;
}

void ScrollBar::SetNotifyTarget(Window* target) { notifyTarget_ = target; }

void ScrollBar::Notify(unsigned code, int pos) {
  Window* target = notifyTarget_ != nullptr ? notifyTarget_ : Parent();
  // Without a target and a parent the action is dropped.
  if (target == nullptr) return;
  target->SendMessage(vertical_ ? msg::kVScroll : msg::kHScroll,
                      msg::MakeWParam(code, static_cast<unsigned>(pos)),
                      reinterpret_cast<std::intptr_t>(this));
}

int ScrollBar::SystemScrollBarWidth() {
  // QStyle needs a QApplication; with a plain core or GUI application, or none, the answer is 0.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int ScrollBar::SystemScrollBarHeight() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

}  // namespace fw::ui
