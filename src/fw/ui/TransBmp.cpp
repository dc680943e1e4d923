/*
 * Holds one image and copies it unscaled to the origin of a device context, through a memory
 * context made for it. The size is cached on first request, with 0 meaning not yet read, so
 * replacing the image has to zero both values.
 */
#include "fw/ui/TransBmp.h"

#include <memory>
#include <utility>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"

namespace fw::ui {

CTransBmp::CTransBmp(fw::ImageBuffer image) : image_(std::move(image)) {}

void CTransBmp::Attach(fw::ImageBuffer image) {
  image_ = std::move(image);
  width_ = 0;
  height_ = 0;
}

void CTransBmp::ReadSize() {
  if (width_ != 0 && height_ != 0) return;
  width_ = image_.IsEmpty() ? 0 : image_.Width();
  height_ = image_.IsEmpty() ? 0 : image_.Height();
}

int CTransBmp::GetWidth() {
  ReadSize();
  return width_;
}

int CTransBmp::GetHeight() {
  ReadSize();
  return height_;
}

bool CTransBmp::Rira(fw::DeviceContext& dc) {
  if (image_.IsEmpty()) return false;
  const std::unique_ptr<fw::DeviceContext> memory = fw::DeviceContext::ForImage(image_);
  if (!memory) return false;
  return dc.BitBlt(0, 0, GetWidth(), GetHeight(), memory.get(), 0, 0, fw::kSrcCopy);
}

}  // namespace fw::ui
