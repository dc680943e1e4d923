// An immutable brush: solid, null, hatched (the six hatch kinds, drawn on the background
// colour when the background mode is opaque) or a pattern image repeated from the device
// origin.
#pragma once

#include <memory>

#include "fw/draw/ImageBuffer.h"
#include "fw/draw/LogBrush.h"

namespace fw {

class Brush {
 public:
  // A solid, null or hatched brush from its description; nothing for the pattern style
  // (use CreatePattern) or an unknown style or hatch kind.
  [[nodiscard]] static std::shared_ptr<const Brush> Create(const LogBrush& description);
  // A pattern brush over an image (shared, not copied); patternId is kept in the description's
  // hatch field. Nothing for an empty image.
  [[nodiscard]] static std::shared_ptr<const Brush> CreatePattern(
      std::shared_ptr<const ImageBuffer> image, std::uintptr_t patternId = 0);
  [[nodiscard]] static std::shared_ptr<const Brush> StockNull();
  [[nodiscard]] static std::shared_ptr<const Brush> StockWhite();
  [[nodiscard]] static std::shared_ptr<const Brush> StockBlack();
  [[nodiscard]] static std::shared_ptr<const Brush> Solid(ColorRef color);

  [[nodiscard]] const LogBrush& Description() const { return description_; }
  [[nodiscard]] int Style() const { return static_cast<int>(description_.style); }
  [[nodiscard]] ColorRef Color() const { return description_.color; }
  [[nodiscard]] int Hatch() const { return static_cast<int>(description_.hatch); }
  [[nodiscard]] bool IsNull() const;
  // The pattern image of a pattern brush, else null.
  [[nodiscard]] const std::shared_ptr<const ImageBuffer>& Pattern() const { return pattern_; }

  Brush(const LogBrush& description, std::shared_ptr<const ImageBuffer> pattern);

 private:
  LogBrush description_;
  std::shared_ptr<const ImageBuffer> pattern_;
};

}  // namespace fw
