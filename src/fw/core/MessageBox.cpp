// Message-box hook.
#include "fw/core/MessageBox.h"

#include <utility>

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
  // Nobody sees the box, so a question takes its No or Cancel path; Abort/Retry/Ignore, which
  // has no Cancel button, stops.
  switch (flags & 0xF) {
    case kMbOk:
      return kIdOk;
    case kMbYesNoCancel:
    case kMbYesNo:
      return kIdNo;
    case kMbAbortRetryIgnore:
      return kIdAbort;
    default:
      return kIdCancel;
  }
}

int MessageBox::Show(const std::wstring& text, unsigned flags) {
  Diagnostics::Write(kSeverityMessageBox, "fw::MessageBox::Show", __FILE__, __LINE__, text);
  return Ask(text, flags);
}

int MessageBox::Ask(const std::wstring& text, unsigned flags) {
  const Handler handler = CurrentHandler().Get();
  return handler ? handler(text, flags) : DefaultAnswer(flags);
}

}  // namespace fw
