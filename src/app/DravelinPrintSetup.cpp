// Tracking of the active view and case, and the per-case print set-up: the case's stored set-up
// becomes the current one when the case is activated; the printer itself is not reachable yet.
#include "app/AppDocument.h"
#include "app/DravelinApp.h"
#include "app/PrintSetupText.h"
#include "app/ServiceStandIn.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"

namespace {

// The printer handles: none until the print layer exists.
bool HavePrinterHandles(const char* scope) {
  // WAITS(print): reads the printer setup.
  app::ServiceNotAvailable(scope, "Printer");
  return false;
}

}  // namespace

void CDravelinApp::SetActiveDocView(bool active, const app::AppView* view,
                                    app::AppDocument* document) {
  if (!active) {
    if (view == activeView_) activeView_ = nullptr;
    if (document == activeDocument_) activeDocument_ = nullptr;
    return;
  }
  if (view != activeView_) {
    activeView_ = view;
    if (view != nullptr) mainFrame_ = view->ParentFrame();
  }
  if (document == nullptr) return;
  if (document->GetProperty(app::AppDocument::kPropPrintSetup) != currentPrintSetup_) {
    ApplyDocPrintSetup(document);
  } else {
    activeDocument_ = document;
  }
}

void CDravelinApp::ApplyDocPrintSetup(app::AppDocument* document) {
  constexpr const char* kScope = "CDravelinApp::ApplyDocPrintSetup";
  activeDocument_ = document;
  if (document == nullptr) return;
  currentPrintSetup_ = document->GetProperty(app::AppDocument::kPropPrintSetup);
  if (currentPrintSetup_.empty()) currentPrintSetup_ = GetGlobals().Globals().standardPrintSetup;
  // A text that does not parse leaves the built-in defaults.
  auto settings = app::PrintSetupText::Parse(currentPrintSetup_).value_or(app::PrintSetupText{});
  if (shellCommand == kFilePrint) {
    // Printing from the command line uses the standard set-up's printer.
    if (auto standard = app::PrintSetupText::Parse(GetGlobals().Globals().standardPrintSetup))
      settings.printerName = standard->printerName;
  }
  // Selecting settings.printerName, or writing orientation, source and paper size into the
  // printer's settings, needs the printer handles; a newly selected printer is announced to the
  // main window with fw::ui::msg::kPrinterChanged.
  (void)HavePrinterHandles(kScope);
}

void CDravelinApp::StoreDocPrintSetup(app::AppDocument&) {
  (void)HavePrinterHandles("CDravelinApp::StoreDocPrintSetup");
}

void CDravelinApp::StoreFormsetPrintSetup(app::AppDocument& document) {
  const std::wstring formset =
      fw::ToLower(document.GetProperty(app::AppDocument::kPropFormsetFile));
  if (formset.empty()) return;
  (void)HavePrinterHandles("CDravelinApp::StoreFormsetPrintSetup");
}
