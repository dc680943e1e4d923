// Starts a worker thread and lets the starter wait, with a time-out, until the worker reports
// whether its set-up succeeded.
//
// Contract:
//  - The state is 21 (pending) until the worker reports: 0 through signalStarted, or the
//    worker's own code and text through signalFailed. It never returns to 21, so one object
//    serves one start.
//  - waitForStart answers the reported state, with the worker's text as error when the state is
//    not 0 (empty on 0). When the time-out passes first the state becomes 18, the error
//    "timeout waiting for thread to initialize", and 18 is the answer; a later report overwrites
//    the state but wakes nobody.
//  - A thread that cannot be created leaves the handle empty; the wait then ends by its time-out.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/RasterizerResult.h"

namespace svg {

class ThreadStartSignal {
 public:
  ThreadStartSignal() = default;
  ThreadStartSignal(const ThreadStartSignal&) = delete;
  ThreadStartSignal& operator=(const ThreadStartSignal&) = delete;

  // Runs routine on a new thread, stored in thread, and waits as waitForStart.
  RasterizerResult startThread(std::function<void()> routine, int timeoutMs, std::thread& thread,
                               std::wstring& error);
  RasterizerResult waitForStart(int timeoutMs, std::wstring& error);
  void signalStarted();
  void signalFailed(RasterizerResult code, const std::wstring& text);

 private:
  std::mutex lock_;
  std::condition_variable wakeUp_;
  RasterizerResult state_ = kRasterizerPending;
  std::wstring message_;
};

}  // namespace svg
