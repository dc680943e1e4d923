// Start-up benchmarks of windows: ends the event loop once a window has painted itself the first
// time. The quit is queued after the paint event, so the whole window, children included, has
// been painted by then.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace bench {

class QuitWhenPainted : public QObject {
 public:
  QuitWhenPainted(QWidget& window, std::function<void()> quit)
      : QObject(&window), quit_(std::move(quit)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, this, [this] { quit_(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> quit_;
  bool painted_ = false;
};

}  // namespace bench
