// The print job's framework half until printers are built: the dialog factory slot, and a
// preparation that runs the job's dialog; printers themselves answer "not available".
#include <utility>

#include "foundation/Log.h"
#include "print/PrintJob.h"

namespace print {

namespace {

PrintDialogFactory& FactorySlot() {
  static PrintDialogFactory factory;
  return factory;
}

}  // namespace

void SetPrintDialogFactory(PrintDialogFactory factory) { FactorySlot() = std::move(factory); }

std::unique_ptr<PrintDialog> CreatePrintDialog(kPrintContext* context, bool setupOnly) {
  if (FactorySlot()) return FactorySlot()(context, setupOnly);
  KLOG(Log::kWrn, "print::CreatePrintDialog", "The print dialog is not available");
  return nullptr;
}

bool DoPreparePrinting(PrintInfo& info) {
  if (info.preview || info.direct || !info.dialog) {
    KLOG(Log::kWrn, "print::DoPreparePrinting", "Printers are not available");
    return false;
  }
  info.dialog->SetPageRange(info.minPage, info.maxPage);
  if (!info.dialog->DoModal()) return false;
  info.printer = info.dialog->Printer();
  return true;
}

}  // namespace print
