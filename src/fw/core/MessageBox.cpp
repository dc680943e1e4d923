// Message-box hook.
#include "fw/core/MessageBox.h"

#include <mutex>
#include <utility>
#include <vector>

#include "fw/core/Diagnostics.h"

namespace fw {
namespace {

constexpr int kSeverityMessageBox = 7;

std::mutex& HandlerMutex() {
  static std::mutex m;
  return m;
}

MessageBox::Handler& CurrentHandler() {
  static MessageBox::Handler handler;
  return handler;
}

}  // namespace

void MessageBox::SetHandler(Handler handler) {
  std::lock_guard lock(HandlerMutex());
  CurrentHandler() = std::move(handler);
}

bool MessageBox::HasHandler() {
  std::lock_guard lock(HandlerMutex());
  return static_cast<bool>(CurrentHandler());
}

int MessageBox::DefaultAnswer(unsigned flags) {
  static const std::vector<std::vector<int>> kButtons = {
      {kIdOk},
      {kIdOk, kIdCancel},
      {kIdAbort, kIdRetry, kIdIgnore},
      {kIdYes, kIdNo, kIdCancel},
      {kIdYes, kIdNo},
      {kIdRetry, kIdCancel},
      {kIdCancel, kIdTryAgain, kIdContinue},
  };
  const unsigned type = flags & 0xF;
  const auto& buttons = type < kButtons.size() ? kButtons[type] : kButtons[0];
  const unsigned index = (flags & 0xF00) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

int MessageBox::Show(const std::wstring& text, unsigned flags) {
  Diagnostics::Write(kSeverityMessageBox, "fw::MessageBox::Show", __FILE__, __LINE__, text);
  Handler handler;
  {
    std::lock_guard lock(HandlerMutex());
    handler = CurrentHandler();
  }
  return handler ? handler(text, flags) : DefaultAnswer(flags);
}

}  // namespace fw
