// Metrics of the selected font in logical units, as the drawing context reports them.
#pragma once

#include <cstdint>

namespace fw {

struct TextMetrics {
  std::int32_t height = 0;  // ascent + descent
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t internalLeading = 0;  // height minus the em size
  std::int32_t externalLeading = 0;
  std::int32_t aveCharWidth = 0;
  std::int32_t maxCharWidth = 0;
};

}  // namespace fw
