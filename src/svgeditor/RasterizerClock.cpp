/*
 * Reads the wall clock, which can jump when the system time is set, through one lazily built,
 * stateless object.
 */
#include "RasterizerClock.h"

namespace svg {
namespace {

class SystemClock final : public RasterizerClock {
 public:
  [[nodiscard]] TimePoint now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

const RasterizerClock& SystemRasterizerClock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace svg
