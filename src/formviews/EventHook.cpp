// The event filter behind InstallEventHook.
#include "formviews/EventHook.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

class EventHook : public QObject {
 public:
  // The owner becomes the QObject parent: it deletes the hook with itself, and RemoveEventHooks
  // finds the hook among its children.
  EventHook(QObject* owner, EventHookHandler handler)
      : QObject(owner), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The handler is tested first because calling an empty std::function throws.
    return handler_ && event != nullptr && handler_(watched, *event);
  }

 private:
  EventHookHandler handler_;
};

}  // namespace

void InstallEventHook(QWidget* widget, EventHookHandler handler) {
  if (widget == nullptr) return;
  // Filters installed last run first, so the hook comes before the window layer's filter.
  widget->installEventFilter(new EventHook(widget, std::move(handler)));
}

void RemoveEventHooks(QWidget* widget) {
  if (widget == nullptr) return;
  // Collected first, since deleting a hook changes the child list being walked.
  std::vector<EventHook*> hooks;
  for (QObject* child : widget->children()) {
    // The class has no Q_OBJECT macro, so qobject_cast cannot tell it apart.
    if (auto* hook = dynamic_cast<EventHook*>(child)) hooks.push_back(hook);
  }
  for (EventHook* hook : hooks) {
    widget->removeEventFilter(hook);
    delete hook;
  }
}
