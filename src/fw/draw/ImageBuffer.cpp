// Owned and borrowed ARGB32 pixel blocks.
#include "fw/draw/ImageBuffer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fw {

namespace {

// The widest row whose stride in bytes fits an int.
constexpr int kMaxWidth = std::numeric_limits<int>::max() / 4;

}  // namespace

// 0 stands for a width that is not positive or whose byte count would overflow an int.
int ImageBuffer::StrideFor(int width) { return width > 0 && width <= kMaxWidth ? width * 4 : 0; }

ImageBuffer::ImageBuffer(int width, int height, std::uint32_t fill) {
  // A refused size leaves the default members, so the buffer reports IsEmpty().
  if (width <= 0 || height <= 0 || width > kMaxWidth) return;
  owned_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  data_ = reinterpret_cast<std::uint8_t*>(owned_.data());
  width_ = width;
  height_ = height;
  stride_ = StrideFor(width);
}

ImageBuffer ImageBuffer::Borrow(std::uint8_t* data, int width, int height, int stride) {
  ImageBuffer buffer;
  // Dividing the stride avoids width * 4, which could overflow; the same test turns away negative
  // strides.
  if (data == nullptr || width <= 0 || height <= 0 || stride / 4 < width || stride % 4 != 0) {
    return buffer;
  }
  buffer.data_ = data;
  buffer.width_ = width;
  buffer.height_ = height;
  buffer.stride_ = stride;
  return buffer;
}

ImageBuffer::ImageBuffer(ImageBuffer&& other) noexcept { *this = std::move(other); }

ImageBuffer& ImageBuffer::operator=(ImageBuffer&& other) noexcept {
  if (this == &other) return *this;
  // Asked before the move empties other.owned_: an owned buffer takes its address from the vector
  // now held here, a borrowed one keeps the caller's pointer.
  const bool owned = !other.owned_.empty();
  owned_ = std::move(other.owned_);
  data_ = owned ? reinterpret_cast<std::uint8_t*>(owned_.data()) : other.data_;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  stride_ = std::exchange(other.stride_, 0);
  other.owned_.clear();
  other.data_ = nullptr;
  return *this;
}

std::uint32_t* ImageBuffer::Row(int y) {
  // stride_ counts bytes, so the step is made before the cast, in ptrdiff_t because y * stride_
  // can exceed an int.
  return reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
}

const std::uint32_t* ImageBuffer::Row(int y) const {
  return reinterpret_cast<const std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
}

std::uint32_t ImageBuffer::Pixel(int x, int y) const { return Row(y)[x]; }

void ImageBuffer::SetPixel(int x, int y, std::uint32_t argb) { Row(y)[x] = argb; }

void ImageBuffer::Fill(std::uint32_t argb) {
  // Goes row by row because a borrowed stride may be wider than the pixels; the padding stays
  // untouched.
  for (int y = 0; y < height_; ++y) std::fill_n(Row(y), width_, argb);
}

}  // namespace fw
