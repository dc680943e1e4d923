// The printer half of the print set-up: reading it from the printer handles, making the named
// CUPS destination the handles' printer, and writing the set-up into a device mode.
#include <utility>

#include "fw/core/Text.h"
#include "model/drawing/PrtSettings.h"
#include "print/CupsDestinations.h"
#include "print/PrintJob.h"

namespace {

constexpr std::int16_t kNotSet = -1;

}  // namespace

void kPrtSettingsEx::FromDevMode(const print::PrinterHandles& handles) {
  LoadDefaults();
  if (handles.devMode) {
    const print::DevMode& mode = *handles.devMode;
    if (mode.fields & print::DevMode::kOrientation)
      orientation = static_cast<std::int16_t>(mode.orientation);
    if (mode.fields & print::DevMode::kPaperSize)
      paperSize = static_cast<std::int16_t>(mode.paperSize);
    if (mode.fields & print::DevMode::kDefaultSource)
      paperSource = static_cast<std::int16_t>(mode.defaultSource);
  }
  if (handles.devNames) printerName = handles.devNames->device;
}

bool kPrtSettingsEx::ToPrinterHandles(print::PrinterHandles& handles) const {
  if (printerName.empty()) return false;
  const std::string name = fw::WideToUtf8(printerName);
  // Only a destination of exactly this name (case counts) is taken.
  std::optional<print::CupsDestination> found;
  for (print::CupsDestination& destination : print::ListCupsDestinations()) {
    if (destination.name == name) {
      found = std::move(destination);
      break;
    }
  }
  if (!found) return false;
  // Everything is built aside: a failure leaves both handles as they were.
  print::PrinterHandles built;
  built.devMode = print::ReadCupsDevMode(found->name);
  if (!built.devMode) return false;
  built.devNames = print::CupsDevNames(*found);
  if (!ApplyToDevMode(built)) return false;
  handles = std::move(built);
  return true;
}

bool kPrtSettingsEx::ApplyToDevMode(print::PrinterHandles& handles) const {
  if (!handles.devMode) return false;
  print::DevMode& mode = *handles.devMode;
  if ((mode.fields & print::DevMode::kOrientation) && orientation != kNotSet)
    mode.orientation = orientation;
  if ((mode.fields & print::DevMode::kDefaultSource) && paperSource != kNotSet)
    mode.defaultSource = paperSource;
  if ((mode.fields & print::DevMode::kPaperSize) && paperSize != kNotSet)
    mode.paperSize = paperSize;
  return true;
}
