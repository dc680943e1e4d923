// The clock the rasterizer's pool and client read their time-outs from (the task and the purge
// ages); tests put their own in, so the long rules run without waiting.
#pragma once

#include <chrono>

namespace svg {

class RasterizerClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~RasterizerClock() = default;
  [[nodiscard]] virtual TimePoint now() const = 0;
};

// The system clock; one object for the process.
[[nodiscard]] const RasterizerClock& SystemRasterizerClock();

}  // namespace svg
