// Performance timer.
#include "settings/PerfTimer.h"

#include <time.h>

#include <mutex>

namespace {

std::int64_t gFrequency = 1;
std::int64_t gCalibration = 0;
std::once_flag gCalibrated;

void StopCount(std::int64_t& count, std::int64_t now) {
  if (count > 0) {
    const std::int64_t d = count - now;
    count = d < gCalibration ? d - gCalibration : 0;
  }
}

}  // namespace

std::int64_t CPerfTimer::Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Offset by one tick so that a running count is always positive.
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec + 1;
}

std::int64_t CPerfTimer::Frequency() { return gFrequency; }
std::int64_t CPerfTimer::Calibration() { return gCalibration; }

CPerfTimer::CPerfTimer(bool start) {
  std::call_once(gCalibrated, [this] {
    gFrequency = 1000000000LL;
    gCalibration = 0;
    count_ = 0;
    Start(false);
    Stop();
    gCalibration = count_;
  });
  count_ = 0;
  if (start) Start(true);
}

void CPerfTimer::Start(bool reset) {
  const std::int64_t now = Now();
  Lock();
  if (reset) {
    count_ = now;
  } else if (count_ < 0) {
    count_ = now + count_;
  } else {
    count_ = now;
  }
  Unlock();
}

void CPerfTimer::Stop() {
  const std::int64_t now = Now();
  Lock();
  StopCount(count_, now);
  Unlock();
}

bool CPerfTimer::IsRunning() const {
  Lock();
  const bool running = count_ > 0;
  Unlock();
  return running;
}

double CPerfTimer::Elapsed() const {
  const std::int64_t now = Now();
  Lock();
  std::int64_t copy = count_;
  Unlock();
  StopCount(copy, now);
  return static_cast<double>(-copy) / static_cast<double>(gFrequency);
}
