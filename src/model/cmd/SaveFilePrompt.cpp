// The installed Save As prompt of the model's operations.
#include "model/cmd/SaveFilePrompt.h"

#include <utility>

namespace {

// Holds the one prompt of the process in a function-local static, which installing, testing and
// asking all reach.
SaveFilePrompt& Slot() {
  static SaveFilePrompt prompt;
  return prompt;
}

}  // namespace

void SetSaveFilePrompt(SaveFilePrompt prompt) { Slot() = std::move(prompt); }

bool HasSaveFilePrompt() { return static_cast<bool>(Slot()); }

bool AskSaveFileName(SaveFileRequest& request) {
  if (!Slot()) return false;
  // The prompt fills a copy, so a cancelled or empty answer leaves the caller's request untouched.
  SaveFileRequest asked = request;
  if (!Slot()(asked) || asked.fileName.empty()) return false;
  request.fileName = std::move(asked.fileName);
  return true;
}
