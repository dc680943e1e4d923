// The off-screen bitmap: an image buffer with a drawing context over it.
#include "model/dc/Offscreen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"

namespace {

// The screen's pixels per inch, which the memory context reports.
constexpr int kScreenDpi = 96;
// A new bitmap starts black, as a fresh screen-compatible bitmap does.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

kOffscreen::kOffscreen() = default;

kOffscreen::~kOffscreen() { Release(); }

void kOffscreen::Release() {
  if (memoryDc_ && fontSelected_) memoryDc_->SelectFont(previousFont_);
  previousFont_.reset();
  fontSelected_ = false;
  if (memoryDc_ && previousMapMode_ != 0) memoryDc_->SetMapMode(previousMapMode_);
  memoryDc_.reset();
  bitmap_.reset();
  created_ = 0;
  previousMapMode_ = 0;
  width_ = 0;
  height_ = 0;
}

bool kOffscreen::Create(int width, int height) {
  Release();
  if (width <= 0 || height <= 0 ||
      CISImageEx::GetBufferSize(static_cast<std::uint32_t>(width),
                                static_cast<std::uint32_t>(height), 24) == 0) {
    KLOG(Log::kWrn, "kOffscreen::Create",
         "no off-screen bitmap of " << width << " x " << height << " pixels");
    return false;
  }
  try {
    bitmap_ = std::make_unique<fw::ImageBuffer>(width, height, kOpaqueBlack);
  } catch (const std::bad_alloc&) {
    bitmap_.reset();
  }
  if (bitmap_) memoryDc_ = fw::DeviceContext::ForImage(*bitmap_, kScreenDpi);
  if (!memoryDc_) {
    KLOG(Log::kWrn, "kOffscreen::Create",
         "no memory for an off-screen bitmap of " << width << " x " << height << " pixels");
    Release();
    return false;
  }
  previousMapMode_ = memoryDc_->SetMapMode(fw::kMmText);
  memoryDc_->SetViewportOrg(0, 0);
  memoryDc_->SetWindowOrg(0, 0);
  width_ = width;
  height_ = height;
  created_ = 1;
  return true;
}

void kOffscreen::SetFont(fw::LogFont& font) {
  fontRecord_ = font;
  if (fontRecord_.height == 0) fontRecord_.height = 1;
  if (!IsCreated()) return;
  // A character height; the font made from it replaces the one set before, which goes with
  // its last reference.
  font.height = -std::abs(font.height);
  std::shared_ptr<const fw::Font> created = fw::Font::Create(font);
  if (!created) {
    KLOG(Log::kWrn, "kOffscreen::SetFont", "no font for a face name without its terminator");
  }
  std::shared_ptr<const fw::Font> previous = memoryDc_->SelectFont(std::move(created));
  if (!fontSelected_) {
    previousFont_ = std::move(previous);
    fontSelected_ = true;
  }
  const std::int64_t h = std::abs(static_cast<std::int64_t>(fontRecord_.height));
  lineHeight_ = static_cast<std::int32_t>(h + std::max<std::int64_t>(2, (h + 9) / 10));
}

bool kOffscreen::CopyToImage(CISImageEx& image) const {
  if (!IsCreated()) return false;
  // The whole bitmap in pixels, whatever mapping the drawing left.
  const int saved = memoryDc_->SaveDC();
  if (saved == 0) return false;
  memoryDc_->SetMapMode(fw::kMmText);
  memoryDc_->SetViewportOrg(0, 0);
  memoryDc_->SetWindowOrg(0, 0);
  const unsigned code = image.ExtractRgb(*memoryDc_, CISImageEx::Rect{0, 0, width_, height_});
  memoryDc_->RestoreDC(saved);
  return code == CISImageEx::kOk;
}
