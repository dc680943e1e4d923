// The kind of an image file told by its first bytes, and its size in pixels read from the header.
#pragma once

#include <optional>
#include <string_view>

namespace vex::ooxml {

struct ImageKind {
  std::string_view extension;    // "png", "jpeg", ...
  std::string_view contentType;  // "image/png", ...
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

// One pixel at 96 dpi in points.
inline constexpr double kPointsPerPixel = 72.0 / 96.0;

// PNG, JPEG, GIF, BMP or TIFF; none for anything else.
[[nodiscard]] std::optional<ImageKind> ProbeImageKind(std::string_view bytes);
// None when the header does not give a positive size.
[[nodiscard]] std::optional<PixelSize> ProbePixelSize(std::string_view bytes);

}  // namespace vex::ooxml
