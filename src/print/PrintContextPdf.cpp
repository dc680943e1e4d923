// The print context's PDF file: every page of the list on a page of its paper, painted as on
// the reference printer, with the outline entries of each page; written beside the target and
// renamed over it.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "forms/FormItem.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiRichText.h"
#include "fw/core/File.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/PdfDocument.h"
#include "fw/draw/Recording.h"
#include "foundation/svgDiagramView.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintBookPages.h"
#include "print/PrintContext.h"
#include "print/PrintContextParts.h"
#include "print/PrintPageMapping.h"
#include "resources/StringIds.h"
#include "print/ReferencePrinter.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ProgressSink.h"
#include "settings/PromptFolder.h"
#include "settings/ResourcePath.h"
#include "settings/Setting.h"
#include "settings/SystemRoutines.h"

namespace {

// Each rich-text item's picture played into its text box after the page, with the continuation
// note in the strip below when the text goes on.
void PlayRichTexts(kDrawing& page, const std::vector<kShape*>& items, fw::DeviceContext& device) {
  // This runs after PrintToPdfFile has restored the device state, so it sets up its own mapping
  // from page to device. Without a mapping no text is played.
  print::PrintPageMapping mapping(page, device);
  if (!mapping.Mapped()) return;
  SDC& dc = mapping.Dc();
  for (kShape* shape : items) {
    auto* item = dynamic_cast<fiRichText*>(shape);
    if (item == nullptr) continue;
    LRect textRect;
    LRect noteRect;
    item->GetTextRect(dc.scale, textRect, noteRect);
    std::wstring text;
    // Rendering starts at the item's stored text position, with a negative one taken as 0. The
    // result tells whether text is left over: a value above 0 makes the continuation note appear.
    const int next = item->RenderToMetafile(
        dc.scale, device.DpiY(), text,
        std::max(0, item->Qry_PropertyInt(fiRichText::kPropRichTextStart)), false);
    // Converted corners may come out in reverse order, so the code below takes the smaller
    // coordinate as origin and the absolute difference as size. A left of 300 and a right of 100
    // play at 100.
    const auto toDevice = [&dc](const LRect& r) {
      return fw::Rect{dc.LPtoDPX(r.left), dc.LPtoDPY(r.top), dc.LPtoDPX(r.right),
                      dc.LPtoDPY(r.bottom)};
    };
    const fw::Rect target = toDevice(textRect);
    const fw::Rect note = toDevice(noteRect);
    if (const fw::Recording* picture = item->Picture()) {
      (void)picture->PlayOnto(device, std::min(target.left, target.right),
                              std::min(target.top, target.bottom));
    }
    if (next > 0) {
      // The note drawn on a recording of the strip, played where the strip is.
      const int top = std::min(note.top, note.bottom);
      const int height = std::abs(note.bottom - note.top);
      const int width = std::abs(note.right - note.left);
      // If the recording cannot be created, the note is left out and the remaining items are still
      // played.
      if (auto strip = fw::Recording::Create(width, height, device.DpiY())) {
        fw::DeviceContext& out = strip->Context();
        fw::LogFont font;
        // Eight points converted to device pixels: at 600 dpi, 8 * 600 / 72 is 66.7, rounded to
        // 67. The negative sign asks for character height rather than cell height.
        font.height = -static_cast<int>(std::lround(8.0 * device.DpiY() / 72.0));
        std::wcsncpy(font.faceName, L"Arial", fw::LogFont::kFaceNameSize - 1);
        out.SelectFont(fw::Font::Create(font));
        out.SetBkMode(fw::kTransparent);
        out.SetTextColor(fw::MakeColor(0, 0, 0));
        // With this alignment, the point at half the width and the full height puts the note
        // centred on the strip's bottom edge.
        out.SetTextAlign(fw::kTaCenter | fw::kTaBottom);
        (void)out.TextOut(width / 2, height,
                          fw::StringTable::Load(ids::strings::kFormContinuedNextPage));
        (void)strip->PlayOnto(device, std::min(note.left, note.right), top);
      }
    }
  }
}

constexpr const char* kScope = "kPrintContext::PrintToPdfFile";
constexpr unsigned kStrExportToPdf = 833;
constexpr unsigned kStrPdfDocuments = 7031;
constexpr unsigned kStrPreparingPdf = 5453;
constexpr unsigned kIconError = 16;
constexpr double kPointsPerInch = 72.0;
// Bit of flag word 2 the print book sets on the pages it makes from the "Photo Page" template.
constexpr std::uint32_t kFlagPhotoPage = 0x2000;
constexpr std::uint16_t kPropFormNavLabel = 1015;

const setting::TextSetting kPdfFolder{L"Folders", L"PDF", L""};

// An empty prompt tests as false, and PrintToPdfFile treats that as a cancelled save.
print::PdfSavePrompt& PromptSlot() {
  static print::PdfSavePrompt prompt;
  return prompt;
}

// While this slot is empty, the finished file goes to OpenFileWithDesktop.
print::PdfOpener& OpenerSlot() {
  static print::PdfOpener opener;
  return opener;
}

// The fallback stands in when the string table yields an empty text, so the save prompt keeps its
// title and filter name.
std::wstring LoadString(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(fallback) : text;
}

// The search resumes at the cut, so text that moves up into the gap is checked too: removing " #"
// from "A # #" leaves "A". The searched text must not be empty, since an empty one matches
// everywhere and the loop would not end.
void RemoveAll(std::wstring& text, std::wstring_view what) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
}

