// Drawing through an off-screen picture that reaches its target in one step.
#include "fw/ui/BufferDC.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "fw/draw/Brush.h"
#include "fw/draw/Color.h"
#include "fw/draw/DrawConstants.h"
#include "fw/ui/Window.h"

namespace fw::ui {
namespace {

// The colour the window's widget paints behind its contents, 0xAARRGGBB; 0 without one.
std::uint32_t WindowBackground(const Window* owner) {
  const QWidget* widget = owner != nullptr ? owner->Widget() : nullptr;
  if (widget == nullptr) return 0;
  return static_cast<std::uint32_t>(widget->palette().color(widget->backgroundRole()).rgba());
}

// A target that reports no clip box yields a default rectangle instead of whatever the failed call
// left in box.
fw::Rect ClipBox(const fw::DeviceContext& target) {
  fw::Rect box{};
  if (!target.GetClipBox(box)) return {};
  return box;
}

}  // namespace

CBufferDC::CBufferDC(fw::DeviceContext& target, const fw::Rect& rect, std::uint32_t background)
    : target_(target), rect_(rect) {
  Make(background);
}

CBufferDC::CBufferDC(fw::DeviceContext& target, const Window* owner, std::optional<fw::Rect> area)
    : target_(target), rect_(area ? *area : ClipBox(target)) {
  Make(WindowBackground(owner));
}

void CBufferDC::Make(std::uint32_t background) {
  if (rect_.Width() <= 0 || rect_.Height() <= 0) return;
  // On a printer DC() is the target itself, so drawing uses the target's own coordinates, and
  // offScreen_ false makes Flush return before any copy.
  if (target_.IsPrinting()) {
    offScreen_ = false;
    dc_ = &target_;
    // The alpha byte only decides whether to fill; the brush gets the other three. 0xFF336699
    // fills with MakeColor(51, 102, 153), and alpha 0 leaves the page untouched.
    if ((background >> 24) != 0) {
      const auto part = [background](int shift) {
        return static_cast<int>((background >> shift) & 0xFF);
      };
      target_.FillRect(rect_, *fw::Brush::Solid(fw::MakeColor(part(16), part(8), part(0))));
    }
    return;
  }
  picture_ = fw::ImageBuffer(rect_.Width(), rect_.Height(), background);
  // picture_ is declared before pictureDc_, so on destruction the context goes before the picture
  // it draws on.
  pictureDc_ = fw::DeviceContext::ForImage(picture_, target_.DpiX());
  dc_ = pictureDc_.get();
}

CBufferDC::~CBufferDC() { Flush(); }

void CBufferDC::Flush() {
  // flushed_ keeps the destructor from copying a second time after an explicit Flush, which would
  // overwrite anything drawn on the target in between.
  if (flushed_ || !offScreen_ || dc_ == nullptr) return;
  flushed_ = true;
  dc_->Flush();
  target_.BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), dc_, 0, 0, fw::kSrcCopy);
  target_.Flush();
}

}  // namespace fw::ui
