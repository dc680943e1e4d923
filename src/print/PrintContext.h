// One print or PDF job of a case: the case, its workbook, the scene and lasso shape of a lasso
// print (scene id 0 prints the whole case), the print book composed for it (owned until the next
// composition replaces it), the list of the book's pages and the pages ticked in the print
// dialog. It answers the framework's per-page callbacks and writes the same pages to one PDF
// file with an outline entry per page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Result.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintJob.h"
#include "resources/CommandIds.h"

class CDravelinDoc;
class kDrawing;

namespace fw {
class PdfDocument;
}  // namespace fw

namespace print {

// The view that owns a print context, as the context reaches it.
class PrintContextView {
 public:
  virtual ~PrintContextView() = default;
  // Whether the view has its window.
  [[nodiscard]] virtual bool HasWindow() const = 0;
  // Posts a command (the PDF command 40011) to the view's window.
  virtual void PostCommand(unsigned command) = 0;
};

// The outline of a PDF file as the page outline entries build it: level 0 adds an entry beside
// the last one, +1 one level below it, -1 (without a caption) goes back up one level.
class PdfOutline {
 public:
  virtual ~PdfOutline() = default;
  // caption null: only the level moves.
  virtual void Outline(int level, const std::wstring* caption) = 0;
};

// The application's part of a print job, installed at its start-up (the print library is below
// the application): storing the printer set-up chosen in the print dialog in the case and
// applying it. Without one the set-up stays where it was ("not available" is logged).
using PrintSetupStore = std::function<void(CDravelinDoc& document)>;
void SetPrintSetupStore(PrintSetupStore store);

// The save prompt of a PDF file, as the user interface shows it.
struct PdfSaveRequest {
  std::wstring title;
  std::wstring filterName;     // "PDF Documents"
  std::wstring filterPattern;  // "*.pdf"
  std::wstring defaultExtension;
  std::wstring initialFolder;  // empty: the prompt's own choice
  std::wstring fileName;       // in: proposed name; out: the chosen path
};
// True with the chosen path in fileName; the user interface's start-up installs it. Without
// one a prompt is cancelled.
using PdfSavePrompt = std::function<bool(PdfSaveRequest& request)>;
void SetPdfSavePrompt(PdfSavePrompt prompt);
// What the user is told of the scenes a print leaves out: "The diagram scene 'A' cannot be
// printed yet" (scenes: "The diagram scenes 'A', 'B' cannot ..."); empty for none.
[[nodiscard]] std::wstring SkippedScenesText(const std::vector<std::wstring>& names);
// Opens a written PDF file in the desktop's viewer; null restores the desktop's opener.
using PdfOpener = std::function<void(const std::wstring& path)>;
void SetPdfOpener(PdfOpener opener);

}  // namespace print

class kPrintContext {
 public:
  // How the job was started.
  static constexpr int kModeDialog = 0;     // the print dialog opens
  static constexpr int kModePrint = 1;      // "Print" pressed: the set-up is stored in the case
  static constexpr int kModeDirect = 2;     // printing directly or a preview, no dialog
  static constexpr int kModePdf = 4;        // the PDF command or the command-line export
  static constexpr int kModeCreatePdf = 5;  // "Create PDF" pressed in the dialog
  // The view's PDF command, posted after "Create PDF".
  static constexpr unsigned kCmdCreatePdf = ids::commands::kCreatePdf;

  // view may be null (the command-line export); both ids 0 print the whole workbook.
  kPrintContext(print::PrintContextView* view, CDravelinDoc* document, kWrkBk* workbook,
                std::int32_t lassoSceneId, std::int32_t lassoShapeId);
  kPrintContext() = default;
  ~kPrintContext() = default;
  kPrintContext(const kPrintContext&) = delete;
  kPrintContext& operator=(const kPrintContext&) = delete;

  // Builds the print book (kept when one exists and no pages are selected) and fills pageIds.
  kResult PreparePrintBook();
  // The view's prepare-printing callback: false stops the job (discard may be set).
  bool PreparePrinting(print::PrintInfo& info);
  // The view's prepare-DC callback for the page info.currentPage.
  void PrepareDC(fw::DeviceContext& dc, print::PrintInfo& info);
  // The view's print callback for the page info.currentPage.
  void PrintPage(fw::DeviceContext& dc, print::PrintInfo& info);
  // Writes every page to one PDF file; an empty path asks the user for one (starting in the
  // case's folder). False with the reason in error (empty when there is no print book); a book
  // whose only pages are skipped scenes writes no file and says which ("Nothing to print: "
  // and SkippedScenesText).
  bool PrintToPdfFile(const std::wstring& path, bool showProgress, bool openAfter,
                      std::wstring& error);
  // The outline entries of one page.
  void AddPdfOutline(kDrawing& page, print::PdfOutline& outline);

  // The pages printed: selectedPageIds when not empty, else the book's page list fresh.
  [[nodiscard]] std::vector<std::int32_t> PrintPageList() const;
  // Whether a page of PrintPageList has something to print.
  [[nodiscard]] bool HasPrintablePage() const;

  print::PrintContextView* view = nullptr;
  CDravelinDoc* document = nullptr;
  kWrkBk* workbook = nullptr;
  std::int32_t lassoSceneId = 0;
  std::int32_t lassoShapeId = 0;
  std::unique_ptr<kWrkBk> printBook;
  std::vector<std::int32_t> pageIds;
  std::vector<std::int32_t> selectedPageIds;
  // The book's scenes it cannot draw, by name in book order (the diagrams: only the diagram
  // editor's rasterizer draws them); set by PreparePrintBook.
  std::vector<std::wstring> skippedScenes;
  double paperWidth = 8.5;  // inches, for pages without a size of their own
  double paperHeight = 11.0;
  int printMode = kModeDialog;
  int discard = 0;
};
