/*
 * Passes a worker's start-up result to the waiting starter through a state and a text under one
 * mutex; the routine itself must call one of the signal methods.
 */
#include "ThreadStartSignal.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace svg {

RasterizerResult ThreadStartSignal::startThread(std::function<void()> routine, int timeoutMs,
                                                std::thread& thread, std::wstring& error) {
  try {
    thread = std::thread(std::move(routine));
  } catch (const std::system_error&) {
    thread = std::thread();
  }
  return waitForStart(timeoutMs, error);
}

RasterizerResult ThreadStartSignal::waitForStart(int timeoutMs, std::wstring& error) {
  std::unique_lock guard(lock_);
  // The state is tested before sleeping, so a report made before the wait began is not missed, and
  // a spurious wake-up does not end the wait.
  if (!wakeUp_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                        [this] { return state_ != kRasterizerPending; })) {
    error = L"timeout waiting for thread to initialize";
    state_ = kRasterizerTimeout;
    return state_;
  }
  error = state_ == kRasterizerOk ? std::wstring() : message_;
  return state_;
}

void ThreadStartSignal::signalStarted() {
  const std::lock_guard guard(lock_);
  state_ = kRasterizerOk;
  wakeUp_.notify_one();
}

void ThreadStartSignal::signalFailed(RasterizerResult code, const std::wstring& text) {
  const std::lock_guard guard(lock_);
  state_ = code;
  // Set under the same lock as the code, so the waiter never sees one without the other.
  message_ = text;
  wakeUp_.notify_one();
}

}  // namespace svg
