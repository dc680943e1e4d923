// Process-wide tuning of the C heap for an editor whose actions allocate and free many small
// objects at once (a command per shape of a large selection, undo snapshots).
#pragma once

#include <cstddef>

// Free heap at the top of up to this many bytes stays with the process instead of going back to
// the system after every large action.
inline constexpr std::size_t kKeptFreeHeap = std::size_t{64} << 20;

// Applies the tuning once; start-up calls it before the first large allocations.
void KeepFreedHeap();
