// The progress of a case file copied into place across file systems, and the wait between
// attempts to open a case or pending file.
#pragma once

#include <chrono>
#include <cstdint>

#include "settings/ProgressSink.h"

// The share of the total, in whole percent to the nearest (exact halves go down); 0 for an
// empty total.
int DocfileMovePercent(std::uint64_t transferred, std::uint64_t total);

// Shows the copy's progress in the dialog (none: nothing): moves its bar once it is up, else
// lets it show itself when it is due.
void DocfileMoveProgress(std::uint64_t total, std::uint64_t transferred,
                         ProgressSink::PercentDialog* dialog);

// The wait between attempts to open a case or pending file.
inline constexpr std::chrono::milliseconds kDocfileRetryWait{500};

// Tests only: replaces the sleep between open attempts; null restores the real sleep.
using DocfileRetryWait = void (*)(std::chrono::milliseconds wait);
void SetDocfileRetryWaitForTesting(DocfileRetryWait wait);
