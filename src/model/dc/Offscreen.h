// A screen-compatible memory bitmap for drawing icons and measuring: a drawing context over an
// image of width x height pixels in the text mapping mode (one logical unit per pixel).
#pragma once

#include <memory>

#include "fw/core/Object.h"

class CISImageEx;
namespace fw {
class DeviceContext;
class ImageBuffer;
}  // namespace fw

class kOffscreen : public fw::Object {
 public:
  kOffscreen();
  ~kOffscreen() override;
  kOffscreen(const kOffscreen&) = delete;
  kOffscreen& operator=(const kOffscreen&) = delete;

  // True when the memory bitmap of width x height pixels exists; a bitmap held before is
  // released first. False, with nothing created, for a size that is not positive or larger
  // than an image can hold.
  [[nodiscard]] bool Create(int width, int height);
  [[nodiscard]] bool IsCreated() const { return created_ != 0; }
  // The memory context to draw on; null until created.
  [[nodiscard]] fw::DeviceContext* GetMemoryDC() const { return memoryDc_.get(); }
  // Copies the whole bitmap's pixels into the image as 24 bits, whatever mapping the drawing
  // left; false when not created or when the copy fails.
  [[nodiscard]] bool CopyToImage(CISImageEx& image) const;

 private:
  void Release();

  int created_ = 0;
  std::unique_ptr<fw::ImageBuffer> bitmap_;
  std::unique_ptr<fw::DeviceContext> memoryDc_;  // draws into bitmap_; goes first
  int previousMapMode_ = 0;
  int width_ = 0;
  int height_ = 0;
};
