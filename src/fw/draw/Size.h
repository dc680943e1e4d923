// An integer width and height (extents, text sizes).
#pragma once

#include <cstdint>

namespace fw {

struct Size {
  std::int32_t cx = 0;
  std::int32_t cy = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace fw
