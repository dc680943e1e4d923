// The answer to one page query: the page's onSuccess(reply) or onFailure(code, text) callback.
//
// Contract:
//  - Answered at most once: the first Success or Failure counts; later calls do nothing.
//  - A reply that is destroyed (or moved from into another reply that is destroyed) without an
//    answer answers Failure(kUnanswered, "no reply"), so that no page waits for ever.
//  - An answer given after the page has closed or gone to another document is dropped.
//  - Move-only; on the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw::ui::browser {

class QueryReply {
 public:
  // The failure code of a query the host dropped without answering.
  static constexpr int kUnanswered = -1;

  // ok, then the reply text (success) or the code and text (failure).
  using Sender = std::function<void(bool ok, int code, const std::wstring& text)>;

  // A reply that answers nowhere (for tests and placeholders).
  QueryReply();
  explicit QueryReply(Sender sender);
  ~QueryReply();
  QueryReply(QueryReply&& other) noexcept;
  QueryReply& operator=(QueryReply&& other) noexcept;
  QueryReply(const QueryReply&) = delete;
  QueryReply& operator=(const QueryReply&) = delete;

  void Success(const std::wstring& reply);
  void Failure(int code, const std::wstring& text);
  // Whether Success or Failure has been called.
  [[nodiscard]] bool Answered() const;

 private:
  void Send(bool ok, int code, const std::wstring& text);
  Sender sender_;
  bool answered_ = false;
};

}  // namespace fw::ui::browser
