// A block of 32-bit pixels in premultiplied ARGB (alpha in the top byte, native byte order,
// Cairo's FORMAT_ARGB32): either owned by the buffer or borrowed from the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

class ImageBuffer {
 public:
  // An empty buffer (no pixels).
  ImageBuffer() = default;
  // An owned buffer of width x height pixels, every pixel set to fill.
  ImageBuffer(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);
  // A borrowed buffer: the caller keeps data alive and unmoved while the buffer and every
  // context drawing into it live. stride is in bytes, a multiple of 4, at least width * 4.
  static ImageBuffer Borrow(std::uint8_t* data, int width, int height, int stride);

  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  ImageBuffer(ImageBuffer&& other) noexcept;
  ImageBuffer& operator=(ImageBuffer&& other) noexcept;
  ~ImageBuffer() = default;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] int Stride() const { return stride_; }
  [[nodiscard]] bool IsEmpty() const { return width_ <= 0 || height_ <= 0 || data_ == nullptr; }
  [[nodiscard]] bool IsOwned() const { return !owned_.empty(); }
  [[nodiscard]] std::uint8_t* Data() { return data_; }
  [[nodiscard]] const std::uint8_t* Data() const { return data_; }

  // Pixel access; x and y must lie inside the buffer.
  [[nodiscard]] std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t argb);
  [[nodiscard]] std::uint32_t* Row(int y);
  [[nodiscard]] const std::uint32_t* Row(int y) const;

  // Sets every pixel to argb.
  void Fill(std::uint32_t argb);

  // The stride Cairo wants for an ARGB32 row of width pixels.
  [[nodiscard]] static int StrideFor(int width);

 private:
  std::vector<std::uint32_t> owned_;
  std::uint8_t* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

}  // namespace fw
