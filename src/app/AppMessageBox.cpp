// The application's message boxes: the records of each message, the shown or log-only box, and
// its answer.
#include "app/AppMessageBox.h"

#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/MessageDialog.h"
#include "resources/StringIds.h"

namespace app {
namespace {

// Turns a message and its flag bits into a shown box or, when no window can be shown, into log
// records and a fixed answer. The text, instruction and string-id forms all end in
// DisplayEnhancedMessageBox, which picks the icon, caption and buttons from separate groups of
// bits in the same flags. A record of the message's kind is written before the box opens; the
// texts and the answer follow once it has closed. String-table texts have fallbacks, so a missing
// entry doesn't leave a label empty.
constexpr const char* kScope = "CAppCommon::DisplayEnhancedMessageBox";
constexpr const wchar_t* kProductName = L"Pyrelta";

using fw::ui::MessageIcon;

struct Category {
  MessageIcon icon;
  int severity;
  const char* record;
};

// The icon of a shown box and the record written before it, by icon bits; the first match wins.
Category CategoryOf(unsigned flags) {
  // The tests run in this order because the bits can overlap: 0x30 holds both 0x20 and 0x10, so it
  // must be tested before either, or a warning would come out as a question. With flags 0x34 the
  // result is the warning icon, while 0x24 gives the question.
  if (flags & 0x80) {
    return {MessageIcon::kShield, Log::kWrn,
            "Logging a user message that we sent to a MessageBox():"};
  }
  if (flags & 0x40) {
    return {MessageIcon::kInformation, Log::kInf,
            "Logging an information message that we sent to a MessageBox():"};
  }
  if ((flags & 0x30) == 0x30) {
    return {MessageIcon::kWarning, Log::kWrn,
            "Logging a warning message that we sent to a MessageBox():"};
  }
  if (flags & 0x20) {
    return {MessageIcon::kQuestion, Log::kInf,
            "Logging a question message that we sent to a MessageBox():"};
  }
  if (flags & 0x10) {
    return {MessageIcon::kError, Log::kErr,
            "Logging an error message that we sent to a MessageBox():"};
  }
  return {MessageIcon::kWarning, Log::kWrn,
          "Logging an unspecified message that we sent to a MessageBox():"};
}

// The answer of a box nobody sees: OK for OK alone, No for Yes/No and Yes/No/Cancel, Cancel for
// every other button set.
int AnswerWithoutUi(unsigned flags) {
  // Only the low four bits name the button set, so icon and default-button bits don't disturb the
  // match: 0x124 is compared as 4.
  switch (flags & 0xF) {
    case fw::kMbOk:
      return fw::kIdOk;
    case fw::kMbYesNoCancel:
    case fw::kMbYesNo:
      return fw::kIdNo;
    default:
      return fw::kIdCancel;
  }
}

void LogText(const char* label, const std::wstring& text) {
  if (!text.empty()) KLOG(Log::kInf, kScope, label << text);
}

// The texts and the answer, after the box has closed (or answered by itself).
void LogMessage(const EnhancedMessage& message, int answer) {
  LogText("Instruction: ", message.instruction);
  LogText("Content: ", message.content);
  LogText("ExpandedInformation: ", message.expandedInformation);
  LogText("Footer: ", message.footer);
  // An answer of 0 means that no button was reported, so no response is recorded.
  if (answer != 0) KLOG(Log::kInf, kScope, "Response: " << answer);
}

// The one text the box shows: the instruction above the content.
std::wstring ShownText(const EnhancedMessage& message) {
  // The blank line is added only when both parts have text, so a message with one part gets no
  // stray empty lines.
  if (message.instruction.empty()) return message.content;
  if (message.content.empty()) return message.instruction;
  return message.instruction + L"\n\n" + message.content;
}

std::wstring TextOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? fallback : text;
}

// Unlike TextOr, the substitute comes from the string table too, so the result can still be empty
// if that entry is also missing.
std::wstring TextOrUnknown(unsigned id) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? fw::StringTable::Load(ids::strings::kUnknownMessage) : text;
}

}  // namespace

// Both conditions are needed: a run may have its interface enabled before a message handler is
// installed, and then the message is only logged.
bool AppMessageBox::ShowsWindows() const { return guiEnabled_ && fw::MessageBox::HasHandler(); }

