// The application's printer, the print dialog factory and the job options of a printer set-up.
#include "print/PrintJob.h"

#include <utility>

#include "foundation/Log.h"
#include "print/CupsDestinations.h"
#include "print/PaperSizes.h"

namespace print {

namespace {

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// The static inside the function is built on the first call, so a factory installed during another
// file's static initialisation finds it ready.
PrintDialogFactory& Factory() {
  static PrintDialogFactory factory;
  return factory;
}

}  // namespace

// DoPreparePrinting assigns through this reference, so a printer chosen for one job becomes the
// starting point of the next.
PrinterHandles& AppPrinter() {
  static PrinterHandles printer;
  return printer;
}

std::vector<std::pair<std::string, std::string>> PrinterHandles::JobOptions() const {
  std::vector<std::pair<std::string, std::string>> options;
  if (!devMode) return options;
  // The mask decides, not the value: with fields 0x1 and orientation 2 the result is just
  // "orientation-requested" 4, although paperSize still holds 1.
  if (devMode->fields & DevMode::kOrientation) {
    // IPP's "orientation-requested": 3 portrait, 4 landscape.
    if (devMode->orientation == kPortrait) options.emplace_back("orientation-requested", "3");
    if (devMode->orientation == kLandscape) options.emplace_back("orientation-requested", "4");
  }
  if (devMode->fields & DevMode::kPaperSize) {
    // An empty lookup result leaves the option out instead of sending an empty value.
    if (std::string media = CupsMediaOfCode(devMode->paperSize); !media.empty())
      options.emplace_back("media", std::move(media));
  }
  if (devMode->fields & DevMode::kDefaultSource) {
    if (std::string slot = InputSlotOfBin(devMode->defaultSource); !slot.empty())
      options.emplace_back("InputSlot", std::move(slot));
  }
  return options;
}

void SetPrintDialogFactory(PrintDialogFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<PrintDialog> CreatePrintDialog(kPrintContext* context, bool setupOnly) {
  // Calling an empty std::function would throw std::bad_function_call, so this test must come
  // first.
  if (!Factory()) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      KLOG(Log::kWrn, "print::CreatePrintDialog", "Print dialog not available");
    }
    return nullptr;
  }
  return Factory()(context, setupOnly);
}

}  // namespace print
