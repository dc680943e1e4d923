// The case views' base: document lookups, Paste Attachment, printing (paper, the print preview
// on the backstage's Print page, the print set-up and PDF output through one print context) and
// the slide-deck command, which answers "not available" until the slide-deck export exists.
#include "editor/DravelinViewCommon.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <utility>

#include "app/AppCommon.h"
#include "app/AppDocument.h"
#include "app/CaseAppDocument.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitSource.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"
#include "model/coll/ClipboardPictures.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"

namespace {

constexpr const char* kSource = "DravelinViewCommon";
// 4 * 3600 = 14400 seconds, four hours. It is only handed to MakeTempFilePath; AttachPastedImage
// removes its file itself as soon as the frame has handled it.
constexpr std::chrono::seconds kPastedImageLifetime{4 * 3600};

// The picture the clipboard offers (image bytes, a bitmap or a list of files).
ClipboardPictures ClipboardPicture() {
  return ClipboardPictures::Find(EditorServices::Get().Qry_Clipboard());
}

// Whether the file's content is an image the imaging kit knows.
bool IsImageFile(const std::wstring& path) {
  ImageKitSource source;
  // OpenFile answers 0 on success, and the && keeps the detection from running on a source that
  // did not open. Type 0 means no known image.
  return source.OpenFile(path) == 0 && CISImageEx::DetectFileType(source, nullptr) != 0;
}

}  // namespace

// Lets the application hold a view without knowing its class. The view owns its adapter through
// appView_, so the reference back to the view stays valid for the adapter's whole life.
class CDravelinViewCommon::AppViewAdapter final : public app::AppView {
 public:
  explicit AppViewAdapter(CDravelinViewCommon& view) : view_(view) {}
  [[nodiscard]] fw::ui::MessageTarget* ParentFrame() const override {
    return view_.Frame() != nullptr ? &view_.Frame()->FrameWindow() : nullptr;
  }
  [[nodiscard]] fw::ui::MessageTarget* ViewWindow() const override { return &view_; }

 private:
  CDravelinViewCommon& view_;
};

void CDravelinViewCommon::OpenDrawingSettings(kDrawing& /*drawing*/) {
  // WAITS(drawing settings): the drawing settings sheet, then "OPTCHANGE" to the workbook.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kDrawing::ShowSettingsSheet", "Drawing settings:");
}

void CDravelinViewCommon::PaintButtonFaceBehindChildren() {
  // The system's button face.
  constexpr fw::ColorRef kButtonFace = 0xF0F0F0;
  // The widget can be named only once it exists, so a call before the window is created sets the
  // paint handler but no name.
  if (QWidget* widget = Widget()) widget->setObjectName(QString::number(PaneId()));
  // The handler captures nothing of the view and fills just the dirty rectangle, not the whole
  // client area.
  SetPaintHandler([](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    const auto brush = fw::Brush::Solid(kButtonFace);
    if (brush)
      dc.FillRect(
          fw::Rect{buffer.dirtyLeft, buffer.dirtyTop, buffer.dirtyRight, buffer.dirtyBottom},
          *brush);
  });
}

CDravelinViewCommon::CDravelinViewCommon(fw::ui::Window& frame, CaseViewFrame* caseFrame,
                                         unsigned paneId, std::wstring name)
    : CFrameView(frame, paneId, std::move(name)),
      m_pCaseFrame(caseFrame),
      appView_(std::make_unique<AppViewAdapter>(*this)) {
  // The lambdas call the virtual operations when a command arrives, long after construction, so a
  // derived view's override is the one that runs.
  fw::ui::CommandRouter& commands = Commands();
  commands.On(kCmdPrintSetup, [this](unsigned) { OnFilePrintSetup(); });
  commands.On(kCmdPrint, [this](unsigned) { OnFilePrint(); });
  commands.On(kCmdPrintDirect, [this](unsigned) {
    // OnFilePrint takes no argument, so the direct mode reaches RunPrintJob through this flag. It
    // is lowered again right after, or the next ordinary print would run as a direct one.
    printDirect_ = true;
    OnFilePrint();
    printDirect_ = false;
  });
  commands.On(kCmdPrintPreview, [this](unsigned) { OnFilePrintPreview(); });
  commands.On(kCmdCreatePdf, [this](unsigned) { OnFilePdfCreate(); });
  commands.On(kCmdCreatePresentation, [this](unsigned) { OnFilePresentationCreate(); });
  commands.On(kCmdPasteAttachment, [this](unsigned) { OnEditPasteAttachment(); });
  commands.OnUpdate(kCmdPasteAttachment, [this](unsigned, fw::ui::CommandState& state) {
    OnUpdateEditPasteAttachment(state);
  });
}

