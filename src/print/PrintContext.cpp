// The print context: the print book of a job, its page list and the framework's per-page
// callbacks on paper.
#include "print/PrintContext.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/PrtSettings.h"
#include "model/geom/RectOps.h"
#include "print/PaperSizes.h"
#include "print/PrintBookPages.h"
#include "print/PrintContextParts.h"
#include "settings/ProgressSink.h"
#include "print/WrkBkPrint.h"

namespace {

// Scope for log lines. PreparePrintBook logs its skipped scenes under its own method name instead.
constexpr const char* kScope = "kPrintContext";
constexpr std::uint16_t kPropPrintSettings = 27;
constexpr int kDocTypeFormset = 1;
constexpr unsigned kStrPreparingPages = 5449;
constexpr unsigned kMarqueeDelayMs = 1000;
constexpr unsigned kIconError = 16;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// The store sits in a function-local static, so it is constructed on first use and can be set from
// another file's static initializer. An empty store tests as false, which PreparePrinting relies
// on.
print::PrintSetupStore& SetupStoreSlot() {
  static print::PrintSetupStore store;
  return store;
}

}  // namespace

namespace print {

void SetPrintSetupStore(PrintSetupStore store) { SetupStoreSlot() = std::move(store); }

// A page's own size counts only when both properties hold text. With only one of them set, both
// measures come from the caller's paper, so the two sources are not mixed.
PaperSize PageSizeOf(const kDrawing& page, double paperWidth, double paperHeight) {
  if (!page.Qry_Property(kDrawing::kPropPaperWidth).empty() &&
      !page.Qry_Property(kDrawing::kPropPaperHeight).empty()) {
    PaperSize own;
    page.Qry_PaperSize(own.widthInches, own.heightInches);
    return own;
  }
  return {paperWidth, paperHeight};
}

}  // namespace print

// Every early return leaves the header's 8.5 x 11 inch default in place: no document, no stored
// print settings, or settings text that does not parse. The print book is not built here;
// PreparePrintBook has to run before pages can be listed or painted.
kPrintContext::kPrintContext(print::PrintContextView* view, CDravelinDoc* document,
                             kWrkBk* workbook, std::int32_t lassoSceneId, std::int32_t lassoShapeId)
    : view(view),
      document(document),
      workbook(workbook),
      lassoSceneId(lassoSceneId),
      lassoShapeId(lassoShapeId) {
  if (document == nullptr) return;
  const std::wstring text = document->GetProperty(kPropPrintSettings);
  if (text.empty()) return;
  kPrtSettingsEx setup;
  if (!setup.FromString(text)) return;
  const print::PaperSize paper = print::PaperOfSetup(setup);
  paperWidth = paper.widthInches;
  paperHeight = paper.heightInches;
}

// Code 0 is failure and any other code is success. An existing book is reused when no pages are
// selected. With a selection it is dropped and composed again, so kDrawing pointers taken from the
// old book dangle after this call.
kResult kPrintContext::PreparePrintBook() {
  if (printBook) {
    if (selectedPageIds.empty()) return KRESULT(1, "kPrintContext::PreparePrintBook");
    printBook.reset();
  }
  if (workbook == nullptr) {
    KLOG(Log::kErr, kScope, "No workbook to print");
    return KRESULT(0, "kPrintContext::PreparePrintBook");
  }
  // Without a progress sink the marquee stays null. The composition still gets a callable
  // callback, which then simply returns.
  std::unique_ptr<ProgressSink::MarqueeDialog> marquee;
  if (ProgressSink* sink = ProgressSink::Get()) {
    marquee = sink->CreateMarqueeBar(kStrPreparingPages, kMarqueeDelayMs, false);
  }
  kResult result = KRESULT(0, "kPrintContext::PreparePrintBook");
  // The composition receives this context and its outcome is read back from printBook, so success
  // needs both a non-zero code and a book.
  print::Qry_PrintBook(*workbook, result, *this, [&marquee] {
    if (!marquee) return;
    marquee->ShowIfDue();
    marquee->PumpMessages();
  });
  if (result.Code() != 0 && printBook) {
    // pageIds is a snapshot that PreparePrinting uses for the page count. The page callbacks go
    // through PrintPageList instead.
    pageIds = print::BookPageList(*printBook, document);
    skippedScenes = print::UndrawnSceneNames(*printBook);
    if (!skippedScenes.empty()) {
      // WAITS(diagram scene pages): a diagram scene printed as a page of its own.
      static std::atomic<bool> logged{false};
      Log::NotAvailableOnce(logged, "kPrintContext::PreparePrintBook",
                            "Printing diagram scene pages");
      KLOG(Log::kWrn, "kPrintContext::PreparePrintBook", print::SkippedScenesText(skippedScenes));
    }
  }
  if (marquee) marquee->DestroyWindow();
  return result;
}

// Without a selection the list is derived from the book again at each call, and PrintablePage
// calls this for each index it looks up.
std::vector<std::int32_t> kPrintContext::PrintPageList() const {
  if (!selectedPageIds.empty()) return selectedPageIds;
  if (!printBook) return {};
  return print::BookPageList(*printBook, document);
}

bool kPrintContext::HasPrintablePage() const {
  const std::size_t count = PrintPageList().size();
  for (std::size_t index = 0; index < count; ++index) {
    if (print::PrintablePage(*this, static_cast<int>(index)) != nullptr) return true;
  }
  return false;
}

