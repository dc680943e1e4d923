// Tracking of the active view and case, and the per-case print set-up: the case's stored set-up
// selects the application's printer when the case is activated, and the printer's set-up is
// stored back into the case (and for its formset) after the user accepted a print dialog.
#include <utility>

#include "app/AppDocument.h"
#include "app/AppPrinter.h"
#include "app/CaseAppDocument.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/PrtSettings.h"
#include "print/CupsDestinations.h"
#include "print/PrintJob.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysPrint.h"
#include "print/PrtSettingsPrinter.h"

namespace app {

// Fills the shared application printer on first need, so callers may dereference devMode and
// devNames only after this answered true.
bool HavePrinterHandles() {
  print::PrinterHandles& printer = print::AppPrinter();
  if (!printer.devMode) {
    // The default printer is selected silently.
    print::PrinterHandles found;
    // The lookup fills a local first, so a failed one leaves the application's handles as they
    // were.
    if (print::DefaultPrinterHandles(found)) printer = std::move(found);
  }
  return printer.devMode && printer.devNames;
}

void StoreAndApplyPrintSetup(CDravelinDoc& document) {
  auto* const application = dynamic_cast<CDravelinApp*>(CAppCommon::Current());
  if (application == nullptr) return;
  CaseAppDocument setup(document);
  // The order matters: applying reads the set-up property back from the case, so the printer's
  // values must be stored there first.
  application->StoreDocPrintSetup(setup);
  application->StoreFormsetPrintSetup(setup);
  application->ApplyPrintSetupOf(setup);
}

// Answers 0 only when there is no printer. A 1 does not promise a text: output stays as passed in
// when the saved set-up cannot be parsed or applied.
int ApplyStandardPrinterSetup(std::wstring& output) {
  if (!HavePrinterHandles()) return 0;
  print::PrinterHandles& printer = print::AppPrinter();
  const std::wstring saved = setting::kStandardPrintSetup.Get();
  kPrtSettingsEx settings;
  if (saved.empty()) {
    print::FromDevMode(settings, printer);
    output = settings.ToString();
  } else if (settings.FromString(saved) && print::ToPrinterHandles(settings, printer)) {
    output = settings.ToString();
  }
  return 1;
}

}  // namespace app

void CDravelinApp::SetActiveDocView(bool active, const app::AppView* view,
                                    app::AppDocument* document) {
  if (!active) {
    // Only the recorded view and case are cleared. If B activates before A reports its
    // deactivation, A's late call leaves B active.
    if (view == activeView_) activeView_ = nullptr;
    if (document == activeDocument_) activeDocument_ = nullptr;
    return;
  }
  if (view != activeView_) {
    activeView_ = view;
    if (view != nullptr) mainFrame_ = view->ParentFrame();
  }
  if (document == nullptr) return;
  // A case without a stored set-up runs under the standard text, so its empty property differs
  // from a non-empty current text and the set-up is applied again on each activation.
  if (document->GetProperty(app::AppDocument::kPropPrintSetup) != currentPrintSetup_) {
    ApplyDocPrintSetup(document);
  } else {
    activeDocument_ = document;
  }
}

void CDravelinApp::ApplyDocPrintSetup(app::AppDocument* document) {
  activeDocument_ = document;
  if (document == nullptr) {
    static_cast<void>(app::HavePrinterHandles());
    return;
  }
  ApplyPrintSetupOf(*document);
}

void CDravelinApp::ApplyPrintSetupOf(app::AppDocument& document) {
  const bool havePrinter = app::HavePrinterHandles();
  currentPrintSetup_ = document.GetProperty(app::AppDocument::kPropPrintSetup);
  const std::wstring& standardText = GetGlobals().Globals().standardPrintSetup;
  // This happens before the printer check, so the current text follows the case even when there is
  // no printer.
  if (currentPrintSetup_.empty()) currentPrintSetup_ = standardText;
  if (!havePrinter) return;
  print::PrinterHandles& printer = print::AppPrinter();
  // A text that does not parse is ignored: the built-in defaults apply.
  kPrtSettingsEx settings;
  const bool parsed = !currentPrintSetup_.empty() && settings.FromString(currentPrintSetup_);
  // Drops whatever a failed parse left in the settings.
  if (!parsed) settings = kPrtSettingsEx();
  bool differs = false;
  if (parsed) {
    if (shellCommand == kFilePrint) {
      // Printing from the command line uses the standard set-up's printer.
      kPrtSettingsEx standard;
      // Only the printer name is replaced; the case's other values stay. Without a usable standard
      // text the case keeps its own printer.
      if (!standardText.empty() && standard.FromString(standardText))
        settings.printerName = standard.printerName;
    }
    differs = settings.printerName != printer.devNames->device;
  }
  // Another printer needs new handles and a notice to the main frame; the same printer only gets
  // its device mode updated. Defaults never switch the printer, because differs is set for parsed
  // text alone.
  if (differs) {
    if (print::ToPrinterHandles(settings, printer) && mainFrame_ != nullptr)
      (void)mainFrame_->OnMessage(fw::ui::msg::kPrinterChanged, 0, 0);
    return;
  }
  (void)print::ApplyToDevMode(settings, printer);
}

void CDravelinApp::StoreDocPrintSetup(app::AppDocument& document) {
  if (!app::HavePrinterHandles()) return;
  kPrtSettingsEx settings;
  print::FromDevMode(settings, print::AppPrinter());
  const std::wstring text = settings.ToString();
  // An unchanged set-up returns here, so accepting the dialog without changes does not mark the
  // case modified.
  if (text == document.GetProperty(app::AppDocument::kPropPrintSetup)) return;
  document.SetProperty(app::AppDocument::kPropPrintSetup, text);
  document.SetModified();
}

void CDravelinApp::StoreFormsetPrintSetup(app::AppDocument& document) {
  // The lower-cased name is the settings key, so spellings that differ only in case share one
  // entry.
  const std::wstring formset =
      fw::ToLower(document.GetProperty(app::AppDocument::kPropFormsetFile));
  if (formset.empty() || !app::HavePrinterHandles()) return;
  kPrtSettingsEx settings;
  print::FromDevMode(settings, print::AppPrinter());
  static_cast<void>(setting::kFormsetPrintSetup.Set(formset, settings.ToString()));
}