// The outline of the PDF document: entries link to the current page; the levels move through
// a stack of parent entries.
class DocumentOutline : public print::PdfOutline {
 public:
  explicit DocumentOutline(fw::PdfDocument& pdf) : pdf_(pdf) {}

  // A positive level makes the last entry the parent before adding. If the last entry is 7,
  // Outline(1) pushes 7 and adds a child under it, and Outline(-1) makes 7 the last entry again,
  // so the next child becomes a sibling of the first. Going up with no parent left changes
  // nothing. Parent 0 stands for the top level.
  void Outline(int level, const std::wstring* caption) override {
    if (level > 0) {
      parents_.push_back(last_);
    } else if (level < 0) {
      if (!parents_.empty()) {
        last_ = parents_.back();
        parents_.pop_back();
      }
    }
    if (caption == nullptr) return;
    // The bookmark points at the current page count, so a page must be started before its entries
    // are added.
    last_ = pdf_.AddBookmark(parents_.empty() ? 0 : parents_.back(), *caption, pdf_.PageCount());
  }

 private:
  fw::PdfDocument& pdf_;
  std::vector<int> parents_;
  int last_ = 0;
};

// The default file name of the save prompt: the case's title, or the name its case-name
// formula gives while it has no path; its extension replaced by ".pdf".
std::wstring DefaultPdfName(CDravelinDoc* document) {
  // Without a document only the extension remains as the proposed name.
  if (document == nullptr) return L".pdf";
  std::wstring name = document->GetTitle();
  // The formula is tried only for a case that has no path yet. If it fails or gives an empty name,
  // the title stays.
  if (document->GetPathName().empty()) {
    std::wstring formulaName;
    std::wstring referenceErrors;
    std::wstring formulaError;
    if (document->EvaluateNameFormula(L"", formulaName, referenceErrors, formulaError) &&
        !formulaName.empty()) {
      name = formulaName;
    }
  }
  // Only the part from the last dot on is cut, so "Scene.abc" becomes "Scene.pdf". A name without
  // a dot just gains the extension.
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name + L".pdf";
}

// The write-failure text of an error number.
std::wstring WriteErrorText(const std::wstring& path, int error) {
  // This value is ReplacingFile's own code, not an errno, so it has to be handled before the errno
  // conversion below.
  if (error == fw::ReplacingFile::kNotRegularFile)
    return fw::ShownPath(path) + L" is not a regular file.";
  std::wstring text;
  (void)FileContent::GetFileWriteErrorTextOfCause(path, fw::File::CauseFromErrno(error), text);
  return text;
}

// The id of the first primary diagram entry of the scene a view shows; 0 when none. A scene
// without saved views has one entry, the default of key 0, and it is primary.
std::int32_t PrimaryDiagramEntry(const kDrawing* scene) {
  // The 0 returned here equals the key of the default entry, so a view with key 0 on a scene
  // without saved views compares as primary in AddPdfOutline.
  if (scene == nullptr || scene->Qry_Property(kDrawing::kPropDiagramViews).empty()) return 0;
  std::vector<std::shared_ptr<svgDiagramView>> entries;
  scene->CollectDiagramEntries(entries);
  for (const auto& entry : entries)
    if (entry != nullptr && entry->isPrimary) return entry->key;
  return 0;
}

}  // namespace

namespace print {

void SetPdfSavePrompt(PdfSavePrompt prompt) { PromptSlot() = std::move(prompt); }
void SetPdfOpener(PdfOpener opener) { OpenerSlot() = std::move(opener); }

}  // namespace print

