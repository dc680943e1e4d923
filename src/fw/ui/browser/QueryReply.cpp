/*
 * Success, Failure, the destructor and move assignment all answer through Send, whose answered_
 * flag lets one answer out.
 */
#include "fw/ui/browser/QueryReply.h"

#include <utility>

namespace fw::ui::browser {

QueryReply::QueryReply() = default;

QueryReply::QueryReply(Sender sender) : sender_(std::move(sender)) {}

QueryReply::~QueryReply() {
  if (!answered_) Send(false, kUnanswered, L"no reply");
}

// The source is left marked as answered, so its destructor stays silent and the duty to answer
// moves here.
QueryReply::QueryReply(QueryReply&& other) noexcept
    : sender_(std::exchange(other.sender_, {})), answered_(std::exchange(other.answered_, true)) {}

QueryReply& QueryReply::operator=(QueryReply&& other) noexcept {
  if (this != &other) {
    // The query held so far would otherwise lose its reply.
    if (!answered_) Send(false, kUnanswered, L"no reply");
    sender_ = std::exchange(other.sender_, {});
    answered_ = std::exchange(other.answered_, true);
  }
  return *this;
}

void QueryReply::Success(const std::wstring& reply) { Send(true, 0, reply); }

void QueryReply::Failure(int code, const std::wstring& text) { Send(false, code, text); }

bool QueryReply::Answered() const { return answered_; }

void QueryReply::Send(bool ok, int code, const std::wstring& text) {
  if (answered_) return;
  answered_ = true;
  // With the flag set and the sender moved to a local, the callback may call or even destroy this
  // reply.
  Sender sender = std::exchange(sender_, {});
  if (sender) sender(ok, code, text);
}

}  // namespace fw::ui::browser
