// Limits of the pictures a case takes in, shared with the programs that import pictures for it
// (the SVG editor and the rasterizer are told them at start-up).
#pragma once

#include <cstdint>

// The largest imported image, in pixels (2500 x 2500).
[[nodiscard]] constexpr std::int32_t GetMaxImportedImageSize() { return 6250000; }
