// The message box of a run with a user interface: a dialog with the button set, icon and
// default button of the platform's message-box flags, answering the platform's button ids.
// Install() makes it fw::MessageBox's handler.
#pragma once

#include <string>

namespace fw::ui {

class MessageDialog {
 public:
  // Shows the text modally; answers the id of the button pressed (fw::kIdOk, ...).
  static int Show(const std::wstring& text, unsigned flags, const std::wstring& title);
  static void Install(const std::wstring& title);
};

}  // namespace fw::ui
