// The clock of the progress dialogs: milliseconds of a 64-bit monotonic clock, which neither
// wraps nor jumps with the wall clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "settings/ProgressSink.h"

namespace progress {

inline std::uint64_t NowMs() { return ProgressSink::NowMs(); }

// The controls of the dialog template all progress dialogs share, ids::dialogs::kProgress.
constexpr unsigned kCancelButton = 2;
constexpr unsigned kPercentText = 4430;
constexpr unsigned kProgressBar = 4431;

}  // namespace progress
