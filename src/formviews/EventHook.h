// Hands a widget's events to a function before the widget (and the window layer's own filter)
// sees them; answering true eats the event. The hook lives as long as the widget, or until it is
// removed.
#pragma once

#include <functional>

class QEvent;
class QObject;
class QWidget;

using EventHookHandler = std::function<bool(QObject* watched, QEvent& event)>;

void InstallEventHook(QWidget* widget, EventHookHandler handler);
// Takes the widget's hooks off. The control that installed them calls this from its destructor,
// before the widget goes: a widget that has the focus hands its focus loss to its hooks as it
// is deleted.
void RemoveEventHooks(QWidget* widget);