// Entries come from one of two sources. A page with diagram views gets one entry per view,
// captioned with the navigator label as it stands. Other pages get one entry from the label or
// caption, and photo pages add the linked files below it.
void kPrintContext::AddPdfOutline(kDrawing& page, print::PdfOutline& outline) {
  std::wstring caption = page.Qry_Property(kPropFormNavLabel);
  std::vector<kShape*> views;
  page.Qry_FormDiagramViews(views);
  for (kShape* shape : views) {
    auto* view = dynamic_cast<fiDrView*>(shape);
    if (view == nullptr) continue;
    kParentResources resources;
    resources.document = document;
    // The composed book is preferred for finding linked scenes; the case's workbook serves when no
    // book exists.
    resources.workbook = printBook ? printBook.get() : workbook;
    resources.drawing = &page;
    const std::int32_t primary = PrimaryDiagramEntry(view->Qry_LinkedScene(&resources, false));
    // A view showing its scene's primary entry is placed at the current level. Another view goes
    // one level down, and the level is restored straight away so that the next view starts from
    // the same place.
    if (primary == view->Qry_PropertyInt(formItem::kPropViewKey)) {
      outline.Outline(0, &caption);
    } else {
      outline.Outline(1, &caption);
      outline.Outline(-1, nullptr);
    }
  }
  if (!views.empty()) return;
  if (caption.empty()) caption = page.Qry_Caption();
  // The longer pattern goes first so the space before the sign disappears with it: "Form #"
  // becomes "Form". In the other order a trailing space would remain.
  RemoveAll(caption, L" #");
  RemoveAll(caption, L"#");
  if (!caption.empty()) outline.Outline(0, &caption);
  if (page.Qry_Flag(kDrawing::kFlagWordDrawing, kFlagPhotoPage) == 0 || document == nullptr) {
    return;
  }
  std::vector<kShape*> links;
  page.Qry_FormEntryItemsOfKind({&fiEvidLink::StaticClass()}, links);
  for (kShape* link : links) {
    // Links without a GUID, with no matching attachment or without a usable file name are skipped,
    // and the remaining links still get their entries.
    const std::wstring guid = link->Qry_Property(formItem::kPropLinkEvidGuid);
    if (guid.empty()) continue;
    kWrkBk* evidence = nullptr;
    if (!document->Attachments().FindByProperty(kWrkBk::kPropGuid, guid, evidence) ||
        evidence == nullptr) {
      continue;
    }
    kResourcePath path;
    if (!path.SetPath(evidence->Qry_Property(kWrkBk::kPropFile)) || path.name.empty()) continue;
    // The file name goes one level below the page's entry, and the next call returns to that
    // level, so several files are listed side by side.
    outline.Outline(1, &path.name);
    outline.Outline(-1, nullptr);
  }
}

