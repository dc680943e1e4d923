// The mapping of a form page onto the printer page: the page's bounding rectangle at its paper
// size from the printable origin that the page's own origin gives, cut to the printable area,
// and a drawing context over the printer that maps the rectangle there with the page's style
// applied while it lives.
#pragma once

#include <optional>

#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/scale/Scale.h"

class kDrawing;

namespace print {

// The printer's metrics as the device reports them: its size is all printable.
[[nodiscard]] kScale::DeviceMetrics PrinterMetrics(const fw::DeviceContext& printer);

// The device rectangle the page goes to: the printable rectangle for margins of the page's left
// and |top| in inches, its right and bottom moved in to the page's width and height in device
// pixels when those are smaller. Empty (all zero) for a page with an empty bounding rectangle.
[[nodiscard]] fw::Rect PrintPageTarget(const kDrawing& page, const kScale::DeviceMetrics& printer);

class PrintPageMapping {
 public:
  // Maps the page onto the printer; nothing is mapped for a page with an empty bounding
  // rectangle (Mapped() is false). The printer must outlive the mapping.
  PrintPageMapping(kDrawing& page, fw::DeviceContext& printer);
  PrintPageMapping(const PrintPageMapping&) = delete;
  PrintPageMapping& operator=(const PrintPageMapping&) = delete;

  [[nodiscard]] bool Mapped() const { return style_.has_value(); }
  [[nodiscard]] SDC& Dc() { return dc_; }
  [[nodiscard]] const fw::Rect& Target() const { return target_; }

 private:
  SDC dc_;
  fw::Rect target_{};
  std::optional<SDCStyleScope> style_;
};

}  // namespace print
