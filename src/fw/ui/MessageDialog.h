// The message box of a run with a user interface, in two forms: the standard box, laid out from
// the platform's message-box flags, and the task form, whose title, icon and buttons the caller
// chooses. Both answer the platform's button ids. Install() makes the standard box
// fw::MessageBox's handler and the task form available.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fw::ui {

enum class MessageIcon { kWarning, kError, kInformation, kQuestion, kShield };

// What the task form shows. buttons: answer ids (fw::kIdOk, ...) left to right.
struct MessageTask {
  std::wstring title;
  std::wstring text;
  // Shown under a toggle that opens collapsed, labelled collapsedText and, opened, expandedText.
  std::wstring expandedInformation;
  std::wstring expandedText;
  std::wstring collapsedText;
  std::wstring footer;
  MessageIcon icon = MessageIcon::kWarning;
  std::vector<int> buttons;
  std::size_t defaultButton = 0;  // index into buttons; the first when out of range
};

class MessageDialog {
 public:
  // Shows the text modally; answers the id of the button pressed (fw::kIdOk, ...).
  static int Show(const std::wstring& text, unsigned flags, const std::wstring& title);
  // Shows the task form modally; answers the id of the button pressed, 0 without an
  // application to show it in.
  static int ShowTask(const MessageTask& task);
  static void Install(const std::wstring& title);
  // Install() has run and the application to show the task form in exists.
  [[nodiscard]] static bool TaskFormAvailable();
};

}  // namespace fw::ui
