// A clock the test moves and a browser owner that records the pool's calls, for the tests of
// the rasterizer's pool and client.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "svgeditor/RasterizerClock.h"
#include "svgeditor/RasterizerPoolHandler.h"

namespace rasterizer_test {

using namespace std::chrono_literals;
using svg::RasterizerClock;
using svg::RasterizerPoolHandler;

// How long a wait for the pool's thread may take before the test fails; a loaded machine (the
// whole suite at once) can hold the thread up for seconds. Passing waits end at once.
inline constexpr auto kPatience = 30s;

class FakeClock final : public RasterizerClock {
 public:
  [[nodiscard]] TimePoint now() const override {
    return base_ + std::chrono::milliseconds(offsetMs_.load());
  }
  void advance(std::chrono::milliseconds by) { offsetMs_ += by.count(); }

 private:
  TimePoint base_ = std::chrono::system_clock::now();
  std::atomic<long long> offsetMs_ = 0;
};

struct Call {
  explicit Call(std::wstring kind, int browser = 0, std::wstring function = {},
                std::wstring argument = {})
      : kind(std::move(kind)),
        browser(browser),
        function(std::move(function)),
        argument(std::move(argument)) {}
  std::wstring kind;
  int browser;
  std::wstring function;
  std::wstring argument;
  bool operator==(const Call&) const = default;
};

// The browsers' owner: records every call; a page call may be answered at once.
class FakeHandler final : public RasterizerPoolHandler {
 public:
  using Answer =
      std::function<void(int browser, const std::wstring& function, const std::wstring& argument)>;

  void createRasterizerBrowser() override {
    add(Call(L"create"));
    std::function<void(int)> ready;
    {
      const std::lock_guard guard(lock_);
      ready = ready_;
      ++created_;
    }
    if (ready) ready(created_);
  }
  // Every new browser reports ready at once, numbered from 1 in order of creation.
  void setReady(std::function<void(int)> ready) {
    const std::lock_guard guard(lock_);
    ready_ = std::move(ready);
  }
  void closeRasterizerBrowser(int browser) override { add(Call(L"close", browser)); }
  void executeRasterizerScript(int browser, const std::wstring& function,
                               const std::wstring& argument) override {
    add(Call(L"script", browser, function, argument));
    Answer answer;
    {
      const std::lock_guard guard(lock_);
      answer = answer_;
    }
    if (answer) answer(browser, function, argument);
  }

  void setAnswer(Answer answer) {
    const std::lock_guard guard(lock_);
    answer_ = std::move(answer);
  }
  [[nodiscard]] std::vector<Call> calls() {
    const std::lock_guard guard(lock_);
    return calls_;
  }
  [[nodiscard]] std::vector<Call> callsOf(const std::wstring& kind) {
    std::vector<Call> found;
    for (const Call& call : calls()) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }
  bool waitForCount(const std::wstring& kind, std::size_t count) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, kPatience, [&] {
      std::size_t n = 0;
      for (const Call& call : calls_) n += call.kind == kind ? 1 : 0;
      return n >= count;
    });
  }

 private:
  void add(Call call) {
    const std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
    changed_.notify_all();
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
  Answer answer_;
  std::function<void(int)> ready_;
  int created_ = 0;
};

}  // namespace rasterizer_test
