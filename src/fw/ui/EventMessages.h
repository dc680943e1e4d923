// Qt's mouse events as the window layer's messages: the message number of an event and the key
// and button state its parameters carry.
#pragma once

#include <Qt>

class QMouseEvent;

namespace fw::ui {

// The message of a mouse event; 0 for buttons the window layer does not know.
[[nodiscard]] unsigned MouseMessage(const QMouseEvent& event);
// The msg::kMk... bits of the buttons and modifiers.
[[nodiscard]] unsigned MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace fw::ui
