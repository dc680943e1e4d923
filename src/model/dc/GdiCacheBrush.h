// A one-entry brush cache: consecutive fills with the same brush description reuse one brush.
// Pattern brushes take their image from a bitmap of the locale resource library, loaded once
// per process.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/draw/Brush.h"
#include "fw/draw/LogBrush.h"

class CGdiCacheBrush {
 public:
  static constexpr std::uint32_t kPatternStyle = 3;

  // The brush for the description, from the cache or newly made; null when it cannot be made
  // (the cache is then unchanged).
  [[nodiscard]] std::shared_ptr<const fw::Brush> GetBrush(const fw::LogBrush& description);
  // The cached brush, or null.
  [[nodiscard]] const std::shared_ptr<const fw::Brush>& Cached() const { return brush_; }
  void Forget() { brush_.reset(); }

  // The image of bitmap resource id (low 16 bits), kept for the life of the process; null when
  // the library has no valid bitmap of that id.
  [[nodiscard]] static std::shared_ptr<const fw::ImageBuffer> PatternBitmap(std::uint16_t id);

 private:
  fw::LogBrush key_{};
  std::shared_ptr<const fw::Brush> brush_;
};
