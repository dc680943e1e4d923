// Drawing that reaches its target in one step: a drawing context over an off-screen picture of
// a rectangle, first filled with the background; Flush (or the destructor) copies the picture
// onto the target context at the rectangle's position (kSrcCopy), once.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"

namespace fw::ui {

class CBufferDC {
 public:
  // background is 0xAARRGGBB (0 leaves the picture transparent). An empty rectangle gives no
  // drawing context (IsValid false) and copies nothing.
  CBufferDC(fw::DeviceContext& target, const fw::Rect& rect, std::uint32_t background);
  ~CBufferDC();
  CBufferDC(const CBufferDC&) = delete;
  CBufferDC& operator=(const CBufferDC&) = delete;

  [[nodiscard]] bool IsValid() const { return dc_ != nullptr; }
  // The context to draw in; its (0, 0) is the rectangle's top-left corner.
  [[nodiscard]] fw::DeviceContext& DC() { return *dc_; }
  [[nodiscard]] const fw::ImageBuffer& Picture() const { return picture_; }
  // Copies the picture onto the target; later calls do nothing.
  void Flush();

 private:
  fw::DeviceContext& target_;
  fw::Rect rect_;
  fw::ImageBuffer picture_;
  std::unique_ptr<fw::DeviceContext> dc_;
  bool flushed_ = false;
};

}  // namespace fw::ui