bool kPrintContext::PrintToPdfFile(const std::wstring& path, bool showProgress, bool openAfter,
                                   std::wstring& error) {
  // PreparePrintBook must have run before. This return leaves error untouched and shows no
  // message.
  if (!printBook) return false;
  // Only scenes the book cannot draw: no file of blank pages.
  if (!skippedScenes.empty() && !HasPrintablePage()) {
    error = L"Nothing to print: " + print::SkippedScenesText(skippedScenes);
    // The same conditions as showErrors further down, tested here because the message comes before
    // the save prompt.
    if (showProgress || openAfter || path.empty()) fw::MessageBox::Show(error, kIconError);
    return false;
  }
  std::wstring target = path;
  const bool asked = target.empty();
  if (asked) {
    print::PdfSaveRequest request;
    request.title = LoadString(kStrExportToPdf, L"Export To PDF");
    request.filterName = LoadString(kStrPdfDocuments, L"PDF Documents");
    request.filterPattern = L"*.pdf";
    request.defaultExtension = L"pdf";
    request.initialFolder =
        InitialPromptFolder(document != nullptr ? document->GetPathName() : L"", kPdfFolder.Get());
    request.fileName = DefaultPdfName(document);
    if (kGlobals* globals = kGlobalOptions::Current()) globals->PrimeFileDialog();
    // A missing prompt, a cancelled one and an empty name all end the same way. The reason is
    // stored in error, but no message box appears.
    if (!PromptSlot() || !PromptSlot()(request) || request.fileName.empty()) {
      error = L"Save window cancelled";
      return false;
    }
    target = request.fileName;
  }
  // An export with a given path, no progress and no opening stays silent and reports only through
  // error.
  const bool showErrors = showProgress || asked || openAfter;
  // Stores the reason before showing it and returns false, so each failing step can end with a
  // single return.
  const auto fail = [&](std::wstring text) {
    error = std::move(text);
    if (showErrors) fw::MessageBox::Show(error, kIconError);
    return false;
  };

  const std::filesystem::path native = fw::ToPosixPath(target);
  // A file the user may not write stays as it is, though its folder would let it be replaced.
  std::error_code ignored;
  // A failed existence check counts as not existing, so the attempt goes on and Open reports the
  // problem. errno is read directly after access, before another call can change it.
  if (std::filesystem::exists(native, ignored) && ::access(native.c_str(), W_OK) != 0) {
    return fail(WriteErrorText(target, errno));
  }
  fw::ReplacingFile out;
  if (const int opened = out.Open(native); opened != 0) return fail(WriteErrorText(target, opened));
  int writeError = 0;
  // The callback holds references to out and writeError. Both are declared before pdf, so they
  // outlive it on every return path. After the first failed write, later data is refused and the
  // first error number is kept for the message.
  std::unique_ptr<fw::PdfDocument> pdf = fw::PdfDocument::Create(
      [&out, &writeError](const unsigned char* data, std::size_t size) {
        if (writeError == 0) {
          writeError = out.Write(std::string_view(reinterpret_cast<const char*>(data), size));
        }
        return writeError == 0;
      },
      paperWidth * kPointsPerInch, paperHeight * kPointsPerInch, print::kReferenceDpi);
  // A failure without a recorded write error is reported as a general I/O error; the steps below
  // choose the same way.
  if (!pdf) return fail(WriteErrorText(target, writeError != 0 ? writeError : EIO));

  // Only the length of this list is used. PrintablePage derives the list again for each index, so
  // the book and the selection must not change during the loop.
  const std::vector<std::int32_t> pages = PrintPageList();
  struct Progress {
    std::unique_ptr<ProgressSink::PercentDialog> dialog;
    // The destructor closes the dialog on every way out, including the failing returns inside the
    // loop.
    ~Progress() {
      if (dialog) dialog->DestroyWindow();
    }
  } progress;
  if (showProgress) progress.dialog = ProgressSink::StartPercentDialog(kStrPreparingPdf, 0);
  const int range = static_cast<int>(pages.size());
  bool started = false;  // a page of the list is on the document's current page
  for (int index = 0; index < range; ++index) {
    if (progress.dialog) progress.dialog->Report(index, range);
    kDrawing* page = print::PrintablePage(*this, index);
    // An unprintable page is skipped before a PDF page is made for it, so it leaves no blank sheet
    // between the others.
    if (page == nullptr) continue;
    const print::PaperSize size = print::PageSizeOf(*page, paperWidth, paperHeight);
    // Sizes are cut to whole points: 8.5 inches give 612, while 8.27 inches give 595.44 and thus
    // 595.
    const double width = std::trunc(size.widthInches * kPointsPerInch);
    const double height = std::trunc(size.heightInches * kPointsPerInch);
    // The new document already has a current page, so the first printed page resizes it and later
    // ones add their own. Because started is set only here, skipped pages at the head of the list
    // do not disturb this.
    if (!(started ? pdf->NewPage(width, height) : pdf->SetPageSize(width, height))) {
      return fail(WriteErrorText(target, writeError != 0 ? writeError : EIO));
    }
    started = true;
    // A fresh outline for each page starts with no parents, so nesting from one page does not
    // carry over to the next.
    DocumentOutline outline(*pdf);
    AddPdfOutline(*page, outline);
    fw::DeviceContext& device = pdf->Context();
    // Painting may change the device state. Restoring it here gives the rich texts below the state
    // from before the page was painted.
    const int saved = device.SaveDC();
    (void)print::PaintBookPage(*printBook, page->Qry_Id(), device, document, pdf.get());
    if (saved > 0) device.RestoreDC(saved);
    std::vector<kShape*> richTexts;
    page->Qry_FormRichTexts(richTexts);
    // Rich texts are played last, on top of the painted page.
    if (!richTexts.empty()) PlayRichTexts(*page, richTexts, device);
  }
  // Close can still write through the callback, so its result is checked before the file is
  // committed. Resetting pdf then ends the callback's use of out.
  const bool closed = pdf->Close();
  pdf.reset();
  if (!closed) return fail(WriteErrorText(target, writeError != 0 ? writeError : EIO));
  // Reached only when all pages and the closing succeeded, so an earlier failure does not put a
  // partial file in the target's place.
  if (const int committed = out.Commit(); committed != 0) {
    return fail(WriteErrorText(target, committed));
  }
  KLOG(Log::kInf, kScope, L"PDF file written: " << target);
  // Opening comes after the commit, when the file is at its final path. Its outcome does not
  // affect the result.
  if (openAfter) {
    if (OpenerSlot()) {
      OpenerSlot()(target);
    } else {
      OpenFileWithDesktop(target);
    }
  }
  return true;
}
