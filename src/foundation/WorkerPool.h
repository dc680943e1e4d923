// A fixed set of worker threads running queued jobs, at most one job a worker at a time.
// Results and exceptions come back through futures.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

class WorkerPool {
 public:
  // workers == 0: one a processor core. Throws std::system_error when no thread starts.
  explicit WorkerPool(unsigned workers = 0);
  // Runs the jobs still queued, then joins the workers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  [[nodiscard]] unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }
  // The number of processor cores this process may run on, at least 1.
  [[nodiscard]] static unsigned CoreCount();

  // Queues job(); the future gives its result or rethrows what it threw.
  template <class Job>
  [[nodiscard]] std::future<std::invoke_result_t<Job>> Submit(Job job) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
    auto result = task->get_future();
    Enqueue([task] { (*task)(); });
    return result;
  }

 private:
  void Enqueue(std::function<void()> job);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
