// The printer half of the print set-up: reading it from the printer handles, making the named
// CUPS destination the handles' printer, and writing the set-up into a device mode.
#include <utility>

#include "fw/core/Text.h"
#include "model/drawing/PrtSettings.h"
#include "print/CupsDestinations.h"
#include "print/PrintJob.h"
#include "print/PrtSettingsPrinter.h"

namespace {

constexpr std::int16_t kNotSet = -1;

}  // namespace

namespace print {

void FromDevMode(kPrtSettingsEx& settings, const PrinterHandles& handles) {
  settings.LoadDefaults();
  if (handles.devMode) {
    const print::DevMode& mode = *handles.devMode;
    if (mode.fields & print::DevMode::kOrientation)
      settings.orientation = static_cast<std::int16_t>(mode.orientation);
    if (mode.fields & print::DevMode::kPaperSize)
      settings.paperSize = static_cast<std::int16_t>(mode.paperSize);
    if (mode.fields & print::DevMode::kDefaultSource)
      settings.paperSource = static_cast<std::int16_t>(mode.defaultSource);
  }
  if (handles.devNames) settings.printerName = handles.devNames->device;
}

bool ToPrinterHandles(const kPrtSettingsEx& settings, PrinterHandles& handles) {
  if (settings.printerName.empty()) return false;
  const std::string name = fw::WideToUtf8(settings.printerName);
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
  if (!ApplyToDevMode(settings, built)) return false;
  handles = std::move(built);
  return true;
}

bool ApplyToDevMode(const kPrtSettingsEx& settings, PrinterHandles& handles) {
  if (!handles.devMode) return false;
  print::DevMode& mode = *handles.devMode;
  if ((mode.fields & print::DevMode::kOrientation) && settings.orientation != kNotSet)
    mode.orientation = settings.orientation;
  if ((mode.fields & print::DevMode::kDefaultSource) && settings.paperSource != kNotSet)
    mode.defaultSource = settings.paperSource;
  if ((mode.fields & print::DevMode::kPaperSize) && settings.paperSize != kNotSet)
    mode.paperSize = settings.paperSize;
  return true;
}

}  // namespace print
