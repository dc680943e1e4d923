// The bitmap shape as far as the globals need it: the check-box images. It holds the bitmap
// read from an open bitmap file and the extra flag word of figure-wrapping shapes. The closed
// figures take it over when they exist.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ContentFile.h"
#include "fw/core/Object.h"

class kBM : public fw::Object {
 public:
  // Number of the extra flag word of figure-wrapping shapes.
  static constexpr int kExtFlagWord = 5;

  // Reads the bitmap of the open BMP file; a file that is no valid bitmap leaves the shape empty.
  explicit kBM(ContentFile& bitmapFile);
  // The check-box form: read from the file and not selectable. The globals' bitmap reader.
  static std::shared_ptr<kBM> ReadUnselectable(ContentFile& bitmapFile);

  // Bit of flag word 1 that keeps a shape from being selected.
  static constexpr std::uint32_t kFlagNoSelect = 4096;

  bool IsEmpty() const { return dib_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The device-independent bitmap: header, colour table and rows, as stored after the file header.
  const std::vector<std::uint8_t>& Dib() const { return dib_; }

  // Flag words: 1 is the shape's own word, kExtFlagWord the wrapper's extra word.
  bool Qry_Flag(int word, std::uint32_t mask) const;
  void SetFlag(int word, std::uint32_t bits, bool on);

 private:
  std::vector<std::uint8_t> dib_;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t flags_ = 0;
  std::uint32_t extFlags_ = 0;
};