CDravelinViewCommon::~CDravelinViewCommon() {
  // A view that never made an application document has nothing to withdraw. The report needs
  // appView_ and appDocument_, which still exist here because members are destroyed after this
  // body.
  if (appDocument_) ReportActive(false);
}

const app::AppView& CDravelinViewCommon::AsAppView() const { return *appView_; }

void CDravelinViewCommon::ReportActive(bool active) {
  CDravelinDoc* document = GetDravelinDoc();
  // The wrapper is rebuilt only when the view's document has changed, so repeated reports for one
  // document hand the application the same object.
  if (document != nullptr && (!appDocument_ || appDocument_->Document() != document))
    appDocument_ = std::make_unique<app::CaseAppDocument>(*document);
  auto* app = dynamic_cast<CDravelinApp*>(CAppCommon::Current());
  if (app == nullptr) return;
  // Without a current document null is passed, even if appDocument_ still wraps an earlier one.
  app->SetActiveDocView(active, appView_.get(), document != nullptr ? appDocument_.get() : nullptr);
}

// ---- Lookups ----

CDravelinDoc* CDravelinViewCommon::GetDravelinDoc() const {
  // A document given to SetDocument wins over the frame's; after SetDocument(nullptr) the lookup
  // falls back to the frame's.
  if (m_pDocument != nullptr) return m_pDocument;
  return Document();
}

kWrkBk* CDravelinViewCommon::GetWorkbook() const {
  CDravelinDoc* document = GetDravelinDoc();
  return document != nullptr ? document->GetWorkbook() : nullptr;
}

kDrawing* CDravelinViewCommon::GetActiveDrawing() const {
  kWrkBk* workbook = GetWorkbook();
  return workbook != nullptr ? workbook->FindSceneById(m_nDrawingId) : nullptr;
}

void CDravelinViewCommon::SetDocument(CDravelinDoc* document) {
  m_pDocument = document;
  m_bInitialized = true;
}

void CDravelinViewCommon::OnInitialUpdate() { m_bInitialized = true; }

std::shared_ptr<kParentResources> CDravelinViewCommon::MakeParentResources(
    const CDravelinViewCommon& view) {
  CDravelinDoc* document = view.GetDravelinDoc();
  kWrkBk* workbook = view.GetWorkbook();
  kDrawing* drawing = view.GetActiveDrawing();
  // Document, workbook and drawing are all required. The frame is not: without one the context
  // below is null and the resources are still returned.
  if (document == nullptr || workbook == nullptr || drawing == nullptr) return nullptr;
  auto resources = std::make_shared<kParentResources>();
  resources->document = document;
  resources->workbook = workbook;
  resources->drawing = drawing;
  resources->context = view.Frame() != nullptr ? &view.Frame()->FrameWindow() : nullptr;
  return resources;
}

// ---- Printing ----

void CDravelinViewCommon::OnFilePrint() {
  std::wstring error;
  // A failed job with an empty error text ends silently; only a failure that brings a text is
  // logged and shown.
  if (print::RunPrintJob(*this, printDirect_, error) || error.empty()) return;
  KLOG(Log::kErr, "CDravelinViewCommon::OnFilePrint", "Printing failed: " << fw::WideToUtf8(error));
  static_cast<void>(fw::MessageBox::Show(error, fw::kMbIconError));
}

