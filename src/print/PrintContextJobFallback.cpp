// The print job's framework half answers "not available" until printers are built.
#include "foundation/Log.h"
#include "print/PrintJob.h"

namespace print {

void SetPrintDialogFactory(PrintDialogFactory factory) { (void)factory; }

std::unique_ptr<PrintDialog> CreatePrintDialog(kPrintContext* context, bool setupOnly) {
  (void)context;
  (void)setupOnly;
  KLOG(Log::kWrn, "print::CreatePrintDialog", "The print dialog is not available");
  return nullptr;
}

bool DoPreparePrinting(PrintInfo& info) {
  (void)info;
  KLOG(Log::kWrn, "print::DoPreparePrinting", "Printers are not available");
  return false;
}

}  // namespace print
