// A screen-compatible memory bitmap for drawing icons and measuring. There is no drawing
// context yet: Create answers that none is available.
#pragma once

#include "fw/core/Object.h"

class CISImageEx;

class kOffscreen : public fw::Object {
 public:
  kOffscreen() = default;
  ~kOffscreen() override;
  kOffscreen(const kOffscreen&) = delete;
  kOffscreen& operator=(const kOffscreen&) = delete;

  // True when the memory bitmap of width x height pixels exists.
  [[nodiscard]] bool Create(int width, int height);
  [[nodiscard]] bool IsCreated() const { return created_ != 0; }
  // Copies the bitmap's 24-bit pixels into the image; false when not created.
  [[nodiscard]] bool CopyToImage(CISImageEx& image) const;

 private:
  int created_ = 0;
  int width_ = 0;
  int height_ = 0;
};
