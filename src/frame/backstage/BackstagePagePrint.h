// The backstage's Print page: the sidebar with the Print button on the left and, while the
// page is shown, a print preview of the frame's active view with its toolbar. Showing the page
// needs a printer (without one the user is told to install one and the page is not shown);
// leaving it ends the preview. The seven preview commands reaching the page go on to the
// preview, close (58112) and print (58116) after closing the backstage; other commands are
// ignored.
#pragma once

#include <cstdint>
#include <memory>

#include "frame/backstage/BackstagePage.h"
#include "frame/backstage/BackstagePagePrintSidebar.h"

class CDravelinPrintPreviewView;

class CBackstagePagePrint : public CBackstagePageBase {
 public:
  static constexpr unsigned kTemplateId = 820;
  static constexpr unsigned kSidebarId = 30724;
  // The first of the preview commands (close) and their count.
  static constexpr unsigned kFirstPreviewCommand = 58112;
  static constexpr unsigned kPreviewCommandCount = 7;
  // Message-box flag of the stop icon.
  static constexpr unsigned kStopIcon = 16;
  // Posted to the page when the preview closed itself.
  static constexpr unsigned kMsgPreviewClosed = 0x0400 + 113;

  CBackstagePagePrint();
  ~CBackstagePagePrint() override;

  bool OnSetActive() override;
  void OnKillActive() override;
  // Builds the preview of the frame's active view over the page; false (the activation is
  // refused) without a printer, a frame, or a view that previews.
  bool _EmulateDoPrintPreview();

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
};
