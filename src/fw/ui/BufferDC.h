// Drawing that reaches its target in one step: a drawing context over an off-screen picture of
// a rectangle, first filled with the background; Flush (or the destructor) copies the picture
// onto the target context at the rectangle's position (kSrcCopy), once. On a printer context
// nothing is buffered: the drawing goes straight onto the printer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"

namespace fw::ui {

class Window;

class CBufferDC {
 public:
  // background is 0xAARRGGBB (0 leaves the picture transparent). An empty rectangle gives no
  // drawing context (IsValid false) and copies nothing.
  CBufferDC(fw::DeviceContext& target, const fw::Rect& rect, std::uint32_t background);
  // The area (none: the target's clip box) filled with the background of the window whose
  // contents the target paints (none: left transparent).
  CBufferDC(fw::DeviceContext& target, const Window* owner,
            std::optional<fw::Rect> area = std::nullopt);
  ~CBufferDC();
  CBufferDC(const CBufferDC&) = delete;
  CBufferDC& operator=(const CBufferDC&) = delete;

  [[nodiscard]] bool IsValid() const { return dc_ != nullptr; }
  // The context to draw in. Off-screen its (0, 0) is the rectangle's top-left corner; on a
  // printer it is the target itself.
  [[nodiscard]] fw::DeviceContext& DC() { return *dc_; }
  [[nodiscard]] bool IsOffScreen() const { return offScreen_; }
  [[nodiscard]] const fw::Rect& Area() const { return rect_; }
  [[nodiscard]] const fw::ImageBuffer& Picture() const { return picture_; }
  // Copies the picture onto the target; later calls (and any on a printer) do nothing.
  void Flush();

 private:
  void Make(std::uint32_t background);

  fw::DeviceContext& target_;
  fw::Rect rect_;
  bool offScreen_ = true;
  fw::ImageBuffer picture_;
  std::unique_ptr<fw::DeviceContext> pictureDc_;
  fw::DeviceContext* dc_ = nullptr;
  bool flushed_ = false;
};

}  // namespace fw::ui