bool CDravelinViewCommon::OnPreparePrinting(print::PrintInfo& info) {
  CDravelinDoc* document = GetDravelinDoc();
  // A context that is already held is prepared as it is. The document and workbook are required
  // only when a new one has to be made.
  if (!m_pPrintContext) {
    kWrkBk* workbook = document != nullptr ? GetWorkbook() : nullptr;
    if (document == nullptr || workbook == nullptr) {
      KLOG(Log::kErr, "CDravelinViewCommon::OnPreparePrinting",
           "Unable to prepare for printing; document or workbook are not constructed!");
      return false;
    }
    m_pPrintContext = std::make_shared<kPrintContext>(this, document, workbook, 0, 0);
  }
  if (document != nullptr) info.title = document->GetTitle();
  // Held while it prepares: a command run meanwhile may drop the view's reference.
  const std::shared_ptr<kPrintContext> context = m_pPrintContext;
  const bool go = context->PreparePrinting(info);
  // The pointers are compared because a command run during the preparation may have put another
  // context in place, and that one must not be dropped on behalf of this one.
  if (context->discard != 0 && m_pPrintContext == context) m_pPrintContext.reset();
  return go;
}

void CDravelinViewCommon::OnPrepareDC(fw::DeviceContext& dc, print::PrintInfo* info) {
  // A null info means the device context is being set up for something other than a print run, and
  // the print context is left out of it.
  if (info != nullptr && m_pPrintContext) m_pPrintContext->PrepareDC(dc, *info);
}

void CDravelinViewCommon::OnPrint(fw::DeviceContext& dc, print::PrintInfo& info) {
  if (m_pPrintContext) m_pPrintContext->PrintPage(dc, info);
}

void CDravelinViewCommon::OnEndPrinting(fw::DeviceContext* /*dc*/, print::PrintInfo& /*info*/) {
  // Without this the next job would find the old context in OnPreparePrinting and reuse it instead
  // of building its own.
  m_pPrintContext.reset();
}

bool CDravelinViewCommon::HasWindow() const { return Widget() != nullptr; }

void CDravelinViewCommon::PostCommand(unsigned command) {
  // Posted, not sent: the command runs from the message loop after the caller has returned, not in
  // the middle of the caller's work.
  PostMessage(fw::ui::msg::kCommand, command, 0);
}

void CDravelinViewCommon::OnFilePrintPreview() {
  // The preview is the backstage's Print page, which the frame shows.
  if (m_pCaseFrame != nullptr)
    m_pCaseFrame->FrameWindow().PostMessage(fw::ui::msg::kShowPrintPage, 0, 0);
}

void CDravelinViewCommon::OnFilePrintSetup() {
  CDravelinDoc* document = GetDravelinDoc();
  if (document == nullptr) return;
  const std::unique_ptr<print::PrintDialog> dialog = print::CreatePrintDialog(nullptr, true);
  // A dialog that could not be made and one that was cancelled end the same way: no setup is
  // stored and nothing is redrawn.
  if (!dialog || !dialog->DoModal()) return;
  if (auto* app = dynamic_cast<CDravelinApp*>(CAppCommon::Current())) {
    if (!appDocument_ || appDocument_->Document() != document)
      appDocument_ = std::make_unique<app::CaseAppDocument>(*document);
    app->StoreDocPrintSetup(*appDocument_);
    app->ApplyDocPrintSetup(appDocument_.get());
  }
  // The frame drops its context of the old default printer.
  if (m_pCaseFrame != nullptr)
    m_pCaseFrame->FrameWindow().SendMessage(fw::ui::msg::kPrinterChanged, 0, 0);
  // The message above is sent, not posted, so the frame has already handled the printer change
  // when the repaint is requested.
  Invalidate();
}

void CDravelinViewCommon::OnFilePdfCreate() {
  constexpr const char* kScope = "CDravelinViewCommon::OnFilePdfCreate";
  // A context already held is used as it stands; the preparation and the switch to kModePdf below
  // apply only to one made here.
  if (!m_pPrintContext) {
    CDravelinDoc* document = GetDravelinDoc();
    kWrkBk* workbook = document != nullptr ? GetWorkbook() : nullptr;
    if (document == nullptr || workbook == nullptr) {
      KLOG(Log::kErr, kScope,
           "Unable to prepare for PDF generation; document or workbook are not constructed!");
      return;
    }
    m_pPrintContext = std::make_shared<kPrintContext>(this, document, workbook, 0, 0);
    const kResult result = m_pPrintContext->PreparePrintBook();
    // Code 1 is the only success. Any other result is shown to the user and the half-prepared
    // context is dropped, so that a later command starts with a new one.
    if (result.Code() != 1) {
      static_cast<void>(fw::MessageBox::Show(result.GetMessageText(), fw::kMbIconError));
      m_pPrintContext.reset();
      return;
    }
    m_pPrintContext->printMode = kPrintContext::kModePdf;
  }
  // A second reference keeps the context alive through PrintToPdfFile even if a command run
  // meanwhile resets the view's own.
  const std::shared_ptr<kPrintContext> context = m_pPrintContext;
  std::wstring error;
  if (!context->PrintToPdfFile(L"", true, true, error))
    KLOG(Log::kErr, kScope, "PDF generation failed; error: '" << fw::WideToUtf8(error) << "'");
  // Reached after success and failure alike, so no PDF context is left for the next print to pick
  // up.
  m_pPrintContext.reset();
}

