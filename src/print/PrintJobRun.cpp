// Preparing a print job and running it on paper: the pages are drawn into a temporary PDF file
// at the printer's resolution, each page in the paper and orientation of the device mode as
// the view prepared it, and the file goes to the printer's CUPS destination.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/draw/PdfDocument.h"
#include "print/CupsDestinations.h"
#include "print/PaperSizes.h"
#include "print/PrintJob.h"

namespace print {

namespace {

constexpr double kPointsPerInch = 72.0;

// The default printer as a set-up: the application's printer when it has one, else the
// default destination's current set-up.
bool DefaultPrinter(PrinterHandles& printer) {
  if (AppPrinter().devMode && AppPrinter().devNames) {
    printer = AppPrinter();
    return true;
  }
  return DefaultPrinterHandles(printer);
}

// The paper of the device mode, turned for landscape.
PaperSize PaperOfDevMode(const DevMode& mode) { return PaperOf(mode.paperSize, mode.orientation); }

// A new empty file in $TMPDIR for the job; empty when none can be made.
std::filesystem::path MakeJobFile() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::string name = (folder / "pyrelta-print-XXXXXX.pdf").string();
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return name;
}

// Removes the job file on every path.
struct JobFile {
  std::filesystem::path path = MakeJobFile();
  ~JobFile() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
  }
};

// The pages drawn into the file; false (error set) when the file cannot be written.
bool RenderPages(PrintJobView& view, PrintInfo& info, const std::filesystem::path& path, int dpi,
                 std::wstring& error) {
  const int first = info.fromPage > 0 ? info.fromPage : info.minPage;
  const int last = info.fromPage > 0 ? info.toPage : info.maxPage;
  if (first > last) {
    view.OnEndPrinting(nullptr, info);
    error = L"No pages to print";
    return false;
  }
  const auto points = [](double inches) { return inches * kPointsPerInch; };
  PaperSize paper = PaperOfDevMode(*info.printer.devMode);
  std::unique_ptr<fw::PdfDocument> document =
      fw::PdfDocument::Create(path, points(paper.widthInches), points(paper.heightInches), dpi);
  if (!document) {
    view.OnEndPrinting(nullptr, info);
    error = L"An error occurred writing to file " + path.wstring();
    return false;
  }
  fw::DeviceContext& dc = document->Context();
  // The view's preparation tells the device the page's size; a page it does not size takes
  // the device mode's paper as the preparation left it.
  bool sized = false;
  info.setPageSize = [&](double widthInches, double heightInches) {
    sized = document->SetPageSize(points(widthInches), points(heightInches));
  };
  view.OnBeginPrinting(dc, info);
  for (int page = first; page <= last && info.continuePrinting; ++page) {
    // A page after the first starts in the paper of the page before; the view's preparation
    // may turn it, and the page takes its final size before anything is drawn on it.
    if (page != first) {
      paper = PaperOfDevMode(*info.printer.devMode);
      (void)document->NewPage(points(paper.widthInches), points(paper.heightInches));
    }
    info.currentPage = page;
    sized = false;
    view.OnPrepareDC(dc, &info);
    if (!info.continuePrinting) {
      if (page != first) document->DropLastPage();
      break;
    }
    if (!sized) {
      paper = PaperOfDevMode(*info.printer.devMode);
      (void)document->SetPageSize(points(paper.widthInches), points(paper.heightInches));
    }
    view.OnPrint(dc, info);
  }
  info.setPageSize = nullptr;
  view.OnEndPrinting(&dc, info);
  if (!document->Close()) {
    error = L"An error occurred writing to file " + path.wstring();
    return false;
  }
  return true;
}

}  // namespace

bool DoPreparePrinting(PrintInfo& info) {
  // A preview without a printer shows the pages on the paper they were composed for.
  if (info.preview) {
    static_cast<void>(DefaultPrinter(info.printer));
    return true;
  }
  if (info.direct) return DefaultPrinter(info.printer);
  if (!info.dialog) return false;
  PrintDialog& dialog = *info.dialog;
  if (!dialog.Printer().devNames) {
    PrinterHandles printer;
    if (DefaultPrinter(printer)) dialog.Printer() = std::move(printer);
  }
  dialog.SetPageRange(info.minPage, info.maxPage);
  if (!dialog.DoModal()) return false;
  info.printer = dialog.Printer();
  // Without a printer the run says so (RunPrintJob); the application's printer stays.
  if (info.printer.devMode && info.printer.devNames) AppPrinter() = info.printer;
  return true;
}

bool RunPrintJob(PrintJobView& view, bool direct, std::wstring& error) {
  error.clear();
  PrintInfo info;
  info.direct = direct;
  if (!view.OnPreparePrinting(info)) return false;
  if (!info.printer.devMode || !info.printer.devNames || info.printer.devNames->device.empty()) {
    view.OnEndPrinting(nullptr, info);
    error = L"No printer is selected";
    return false;
  }
  const std::string destination = fw::WideToUtf8(info.printer.devNames->device);
  const JobFile file;
  if (file.path.empty()) {
    view.OnEndPrinting(nullptr, info);
    error = L"No temporary file for the print job";
    return false;
  }
  if (!RenderPages(view, info, file.path, CupsDestinationDpi(destination), error)) return false;
  const int job = SubmitCupsPdfJob(destination, file.path, fw::WideToUtf8(info.title),
                                   info.printer.JobOptions(), error);
  if (job == 0) {
    KLOG(Log::kErr, "print::RunPrintJob", "Printing on " << destination << " failed: " << error);
    return false;
  }
  return true;
}

bool PrintPdfFile(const std::filesystem::path& pdf, const std::wstring& title, int pageCount,
                  std::wstring& error) {
  error.clear();
  PrintInfo info;
  info.title = title;
  info.maxPage = pageCount > 0 ? pageCount : 1;
  info.dialog = CreatePrintDialog(nullptr, false);
  if (!DoPreparePrinting(info)) return false;
  if (!info.printer.devNames || info.printer.devNames->device.empty()) {
    error = L"No printer is selected";
    return false;
  }
  const std::string destination = fw::WideToUtf8(info.printer.devNames->device);
  const int job =
      SubmitCupsPdfJob(destination, pdf, fw::WideToUtf8(title), info.printer.JobOptions(), error);
  if (job == 0) {
    KLOG(Log::kErr, "print::PrintPdfFile", "Printing on " << destination << " failed: " << error);
    return false;
  }
  return true;
}

}  // namespace print
