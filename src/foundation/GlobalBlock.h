// A block of memory handed between routines and owners (clipboard data, packed bitmaps, text):
// the platform's movable global memory handle becomes one owned byte vector.
#pragma once

#include <cstdint>
#include <vector>

using GlobalBlock = std::vector<std::uint8_t>;