namespace print {

// Scenes are looked up by name but reported by caption. A scene counts as holding a drawing when
// it has SVG text or a bounding rectangle that is not empty.
std::vector<std::wstring> UndrawnSceneNames(const kWrkBk& book) {
  std::vector<std::wstring> names;
  for (const std::wstring& name : book.Qry_DiagramSceneNames()) {
    const kDrawing* scene = book.FindSceneByName(name);
    if (scene == nullptr) continue;
    // An empty diagram has nothing to leave out.
    if (!scene->Qry_SvgText().empty() || !IsRectEmpty(scene->Qry_BoundRect()))
      names.push_back(scene->Qry_Caption());
  }
  return names;
}

std::wstring SkippedScenesText(const std::vector<std::wstring>& names) {
  if (names.empty()) return {};
  std::wstring list;
  // The separator depends on whether the list has begun: A and B give 'A' first, then , 'B' after
  // it.
  for (const std::wstring& name : names) list += (list.empty() ? L"'" : L", '") + name + L"'";
  return (names.size() == 1 ? L"The diagram scene " : L"The diagram scenes ") + list +
         L" cannot be printed yet";
}

std::vector<std::int32_t> BookPageList(const kWrkBk& book, CDravelinDoc* document) {
  if (document != nullptr && document->GetDocType() == kDocTypeFormset) {
    return book.Qry_FormSceneIds();
  }
  std::vector<std::int32_t> ids;
  print::Qry_PrintPageIds(book, ids);
  return ids;
}

// The index is zero-based, while PrintInfo::currentPage starts at 1, so the callbacks subtract 1.
// The returned page belongs to printBook and must not be kept across PreparePrintBook.
kDrawing* PrintablePage(const kPrintContext& context, int index) {
  if (!context.printBook || index < 0) return nullptr;
  const std::vector<std::int32_t> pages = context.PrintPageList();
  if (static_cast<std::size_t>(index) >= pages.size()) return nullptr;
  kDrawing* page = context.printBook->FindSceneById(pages[static_cast<std::size_t>(index)]);
  if (page == nullptr) return nullptr;
  const LRect bound = page->Qry_BoundRect();
  // Both extents must be zero for the page to count as empty. A bound with left 0, right 0, top 0
  // and bottom 50 still prints.
  if (bound.left == bound.right && bound.top == bound.bottom) return nullptr;
  return page;
}

}  // namespace print

// Paper jobs and previews share this entry. A preview with a book goes straight to the page range;
// otherwise PreparePrintBook runs first. A context without a view or window is refused before
// anything is built, and discard stays as it was.
bool kPrintContext::PreparePrinting(print::PrintInfo& info) {
  if (view == nullptr || !view->HasWindow()) return false;
  if (!(info.preview && printBook)) {
    const kResult result = PreparePrintBook();
    if (result.Code() == 0) {
      fw::MessageBox::Show(result.GetMessageText(), kIconError);
      discard = 1;
      return false;
    }
  }
  if (!printBook) {
    discard = 1;
    return false;
  }
  const int pageCount = static_cast<int>(pageIds.size());
  if (info.preview || info.direct) {
    info.minPage = 1;
    info.maxPage = pageCount;
    const bool ok = print::DoPreparePrinting(info);
    // The range is narrowed after the preparation, so that call still sees the full page count.
    // With 10 pages and 3 selected, maxPage goes from 10 to 3.
    if (!selectedPageIds.empty()) info.maxPage = static_cast<int>(selectedPageIds.size());
    if (printMode == kModeDialog) printMode = kModeDirect;
    return ok;
  }
  // The mode is reset before the dialog runs, so a different value found afterwards was set while
  // DoPreparePrinting ran. The branches below depend on that.
  printMode = kModeDialog;
  // The dialog may be null when no factory is installed, hence the check before the range is set.
  info.dialog = print::CreatePrintDialog(this, false);
  if (info.dialog) info.dialog->SetPageRange(1, pageCount);
  info.minPage = 1;
  info.maxPage = pageCount;
  if (print::DoPreparePrinting(info)) {
    if (printMode == kModePrint && document != nullptr) {
      if (SetupStoreSlot()) {
        SetupStoreSlot()(*document);
      } else {
        KLOG(Log::kWrn, kScope, "Storing the printer set-up in the case is not available");
      }
    }
    if (!selectedPageIds.empty()) info.maxPage = static_cast<int>(selectedPageIds.size());
    return true;
  }
  // Choosing the PDF also ends the paper job with false, but discard is left alone here, unlike a
  // plain cancel, and the PDF command is posted to the view.
  if (printMode == kModeCreatePdf) {
    view->PostCommand(kCmdCreatePdf);
  } else {
    discard = 1;
  }
  return false;
}

// Runs before PrintPage for the same page. When there is no printable page, the printer mode and
// page size stay as they were.
void kPrintContext::PrepareDC(fw::DeviceContext& dc, print::PrintInfo& info) {
  (void)dc;
  kDrawing* page = print::PrintablePage(*this, info.currentPage - 1);
  if (page == nullptr) return;
  const print::PaperSize size = print::PageSizeOf(*page, paperWidth, paperHeight);
  if (info.printer.devMode) {
    print::DevMode& mode = *info.printer.devMode;
    // 8.5 x 11 gives portrait and 11 x 8.5 landscape; a square page falls to landscape because the
    // comparison is strict.
    const int orientation = size.widthInches < size.heightInches ? kPortrait : kLandscape;
    if (mode.orientation != orientation) mode.orientation = orientation;
  }
  // The page's own mapping onto the printer is made when it is painted (PrintPage).
  if (info.setPageSize) info.setPageSize(size.widthInches, size.heightInches);
}

// The null argument is the PDF document, which PrintToPdfFile passes in the same place.
void kPrintContext::PrintPage(fw::DeviceContext& dc, print::PrintInfo& info) {
  kDrawing* page = print::PrintablePage(*this, info.currentPage - 1);
  if (page == nullptr) return;
  (void)print::PaintBookPage(*printBook, page->Qry_Id(), dc, document, nullptr, info.preview);
}
