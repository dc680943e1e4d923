// The backstage's Print page: the sidebar with the Print button on the left and, while the
// page is shown, a print preview of the case with its toolbar. The preview prints the frame's
// active view, or the frame's legacy editor view (which prints the whole case) when the active
// view does not print, as the form entry view does. Without a printer the sidebar offers
// "Create PDF" instead, with a note on adding a printer; leaving the page ends the preview. The
// seven preview commands reaching the page go on to the preview, close (58112) and print
// (58116) after closing the backstage; other commands are ignored.
#pragma once

#include <cstdint>
#include <memory>

#include "frame/backstage/BackstagePage.h"
#include "frame/backstage/BackstagePagePrintSidebar.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CDravelinPrintPreviewView;
class CFrameView;

class CBackstagePagePrint : public CBackstagePageBase {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstagePrint;
  static constexpr unsigned kSidebarId = ids::controls::kPrintSidebar;
  // The first of the preview commands (close) and their count.
  static constexpr unsigned kFirstPreviewCommand = ids::commands::kPreviewClose;
  static constexpr unsigned kPreviewCommandCount = 7;
  // The framework's print command and the case views' PDF command.
  static constexpr unsigned kCmdFilePrint = ids::commands::kFilePrint;
  static constexpr unsigned kCmdCreatePdf = ids::commands::kCreatePdf;
  // Posted to the page when the preview closed itself.
  static constexpr unsigned kMsgPreviewClosed = 0x0400 + 113;

  CBackstagePagePrint();
  ~CBackstagePagePrint() override;

  bool OnSetActive() override;
  void OnKillActive() override;
  // Builds the preview over the page; false (the activation is refused) without a frame or a
  // view that previews. Without a printer the preview shows the pages on the paper they were
  // composed for and the sidebar offers Create PDF.
  bool _EmulateDoPrintPreview();
  // Whether a printer was there when the page was last shown.
  [[nodiscard]] bool HasPrinter() const { return hasPrinter_; }
  // The view whose pages the page last previewed; null before.
  [[nodiscard]] CFrameView* PrintingView() const { return printingView_; }
  // Sends the command (print, or the PDF command) to the view that printed the preview:
  // through the main window while it is the frame's active view, else to it directly.
  void SendPrintCommand(unsigned command);

  [[nodiscard]] const std::shared_ptr<CDravelinPrintPreviewView>& PreviewView() const {
    return preview_;
  }
  void ReleasePreviewView() { preview_.reset(); }
  CBackstagePagePrintSidebarDlg& Sidebar() { return sidebar_; }
  // Sidebar on the left, the preview's toolbar at the top of the rest, the preview below it.
  void RepositionBars();

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // The page's commands; always handled.
  bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);

 private:
  void ClosePreview();

  CBackstagePagePrintSidebarDlg sidebar_;
  std::shared_ptr<CDravelinPrintPreviewView> preview_;
  CFrameView* printingView_ = nullptr;
  bool hasPrinter_ = true;
};
