// The application's printer (print::AppPrinter) as the application's print set-up uses it.
#pragma once

#include <string>

class CDravelinDoc;

namespace app {

// True when the application holds both printer handles; without them the default destination
// is selected silently first.
[[nodiscard]] bool HavePrinterHandles();

// The standard print set-up applied to the application's printer (the "PrintStd" "PrtSetup"
// text, or without one the printer's own set-up); output becomes the set-up's text when it was
// applied. 0 when the program has no printer, else 1.
int ApplyStandardPrinterSetup(std::wstring& output);

// After "Print" in the print dialog: the printer's set-up stored in the case and for its
// formset, then the case's set-up applied (the print context's set-up store).
void StoreAndApplyPrintSetup(CDravelinDoc& document);

}  // namespace app
