// Elapsed wall-clock time over the monotonic clock; start, stop, resume and read while running.
// The measured cost of one start and stop is taken off every measurement.
#pragma once

#include <cstdint>

class CPerfTimer {
 public:
  explicit CPerfTimer(bool start = false);
  virtual ~CPerfTimer() = default;

  void Start(bool reset = false);
  void Stop();
  // Seconds measured so far; a running timer keeps running.
  double Elapsed() const;
  bool IsRunning() const;

  // Ticks per second of the counter.
  static std::int64_t Frequency();
  // Minus the ticks of one start and stop (zero or negative).
  static std::int64_t Calibration();

 protected:
  // Bracket every access to the count; a timer shared between threads makes them exclusive.
  virtual void Lock() const {}
  virtual void Unlock() const {}

 private:
  static std::int64_t Now();
  // Running: the counter value at which it would have started had it never paused.
  // Stopped: minus the accumulated ticks.
  std::int64_t count_ = 0;
};
