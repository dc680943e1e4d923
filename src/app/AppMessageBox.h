// The application's message boxes: every message and its answer go to the log; with a user
// interface the box is shown as the message dialog's task form (through fw::MessageBox where
// that form is not installed), without one it answers by its flags.
#pragma once

#include <string>
#include <vector>

namespace app {

// The texts of one message; any of them may be empty.
struct EnhancedMessage {
  std::wstring content;
  std::wstring instruction;
  std::wstring expandedInformation;
  std::wstring expandedControlText;
  std::wstring collapsedControlText;
  std::wstring title;
  std::wstring footer;
};

class AppMessageBox {
 public:
  // guiEnabled: the globals' message-display flag. Without an installed box handler the boxes
  // are log-only as well.
  explicit AppMessageBox(bool guiEnabled) : guiEnabled_(guiEnabled) {}

  // Logs the message, shows it when there is a user interface, and answers the button id.
  int DisplayEnhancedMessageBox(const EnhancedMessage& message, unsigned flags) const;
  int DisplayMessageText(const std::wstring& text, unsigned flags) const;
  int DisplayInstructionMessage(const std::wstring& content, const std::wstring& instruction,
                                unsigned flags) const;
  // The string of the id (text 40965 when it has none) as the content.
  void DisplayMessageId(unsigned id, unsigned flags) const;
  [[nodiscard]] int PromptMessageId(unsigned id, unsigned flags) const;

  // Shows nothing: one warning record with the text.
  static void DisplayMessageBox(const std::wstring& text);

  // The box title: "Pyrelta - " + title, or for an empty title "Pyrelta" with " - Warning" or
  // " - Error" for those icons.
  static std::wstring Caption(unsigned flags, const std::wstring& title);
  // The buttons of the flags' low bits, left to right: the first matching bit test of
  // OK/Cancel/Retry, Retry/Cancel, Yes/No, Yes/No/Cancel, Retry/Cancel/No, OK/Cancel, else OK.
  static std::vector<int> Buttons(unsigned flags);

 private:
  bool ShowsWindows() const;

  bool guiEnabled_;
};

}  // namespace app
