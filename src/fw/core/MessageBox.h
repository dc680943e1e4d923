// The program's message box. Every message is logged; the user interface installs the handler
// that shows it. Without one (batch runs, tests) the message is only logged and the box answers
// with its no-UI answer.
#pragma once

#include <functional>
#include <string>

namespace fw {

// Box flags and answers, numbered as the platform numbers them.
enum MessageBoxFlags : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbAbortRetryIgnore = 0x2,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbRetryCancel = 0x5,
  kMbCancelTryContinue = 0x6,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
  kMbDefButton2 = 0x100,
  kMbDefButton3 = 0x200,
};
enum MessageBoxAnswer : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdAbort = 3,
  kIdRetry = 4,
  kIdIgnore = 5,
  kIdYes = 6,
  kIdNo = 7,
  kIdTryAgain = 10,
  kIdContinue = 11,
};

class MessageBox {
 public:
  using Handler = std::function<int(const std::wstring& text, unsigned flags)>;

  // Installed by the user interface; an empty handler means there is none.
  static void SetHandler(Handler handler);
  static bool HasHandler();
  // Logs the text, then shows it through the handler; answers the button pressed.
  static int Show(const std::wstring& text, unsigned flags);
  // Shows without logging, for callers that log the message and the answer themselves.
  static int Ask(const std::wstring& text, unsigned flags);
  // The answer of a box that nobody sees: OK for OK, No for Yes/No and Yes/No/Cancel, Abort for
  // Abort/Retry/Ignore, Cancel for every other button set.
  static int DefaultAnswer(unsigned flags);
};

}  // namespace fw
