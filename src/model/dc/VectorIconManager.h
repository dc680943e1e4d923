// Where command icons are registered: the window layer's image manager implements it.
#pragma once

#include <cstdint>
#include <span>

class VectorIconManager {
 public:
  virtual ~VectorIconManager() = default;
  // Registers the SVG image of a command, as its normal or its disabled image, drawn width
  // pixels wide; false when the image is refused.
  [[nodiscard]] virtual bool SetVectorIcon(std::uint32_t commandId,
                                           std::span<const std::uint8_t> svg, int width,
                                           bool disabled) = 0;
};
