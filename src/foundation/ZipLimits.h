// Caps the zip archive reader applies to what an archive declares.
#pragma once

#include <cstdint>

struct ZipLimits {
  // Largest uncompressed size an item may declare; larger items are refused before anyone
  // allocates for them, and no item ever yields more than its declared size.
  std::uint64_t maxItemSize = std::uint64_t{1} << 30;
};
