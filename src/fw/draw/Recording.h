// A recording of drawing operations (the metafile of the drawing code): a context draws into
// it, and it plays back onto any other context at a device position.
#pragma once

#include <memory>

#include "fw/draw/DeviceContext.h"

namespace fw {

class Recording {
 public:
  // A recording of width x height device pixels at dpi; nothing for sizes that are not positive.
  [[nodiscard]] static std::unique_ptr<Recording> Create(int width, int height, int dpi = 96);
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  // The context that records.
  [[nodiscard]] DeviceContext& Context() { return *context_; }
  // Draws what was recorded onto target with the recording's origin at the target's device
  // point (x, y), one recorded pixel to one target pixel.
  bool PlayOnto(DeviceContext& target, int x, int y) const;
  // Draws what was recorded scaled into the target's device rectangle (either corner order).
  bool PlayInto(DeviceContext& target, const Rect& rect) const;

 private:
  Recording() = default;

  std::unique_ptr<DeviceContext> context_;
};

}  // namespace fw
