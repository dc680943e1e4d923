// An event filter that hands a widget's events to a function; the controls install it after the
// window layer's own, so they see keys, focus and wheel events first. Answering true eats the
// event.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

class QtEventHook : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent& event)>;
  QtEventHook(QObject* owner, Handler handler) : QObject(owner), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return handler_ && event != nullptr && handler_(watched, *event);
  }

 private:
  Handler handler_;
};
