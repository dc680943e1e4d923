// A start-up worker thread: created suspended, resumed, then joined by the start-up.
#pragma once

#include <functional>
#include <future>
#include <thread>

namespace app {

class StartupWorker {
 public:
  // Starts the thread suspended; it runs the work only after Resume.
  explicit StartupWorker(std::function<void()> work);
  // Resumes (when still suspended) and joins.
  ~StartupWorker();
  StartupWorker(const StartupWorker&) = delete;
  StartupWorker& operator=(const StartupWorker&) = delete;

  void Resume();
  // Waits for the work to end (resumes first when still suspended).
  void Join();
  bool Joinable() const { return thread_.joinable(); }

 private:
  std::promise<void> resume_;
  bool resumed_ = false;
  std::thread thread_;
};

}  // namespace app