// ---- The slide deck ----

void CDravelinViewCommon::OnFilePresentationCreate() {
  if (CDravelinDoc* document = GetDravelinDoc()) document->ExportToPowerPoint();
}

// ---- Paste Attachment ----

void CDravelinViewCommon::OnUpdateEditPasteAttachment(fw::ui::CommandState& state) {
  // The clipboard is looked up anew at each update of the command's state, so the state follows
  // what was copied last.
  state.enabled = ClipboardPicture().MayPaste();
}

void CDravelinViewCommon::OnEditPasteAttachment() {
  // Looked up once and kept, so that the kind, the bytes and the file list used below all come
  // from the same clipboard content.
  const ClipboardPictures picture = ClipboardPicture();
  switch (picture.kind) {
    case ClipboardPictures::Kind::kPackedDib:
    case ClipboardPictures::Kind::kImageBytes: {
      CISImageEx image;
      const unsigned loaded = picture.kind == ClipboardPictures::Kind::kPackedDib
                                  ? image.LoadFromDIB(picture.bytes)
                                  : image.LoadFromMemory(picture.bytes, CISImageEx::kKindNone, 0);
      // Both loaders answer 0 on success. An image that loaded but has no pixels is refused as
      // well, since there would be nothing to save.
      if (loaded != 0 || image.GetBits() == nullptr) {
        KLOG(Log::kWrn, kSource,
             "Pasted " << fw::WideToUtf8(picture.format)
                       << " is no picture: " << fw::WideToUtf8(CISImageEx::GetErrorText(loaded)));
        return;
      }
      AttachPastedImage(image);
      return;
    }
    case ClipboardPictures::Kind::kFiles:
      // The files themselves become attachments; they stay where they are.
      for (const std::wstring& path : picture.files) {
        if (!IsImageFile(path)) {
          KLOG(Log::kWrn, kSource, "Pasted file skipped, no picture: " << fw::WideToUtf8(path));
          continue;
        }
        AttachFile(path);
      }
      return;
    case ClipboardPictures::Kind::kNone:
      return;
  }
}

void CDravelinViewCommon::AttachPastedImage(const CISImageEx& image) {
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return;
  // A file of its own in the temporary folder, so that no other file is overwritten.
  std::wstring path;
  std::wstring error;
  if (!globals->MakeTempFilePath(path, L"jpg", kPastedImageLifetime, error)) {
    KLOG(Log::kWrn, kSource, "No temporary file for the pasted image: " << fw::WideToUtf8(error));
    return;
  }
  // A zero result alone is not enough: the file must also be there before its path goes to the
  // frame. AttachFile sends its message, so the frame is done with the path when the removal below
  // runs.
  if (image.SaveToFile(path, CISImageEx::kKindJpeg) == 0 &&
      std::filesystem::exists(fw::ToPosixPath(path)))
    AttachFile(path);
  // The error_code overload does not throw, and a file that is already gone is no error. The
  // removal also runs after a failed save, which may have left a partial file.
  std::error_code ignored;
  std::filesystem::remove(fw::ToPosixPath(path), ignored);
}

void CDravelinViewCommon::AttachFile(const std::wstring& path) {
  KLOG(Log::kInf, kSource, "Paste Attachment: " << fw::WideToUtf8(path));
  // This must be a send: the message carries a borrowed pointer to the caller's string, which is
  // valid only until this call returns. Without a frame just the log line is written.
  if (m_pCaseFrame != nullptr)
    m_pCaseFrame->FrameWindow().SendMessage(kMsgAddAttachmentFile, 0, fw::ui::PassBorrowed(&path));
}
