// A screen-compatible memory bitmap for drawing icons and measuring: a drawing context over an
// image of width x height pixels in the text mapping mode (one logical unit per pixel). For
// measuring it also owns the font last set through SetFont and that font's line height; the
// font the context held before is selected back on release.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/core/LogFont.h"
#include "fw/core/Object.h"

class CISImageEx;
namespace fw {
class DeviceContext;
class Font;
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
  // Records the font (a height of 0 recorded as 1); when created, also makes the argument's
  // height a character height (-|h|), creates that font and selects it into the memory context
  // (fonts this object selected before are released) and sets the line height to
  // |h| + max(2, ceil(|h| / 10)) for the recorded height h.
  void SetFont(fw::LogFont& font);
  [[nodiscard]] const fw::LogFont& FontRecord() const { return fontRecord_; }
  // Logical units of the caller's mapping; 0 until a font is set on a created surface.
  [[nodiscard]] std::int32_t LineHeight() const { return lineHeight_; }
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
  fw::LogFont fontRecord_{};
  std::int32_t lineHeight_ = 0;
  // The context's font before the first SetFont; selected back on release.
  std::shared_ptr<const fw::Font> previousFont_;
  bool fontSelected_ = false;
};
