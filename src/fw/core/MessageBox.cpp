// Message-box hook.
#include "fw/core/MessageBox.h"

#include <utility>
#include <vector>

#include "fw/core/Diagnostics.h"
#include "fw/core/Guarded.h"

namespace fw {
namespace {

constexpr int kSeverityMessageBox = 7;

Guarded<MessageBox::Handler>& CurrentHandler() {
  static Guarded<MessageBox::Handler> handler;
  return handler;
}

}  // namespace

void MessageBox::SetHandler(Handler handler) { CurrentHandler().Set(std::move(handler)); }

bool MessageBox::HasHandler() { return static_cast<bool>(CurrentHandler().Get()); }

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
  const Handler handler = CurrentHandler().Get();
  return handler ? handler(text, flags) : DefaultAnswer(flags);
}

}  // namespace fw
