// Hands a widget's events to a function before the widget (and the window layer's own filter)
// sees them; answering true eats the event. The hook lives as long as the widget.
#pragma once

#include <functional>

class QEvent;
class QObject;
class QWidget;

using EventHookHandler = std::function<bool(QObject* watched, QEvent& event)>;

void InstallEventHook(QWidget* widget, EventHookHandler handler);
