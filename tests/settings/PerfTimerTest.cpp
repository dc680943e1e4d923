// Performance timer: start, stop, resume, reset and reading while running.
#include "settings/PerfTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace settings_perf_timer_test {
namespace {

// Checks CPerfTimer against real sleeps: lower bounds sit just under the slept time, because
// sleep_for waits at least that long, and upper bounds leave slack for a slow machine.
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(PerfTimer, ReadsZeroUntilStarted) {
  CPerfTimer timer(false);
  Sleep(5);
  EXPECT_EQ(timer.Elapsed(), 0.0);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_LE(CPerfTimer::Calibration(), 0);
  EXPECT_GT(CPerfTimer::Frequency(), 0);
}

TEST(PerfTimer, ResumeAddsRunningSpans) {
  CPerfTimer timer(false);
  timer.Start();
  Sleep(30);
  timer.Stop();
  const double first = timer.Elapsed();
  EXPECT_GE(first, 0.029);
  Sleep(400);  // stopped: not counted
  EXPECT_EQ(timer.Elapsed(), first);
  // False keeps the time gathered so far, so this span is added to the first one.
  timer.Start(false);
  Sleep(30);
  timer.Stop();
  const double both = timer.Elapsed();
  EXPECT_GE(both, first + 0.029);
  // Counting the pause would give at least first + 0.43 s, while the 30 ms span may still overrun
  // by some 320 ms.
  EXPECT_LT(both, first + 0.350);  // the stopped 400 ms were left out
}

TEST(PerfTimer, ResetRestartsFromZero) {
  CPerfTimer timer(true);
  Sleep(400);
  timer.Start(true);
  EXPECT_LT(timer.Elapsed(), 0.350);
}

TEST(PerfTimer, ElapsedWhileRunningKeepsRunning) {
  CPerfTimer timer(true);
  Sleep(5);
  const double a = timer.Elapsed();
  Sleep(5);
  const double b = timer.Elapsed();
  EXPECT_GT(a, 0.0);
  EXPECT_GT(b, a);
  EXPECT_TRUE(timer.IsRunning());
}

}  // namespace
}  // namespace settings_perf_timer_test
