// The default printer as a device to measure and lay out pages on: a printing recording of the
// default destination's default paper at its resolution (what CreateDefaultPrinterDC returns).
#pragma once

#include <memory>
#include <utility>

#include "fw/core/Object.h"
#include "fw/draw/Recording.h"

class PrinterDevice : public fw::Object {
 public:
  explicit PrinterDevice(std::unique_ptr<fw::Recording> recording)
      : recording_(std::move(recording)) {}

  [[nodiscard]] fw::Recording& Recording() { return *recording_; }
  [[nodiscard]] fw::DeviceContext& Context() { return recording_->Context(); }

 private:
  std::unique_ptr<fw::Recording> recording_;
};
