// The base of every view of a case document: the case document, its workbook and the drawing the
// view shows; the print, preview, print setup and PDF commands (through one print job held while
// it is prepared and run); Paste Attachment (a clipboard image, or each image file of a copied
// file list, becomes a new attachment of the case); and the slide-deck export command. Each command
// calls a virtual operation, so a view that replaces the operation gets the command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/FrameView.h"
#include "fw/ui/CommandState.h"
#include "print/PrintContext.h"
#include "print/PrintJob.h"
#include "resources/CommandIds.h"

class CDravelinDoc;
class CISImageEx;
class kDrawing;
class kWrkBk;
struct kParentResources;
namespace app {
class AppDocument;
class AppView;
class CaseAppDocument;
}  // namespace app

class CDravelinViewCommon : public CFrameView,
                            public print::PrintJobView,
                            public print::PrintContextView {
 public:
  // Commands of the base.
  static constexpr unsigned kCmdPrintSetup = ids::commands::kFilePrintSetup;
  static constexpr unsigned kCmdPrint = ids::commands::kFilePrint;
  static constexpr unsigned kCmdPrintDirect = ids::commands::kFilePrintDirect;
  static constexpr unsigned kCmdPrintPreview = ids::commands::kFilePrintPreview;
  static constexpr unsigned kCmdCreatePdf = ids::commands::kCreatePdf;
  static constexpr unsigned kCmdCreatePresentation = ids::commands::kCreatePresentation;
  static constexpr unsigned kCmdPasteAttachment = ids::commands::kPasteAttachment;
  // To the parent frame: add the file (a const std::wstring* in lParam) as an attachment.
  static constexpr unsigned kMsgAddAttachmentFile = 1775;

  CDravelinViewCommon(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId,
                      std::wstring name);
  ~CDravelinViewCommon() override;

  // The view's document (the frame's document cell, or one set with SetDocument).
  [[nodiscard]] virtual CDravelinDoc* GetDravelinDoc() const;
  // The document's workbook (made empty on first use); null without a document.
  [[nodiscard]] virtual kWrkBk* GetWorkbook() const;
  // The workbook's scene with m_nDrawingId; null when none.
  [[nodiscard]] virtual kDrawing* GetActiveDrawing() const;
  // Sets the document the view shows and marks the view initialised.
  virtual void SetDocument(CDravelinDoc* document);
  virtual void OnFilePrint();
  virtual void OnFilePrintPreview();
  virtual void OnFilePrintSetup();
  virtual void OnFilePdfCreate();
  virtual void OnFilePresentationCreate();
  // The clipboard's picture (ClipboardPictures::Find) as a new attachment: image bytes or a
  // bitmap as a JPEG file of its own that is removed afterwards, the image files of a file list
  // as they are (others are skipped and logged). Silent otherwise.
  virtual void OnEditPasteAttachment();
  // Enabled with image bytes or a bitmap on the clipboard, or a file list naming an image file.
  virtual void OnUpdateEditPasteAttachment(fw::ui::CommandState& state);
  // The initial update: marks the view initialised.
  virtual void OnInitialUpdate();

  // ---- Printing, as the framework's print runs and previews call it ----
  // Makes the print context when none is held (a lasso print brings its own) and prepares it;
  // a context whose preparation failed or was cancelled is dropped.
  bool OnPreparePrinting(print::PrintInfo& info) override;
  void OnPrepareDC(fw::DeviceContext& dc, print::PrintInfo* info) override;
  void OnPrint(fw::DeviceContext& dc, print::PrintInfo& info) override;
  // Drops the print context.
  void OnEndPrinting(fw::DeviceContext* dc, print::PrintInfo& info) override;
  print::PrintJobView* PrintJobView() override { return this; }
  // The print context's view: the view's window and the commands posted to it.
  [[nodiscard]] bool HasWindow() const override;
  void PostCommand(unsigned command) override;
  // The print job held; null between jobs.
  [[nodiscard]] const std::shared_ptr<kPrintContext>& PrintContext() const {
    return m_pPrintContext;
  }

  // {document, workbook, active drawing, no layer, the frame}; null when one is missing.
  [[nodiscard]] static std::shared_ptr<kParentResources> MakeParentResources(
      const CDravelinViewCommon& view);

  kDrawing* ActiveDrawing() override { return GetActiveDrawing(); }
  [[nodiscard]] bool Initialized() const { return m_bInitialized; }
  [[nodiscard]] std::int32_t DrawingId() const { return m_nDrawingId; }
  [[nodiscard]] const std::wstring& LayerName() const { return m_strLayer; }
  [[nodiscard]] CaseViewFrame* Frame() const { return m_pCaseFrame; }
  // The view as the application sees it (its parent frame).
  [[nodiscard]] const app::AppView& AsAppView() const;
  // Tells the application this view of its document is active (or not).
  void ReportActive(bool active);

 protected:
  // Command 33400: the drawing settings sheet of the drawing the view shows, then "OPTCHANGE" to
  // the workbook.
  void OpenDrawingSettings(kDrawing& drawing);
  // The case views' own background: their children cover them, the rest is the button face.
  // Names the view's widget by its pane id as well.
  void PaintButtonFaceBehindChildren();

  bool m_bInitialized = false;
  std::int32_t m_nDrawingId = 0;
  std::wstring m_strLayer;
  std::shared_ptr<kPrintContext> m_pPrintContext;

 private:
  class AppViewAdapter;
  // The pixels as a temporary JPEG handed to the frame as an attachment, then removed.
  void AttachPastedImage(const CISImageEx& image);
  // Message 1775 to the frame with the file.
  void AttachFile(const std::wstring& path);
  CaseViewFrame* m_pCaseFrame = nullptr;
  CDravelinDoc* m_pDocument = nullptr;
  // Set while the print-direct command runs the print.
  bool printDirect_ = false;
  std::unique_ptr<AppViewAdapter> appView_;
  std::unique_ptr<app::CaseAppDocument> appDocument_;
};
