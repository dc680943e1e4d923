// A bitmap drawn onto a device context whole, at its origin (the editor window's background).
// Its size is read from the bitmap when first asked and kept.
#pragma once

#include "fw/draw/ImageBuffer.h"

namespace fw {
class DeviceContext;
}

namespace fw::ui {

class CTransBmp {
 public:
  CTransBmp() = default;
  explicit CTransBmp(fw::ImageBuffer image);

  // Replaces the bitmap; its size is read again when next asked.
  void Attach(fw::ImageBuffer image);
  [[nodiscard]] bool IsEmpty() const { return image_.IsEmpty(); }

  // The bitmap's size in pixels; 0 without a bitmap. Read once and kept, read again while
  // either kept value is 0.
  int GetWidth();
  int GetHeight();

  // Copies the whole bitmap to (0, 0) of the context; false without a bitmap or when the copy
  // fails.
  bool Rira(fw::DeviceContext& dc);

 private:
  void ReadSize();

  fw::ImageBuffer image_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace fw::ui
