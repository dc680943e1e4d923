// One print job as the window layer runs it, without windows: what the job knows (PrintInfo),
// the printer it goes to (PrinterHandles), the view that prints (PrintJobView), the dialog of
// the job (PrintDialog, made by the factory the user interface installs) and the runs: paper
// printing renders the chosen pages into a PDF file at the printer's resolution and hands that
// file to the printer system (CUPS) with the set-up as job options; a preview paints the same
// pages into images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class kPrintContext;
namespace fw {
class DeviceContext;
}  // namespace fw

namespace print {

// The set-up of the printer a job goes to, as the platform's device mode held it: the fields
// the destination offers (the mask) and their values in the Windows codes the stored set-ups
// use (orientation 1 portrait, 2 landscape; paper-size codes; paper-bin codes).
struct DevMode {
  static constexpr unsigned kOrientation = 0x1;
  static constexpr unsigned kPaperSize = 0x2;
  static constexpr unsigned kDefaultSource = 0x200;

  unsigned fields = 0;
  int orientation = 1;
  int paperSize = 1;
  int defaultSource = 7;
};

// Which printer: the destination's names, as the platform's device names held them.
struct DevNames {
  std::wstring driver;  // the destination's make and model
  std::wstring device;  // the destination's name ("name" or "name/instance")
  std::wstring port;    // the destination's device URI
};

// The two handles of a printer set-up; an empty optional is a handle not allocated.
struct PrinterHandles {
  std::optional<DevMode> devMode;
  std::optional<DevNames> devNames;

  // The CUPS job options the device mode stands for: "orientation-requested", "media" and
  // "InputSlot", each only when its field is in the mask; none without a device mode.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> JobOptions() const;
};

// The printer handles the application holds (the printer set-up the application's printing and
// print set-up use): the print set-up dialog opens with them and writes them back on OK; empty
// until a printer was selected.
[[nodiscard]] PrinterHandles& AppPrinter();

class PrintDialog;

// What the framework keeps of one job while it runs (pages are numbered from 1).
struct PrintInfo {
  bool preview = false;  // a print preview paints the pages
  bool direct = false;   // printing without a dialog, on the default printer
  int minPage = 1;
  int maxPage = 0xFFFF;
  int currentPage = 1;
  // The pages chosen in the dialog; 0 and 0 print minPage to maxPage.
  int fromPage = 0;
  int toPage = 0;
  // Tells the device the size (inches, as oriented) of the page about to be printed, while that
  // page is still empty; set by the run that owns the device.
  std::function<void(double widthInches, double heightInches)> setPageSize;
  // The job's title at the printer (the document's title), set by the view while it prepares.
  std::wstring title;
  // Printing goes on while set; PrepareDC may clear it to stop after the current page.
  bool continuePrinting = true;
  // The dialog of the job; the print context puts its own in place of the framework's.
  std::unique_ptr<PrintDialog> dialog;
  // The printer the job goes to, filled by DoPreparePrinting.
  PrinterHandles printer;
};

// The dialog of a print job (or of the print set-up).
class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  // Runs the dialog; true for OK (Print), false when cancelled. On OK the chosen printer and
  // its set-up are in Printer().
  virtual bool DoModal() = 0;
  // The page range the dialog offers.
  virtual void SetPageRange(int minPage, int maxPage) = 0;
  // The printer and set-up the dialog holds (before DoModal: the one it opens with).
  virtual PrinterHandles& Printer() = 0;
};

// Makes the dialog of a print job of the context, or (setupOnly) the print set-up dialog with
// the context null. Installed by the user interface's start-up; without one a job has no
// dialog.
using PrintDialogFactory =
    std::function<std::unique_ptr<PrintDialog>(kPrintContext* context, bool setupOnly)>;
void SetPrintDialogFactory(PrintDialogFactory factory);
// A new dialog of the installed factory; null (and "not available" logged once) without one.
[[nodiscard]] std::unique_ptr<PrintDialog> CreatePrintDialog(kPrintContext* context,
                                                             bool setupOnly);

// A view that prints, as the framework calls it: prepare once, begin, then per page prepare
// the device and print, then end.
class PrintJobView {
 public:
  virtual ~PrintJobView() = default;
  // False stops the job before anything is printed.
  virtual bool OnPreparePrinting(PrintInfo& info) = 0;
  virtual void OnBeginPrinting(fw::DeviceContext& /*dc*/, PrintInfo& /*info*/) {}
  virtual void OnPrepareDC(fw::DeviceContext& dc, PrintInfo* info) = 0;
  virtual void OnPrint(fw::DeviceContext& dc, PrintInfo& info) = 0;
  virtual void OnEndPrinting(fw::DeviceContext* dc, PrintInfo& info) = 0;
};

// The framework's preparation: for a preview or direct printing the application's printer, or
// without one the default destination's set-up, goes into info.printer (false without a
// printer when printing directly; a preview goes on without one); otherwise info.dialog runs with
// the page range minPage to maxPage, opening with that printer when it holds none (false when
// cancelled or without a dialog), and its printer goes into info.printer and, when it names one,
// becomes the application's printer.
bool DoPreparePrinting(PrintInfo& info);

// The framework's print command on a view: prepares (OnPreparePrinting), renders the chosen
// pages (a page per number from fromPage to toPage, or minPage to maxPage) into a temporary
// PDF through OnPrepareDC and OnPrint, ends (OnEndPrinting) and hands the file to the
// destination of info.printer with its job options. direct skips the dialog. False when
// nothing was printed; error then says why unless the view stopped the job itself.
bool RunPrintJob(PrintJobView& view, bool direct, std::wstring& error);

// A PDF file made elsewhere (a page's print) through the print dialog of the installed factory
// (pages 1 to pageCount) to the chosen printer, as a job with the title: false when cancelled
// or failed (error set for a failure).
bool PrintPdfFile(const std::filesystem::path& pdf, const std::wstring& title, int pageCount,
                  std::wstring& error);

}  // namespace print