int AppMessageBox::DisplayEnhancedMessageBox(const EnhancedMessage& message, unsigned flags) const {
  int answer = 0;
  if (!ShowsWindows()) {
    KLOG(Log::kWrn, kScope, "Logging a MessageBox() invocation made when the UI was disabled:");
    // The caller gets a normal button id and goes on as if the user had declined, or pressed OK
    // where OK is the only button.
    answer = AnswerWithoutUi(flags);
  } else {
    const Category category = CategoryOf(flags);
    KLOG(category.severity, kScope, category.record);
    if (fw::ui::MessageDialog::TaskFormAvailable()) {
      fw::ui::MessageTask task;
      task.title = Caption(flags, message.title);
      task.text = ShownText(message);
      task.expandedInformation = message.expandedInformation;
      task.expandedText = message.expandedControlText;
      task.collapsedText = message.collapsedControlText;
      // The labels for opening and closing the extra text matter only when there is such text;
      // labels set by the caller are kept, and each empty one is filled separately.
      if (!message.expandedInformation.empty()) {
        if (task.expandedText.empty())
          task.expandedText = TextOr(ids::strings::kLessInformation, L"Less information");
        if (task.collapsedText.empty())
          task.collapsedText = TextOr(ids::strings::kMoreInformation, L"More information");
      }
      task.footer = message.footer;
      task.icon = category.icon;
      task.buttons = Buttons(flags);
      // Bits 8 to 11 carry the default button's number: 0x124 gives 1, and clear bits give 0.
      task.defaultButton = (flags & 0xF00) >> 8;
      answer = fw::ui::MessageDialog::ShowTask(task);
    } else {
      // Without the task form the installed box shows the text with the same flags.
      answer = fw::MessageBox::Ask(ShownText(message), flags);
    }
  }
  // Runs on both paths, so an answer given without a box is recorded as a response as well.
  LogMessage(message, answer);
  return answer;
}

int AppMessageBox::DisplayMessageText(const std::wstring& text, unsigned flags) const {
  EnhancedMessage message;
  message.content = text;
  return DisplayEnhancedMessageBox(message, flags);
}

int AppMessageBox::DisplayInstructionMessage(const std::wstring& content,
                                             const std::wstring& instruction,
                                             unsigned flags) const {
  EnhancedMessage message;
  message.content = content;
  message.instruction = instruction;
  return DisplayEnhancedMessageBox(message, flags);
}

// Drops the answer; use PromptMessageId when the caller must act on the user's choice.
void AppMessageBox::DisplayMessageId(unsigned id, unsigned flags) const {
  static_cast<void>(DisplayMessageText(TextOrUnknown(id), flags));
}

int AppMessageBox::PromptMessageId(unsigned id, unsigned flags) const {
  return DisplayMessageText(TextOrUnknown(id), flags);
}

// Static, so it works without an application object; it writes the log record and never opens a
// box.
void AppMessageBox::DisplayMessageBox(const std::wstring& text) {
  KLOG(Log::kWrn, "CAppCommon::DisplayMessageBox",
       "Logging a message sent to a MessageBox when there is no UI: " << text);
}

std::vector<int> AppMessageBox::Buttons(unsigned flags) {
  // Sets that share bits are tested from the wider to the narrower: 5 contains 4, so testing 4
  // first would turn Retry/Cancel into Yes/No, and 3 must likewise come before 2 and 1. The order
  // within each list is the order handed to the task form.
  if ((flags & 6) == 6) return {fw::kIdOk, fw::kIdCancel, fw::kIdRetry};
  if ((flags & 5) == 5) return {fw::kIdRetry, fw::kIdCancel};
  if (flags & 4) return {fw::kIdYes, fw::kIdNo};
  if ((flags & 3) == 3) return {fw::kIdYes, fw::kIdNo, fw::kIdCancel};
  if (flags & 2) return {fw::kIdRetry, fw::kIdCancel, fw::kIdNo};
  if (flags & 1) return {fw::kIdOk, fw::kIdCancel};
  return {fw::kIdOk};
}

std::wstring AppMessageBox::Caption(unsigned flags, const std::wstring& title) {
  const std::wstring product = kProductName;
  if (!title.empty()) return product + L" - " + title;
  // A given title has already won over the icon bits here. Then 0xC0 covers the shield and
  // information icons ahead of the lower bits, as CategoryOf does, so caption and icon agree: 0x30
  // gives "Pyrelta - Warning" with the fallback word, 0x40 just "Pyrelta".
  if (flags & 0xC0) return product;
  if ((flags & 0x30) == 0x30)
    return product + L" - " + TextOr(ids::strings::kWarningCaption, L"Warning");
  if (flags & 0x20) return product;
  if (flags & 0x10) return product + L" - " + TextOr(ids::strings::kErrorCaption, L"Error");
  return product;
}

}  // namespace app
