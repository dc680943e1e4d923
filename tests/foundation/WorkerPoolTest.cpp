// The worker pool: no more jobs at once than workers, every result and exception handed back,
// queued jobs run before the pool goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/WorkerPool.h"

namespace foundation_worker_pool_test {
namespace {

TEST(WorkerPool, RunsAsManyJobsAtOnceAsItHasWorkersAndNoMore) {
  for (unsigned workers : {1u, 2u, 4u}) {
    SCOPED_TRACE(workers);
    std::mutex mutex;
    std::condition_variable changed;
    unsigned active = 0;
    unsigned peak = 0;
    unsigned started = 0;
    constexpr unsigned kJobs = 12;
    {
      WorkerPool pool(workers);
      ASSERT_EQ(pool.Workers(), workers);
      std::vector<std::future<unsigned>> results;
      for (unsigned i = 0; i < kJobs; ++i) {
        results.push_back(pool.Submit([&, i] {
          std::unique_lock lock(mutex);
          ++started;
          peak = std::max(peak, ++active);
          changed.notify_all();
          // Each job holds its worker until its group of `workers` jobs has started (bounded
          // wait: a pool running fewer at once fails instead of hanging), then a moment longer,
          // in which a pool running more at once starts another.
          const unsigned group = std::min((i / workers + 1) * workers, kJobs);
          changed.wait_for(lock, std::chrono::seconds(10), [&] { return started >= group; });
          changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return active > workers; });
          --active;
          return i * i;
        }));
      }
      for (unsigned i = 0; i < kJobs; ++i) EXPECT_EQ(results[i].get(), i * i);
    }
    EXPECT_EQ(peak, workers);
    EXPECT_EQ(started, kJobs);
  }
}

TEST(WorkerPool, ExceptionsReachTheirOwnFuture) {
  WorkerPool pool(3);
  std::vector<std::future<int>> results;
  for (int i = 0; i < 9; ++i) {
    results.push_back(pool.Submit([i]() -> int {
      if (i % 3 == 1) throw std::runtime_error("job " + std::to_string(i));
      return i;
    }));
  }
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 1) {
      try {
        (void)results[i].get();
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "job " + std::to_string(i));
      }
    } else {
      EXPECT_EQ(results[i].get(), i);
    }
  }
}

TEST(WorkerPool, QueuedJobsRunBeforeThePoolGoes) {
  std::atomic<int> ran{0};
  {
    WorkerPool pool(2);
    for (int i = 0; i < 50; ++i) (void)pool.Submit([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 50);
}

TEST(WorkerPool, DefaultsToTheCoreCount) {
  WorkerPool pool;
  EXPECT_EQ(pool.Workers(), WorkerPool::CoreCount());
  EXPECT_GE(WorkerPool::CoreCount(), 1u);
}

}  // namespace
}  // namespace foundation_worker_pool_test
