// A picture drawn through a drawing context and kept as an SVG document (the vector picture
// that goes where a metafile would). Sizes are in points (1/72 inch); the context's device
// pixels are 1/dpi inch.
#pragma once

#include <memory>
#include <string>

#include "fw/draw/DeviceContext.h"

namespace fw {

class SvgPicture {
 public:
  // A picture of the size; nothing when a size or dpi is not positive or too large.
  [[nodiscard]] static std::unique_ptr<SvgPicture> Create(double widthPoints, double heightPoints,
                                                          int dpi = 96);
  ~SvgPicture();
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  // The context drawing into the picture; valid until Finish.
  [[nodiscard]] DeviceContext& Context() { return *context_; }
  // Ends the picture and answers the SVG document (UTF-8); empty when Cairo reports an error.
  // A second call answers the same document.
  [[nodiscard]] const std::string& Finish();

 private:
  SvgPicture() = default;

  struct Surface;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<DeviceContext> context_;
  std::string document_;
  bool finished_ = false;
};

}  // namespace fw
