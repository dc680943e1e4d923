// Nearest palette entry by squared colour distance; the first of equally near entries wins.
#include "foundation/ImageColorMatcher.h"

#include "foundation/ImagePixelOps.h"

std::uint8_t ImageColorMatcher::Closest(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // Red 1, green 2, blue 3 give the key 0x030201, so distinct colours cannot share a cached
  // answer.
  const std::uint32_t key = red | (green << 8) | (blue << 16);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::uint8_t best = 0;
  std::uint64_t bestDistance = UINT64_MAX;
  for (unsigned i = 0; i < count_; ++i) {
    const ImagePaletteEntry& e = palette_[i];
    const std::uint64_t d =
        ImagePixelOps::DistanceSquared(red, green, blue, e.red, e.green, e.blue);
    if (d < bestDistance) {
      bestDistance = d;
      // The constructor caps the count at 256, so the index fits a byte.
      best = static_cast<std::uint8_t>(i);
      // No later entry can beat distance 0.
      if (d == 0) break;
    }
  }
  cache_.emplace(key, best);
  return best;
}
