// Drawing through an off-screen picture that reaches its target in one step.
#include "fw/ui/BufferDC.h"

#include "fw/draw/DrawConstants.h"

namespace fw::ui {

CBufferDC::CBufferDC(fw::DeviceContext& target, const fw::Rect& rect, std::uint32_t background)
    : target_(target), rect_(rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  picture_ = fw::ImageBuffer(rect.Width(), rect.Height(), background);
  dc_ = fw::DeviceContext::ForImage(picture_, target.DpiX());
}

CBufferDC::~CBufferDC() { Flush(); }

void CBufferDC::Flush() {
  if (flushed_ || dc_ == nullptr) return;
  flushed_ = true;
  dc_->Flush();
  target_.BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), dc_.get(), 0, 0,
                 fw::kSrcCopy);
  target_.Flush();
}

}  // namespace fw::ui
